#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/simulation.h"
#include "engine/submodels.h"
#include "physiology_fixture.h"

namespace qv {
namespace {

using test::HandraknadCirkulation;
using test::RytmDrag;

struct CirkulationFixture : ::testing::Test {
  Simulation s;
  void SetUp() override { HandraknadCirkulation(s); }
  // Venous return and circulation of one second; `extra` are draws after the rhythm's.
  void Steg(const std::vector<double>& extra = {}) {
    BeraknaVenosAterflode(s);
    auto drag = RytmDrag();
    drag.insert(drag.end(), extra.begin(), extra.end());
    s.slump.Script(drag);
    BeraknaCirkulation(s);
    EXPECT_EQ(s.slump.Queued(), 0u) << "draws of the step";
  }
};

// Worked by hand: CVP 6, wedge and filling 8, Starling target 1; h = sqrt(0.2/0.4 + 0.5) = 1,
// output (1 + 1) x 2 = 4 l/min, stroke volume 4/60; Q = 4 gives COSymp 36/16 and the flow
// term 0.05 x 100/16; bounds 1 + 4 = 5 and 30 - 0.3125, times 1.25 x 0.4 + 0.5 = 1; SVR 20
// stays; MAP 80, mean 6 + 80 = 86, BTSymp 1, systolic 108.8, diastolic 65.6.
TEST_F(CirkulationFixture, HandComputedSecond) {
  Steg();
  EXPECT_FLOAT_EQ(s.gCVP, 6.0f);
  EXPECT_FLOAT_EQ(s.gPCWP, 8.0f);
  EXPECT_FLOAT_EQ(s.gLVEDP, 8.0f);
  EXPECT_FLOAT_EQ(s.PreloadFaktor, 1.0f);
  EXPECT_FLOAT_EQ(s.gPuls, 60.0f);
  EXPECT_EQ(s.Rytm, "SR");
  EXPECT_FLOAT_EQ(s.gMyokardFaktor, 1.0f);
  EXPECT_FLOAT_EQ(s.CardiacOutput, 4.0f);
  EXPECT_NEAR(s.gSlagvolym, 4.0f / 60.0f, 1e-7);
  EXPECT_FLOAT_EQ(s.gTotaltFlode, 4.0f);
  EXPECT_FLOAT_EQ(s.gECCDranage, 0.0f);
  EXPECT_FLOAT_EQ(s.COSymp, 2.25f);
  EXPECT_FLOAT_EQ(s.gSVRMin, 5.0f);
  EXPECT_FLOAT_EQ(s.gSVRMax, 29.6875f);
  EXPECT_FLOAT_EQ(s.SVR, 20.0f);
  EXPECT_FLOAT_EQ(s.MAP, 80.0f);
  EXPECT_FLOAT_EQ(s.gECCTryck, 0.0f);
  EXPECT_FLOAT_EQ(s.gMedelartartryck, 86.0f);
  EXPECT_FLOAT_EQ(s.BTSymp, 1.0f);
  EXPECT_FLOAT_EQ(s.gSystolisktTryck, 108.8f);
  EXPECT_FLOAT_EQ(s.gDiastolisktTryck, 65.6f);
  // Pulmonary side: PVR 20 x 2 / 15 x 100/98, PAMP from last second's output of 4.
  EXPECT_NEAR(s.gPVR, 2.7210884f, 1e-5);
  EXPECT_NEAR(s.gPAMP, 18.884354f, 1e-4);
  // Myocardium on last second's output and pressure: left work 80 x 4/60 x 1000.
  EXPECT_NEAR(s.gVKArbete, 5333.333f, 1e-2);
  EXPECT_NEAR(s.gHKArbete, 725.6236f, 1e-2);
  EXPECT_NEAR(s.gVKSyrgasBehov, 522.6667f, 1e-2);
  EXPECT_NEAR(s.gHKSyrgasBehov, 185.1247f, 1e-2);
  EXPECT_NEAR(s.gVKSyrgasTillgang, 1698.667f, 1e-2);
  EXPECT_NEAR(s.gHKSyrgasTillgang, 1742.222f, 1e-2);
  EXPECT_FLOAT_EQ(s.gSTII, 0.0f);
  EXPECT_FLOAT_EQ(s.gSTV5, 0.0f);
}

TEST(VenosAterflode, FillingPressuresAndPreload) {
  struct Rad {
    float andring, lage, luftvag, oppning, hkS, hkA, vkS;
    float cvp, pcwp, lvedp, preload;
  } rader[] = {
      {0, 0, 0, 100, 1, 1, 1, 6, 8, 8, 1},
      {-1000, 0, 0, 100, 1, 1, 1, 1, 3, 3, 0.9731021f},           // hypovolaemia
      {0, 4, 0, 100, 1, 1, 1, 6.4f, 8.4f, 8.4f, 0.9999988f},      // head down: a tenth of the tilt
      {0, 0, 10, 100, 1, 1, 1, 8, 10, 7, 0.9999518f},             // airway pressure
      {0, 0, 0, 50, 1, 1, 1, 3, 5, 5, 0.9961538f},                // half the venous return to the machine
      {0, 0, 0, 100, 0.5f, 0.5f, 1, 24, 6.5f, 6.5f, 0.9997561f},  // failing right ventricle
      {0, 0, 0, 100, 1, 1, 0.5f, 6, 8, 4, 0.9882353f},            // failing left ventricle
      {1200, 0, 0, 100, 1, 1, 1, 12, 14, 14, 0.95f},              // overfilled: Starling 0.8
  };
  for (const auto& r : rader) {
    Simulation s;
    s.gBlodvolymAndring = r.andring;
    s.gLage = r.lage;
    s.gLageEffekt = 0.0f;
    s.gMedelLuftvagsTryck = r.luftvag;
    s.gECCVenosOppning = r.oppning;
    s.gHKSyrgasKvot = r.hkS;
    s.gHKArbetsKvot = r.hkA;
    s.gVKSyrgasKvot = r.vkS;
    s.gVKArbetsKvot = 1.0f;
    s.PreloadFaktor = 1.0f;
    BeraknaVenosAterflode(s);
    EXPECT_NEAR(s.gCVP, r.cvp, 1e-4) << r.andring << " " << r.lage << " " << r.luftvag;
    EXPECT_NEAR(s.gPCWP, r.pcwp, 1e-4);
    EXPECT_NEAR(s.gLVEDP, r.lvedp, 1e-4);
    EXPECT_NEAR(s.PreloadFaktor, r.preload, 1e-6);
    EXPECT_EQ(s.slump.Queued(), 0u);
  }
}

TEST(VenosAterflode, VenousPressureBelowMinusFiveIsRandomised) {
  Simulation s;
  s.gBlodvolymAndring = -3000.0f;  // CVP -9
  s.PreloadFaktor = 1.0f;
  s.slump.Script({0.25});
  BeraknaVenosAterflode(s);
  EXPECT_FLOAT_EQ(s.gCVP, -5.75f);
  EXPECT_FLOAT_EQ(s.gPCWP, -3.75f);
  EXPECT_NEAR(s.PreloadFaktor, 0.8034538f, 1e-6);
  EXPECT_EQ(s.slump.Queued(), 0u);
}

TEST_F(CirkulationFixture, AorticClampLeavesTheMachinesFlow) {
  s.gAortaKlammad = -1;
  s.gECCFlode = 4.0f;
  Steg();
  EXPECT_FLOAT_EQ(s.CardiacOutput, 0.1f);
  EXPECT_FLOAT_EQ(s.gTotaltFlode, 4.1f);
  EXPECT_FLOAT_EQ(s.MAP, 0.1f * s.SVR);
  EXPECT_FLOAT_EQ(s.gECCTryck, 4.0f * s.SVR);
  EXPECT_FLOAT_EQ(s.gMedelartartryck, s.gCVP + s.MAP + s.gECCTryck);
}

TEST_F(CirkulationFixture, FibrillationPumpsNothing) {
  s.Rytm = "VF";
  Steg();
  EXPECT_FLOAT_EQ(s.gPuls, 200.0f);
  EXPECT_FLOAT_EQ(s.CardiacOutput, 0.1f);
  EXPECT_FLOAT_EQ(s.COSymp, 3600.0f);
  EXPECT_FLOAT_EQ(s.gSVRMax, 29.0f);  // flow term at its cap of 20 x 0.05
  EXPECT_FLOAT_EQ(s.MAP, 2.0f);
}

TEST_F(CirkulationFixture, PressureAbove200IsReplacedAndOutputRecomputed) {
  s.SVR = 60.0f;
  s.gSVRTak = 80.0f;
  s.gHKMaxArbete = 4000.0f;  // the raised pulmonary pressure stays within the right heart's work
  Steg({0.5});
  EXPECT_FLOAT_EQ(s.MAP, 200.0f);
  EXPECT_NEAR(s.CardiacOutput, (200.0f - 6.0f) / 60.0f, 1e-6);
  EXPECT_NEAR(s.gSlagvolym, 4.0f / 60.0f, 1e-7);  // as before the replacement
  EXPECT_FLOAT_EQ(s.gMedelartartryck, 246.0f);   // from the unreplaced pressure
  EXPECT_FLOAT_EQ(s.BTSymp, 0.8f);
  EXPECT_FLOAT_EQ(s.gSystolisktTryck, 272.0f);
}

TEST_F(CirkulationFixture, CrossedBoundsMeetAtTheirAverage) {
  s.gSVRTakSankning = 20.0f;  // max 30 - 20 - 0.3125
  s.gSVRGolvHojning = 10.0f;  // min 10 + 1 + 4
  Steg();
  EXPECT_FLOAT_EQ(s.gSVRMin, 12.34375f);
  EXPECT_FLOAT_EQ(s.gSVRMax, 12.34375f);
  EXPECT_FLOAT_EQ(s.SVR, 12.34375f);
  EXPECT_FLOAT_EQ(s.MAP, 49.375f);
}

TEST_F(CirkulationFixture, BaroreflexOutsideTheBandOnly) {
  struct Rad {
    float medel, svr;
  } rader[] = {{97, 19.4f}, {96, 20}, {76, 20}, {75, 20.6f}};
  for (const auto& r : rader) {
    HandraknadCirkulation(s);
    s.gMedelartartryck = r.medel;
    Steg();
    EXPECT_NEAR(s.SVR, r.svr, 1e-5) << r.medel;
  }
}

TEST_F(CirkulationFixture, FlowReflexRelaxesAtSixLitres) {
  s.gECCFlode = 3.0f;  // Q 7
  s.COSymp = 3.0f;
  Steg();
  EXPECT_FLOAT_EQ(s.gTotaltFlode, 7.0f);
  EXPECT_FLOAT_EQ(s.COSymp, 2.0f);
}

TEST_F(CirkulationFixture, StrokeVolumeCapLimitsOutput) {
  s.gMaxSlagvolym = 0.05f;
  Steg();
  EXPECT_FLOAT_EQ(s.gSlagvolym, 0.05f);
  EXPECT_FLOAT_EQ(s.CardiacOutput, 3.0f);
}

TEST_F(CirkulationFixture, HaematocritShiftsViscosityAndBounds) {
  s.gEVF = 0.6f;
  s.SVR = 35.0f;
  Steg();
  EXPECT_NEAR(s.CardiacOutput, 3.6514837f, 1e-5);
  EXPECT_FLOAT_EQ(s.gSVRMin, 6.25f);
  EXPECT_NEAR(s.gSVRMax, 37.03125f, 1e-4);  // above the ceiling after the viscosity factor
  EXPECT_FLOAT_EQ(s.SVR, 35.0f);
}

TEST_F(CirkulationFixture, DrainageFollowsBloodVolumeAndTilt) {
  s.gECCVenosOppning = 0.0f;  // everything to the machine (and CVP 0)
  s.gBlodvolym = 6080.0f;
  s.gLage = -20.0f;            // tilt effect -2 after one step
  Steg();
  EXPECT_NEAR(s.gECCDranage, 5.0f * 16.0f / 20.0f, 1e-5);
  EXPECT_FLOAT_EQ(s.CardiacOutput, 0.1f);  // no venous return left to the heart

  s.gBlodvolym = 3040.0f;
  s.gLage = s.gLageEffekt = 0.0f;
  Steg();
  EXPECT_NEAR(s.gECCDranage, 5.0f * 0.0625f * 18.0f / 20.0f, 1e-5);
  s.gBlodvolym = -100.0f;  // a volume below 0 drains nothing
  Steg();
  EXPECT_FLOAT_EQ(s.gECCDranage, 0.0f);
}

struct PerfusionFixture : ::testing::Test {
  Simulation s;
  void SetUp() override {
    HandraknadCirkulation(s);
    s.gPuls = 60.0f;
    s.gCVP = 6.0f;
    s.gPCWP = 8.0f;
    s.gPAMP = 18.884354f;
  }
};

TEST_F(PerfusionFixture, SupplyFallsWithRateSquaredAndSaturation) {
  s.gPuls = 150.0f;
  s.SyrgasMattnad = 50.0f;
  BeraknaOrganPerfusion(s);
  // c = 80/150^2 x 25 x 50 x 0.4 = 1.7778; left supply 78 c, demand (2133.3 + 1200) x 0.08.
  EXPECT_NEAR(s.gVKSyrgasTillgang, 138.6667f, 1e-3);
  EXPECT_NEAR(s.gVKSyrgasBehov, 266.6667f, 1e-3);
  EXPECT_NEAR(s.gVKSyrgasKvot, 0.976f, 1e-5);
  EXPECT_NEAR(s.gSTV5, -0.24f, 1e-4);
  EXPECT_NEAR(s.gMyokardFaktor,
              s.gVKSyrgasKvot * s.gHKSyrgasKvot * s.gVKArbetsKvot * s.gHKArbetsKvot, 1e-6);
}

TEST_F(PerfusionFixture, RatiosKeepTheirFloors) {
  s.gKoronarFlode = 0.0f;  // no coronary supply
  s.gVKSyrgasKvot = 0.17f;
  s.gHKSyrgasKvot = 0.32f;
  s.gVKMaxArbete = 1.0f;   // work far above capacity
  s.gHKMaxArbete = 1.0f;
  s.gVKArbetsKvot = 0.05f;
  s.gHKArbetsKvot = 0.21f;
  BeraknaOrganPerfusion(s);
  EXPECT_FLOAT_EQ(s.gVKSyrgasTillgang, 0.0f);
  EXPECT_FLOAT_EQ(s.gVKSyrgasKvot, 0.17f);
  EXPECT_FLOAT_EQ(s.gHKSyrgasKvot, 0.32f);
  EXPECT_FLOAT_EQ(s.gVKArbetsKvot, 0.05f);
  EXPECT_FLOAT_EQ(s.gHKArbetsKvot, 0.21f);
  EXPECT_NEAR(s.gSTII, -6.8f, 1e-5);
  EXPECT_NEAR(s.gSTV5, -8.3f, 1e-5);
}

TEST_F(PerfusionFixture, WorkAboveCapacityLowersWorkRatio) {
  s.gVKMaxArbete = 4000.0f;  // work 5333: target 0.75
  BeraknaOrganPerfusion(s);
  EXPECT_NEAR(s.gVKArbetsKvot, 0.95f, 1e-6);
  EXPECT_FLOAT_EQ(s.gHKArbetsKvot, 1.0f);
}

TEST_F(PerfusionFixture, CoolingLowersBasalDemandToFloors) {
  s.gTemperatur = 30.0f;
  s.CardiacOutput = 0.0f;  // no stroke work: demand is the basal part alone
  BeraknaOrganPerfusion(s);
  EXPECT_FLOAT_EQ(s.gVKSyrgasBehov, 400.0f * 0.08f);
  EXPECT_FLOAT_EQ(s.gHKSyrgasBehov, 60.0f * 0.2f);
}

// Divisions that a state set from outside could make undefined stay finite.
TEST_F(CirkulationFixture, GuardsKeepValuesFinite) {
  // Mean pressure below 0: VF, SVR at its floor, CVP randomised to -6.
  s.Rytm = "VF";
  s.SVR = 5.0f;
  s.gBlodvolymAndring = -3000.0f;
  s.gBlodvolym = 3080.0f;
  s.slump.Script({0.0});  // the randomised venous pressure: -6
  BeraknaVenosAterflode(s);
  EXPECT_FLOAT_EQ(s.gCVP, -6.0f);
  s.slump.Script(RytmDrag());
  BeraknaCirkulation(s);
  EXPECT_EQ(s.slump.Queued(), 0u);
  EXPECT_FLOAT_EQ(s.MAP, 0.5f);
  EXPECT_LT(s.gMedelartartryck, 0.0f);
  EXPECT_TRUE(std::isfinite(s.BTSymp));
  EXPECT_FLOAT_EQ(s.BTSymp, 860.0f);  // as at the smallest positive mean pressure, 0.1 mmHg

  // Heart rate 0, haematocrit 0 and saturation 0 in a hand-made state.
  Simulation z;
  HandraknadCirkulation(z);
  z.gPuls = 0.0f;
  BeraknaOrganPerfusion(z);
  EXPECT_TRUE(std::isfinite(z.gVKArbete) && std::isfinite(z.gVKSyrgasTillgang) && std::isfinite(z.gMyokardFaktor));
  z.gEVF = 0.0f;
  z.SyrgasMattnad = 0.0f;
  z.slump.Script(RytmDrag());
  BeraknaCirkulation(z);
  for (float v : {z.gPVR, z.gPAMP, z.CardiacOutput, z.MAP, z.gSlagvolym, z.COSymp, z.BTSymp}) {
    EXPECT_TRUE(std::isfinite(v));
  }
}

}  // namespace
}  // namespace qv
