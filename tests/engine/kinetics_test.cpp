// Drug and agent kinetics against values worked out by hand from the one-second scheme.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {
namespace {

struct Lm {
  float V1, k10, k12, k21, k13, k31, ke0, EC50;
};

// Writes one drug's constants (per second) the way the table loader derives V2 and V3.
void SattLm(Simulation& s, std::size_t n, const Lm& p) {
  s.gLMV1[n] = p.V1;
  s.gLMk10[n] = p.k10;
  s.gLMk12[n] = p.k12;
  s.gLMk21[n] = p.k21;
  s.gLMk13[n] = p.k13;
  s.gLMk31[n] = p.k31;
  s.gLMke0[n] = p.ke0;
  s.gLMEC50[n] = p.EC50;
  s.gLMV2[n] = p.k21 > 0 ? p.V1 * p.k12 / p.k21 : 0.0f;
  s.gLMV3[n] = p.k31 > 0 ? p.V1 * p.k13 / p.k31 : 0.0f;
}

constexpr Lm kTreRum{10, 0.1f, 0.2f, 0.1f, 0.05f, 0.02f, 0.5f, 2};

TEST(IVKinetik, OneAndTwoSecondsOfTheThreeCompartmentScheme) {
  Simulation s;
  SattLm(s, 1, kTreRum);
  s.gLMCentral[1] = 100.0f;
  s.gLMPlasmaKonc[1] = 10.0f;
  BeraknaIVKinetik(s);
  // 100 -10 eliminated -> 90, -25 % distributed -> 67.5; A2 13.5, A3 3.375; returns 1.35 + 0.0675.
  EXPECT_FLOAT_EQ(s.gLMCentral[1], 68.9175f);
  EXPECT_FLOAT_EQ(s.gLMPerifer1[1], 13.5f);
  EXPECT_FLOAT_EQ(s.gLMPerifer2[1], 3.375f);
  EXPECT_FLOAT_EQ(s.gLMEffektKonc[1], 5.0f);  // half the gap to the old plasma level 10
  EXPECT_FLOAT_EQ(s.gLMPlasmaKonc[1], 6.89175f);
  EXPECT_FLOAT_EQ(s.gLMPeriferKonc1[1], 0.675f);  // V2 20
  EXPECT_FLOAT_EQ(s.gLMPeriferKonc2[1], 0.135f);  // V3 25
  EXPECT_FLOAT_EQ(s.gLMEffekt[1], 5.0f / 7.0f);

  BeraknaIVKinetik(s);
  EXPECT_NEAR(s.gLMCentral[1], 48.7773680625f, 2e-5);
  EXPECT_NEAR(s.gLMPerifer1[1], 21.4538625f, 1e-5);
  EXPECT_NEAR(s.gLMPerifer2[1], 5.633465625f, 1e-5);
  EXPECT_NEAR(s.gLMEffektKonc[1], 5.945875f, 1e-5);
  EXPECT_NEAR(s.gLMEffekt[1], 0.74829707f, 1e-6);
}

TEST(IVKinetik, NoReturnWhenK21IsZeroAndThePeripheralLevelKeepsItsValue) {
  Simulation s;
  SattLm(s, 3, Lm{4, 0.1f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 1});
  s.gLMCentral[3] = 100.0f;
  s.gLMPeriferKonc1[3] = 7.0f;
  for (int i = 0; i < 3; ++i) BeraknaIVKinetik(s);
  // Each second keeps 0.9 x 0.9 of the central amount: 81, 65.61, 53.1441; A2 gains a tenth of each.
  EXPECT_NEAR(s.gLMCentral[3], 53.1441f, 1e-4);
  EXPECT_NEAR(s.gLMPerifer1[3], 8.1f + 6.561f + 5.31441f, 1e-4);
  EXPECT_FLOAT_EQ(s.gLMPeriferKonc1[3], 7.0f);  // no V2 to divide by
  EXPECT_NEAR(s.gLMPlasmaKonc[3], 53.1441f / 4.0f, 1e-4);
}

TEST(IVKinetik, EffectSiteClosesTheFractionKe0OfItsGapEachSecond) {
  Simulation s;
  SattLm(s, 2, Lm{5, 0, 0, 0, 0, 0, 0.2f, 1});
  s.gLMCentral[2] = 50.0f;  // a bolus of 50 mg has left Cp 10
  s.gLMPlasmaKonc[2] = 10.0f;
  const float ce[] = {2.0f, 3.6f, 4.88f, 5.904f};
  for (float expected : ce) {
    BeraknaIVKinetik(s);
    EXPECT_NEAR(s.gLMEffektKonc[2], expected, 1e-5);
    EXPECT_FLOAT_EQ(s.gLMCentral[2], 50.0f);
    EXPECT_FLOAT_EQ(s.gLMPlasmaKonc[2], 10.0f);
  }
  EXPECT_NEAR(s.gLMEffekt[2], 5.904f / 6.904f, 1e-6);
}

TEST(IVKinetik, PumpsDeliverScaledBySizeAndCountTheirVolume) {
  struct Case {
    float takt, konc, storlek;
    int16_t startad, lm;
    int sekunder;
    float central, volym;
    const char* text;
  };
  const Case cases[] = {
      {180, 2, 1, 1, 2, 10, 1.0f, 0.5f, "0.5 ml"},    // 0.1 mg and 0.05 ml a second
      {180, 2, 2.5f, 1, 2, 10, 2.5f, 0.5f, "0.5 ml"}, // a small patient: 2.5 x the adult amount
      {0, 2, 1, 1, 2, 3, 0.0f, 0.0f, "0.0 ml"},       // started at rate 0: label still written
      {180, 2, 1, 0, 2, 3, 0.0f, 0.0f, ""},           // stopped: skipped, label untouched
      {180, 2, 1, 1, 0, 3, 0.0f, 0.0f, ""},           // no drug: skipped
      {999.9f, 50, 1, 1, 2, 360, 4999.5f, 99.99f, "100.0 ml"},
  };
  for (const Case& c : cases) {
    Simulation s;
    SattLm(s, 2, Lm{5, 0, 0, 0, 0, 0, 0, 1});
    s.gStorleksFaktor = c.storlek;
    s.gPumpTakt[3] = c.takt;
    s.gPumpKonc[3] = c.konc;
    s.gPumpStartad[3] = c.startad;
    s.gPumpLM[3] = c.lm;
    for (int i = 0; i < c.sekunder; ++i) BeraknaIVKinetik(s);
    EXPECT_NEAR(s.gLMCentral[2], c.central, c.central * 1e-4f + 1e-6f) << c.takt << " " << c.storlek;
    EXPECT_NEAR(s.gPumpVolym[3], c.volym, c.volym * 1e-4f + 1e-6f);
    EXPECT_EQ(s.PumpVolymText[3], c.text);
  }
}

TEST(IVKinetik, PumpedDrugReachesTheEffectSiteInTheSameSecondAndTwoPumpsAdd) {
  Simulation s;
  SattLm(s, 4, Lm{2, 0, 0, 0, 0, 0, 1.0f, 1});
  for (std::size_t p : {1u, 4u}) {
    s.gPumpTakt[p] = 3600;
    s.gPumpKonc[p] = 1;
    s.gPumpStartad[p] = 1;
    s.gPumpLM[p] = 4;
  }
  BeraknaIVKinetik(s);
  EXPECT_FLOAT_EQ(s.gLMCentral[4], 2.0f);
  EXPECT_FLOAT_EQ(s.gLMPlasmaKonc[4], 1.0f);
  EXPECT_FLOAT_EQ(s.gLMEffektKonc[4], 1.0f);  // ke0 1: the effect site takes the pumped level at once
  EXPECT_FLOAT_EQ(s.gLMEffekt[4], 0.5f);
}

TEST(IVKinetik, ReversalDrugsDoNothingUnderDeepBlock) {
  for (float tof : {0.24f, 0.25f}) {
    Simulation s;
    for (std::size_t n : {12u, 13u}) {
      SattLm(s, n, Lm{1, 0, 0, 0, 0, 0, 0, 1});
      s.gLMEffektKonc[n] = 1.0f;
    }
    s.gTOFKvot = tof;
    BeraknaIVKinetik(s);
    const float expected = tof < 0.25f ? 0.0f : 0.5f;
    EXPECT_EQ(s.gLMEffekt[12], expected) << tof;
    EXPECT_EQ(s.gLMEffekt[13], expected) << tof;
  }
}

TEST(IVKinetik, DrugsAfterTheTableAreNotComputed) {
  Simulation s;
  for (std::size_t n = 43; n <= 50; ++n) {
    SattLm(s, n, kTreRum);
    s.gLMCentral[n] = 100.0f;
    s.gLMPlasmaKonc[n] = 10.0f;
  }
  BeraknaIVKinetik(s);
  for (std::size_t n = 43; n <= 50; ++n) {
    EXPECT_EQ(s.gLMCentral[n], 100.0f) << n;
    EXPECT_EQ(s.gLMPlasmaKonc[n], 10.0f) << n;
    EXPECT_EQ(s.gLMEffektKonc[n], 0.0f) << n;
    EXPECT_EQ(s.gLMEffekt[n], 0.0f) << n;
  }
}

// A drug is skipped only while all nine of its stores are at +0: any one of them alone not at
// +0 (a -0 too, which the step turns into +0) has the step run, as its own result shows.
TEST(IVKinetik, ADrugWithAnyOneStoreNotAtZeroIsComputed) {
  using Lager = std::array<float, kLMPlatser> Simulation::*;
  struct Fall {
    const char* namn;
    Lager satt;
    float varde;
    Lager sedd;
    float efter;  // kTreRum: V1 10, V2 20, V3 25, ke0 0.5, EC50 2
  } fall[] = {
      {"central", &Simulation::gLMCentral, 10.0f, &Simulation::gLMPerifer1, 1.35f},  // 6.75 x k12
      {"peripheral 1", &Simulation::gLMPerifer1, 10.0f, &Simulation::gLMPeriferKonc1, 0.45f},  // 9 / V2
      {"peripheral 2", &Simulation::gLMPerifer2, 10.0f, &Simulation::gLMPeriferKonc2, 0.392f},  // 9.8 / V3
      {"effect site", &Simulation::gLMEffektKonc, 1.0f, &Simulation::gLMEffekt, 0.2f},  // 0.5 / (0.5 + 2)
      {"plasma level", &Simulation::gLMPlasmaKonc, 1.0f, &Simulation::gLMEffektKonc, 0.5f},
      {"effect-site addition", &Simulation::gLMEffektTillskott, 1.0f, &Simulation::gLMEffektKonc, 1.0f},
      {"peripheral level 1", &Simulation::gLMPeriferKonc1, 1.0f, &Simulation::gLMPeriferKonc1, 0.0f},
      {"peripheral level 2", &Simulation::gLMPeriferKonc2, 1.0f, &Simulation::gLMPeriferKonc2, 0.0f},
      {"effect", &Simulation::gLMEffekt, 0.5f, &Simulation::gLMEffekt, 0.0f},
  };
  for (const Fall& f : fall) {
    Simulation s;
    SattLm(s, 1, kTreRum);
    (s.*f.satt)[1] = f.varde;
    BeraknaIVKinetik(s);
    EXPECT_FLOAT_EQ((s.*f.sedd)[1], f.efter) << f.namn;
  }
  Simulation s;
  SattLm(s, 1, kTreRum);
  s.gLMCentral[1] = -0.0f;
  BeraknaIVKinetik(s);
  EXPECT_FALSE(std::signbit(s.gLMCentral[1])) << "a store at -0 is not at rest";
}

TEST(IVKinetik, StateWithoutTablesStaysFinite) {
  Simulation s;  // nothing loaded: every V1 and EC50 is 0
  s.gLMCentral[7] = 1.0f;
  s.gPumpTakt[1] = 100;
  s.gPumpKonc[1] = 1;
  s.gPumpStartad[1] = 1;
  s.gPumpLM[1] = 7;
  BeraknaIVKinetik(s);
  EXPECT_EQ(s.gLMCentral[7], 1.0f);
  EXPECT_EQ(s.gLMEffekt[7], 0.0f);
}

// One agent with equal tissue/blood coefficients of 1 and a blood/gas coefficient of 2.
struct GasFixture : ::testing::Test {
  void SetUp() override {
    s.gGasBlodGas[1] = 2.0f;
    s.gGasVavnadBlod1[1] = s.gGasVavnadBlod2[1] = s.gGasVavnadBlod3[1] = 1.0f;
    s.gTotaltFlode = s.CardiacOutput = 5.0f;
    s.gShunt = 0.1f;
  }
  Simulation s;
};

TEST_F(GasFixture, TwoSecondsOfUptakeAndDistribution) {
  s.gGasAlveolar[1] = 1.0f;
  BeraknaGasKinetik(s);
  // tau1 = 6 / (0.76 x 5) x 60 s, g1 = 1 - e^(-1/tau1)
  EXPECT_NEAR(s.gGasVavnadAndel1[1], 0.0105000412f, 1e-8);
  EXPECT_NEAR(s.gGasVavnadAndel2[1], 0.000454442164f, 1e-9);
  EXPECT_NEAR(s.gGasVavnadAndel3[1], 0.000333277784f, 1e-9);
  EXPECT_FLOAT_EQ(s.gGasAlveolar[1], 1.0f);  // no arterial-venous difference yet
  EXPECT_FLOAT_EQ(s.gGasArteriell[1], 0.9f);
  EXPECT_NEAR(s.gGasVavnad1[1], 0.00945003706f, 1e-8);
  EXPECT_NEAR(s.gGasVenos[1], 0.00727364480f, 1e-8);
  EXPECT_EQ(s.gGasHjarna[1], s.gGasVavnad1[1]);
  BeraknaGasKinetik(s);
  // PA = 1 - (0.9 - 0.0072736448) x 2 x 5 l/min / 2 l / 60
  EXPECT_NEAR(s.gGasAlveolar[1], 0.925606137f, 1e-6);
  EXPECT_NEAR(s.gGasArteriell[1], 0.833772888f, 1e-6);
  EXPECT_NEAR(s.gGasVavnad1[1], 0.0181054610f, 1e-7);
  EXPECT_NEAR(s.gGasVavnad2[1], 0.000787713f, 1e-8);
  EXPECT_NEAR(s.gGasVavnad3[1], 0.000577728f, 2e-8);
  EXPECT_NEAR(s.gGasVenos[1], 0.0139366f, 1e-6);
  for (std::size_t a = 2; a <= 5; ++a) EXPECT_EQ(s.gGasHjarna[a], 0.0f);
}

TEST_F(GasFixture, VesselRichGroupFollowsFastestFatSlowest) {
  BeraknaGasKinetik(s);
  EXPECT_GT(s.gGasVavnadAndel1[1], s.gGasVavnadAndel2[1]);
  EXPECT_GT(s.gGasVavnadAndel2[1], s.gGasVavnadAndel3[1]);
}

TEST_F(GasFixture, UptakeBelowZeroIsClampedToZero) {
  s.gGasAlveolar[1] = 0.001f;
  s.gGasArteriell[1] = 100.0f;  // 0.001 - 100 x 2 x 5 / 2000 / 60 < 0
  BeraknaGasKinetik(s);
  EXPECT_EQ(s.gGasAlveolar[1], 0.0f);
  EXPECT_EQ(s.gGasArteriell[1], 0.0f);
}

TEST_F(GasFixture, NoFlowMeansNoTissueExchange) {
  s.gTotaltFlode = 0.0f;
  s.gGasAlveolar[1] = 1.0f;
  BeraknaGasKinetik(s);
  EXPECT_EQ(s.gGasVavnadAndel1[1], 0.0f);
  EXPECT_EQ(s.gGasVavnad1[1], 0.0f);
}

// The lung keeps its volume: nitrous oxide the blood gives back (venous above arterial) pushes
// out as much lung gas, so the oxygen and the rest (nitrogen, carbon dioxide) are diluted and
// the sum stays where it was; nitrous oxide the blood takes up leaves the oxygen as it is, the
// next breath filling the gap. The gain is (50 - 30) x 0.47 x 5 l/min / 2 l / 60 = 3.92 %.
TEST_F(GasFixture, NitrousOxideFromTheBloodDilutesTheLungGasAndUptakeLeavesItsOxygen) {
  struct Fall {
    float arteriell, venos;
    bool spadning;
  };
  for (const Fall& f : {Fall{30.0f, 50.0f, true}, Fall{50.0f, 30.0f, false}}) {
    Simulation x = s;
    x.gGasBlodGas[5] = 0.47f;
    x.gGasVavnadBlod1[5] = x.gGasVavnadBlod2[5] = x.gGasVavnadBlod3[5] = 1.0f;
    x.gAlveolarPO2 = 21.0f;
    x.gGasAlveolar[1] = 0.5f;
    x.gGasAlveolar[5] = 30.0f;
    x.gGasArteriell[5] = f.arteriell;
    x.gGasVenos[5] = f.venos;
    const float fore = x.gAlveolarPO2 + x.gGasAlveolar[1] + x.gGasAlveolar[5];
    const float andring = (f.venos - f.arteriell) * 0.47f * 5.0f / 2.0f / 60.0f;
    BeraknaGasKinetik(x);
    SCOPED_TRACE(f.spadning ? "given back" : "taken up");
    if (f.spadning) {
      const float kvar = 100.0f / (100.0f + andring);  // the agent has no gradient yet
      EXPECT_NEAR(x.gAlveolarPO2, 21.0f * kvar, 1e-4);
      EXPECT_NEAR(x.gGasAlveolar[5], (30.0f + andring) * kvar, 1e-4);
      EXPECT_LT(x.gAlveolarPO2, 21.0f);
      EXPECT_NEAR(100.0f - (x.gAlveolarPO2 + x.gGasAlveolar[1] + x.gGasAlveolar[5]), (100.0f - fore) * kvar, 1e-4);
    } else {
      EXPECT_EQ(x.gAlveolarPO2, 21.0f);
      EXPECT_NEAR(x.gGasAlveolar[5], 30.0f + andring, 1e-4);
    }
  }
}

TEST_F(GasFixture, OxygenatorIsofluraneMixesByFlowAndSettlesNearItsDelivery) {
  s.gGasBlodGas[2] = 1.4f;
  s.gGasVavnadBlod1[2] = 1.57f;
  s.gGasVavnadBlod2[2] = 2.92f;
  s.gGasVavnadBlod3[2] = 44.9f;
  s.CardiacOutput = 0.1f;
  s.gECCFlode = 4.0f;
  s.gTotaltFlode = 4.1f;
  s.gECCGasflode = 2.0f;
  s.gECCIsofluran = 1.0f;
  BeraknaGasKinetik(s);
  const float d = 4.0f / 4.5f;  // G^2 I / (G^2 + 0.5)
  EXPECT_NEAR(s.gGasAlveolar[2], 4.0f * d / 4.1f, 1e-6);
  for (int i = 0; i < 600; ++i) BeraknaGasKinetik(s);
  EXPECT_NEAR(s.gGasAlveolar[2], d, 0.01f);
  EXPECT_EQ(s.gGasAlveolar[1], 0.0f);  // only isoflurane comes from the oxygenator
  s.gECCFlode = 0.0f;                  // pump stopped: no more oxygenator gas
  s.gGasAlveolar[2] = 0.0f;
  s.gGasArteriell[2] = s.gGasVenos[2] = 0.0f;
  BeraknaGasKinetik(s);
  EXPECT_EQ(s.gGasAlveolar[2], 0.0f);
}

}  // namespace
}  // namespace qv
