// Case 6, a man of 43 years and 91 kg in atrial fibrillation for an elective cardioversion:
// a few minutes of sleep and a synchronised shock. There is no surgery; the session ends
// when he is awake again in sinus rhythm.
#include "courses.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Serie("Sinus", [](const Simulation& x) { return x.Rytm == "SR" ? 1.0f : 0.0f; });
  k.Blodtrycksvakt(60.0f);
  // Oxygen by face mask, 8 l/min, for three minutes: he will be apnoeic for a moment.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  k.Minuter(3);
  // The defibrillator ready and synchronised before the induction; then propofol 1 mg/kg,
  // slowly, enough for a few minutes' sleep.
  k.Bolus(lm::kPropofol, 1.0, 20);
  k.KorTills([](const Simulation& x) { return x.gAnestesiDjup >= 1.0f; }, 60);
  // A synchronised shock of 150 J; another of 200 J each half minute while the fibrillation
  // goes on, three at the most.
  for (int stot = 0; stot < 3 && k.s.Rytm != "SR"; ++stot) {
    k.Kardiovertera(stot == 0 ? 150 : 200, true);
    k.Sekunder(30);
  }
  // He breathes by himself on the mask and wakes within minutes.
  k.KorTills([](const Simulation& x) { return x.gAnestesiDjup < 0.5f; }, 1800);
  k.Minuter(2);
  k.Slut();
}

std::string Lektion(const KursResultat& r) {
  if (r.Varde("Sinus", r.opKlarVid) != 1.0f) return "not in sinus rhythm at the end";
  if (r.minstaSaO2 < 94.0f) return "SaO2 fell to " + std::to_string(r.minstaSaO2);
  if (r.MinstaMedel("MAP", 30, r.induktionVid, r.opKlarVid) < 60.0f) return "the pressure fell";
  if (r.opKlarVid - r.induktionVid > 1200) return "not awake within 20 min of the induction";
  return "";
}

}  // namespace

const KursRad kKurs06 = [] {
  KursRad r;
  r.fall = 6;
  r.poangGolv = 8.0;
  r.kurs = "oxygen by mask, defibrillator synchronised, propofol 1 mg/kg, synchronised shock 150 J (then 200 J), "
           "spontaneous breathing, awake in sinus rhythm";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
