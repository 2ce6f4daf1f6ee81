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
  const char* kurs = "";  // the course in one line, as the README's table gives it
  // The model course: from the patient's arrival to "Surgery is finished" (or the end of a
  // session without surgery, Kurs::Slut). Empty: no course written yet.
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

// gtest names a row by its case.
inline void PrintTo(const KursRad* r, std::ostream* os) { *os << "case " << r->fall; }

// A row whose course is not written yet (the table skips it).
inline KursRad UtanKurs(int fall) {
  KursRad r;
  r.fall = fall;
  return r;
}

extern const KursRad kKurs01, kKurs02, kKurs03, kKurs04, kKurs05, kKurs06, kKurs07, kKurs08, kKurs09, kKurs10,
    kKurs11, kKurs12, kKurs13, kKurs14, kKurs15, kKurs16, kKurs17, kKurs18, kKurs19, kKurs20;

// The twenty rows in case order.
inline std::vector<const KursRad*> AllaKurser() {
  return {&kKurs01, &kKurs02, &kKurs03, &kKurs04, &kKurs05, &kKurs06, &kKurs07, &kKurs08, &kKurs09, &kKurs10,
          &kKurs11, &kKurs12, &kKurs13, &kKurs14, &kKurs15, &kKurs16, &kKurs17, &kKurs18, &kKurs19, &kKurs20};
}

}  // namespace qv::testing
