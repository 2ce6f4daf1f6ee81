// Case 11, chronic subdural haematoma in an old man: a steady pressure and carbon dioxide,
// and a quick wake-up so that his neurology can be judged.
#include "courses.h"
#include "vakter.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Serie("pCO2", [](const Simulation& x) { return x.ArteriellpCO2; });
  // No sedative premedication (his consciousness is the monitor); an arterial line, a
  // second cannula, Hartmann's at 300 ml/h.
  k.ArteriellLinje();
  k.Venflon(true);
  k.Dropp(4, Vatska::Ringer, 300);
  k.Blodtrycksvakt(65.0f);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
  // Fentanyl 1.5 µg/kg, propofol 1.5 mg/kg over 20 s, rocuronium 0.6 mg/kg; no cough at
  // the tube, the block complete first.
  k.BolusUg(lm::kFentanyl, 1.5);
  k.Sekunder(60);
  k.Bolus(lm::kPropofol, 1.5, 20);
  k.Bolus(lm::kRokuronium, 0.6);
  // By the mask with sevoflurane 2.5 % in 6 l/min while the block comes on.
  AgensPaMask(k, Agens::Sevofluran, 2.5, 12, 7.0);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 180);
  k.Intubera();
  // Volume control 12/min, 7 ml/kg, PEEP 5, the rate kept to an end-tidal CO2 of 4.5 %;
  // oxygen and air 3 + 3 l/min for ten minutes, then 1.5 + 1.5; sevoflurane 1.5 %, titrated
  // to a MAP of 70-105;
  // fentanyl 1 µg/kg when the heart rate climbs above 100 under the surgery, none in its
  // last twenty minutes.
  k.Kontrollerad(12, 7.0, 5);
  Inskoljning(k, 3.0, 3.0, k.Tid() + 600, 1.5, 1.5);
  k.Vaporisator(Agens::Sevofluran, 1.5);
  k.Agensvakt(Agens::Sevofluran, 70.0f, 105.0f, 1.0, 3.0);
  Koldioxidvakt(k, 4.5f);
  k.Minuter(3);
  k.StartaKirurgi();
  Analgesivakt(k, 100.0f, 70.0f, 1.0, kKodOperationSnartKlar);
  k.KorTillOpKlar();
  // The burr hole is closed: the agent off, oxygen 6 l/min, the block reversed; the tube out
  // once he breathes and the block has gone, without coughing on it.
  k.Vaknar();
}

// The pressure and the carbon dioxide steady under the surgery, and the patient awake
// within twenty minutes of the end.
std::string Lektion(const KursResultat& r) {
  const int fran = r.kirurgiVid + 120, till = r.opKlarVid;
  const float lag = r.LagstaMAP(fran, till), hog = r.HogstaMAP(fran, till);
  if (lag < 55.0f || hog > 140.0f) return "MAP " + std::to_string(lag) + "-" + std::to_string(hog) + " under the surgery";
  const float co2Lag = r.MinstaMedian("pCO2", 60, fran, till), co2Hog = r.HogstaMedian("pCO2", 60, fran, till);
  if (co2Lag < 4.0f || co2Hog > 6.0f)
    return "PaCO2 " + std::to_string(co2Lag) + "-" + std::to_string(co2Hog) + " kPa under the surgery";
  if (r.vakenVid == 0 || r.vakenVid - r.opKlarVid > 1200)
    return "not awake within 20 min of the end (" + std::to_string(r.vakenVid - r.opKlarVid) + " s)";
  return "";
}

}  // namespace

const KursRad kKurs11 = [] {
  KursRad r;
  r.fall = 11;
  r.poangGolv = 55.0;
  r.kurs = "arterial line; fentanyl 1.5 µg/kg, propofol 1.5 mg/kg, rocuronium 0.6 mg/kg, mask ventilation "
           "with sevoflurane 2.5 % at 6 l/min, tube; EtCO2 kept at 4.5 %; sevoflurane 1.5 % (6 l/min for 10 min) titrated; reversal, extubation, awake";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
