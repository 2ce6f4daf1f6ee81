// Case 3, a woman of 22 years and 61 kg for the evacuation of retained products of
// conception: a short anaesthetic by face mask in a patient who has lost half a litre and
// goes on bleeding. The model has no oxytocic; the bleeding is met with fluid. Left without
// fluid she ends the ten minutes some 300 ml (in the model's 70 kg units) shorter of blood
// with much the same pressure, so neglect costs nothing in the score here and the case has
// no neglect course.
#include "courses.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Serie("Blodvolym", [](const Simulation& x) { return x.gBlodvolym; });
  k.Serie("Djup", [](const Simulation& x) { return x.gAnestesiDjup; });
  k.Blodtrycksvakt(60.0f);
  // She has lost about 500 ml and bleeds on: a 1.4 mm cannula, a colloid (hydroxyethyl
  // starch, 500 ml) at 1000 ml/h and Ringer's beside it as fast as the cannulas allow, each
  // bag replaced.
  k.Venflon(true);
  k.Dropp(2, Vatska::HES, 1000);
  k.Dropp(1, Vatska::Ringer, Kurs::kMax, true);
  // Oxygen by face mask, 6 l/min, for three minutes.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
  // Propofol 2 mg/kg; she goes on breathing by herself on the mask (the laryngeal mask of
  // the plan is not on this machine, and a ten-minute procedure needs no tube): oxygen with
  // nitrous oxide 50 % and sevoflurane 1.5 %, no opioid before, so that she keeps breathing.
  k.Bolus(lm::kPropofol, 2.0, 20);
  k.Farskgas(Flik::Cirkel, kGasValO2N2O, 3.0, 3.0);
  k.Vaporisator(Agens::Sevofluran, 1.5);
  k.Minuter(2);
  k.StartaKirurgi();
  k.KorTillOpKlar();
  k.Vaknar(false);
}

std::string Lektion(const KursResultat& r) {
  if (r.minstaSaO2 < 90.0f) return "SaO2 fell to " + std::to_string(r.minstaSaO2);
  const float map = r.MinstaMedel("MAP", 30, r.induktionVid, r.opKlarVid);
  if (map < 50.0f) return "MAP held at " + std::to_string(map);
  // What she bleeds is given back: the blood volume at the end within 3 % of that she came with.
  if (r.Varde("Blodvolym", r.opKlarVid) < 0.97f * r.Varde("Blodvolym", 1)) return "the blood volume was not kept up";
  return "";
}

}  // namespace

const KursRad kKurs03 = [] {
  KursRad r;
  r.fall = 3;
  r.poangGolv = 55.0;
  r.kurs = "starch 1000 ml/h and Ringer's as fast as it runs, propofol 2 mg/kg, face mask with spontaneous breathing on "
           "O2/N2O 50 % and sevoflurane 1.5 %";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
