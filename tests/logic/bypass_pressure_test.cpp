// The arterial pressure on the heart-lung machine, as each reader takes it: the monitors and the
// face the heart's term with the machine's (engine/ecc_flows.h), the cuff the heart's own, the
// alarm and the physiology view the model's own mean arterial pressure with the CVP.
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "views/logic/ansikte.h"
#include "views/logic/larm.h"
#include "views/logic/nibp.h"
#include "views/logic/siffror.h"
#include "views/logic/teaching_fysiologi.h"

namespace qv {
namespace {

// A patient on the pump, as the circulation leaves the pressures: the heart's own mean, the
// systolic and diastolic 1.36 and 0.82 times it, the machine's term, and the model's own mean
// arterial pressure with the CVP.
Simulation PaPumpen(float map, float ecc, float cvp) {
  Simulation s;
  s.MAP = map;
  s.gSystolisktTryck = map * 1.36f;
  s.gDiastolisktTryck = map * 0.82f;
  s.gECCTryck = ecc;
  s.gECCFlode = 4.0f;
  s.gCVP = cvp;
  s.gMedelartartryck = static_cast<float>(static_cast<double>(cvp) + map + ecc);
  s.Rytm = "SR";
  s.gPuls = 60;
  return s;
}

TEST(PressureOnBypass, EachReaderTakesTheMachinesTermOrSaysWhyNot) {
  struct Fall {
    const char* namn;
    float map, ecc, cvp;
    const char* monitor;  // the mini monitor's systolic / diastolic, as the large one shows it
    const char* cuff;     // the cuff's systolic / diastolic
  } fall[] = {
      // The clamped aorta: the heart's own term is a few mmHg, the cuff finds no pulse.
      {"clamped", 2.0f, 60.0f, 6.0f, "63/62", "---/---"},
      // Partial bypass: the heart ejects, the cuff reads its own pulse and not the pump's term.
      {"partial", 50.0f, 30.0f, 8.0f, "98/71", "68 / 41"},
      {"off the pump", 80.0f, 0.0f, 5.0f, "109/66", "109 / 66"},
  };
  for (const Fall& f : fall) {
    Simulation s = PaPumpen(f.map, f.ecc, f.cvp);
    EXPECT_EQ(MiniMonitorUtmatning(s)[1], f.monitor) << f.namn;
    NIBPVisning v;
    MatNIBP(s, v);
    EXPECT_EQ(v.tryck, f.cuff) << f.namn;
    // The face's loss of cerebral circulation reads the monitor's mean.
    EXPECT_EQ(UtanCerebralCirkulation(s), VisatMedeltryck(s) < 20.0) << f.namn;
    // The alarm and the physiology view stand the CVP above the monitor.
    EXPECT_FLOAT_EQ(static_cast<float>(LarmVarde(s, 3)), s.gSystolisktTryck + f.ecc + f.cvp) << f.namn;
    EXPECT_EQ(FysCirkulationUtmatning(s, true).map, Format(VisatMedeltryck(s) + f.cvp, "##0") + " mmHg") << f.namn;
    EXPECT_EQ(FysNjurarUtmatning(s).map, FysCirkulationUtmatning(s, true).map) << f.namn;
  }
}

}  // namespace
}  // namespace qv
