// Case 16, clipping of a cerebral aneurysm: a deep, smooth induction with no rise of the
// pressure at laryngoscopy or when the head is pinned, and a lower pressure for the clip.
#include "courses.h"
#include "vakter.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  // The arterial line before anything else; a second cannula, Hartmann's at 400 ml/h and
  // the blood lost given back with starch.
  k.ArteriellLinje();
  k.Venflon(true);
  k.Dropp(4, Vatska::Ringer, 400);
  Volymvakt(k, k.s.gBlodvolym, 0.25f, {1, 2});
  k.Blodtrycksvakt(60.0f);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
  // Deep before the laryngoscope: fentanyl 3 µg/kg, two minutes later propofol 2 mg/kg over
  // 20 s and rocuronium 0.6 mg/kg; sevoflurane 2 % by mask while the block comes on.
  k.BolusUg(lm::kFentanyl, 3.0);
  k.Minuter(2);
  k.Bolus(lm::kPropofol, 2.0, 20);
  k.Bolus(lm::kRokuronium, 0.6);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 180);
  k.Minuter(1);
  k.Intubera();
  // Volume control 12/min, 7 ml/kg, PEEP 5, end-tidal CO2 kept at 4.5 %; oxygen and air
  // 1.5 + 1.5 l/min; remifentanil 0.15 µg/kg/min by pump for a steady analgesia;
  // sevoflurane titrated to a MAP of 70-95.
  k.Kontrollerad(12, 7.0, 5);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 1.5, 1.5);
  k.Pump(1, lm::kRemifentanil, 0.15);
  k.Agensvakt(Agens::Sevofluran, 70.0f, 95.0f, 1.0, 3.0);
  Koldioxidvakt(k, 4.5f);
  k.Minuter(3);
  k.StartaKirurgi();
  Analgesivakt(k, 100.0f, 70.0f);
  // The pins of the head support hurt like the incision: fentanyl 1 µg/kg as they go on.
  k.NarHandelse(kKodMayfield, [](Kurs& kk) { kk.BolusUg(lm::kFentanyl, 1.0); });
  // "Lower arterial pressure please": remifentanil to 0.3 µg/kg/min, sevoflurane 1.5 % up
  // with the fresh gas at 3 + 3 l/min so that it comes quickly, and esmolol 1 mg/kg.
  k.NarHandelse(kKodKlipsSnart, [](Kurs& kk) {
    kk.PumpDos(1, 0.3);
    kk.Farskgas(Flik::Cirkel, kGasValO2Luft, 3.0, 3.0);
    kk.Vaporisator(Agens::Sevofluran, kk.Vaporisatorinstallning(Agens::Sevofluran) + 1.5);
    kk.Bolus(lm::kEsmolol, 1.0);
  });
  // The clip is on: remifentanil back to 0.15 µg/kg/min, the fresh gas to 1.5 + 1.5 l/min,
  // sevoflurane 1.5 % down.
  k.NarHandelse(kKodKlipsPa, [](Kurs& kk) {
    kk.PumpDos(1, 0.15);
    kk.Farskgas(Flik::Cirkel, kGasValO2Luft, 1.5, 1.5);
    kk.Vaporisator(Agens::Sevofluran, std::max(1.0, kk.Vaporisatorinstallning(Agens::Sevofluran) - 1.5));
  });
  k.KorTillOpKlar();
}

// No rise of the pressure above the patient's own from the induction through the pinning,
// and a lower pressure while the clip goes on.
std::string Lektion(const KursResultat& r) {
  const float egen = r.Varde("MAP", r.induktionVid - 1);
  const int mayfield = r.HandelseVid(kKodMayfield);
  const float hogst = r.HogstaMAP(r.induktionVid, mayfield + 120);
  if (hogst > 1.1f * egen) return "MAP rose to " + std::to_string(hogst) + " from " + std::to_string(egen);
  const int snart = r.HandelseVid(kKodKlipsSnart), pa = r.HandelseVid(kKodKlipsPa);
  if (snart == 0 || pa == 0) return "the clip did not go on";
  const float fore = r.Medel("MAP", snart - 600, snart), under = r.Medel("MAP", snart + 30, pa);
  if (under > 0.9f * fore) return "MAP for the clip " + std::to_string(under) + " against " + std::to_string(fore) + " before";
  if (const float map = r.LagstaMAP(r.induktionVid, r.opKlarVid); map < 40.0f) return "MAP held at " + std::to_string(map);
  return "";
}

}  // namespace

const KursRad kKurs16 = [] {
  KursRad r;
  r.fall = 16;
  r.poangGolv = 55.0;
  r.kurs = "arterial line first; fentanyl 3 µg/kg, propofol 2 mg/kg, rocuronium 0.6 mg/kg, sevoflurane, tube "
           "after 1 min more; remifentanil 0.15 µg/kg/min; fentanyl for the pins; remifentanil 0.3, sevoflurane "
           "+1.5 % at 6 l/min and esmolol 1 mg/kg for the clip";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
