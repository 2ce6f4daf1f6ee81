#pragma once
// The model answers: for each case the course a teacher would show, written as the trainee
// gives it (doses per kg as typed in the bolus dialog), and what the run must show for the
// case's lesson. One row per case, each in its own fallNN.cpp.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../course.h"

namespace qv::testing {

// Filled member by member (a row built in a lambda), so a row names only what it has.
struct KursRad {
  int fall = 0;
  const char* kurs = "";  // the course in one line, as the model answers' table gives it (docs/teacher.md)
  // The model course: from the patient's arrival to "Surgery is finished" (or the end of a
  // session without surgery, Kurs::Slut). Every case has one.
  std::function<void(Kurs&)> modell;
  // For a case whose lesson is neglect: the same patient given no fluids and no treatment
  // (an anaesthetic still, so the operation can go on). Empty when the lesson is not neglect.
  std::function<void(Kurs&)> forsummelse;
  // The lesson on one run of the model course: empty when it shows, else what is missing.
  std::function<std::string(const KursResultat&)> lektion;
  // The lesson that neglect teaches, on the model and the neglected run of one base: empty
  // when it shows (checked besides the general rule that neglect loses or scores clearly worse).
  std::function<std::string(const KursResultat& modell, const KursResultat& forsummad)> forsummelseLektion;
  // The least median score a minute the model course must keep: a little below what it
  // reaches, so a course made worse fails (-60, every second bad, holds nothing).
  double poangGolv = -60.0;
};

// While the relaxant comes on after the induction dose: the patient ventilated by the face
// mask at `frekvens` /min of `mlPerKg` ml/kg, with `agens` at `procent` in 6 l/min of oxygen,
// so that the agent is in the brain before the laryngoscope (the induction dose alone wears
// off, and the tube's stimulus opens the eyes).
// The ventilator takes over once the patient has lost consciousness (it refuses an awake one).
inline void AgensPaMask(Kurs& k, Agens agens, double procent, int frekvens, double mlPerKg, int peep = 5) {
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.KorTills([](const Simulation& x) { return x.gAnestesiDjup > 0.6f; }, 90);
  k.Kontrollerad(frekvens, mlPerKg, peep);
  k.Vaporisator(agens, procent);
}

// The wash-in: high fresh gas (`o2` + `luft` l/min) until second `till`, when the course turns
// to its low flow (`o2Lag` + `luftLag`): at 1 l/min the circle takes some ten minutes to bring
// the inspired agent to two thirds of the dial, too slow to keep the patient asleep through the
// tube and the incision.
inline void Inskoljning(Kurs& k, double o2, double luft, int till, double o2Lag, double luftLag) {
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, o2, luft);
  k.Vakt([=, klar = false](Kurs& x) mutable {
    if (klar || x.Tid() < till) return;
    klar = true;
    x.Farskgas(Flik::Cirkel, kGasValO2Luft, o2Lag, luftLag);
  });
}

// The laryngoscope only once the patient is deep enough for it: the tube's stimulus halves the
// depth for some seconds, so the trainee waits (at most `maxS` seconds) for a depth of 1.7,
// the face long still and the BIS low, before the blade goes in.
// A rapid sequence has no time to wait: alfentanil 10 µg/kg with the hypnotic (its effect
// peaks within the minute and a half) blunts the laryngoscope instead.
inline void DjuptNogForTub(Kurs& k, int maxS = 90) {
  k.KorTills([](const Simulation& x) { return x.gAnestesiDjup >= 1.7f; }, maxS);
}

// The depth watched on the BIS from the tube to the end of surgery: a dose of `lm` (`perKg`
// as typed) when the depth falls below `golv`, the eyes about to open, at most every three
// minutes.
inline void Djupvakt(Kurs& k, int16_t lm, double perKg, float golv = 1.0f) {
  k.Vakt([=, nasta = 0](Kurs& x) mutable {
    if (x.r.intuberadVid == 0 || x.r.opKlarVid != 0 || x.Tid() < nasta) return;
    if (x.s.gAnestesiDjup < golv) {
      nasta = x.Tid() + 180;
      x.Bolus(lm, perKg);
    }
  });
}

// gtest names a row by its case.
inline void PrintTo(const KursRad* r, std::ostream* os) { *os << "case " << r->fall; }

extern const KursRad kKurs01, kKurs02, kKurs03, kKurs04, kKurs05, kKurs06, kKurs07, kKurs08, kKurs09, kKurs10,
    kKurs11, kKurs12, kKurs13, kKurs14, kKurs15, kKurs16, kKurs17, kKurs18, kKurs19, kKurs20;

// The twenty rows in case order.
inline std::vector<const KursRad*> AllaKurser() {
  return {&kKurs01, &kKurs02, &kKurs03, &kKurs04, &kKurs05, &kKurs06, &kKurs07, &kKurs08, &kKurs09, &kKurs10,
          &kKurs11, &kKurs12, &kKurs13, &kKurs14, &kKurs15, &kKurs16, &kKurs17, &kKurs18, &kKurs19, &kKurs20};
}

}  // namespace qv::testing
