// Case 10, right upper lobectomy in a smoker with obstructive disease: one-lung ventilation,
// its airway pressure and its oxygenation.
#include "courses.h"
#include "vakter.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Serie("Topp", [](const Simulation& x) { return x.gToppTryck; });
  // An arterial line and a second cannula; Hartmann's at 400 ml/h, and what the surgeon
  // loses given back with starch.
  k.ArteriellLinje();
  k.Venflon(true);
  k.Dropp(4, Vatska::Ringer, 400);
  Volymvakt(k, k.s.gBlodvolym, 0.25f, {1, 2});
  k.Blodtrycksvakt(60.0f);
  // Oxygen by mask on the circle, 6 l/min, for three minutes.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
  // Fentanyl 2 µg/kg, propofol 2 mg/kg over 20 s, rocuronium 0.6 mg/kg; the tube once the
  // block is complete.
  k.BolusUg(lm::kFentanyl, 2.0);
  k.Sekunder(60);
  k.Bolus(lm::kPropofol, 2.0, 20);
  k.Bolus(lm::kRokuronium, 0.6);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 180);
  k.Intubera();
  // Both lungs: volume control 12/min, 7 ml/kg, PEEP 5; oxygen and air 1 + 1 l/min;
  // sevoflurane 2 %, titrated to the pressure; the rate kept to an end-tidal CO2 of 4.5 %.
  k.Kontrollerad(12, 7.0, 5);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 1.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  k.Agensvakt(Agens::Sevofluran, 65.0f, 100.0f, 1.0, 3.0);
  Koldioxidvakt(k, 4.5f);
  k.Minuter(3);
  k.StartaKirurgi();
  Analgesivakt(k, 110.0f, 70.0f);
  // One lung: pure oxygen, smaller breaths at a higher rate to keep the airway pressure
  // down, the same PEEP.
  k.NarHandelse(kKodEnlungaStart, [](Kurs& kk) {
    kk.Farskgas(Flik::Cirkel, kGasValO2Luft, 2.0, 0.0);
    kk.Ventilator(16, 5.0, 5);
  });
  // Both lungs again: the usual breaths and oxygen with air.
  k.NarHandelse(kKodEnlungaStopp, [](Kurs& kk) {
    kk.Ventilator(12, 7.0, 5);
    kk.Farskgas(Flik::Cirkel, kGasValO2Luft, 1.0, 1.0);
  });
  k.KorTillOpKlar();
}

// On one lung the airway pressure rises and the saturation falls, yet pure oxygen and
// smaller breaths keep the patient well oxygenated; both come back on two lungs.
std::string Lektion(const KursResultat& r) {
  const int start = r.HandelseVid(kKodEnlungaStart), stopp = r.HandelseVid(kKodEnlungaStopp);
  if (start == 0 || stopp == 0) return "one-lung ventilation did not start and stop";
  const float toppFore = r.Hogsta("Topp", start - 300, start);
  const float toppUnder = r.Hogsta("Topp", start + 60, stopp);
  if (toppUnder < toppFore + 2.0f)
    return "peak airway pressure on one lung " + std::to_string(toppUnder) + " against " + std::to_string(toppFore);
  const float satFore = r.Medel("SaO2", start - 300, start);
  const float satUnder = r.Minsta("SaO2", start, stopp);
  if (satUnder > satFore - 0.5f) return "the saturation did not fall on one lung";
  if (satUnder < 90.0f) return "SaO2 fell to " + std::to_string(satUnder) + " on one lung";
  if (r.Medel("SaO2", stopp + 300, r.opKlarVid) < satUnder + 0.5f) return "the saturation did not recover on two lungs";
  if (const float map = r.LagstaMAP(r.induktionVid, r.opKlarVid); map < 40.0f) return "MAP held at " + std::to_string(map);
  return "";
}

}  // namespace

const KursRad kKurs10 = [] {
  KursRad r;
  r.fall = 10;
  r.poangGolv = 55.0;
  r.kurs = "arterial line; fentanyl 2 µg/kg, propofol 2 mg/kg, rocuronium 0.6 mg/kg, tube; sevoflurane 2 % "
           "titrated; one lung: pure O2, 5 ml/kg at 16/min, PEEP 5; starch for the blood lost";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
