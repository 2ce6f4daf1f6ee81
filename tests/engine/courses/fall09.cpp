// Case 9, a woman of 62 years and 71 kg for a wide local excision of a breast lump as a day
// case; she was sick after both her earlier anaesthetics.
#include "courses.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Serie("PaCO2", [](const Simulation& x) { return x.ArteriellpCO2; });
  k.Blodtrycksvakt(60.0f);
  k.Agensvakt(Agens::Sevofluran, 65.0f, 105.0f, 1.0, 3.0);
  k.Venflon(true);
  k.Dropp(1, Vatska::Ringer, 500, true);
  // Against the nausea: no nitrous oxide, ondansetron 0.1 mg/kg and droperidol 0.015 mg/kg
  // (about 1 mg), and little opioid.
  k.Bolus(lm::kOndansetron, 0.1);
  k.Bolus(lm::kDroperidol, 0.015);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
  // Fentanyl 1 µg/kg and propofol 2 mg/kg. The plan's laryngeal mask is not on this
  // machine: she breathes by herself on the face mask, oxygen and air 2 + 2 l/min with
  // sevoflurane 2 %.
  k.BolusUg(lm::kFentanyl, 1.0);
  k.Sekunder(60);
  k.Bolus(lm::kPropofol, 2.0, 20);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 2.0, 2.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  k.Minuter(2);
  k.StartaKirurgi();
  k.KorTillOpKlar();
  k.Vaknar(false);
}

std::string Lektion(const KursResultat& r) {
  if (r.minstaSaO2 < 92.0f) return "SaO2 fell to " + std::to_string(r.minstaSaO2);
  const float map = r.MinstaMedel("MAP", 30, r.induktionVid, r.opKlarVid);
  if (map < 50.0f) return "MAP held at " + std::to_string(map);
  // Breathing by herself well enough: the carbon dioxide stays below 8 kPa.
  const float co2 = r.Hogsta("PaCO2", r.induktionVid, r.opKlarVid);
  if (co2 > 8.0f) return "PaCO2 rose to " + std::to_string(co2);
  if (r.vakenVid == 0 || r.vakenVid > r.opKlarVid + 1200) return "not awake within 20 min of the end";
  return "";
}

}  // namespace

const KursRad kKurs09 = [] {
  KursRad r;
  r.fall = 9;
  r.poangGolv = 55.0;
  r.kurs = "ondansetron 0.1 mg/kg + droperidol 0.015 mg/kg, fentanyl 1 µg/kg, propofol 2 mg/kg, face mask with "
           "spontaneous breathing on O2/air and sevoflurane 2 %, no nitrous oxide";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
