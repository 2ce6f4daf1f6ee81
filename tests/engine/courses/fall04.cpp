// Case 4, a man of 31 years and 76 kg with a perforated duodenal ulcer: a rapid sequence
// induction in peritonitis, with the fluid he has lost into the abdomen given back, and
// analgesia for after the laparotomy. The model has no regurgitation or aspiration, so the
// full stomach itself cannot be neglected here (see case 2); the lesson is the sequence.
#include "courses.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Serie("Tub", [](const Simulation& x) { return static_cast<float>(x.gIntuberad); });
  k.Serie("Djup", [](const Simulation& x) { return x.gAnestesiDjup; });
  k.Blodtrycksvakt(65.0f);
  k.Agensvakt(Agens::Sevofluran, 70.0f, 110.0f, 1.0, 3.5);
  // Two cannulas; the fluid lost into the peritoneum given back before the induction: a
  // litre of Ringer's at 1000 ml/h, kept going, and 500 ml of starch.
  k.Venflon(true);
  k.Dropp(1, Vatska::Ringer, 1000, true);
  k.Dropp(2, Vatska::HES, 1000);
  // Three minutes of oxygen through a tight mask, 6 l/min.
  // Fentanyl 1 µg/kg at its start, at its peak for the laryngoscope.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.BolusUg(lm::kFentanyl, 1.0);
  k.Minuter(3);
  // Rapid sequence: alfentanil 10 µg/kg, propofol 1.75 mg/kg and at once suxamethonium
  // 1.5 mg/kg, cricoid pressure, no mask ventilation, the tube after 45 s.
  k.BolusUg(lm::kAlfentanil, 10.0, 3);
  k.Bolus(lm::kPropofol, 1.75, 10);
  k.Bolus(lm::kSuxameton, 1.5, 3);
  k.Sekunder(40);
  DjuptNogForTub(k, 30);
  k.Intubera();
  // Oxygen and air 3 + 3 l/min for three minutes to wash the agent in, then 1 + 1;
  // sevoflurane 1 % until the knife, titrated to the pressure from then on.
  k.Kontrollerad(12, 7.0, 5);
  Inskoljning(k, 3.0, 3.0, k.Tid() + 180, 1.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 1.0);
  // Once the suxamethonium has gone, rocuronium 0.6 mg/kg for the laparotomy, and
  // fentanyl 1 µg/kg before the incision.
  k.KorTills([](const Simulation& x) { return x.gMuskelstyrka * x.gTOFKvot > 0.25f; }, 900);
  k.Bolus(lm::kRokuronium, 0.6);
  k.BolusUg(lm::kFentanyl, 1.0);
  k.StartaKirurgi();
  // Twenty minutes before the end: morphine 0.05 mg/kg for the pain after the laparotomy
  // (more keeps him too deep to be extubated awake within half an hour).
  k.NarHandelse(kKodOperationSnartKlar, [](Kurs& kk) { kk.Bolus(lm::kMorfin, 0.05); });
  k.KorTillOpKlar();
  // Reversed and extubated awake (the stomach is still full).
  k.Vaknar(true, 6.0, 1800, 0.5f);
}

std::string Lektion(const KursResultat& r) {
  if (r.minstaSaO2 < 94.0f) return "SaO2 fell to " + std::to_string(r.minstaSaO2);
  const float map = r.MinstaMedel("MAP", 30, r.induktionVid, r.opKlarVid);
  if (map < 50.0f) return "MAP held at " + std::to_string(map);
  if (r.Varde("Tub", r.induktionVid + 90) != -1.0f) return "not intubated within 90 s of the induction";
  if (r.extuberadVid == 0) return "not extubated";
  if (r.Varde("Djup", r.extuberadVid) >= 0.5f) return "extubated before he was awake";
  return "";
}

}  // namespace

const KursRad kKurs04 = [] {
  KursRad r;
  r.fall = 4;
  r.poangGolv = 55.0;
  r.kurs = "Ringer's and starch before, preoxygenation with fentanyl 1 µg/kg, alfentanil 10 µg/kg + "
           "propofol 1.75 mg/kg + suxamethonium 1.5 mg/kg, tube at 45-75 s, sevoflurane 1 % at 6 l/min, rocuronium "
           "0.6 mg/kg, fentanyl 1 µg/kg, morphine 0.05 mg/kg; extubated awake";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
