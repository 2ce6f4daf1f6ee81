// An hour of the model step on an untouched patient, the lungs held at their start gases
// (the breathing cycle that refills them runs on its own timer and is left out here): every
// value stays a number and inside the limits the sub-models keep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// The first value outside its limits (or not finite), "" when all are inside.
std::string ForstaUtanforGranserna(const Simulation& s) {
  auto inom = [](float v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  const bool vf = s.Rytm == "VF";
  struct Grans {
    const char* namn;
    bool ok;
  } granser[] = {
      {"KirTrauma", inom(s.KirTrauma, 1, 10)},
      {"Sympaticus", inom(s.Sympaticus, 1, 11)},
      {"gVagusDivisor", inom(s.gVagusDivisor, 1, 10)},
      {"gPuls", vf ? s.gPuls == 200.0f : inom(s.gPuls, 31, s.gMaxPuls + 3)},
      {"gPumpFaktor", s.gPumpFaktor == 1.0f || s.gPumpFaktor == 0.75f || s.gPumpFaktor == 0.5f || s.gPumpFaktor == 0.0f},
      {"CardiacOutput", inom(s.CardiacOutput, 0.1, 1e3)},
      {"gSlagvolym", inom(s.gSlagvolym, 0, s.gMaxSlagvolym)},
      {"MAP", inom(s.MAP, 0.1, 205)},
      {"SVR", inom(s.SVR, s.gSVRMin, s.gSVRMax)},
      {"gPVR", inom(s.gPVR, 0, 12.5)},
      {"gCVP", inom(s.gCVP, -6, 1e3)},
      {"PreloadFaktor", inom(s.PreloadFaktor, 0, 1)},
      {"gVKSyrgasKvot", inom(s.gVKSyrgasKvot, 0.17, 1)},
      {"gHKSyrgasKvot", inom(s.gHKSyrgasKvot, 0.32, 1)},
      {"gVKArbetsKvot", inom(s.gVKArbetsKvot, 0.05, 1)},
      {"gHKArbetsKvot", inom(s.gHKArbetsKvot, 0.21, 1)},
      {"gSTII", inom(s.gSTII, -10, 0)},
      {"gSTV5", inom(s.gSTV5, -10, 0)},
      {"BTSymp", inom(s.BTSymp, 0.8, 1e4)},
      {"COSymp", inom(s.COSymp, 1, 1e4)},
      {"CO2Symp", inom(s.CO2Symp, 1, 1e3)},
      {"O2Symp", inom(s.O2Symp, 1, 50)},
      {"pHSymp", inom(s.pHSymp, 1, 10)},
      {"gInspFraktion", inom(s.gInspFraktion, 0.33, 0.8)},
      {"gAlveolarVentilation", inom(s.gAlveolarVentilation, 0.01, 1e3)},
      {"gShunt", inom(s.gShunt, 0, 0.66)},
      {"SyrgasMättnad", inom(s.SyrgasMättnad, 1, 100)},
      {"ArteriellpCO2", inom(s.ArteriellpCO2, 0, 100)},
      {"gCO2Forrad", inom(s.gCO2Forrad, 0, 1e6)},
      {"gRQ", inom(s.gRQ, 0.77, 0.87)},
      {"gVO2", inom(s.gVO2, 0, 0.7 * s.gDO2 + 1e-3)},
      {"gSvO2", inom(s.gSvO2, -100, 100)},
      {"gPH", inom(s.gPH, 6.8, 7.8)},
      {"gEVF", inom(s.gEVF, 0.01, 1)},
      {"gBlodvolym", inom(s.gBlodvolym, 0, 2e4)},
      {"gErytrocytvolym", inom(s.gErytrocytvolym, 0, 2e4)},
      {"gTimdiures", inom(s.gTimdiures, 0, 1e4)},
      {"gDiuresTotal", inom(s.gDiuresTotal, 0, 1e5)},
      {"gTemperatur", inom(s.gTemperatur, 30, 40)},
      {"gMedelartartryck", std::isfinite(s.gMedelartartryck)},
      {"gSystolisktTryck", std::isfinite(s.gSystolisktTryck)},
      {"gPAMP", std::isfinite(s.gPAMP)},
      {"gLVEDP", std::isfinite(s.gLVEDP)},
      {"gEtCO2", std::isfinite(s.gEtCO2)},
      {"gTidalvolym", std::isfinite(s.gTidalvolym)},
      {"gAndningsfrekvens", std::isfinite(s.gAndningsfrekvens)},
      {"BE", std::isfinite(s.BE)},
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
    EXPECT_GT(s.SyrgasMättnad, 90.0f);
    EXPECT_NEAR(s.gPH, 7.4f, 0.15f);
    EXPECT_NEAR(s.gTemperatur, 37.0f, 1.0f);
  }
}

}  // namespace
}  // namespace qv
