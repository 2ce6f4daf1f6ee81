// An hour of the model step on an untouched patient, the lungs held at their start gases
// (the breathing cycle that refills them runs on its own timer and is left out here): every
// value stays a number and inside the limits the sub-models keep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bounds.h"
#include "case_run.h"
#include "engine/clock.h"
#include "engine/simulation.h"

namespace qv {
namespace {

// The breathing and gas state as the start of a session leaves it.
void HallAndningOchGas(Simulation& s) {
  s.gAlveolarPO2 = 18.0f;
  s.gLuftvagsTryck = 0.0f;
  s.gAutoPEEP = 0.0f;
  s.gInspCO2 = 0.0f;
  s.gFRC = 2000.0f;
}

// The first value outside its limits (or not finite), "" when all are inside: the common
// table at the untouched patient's ranges, then the limits that depend on his own values.
std::string ForstaUtanforGranserna(const Simulation& s) {
  if (std::string fel = testing::UtanforGranser(s, true); !fel.empty()) return fel;
  auto inom = [](float v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  const bool vf = s.Rytm == "VF";
  struct Grans {
    const char* namn;
    bool ok;
  } granser[] = {
      {"gPuls", vf ? s.gPuls == 200.0f : inom(s.gPuls, 31, s.gMaxPuls + 3)},
      {"gPumpFaktor", s.gPumpFaktor == 1.0f || s.gPumpFaktor == 0.75f || s.gPumpFaktor == 0.5f || s.gPumpFaktor == 0.0f},
      {"gSlagvolym", inom(s.gSlagvolym, 0, s.gMaxSlagvolym)},
      {"SVR", inom(s.SVR, s.gSVRMin, s.gSVRMax)},
      {"gVO2", inom(s.gVO2, 0, 0.7 * s.gDO2 + 1e-3)},
  };
  for (const auto& g : granser)
    if (!g.ok) return g.namn;
  return "";
}

TEST(FysiologiTimme, UntouchedPatientStaysFiniteAndInsideTheLimits) {
  for (int nr : {4, 1}) {  // the healthy adult, and the small child in 70 kg units
    SCOPED_TRACE("case " + std::to_string(nr));
    Simulation s;
    qv::testing::ValjFall(s, nr);
    MotorStart(s);
    std::string fel;
    while (s.gSimTid < 3600.0f && fel.empty()) {
      HallAndningOchGas(s);
      KlockTimerSteg(s);
      fel = ForstaUtanforGranserna(s);
    }
    EXPECT_EQ(fel, "") << "at second " << s.gSimTid;
    EXPECT_FALSE(s.ut.deathRaised);
    // An untouched healthy patient is still in a plausible state after the hour.
    EXPECT_EQ(s.Rytm, "SR");
    EXPECT_GT(s.gMedelartartryck, 50.0f);
    EXPECT_GT(s.SyrgasMattnad, 90.0f);
    EXPECT_NEAR(s.gPH, 7.4f, 0.15f);
    EXPECT_NEAR(s.gTemperatur, 37.0f, 1.0f);
  }
}

}  // namespace
}  // namespace qv
