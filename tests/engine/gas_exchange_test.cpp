#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {
namespace {

// A 70 kg adult with a lung of 50 ml/cmH2O, no block, PEEP at its best, awake at rest.
struct LungFixture : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s.LungCompliance = 50.0f;
    s.gTOFKvot = s.gMuskelstyrka = 1.0f;
    s.gPEEP = s.gOptimalPEEP = s.gAutoPEEP = 0.0f;
    s.gInspFraktion = 0.33f;
    s.gVikt = 70.0f;
    s.gLangd = 1.8f;
    s.gStorleksFaktor = 1.0f;
    s.gTidalvolym = 0.56f;  // 8 ml/kg: no penalty on the compliance
    s.MAP = 80.0f;
    s.ArteriellpCO2 = 5.3f;
    s.gAnestesiDjup = 0.0f;
    s.Sympaticus = 1.0f;
    s.gTemperatur = 37.0f;
    s.gSpontanFrekvens = 12;
    s.gAndningsdriv = 1.0f;
    s.gKontrolleradVentilation = 0;
  }
};

TEST_F(LungFixture, SpontaneousBreathingFollowsCarbonDioxideToneAndDepression) {
  struct Rad {
    float map, tof, djup, symp;
    float tidal, frekvens, insp;
  } rader[] = {
      {80, 1, 0, 1, 0.35f, 14.0f, 0.33f},                   // rest: 0.35 l at 2 + 12 /min
      {30, 1, 0, 1, 0.3f, 13.714286f, 0.33f},               // shock: volume and CO2 drive x 30/35
      {80, 0.01f, 0, 1, 0.000035f, 14.0f, 0.33f},           // full block: a ten-thousandth
      {80, 1, 3, 1, 0.175f, 7.0f, 0.565714f},               // deep anaesthesia halves both
      {80, 1, 0, 16, 0.7f, 44.0f, 0.33f},                   // sympathetic tone 16: x2 volume
  };
  for (const auto& r : rader) {
    s.MAP = r.map;
    s.gTOFKvot = s.gMuskelstyrka = r.tof;
    s.gAnestesiDjup = r.djup;
    s.Sympaticus = r.symp;
    s.gTidalvolym = 0.56f;
    s.gInspFraktion = 0.33f;
    s.slump.Script({0.5});
    BeraknaVentilation(s);
    EXPECT_NEAR(s.gTidalvolym, r.tidal, 1e-6) << r.map << " " << r.tof << " " << r.djup << " " << r.symp;
    EXPECT_NEAR(s.gAndningsfrekvens, r.frekvens, 1e-4);
    EXPECT_NEAR(s.gInspFraktion, r.insp, 1e-5);
    EXPECT_NEAR(s.gMinutvolym, r.tidal * r.frekvens, 1e-5);
    EXPECT_LT(s.gToppTryck, s.gPEEP);  // a small negative swing
    EXPECT_EQ(s.slump.Queued(), 0u);
  }
}

// The compliance of a pressure-controlled breath is the compliance at its own volume: the
// volume times nothing but the drive and the lung it meets, whatever the second before gave.
TEST_F(LungFixture, PressureControlGivesTheVolumeItsOwnComplianceTakes) {
  s.gKontrolleradVentilation = -1;
  s.gTryckkontroll = -1;
  s.RESPVRull2 = 500;
  s.gPEEP = 5.0f;
  s.gInstFrekvens = 12.0f;
  // C at 8 ml/kg = 50 / 1.2 / sqrt(1.25) x 0.965 = 35.963 ml/cmH2O; 20 cmH2O above PEEP give
  // 11.30 ml/kg there, and 10.38 ml/kg once the compliance is taken at that volume.
  for (float forra : {0.0f, 0.2f, 0.56f, 1.5f}) {
    s.gTidalvolym = forra;
    BeraknaVentilation(s);
    EXPECT_FLOAT_EQ(s.gToppTryck, 25.0f);
    EXPECT_FLOAT_EQ(s.gAndningsfrekvens, 12.0f);
    const double mlPerKg = s.gTidalvolym * 1000.0 / 70.0;
    const double c = 35.963 / (std::pow(mlPerKg - 8.0, 2) / 64.0 + 1.0);
    EXPECT_NEAR(s.gTidalvolym, 20.0 * c / 1000.0 * 1.1, 2e-5) << "after a breath of " << forra;
    EXPECT_NEAR(mlPerKg, 10.38, 0.01) << "after a breath of " << forra;
  }
  EXPECT_EQ(s.slump.Queued(), 0u);
}

// An infant's lung in the model's units (40 ml/cmH2O of the 70 kg adult, size factor 5, 8 kg)
// takes his own fifth of the adult's breath for the same pressure, and gives the same breath
// every second under pressure control; under volume control his breath's peak rises above
// PEEP by what his breath, in the model's litres, needs.
TEST_F(LungFixture, TheInfantsLungMeetsHisBreathInTheModelsUnits) {
  s.LungCompliance = 40.0f;
  s.gStorleksFaktor = 5.0f;
  s.gVikt = 8.0f;
  s.gLangd = 0.83f;
  s.gTidalvolym = 0.064f;
  s.gKontrolleradVentilation = -1;
  s.gInstFrekvens = 25.0f;
  s.gPEEP = s.gOptimalPEEP = 5.0f;
  // C at 8 ml/kg: 40 / 1.2 x 0.965 = 32.17 ml/cmH2O of the model's, 6.43 of his own.
  s.gTryckkontroll = -1;
  for (int drivtryck : {10, 15, 20}) {
    s.RESPVRull2 = static_cast<int16_t>(25 * drivtryck);
    std::vector<float> volymer;
    for (int sekund = 0; sekund < 4; ++sekund) {
      BeraknaVentilation(s);
      volymer.push_back(s.gTidalvolym);
    }
    for (float v : volymer) EXPECT_FLOAT_EQ(v, volymer.front()) << drivtryck << " cmH2O";
    const double mlPerKg = volymer.front() * 1000.0 / 8.0;
    EXPECT_GT(mlPerKg, 5.0) << drivtryck << " cmH2O";
    EXPECT_LT(mlPerKg, 1.1 * drivtryck * 6.43 / 8.0 + 1e-3) << drivtryck << " cmH2O";
  }
  s.gTryckkontroll = 0;
  s.gInstTidalvolym = 0.064f;
  BeraknaVentilation(s);
  EXPECT_NEAR(s.gToppTryck, 5.0 + 320.0 / 32.17, 0.01);
}

TEST_F(LungFixture, VolumeControlGivesPressureFromCompliance) {
  s.gKontrolleradVentilation = -1;
  s.gTryckkontroll = 0;
  s.gInstTidalvolym = 0.5f;
  s.gInstFrekvens = 12.0f;
  s.gTidalvolym = 0.5f;  // last breath 60 ml short of 8 ml/kg
  BeraknaVentilation(s);
  // C = 41.667 x 0.965 / (60^2 / 64 / 70^2 + 1) = 39.752; peak 27.78 x 18 / C.
  EXPECT_NEAR(s.gToppTryck, 12.577985f, 1e-4);
  EXPECT_FLOAT_EQ(s.gTidalvolym, 0.5f);
  EXPECT_FLOAT_EQ(s.gMinutvolym, 6.0f);
}

struct GasutbyteFixture : LungFixture {
  void SetUp() override {
    LungFixture::SetUp();
    s.gKontrolleradVentilation = -1;
    s.gTryckkontroll = 0;
    s.gInstTidalvolym = 0.5f;
    s.gInstFrekvens = 12.0f;
    s.gTidalvolym = 0.5f;
    s.CardiacOutput = 5.0f;
    s.gTotaltFlode = 5.0f;
    s.gShuntFaktor = 1.0f;
    s.gAlveolarPO2 = 14.0f;
    s.gVO2 = 250.0f;
    s.gFRC = 2000.0f;
    s.gSvO2 = 75.0f;
    s.SyrgasMattnad = 97.0f;
    s.gCO2Forrad = 5035.0f;
    s.gInspCO2 = 0.0f;
    s.gLuftvagsTryck = 10.0f;
    s.gMedelLuftvagsTryck = 0.0f;
    s.gFarskgasO2 = 50.0f;
    s.gLevereradO2 = 21.0f;
    s.gVaporSevofluran = 2.0f;
    s.gLevereradSevofluran = 0.0f;
  }
};

TEST_F(GasutbyteFixture, OneSecondOfOxygenAndCarbonDioxide) {
  BeraknaGasutbyte(s);
  EXPECT_NEAR(s.gShunt, 0.0422646f, 1e-6);  // (12.58^2/1600 + 1) / (5^2 + 1)
  EXPECT_NEAR(s.gAlveolarVentilation, 4.0224888f, 1e-5);  // (6 - 12 x 0.15) x (1 - shunt)
  EXPECT_NEAR(s.gCO2EliminFaktor, 0.6704148f, 1e-6);
  EXPECT_FLOAT_EQ(s.gMedelLuftvagsTryck, 5.0f);
  EXPECT_FLOAT_EQ(s.gLevereradO2, 35.5f);
  EXPECT_FLOAT_EQ(s.gLevereradSevofluran, 1.0f);
  EXPECT_NEAR(s.gAlveolarPO2, 13.791667f, 1e-5);  // 250 ml/min out of 2 l
  // Hill curve 98.30 %, mixed with 4.2 % shunt at 75 %, halfway from 97.
  EXPECT_NEAR(s.SyrgasMattnad, 97.158506f, 1e-4);
  EXPECT_FLOAT_EQ(s.O2Symp, 1.0f);
  EXPECT_NEAR(s.gEtCO2, 4.568398f, 1e-5);
  EXPECT_NEAR(s.gCO2Forrad, 5029.1334f, 1e-2);
  EXPECT_NEAR(s.ArteriellpCO2, 5.298765f, 1e-5);
  EXPECT_FLOAT_EQ(s.CO2Symp, 1.0f);
  EXPECT_EQ(s.slump.Queued(), 0u);
}

TEST_F(GasutbyteFixture, OxygenatorBloodMixesByFlow) {
  s.gECCFlode = 2.0f;
  s.gECCO2 = 50.0f;  // 99 % saturated
  s.CardiacOutput = 3.0f;
  s.gTotaltFlode = 5.0f;
  s.gShuntFaktor = 0.0f;  // keep the lung's mixture at the capillary value
  BeraknaGasutbyte(s);
  // (99 x 2 + 3 x 98.30) / 5, halfway from 97.
  EXPECT_NEAR(s.SyrgasMattnad, 0.5 * (99.0 * 2 + 3 * 98.301855) / 5 + 0.5 * 97, 1e-4);
}

TEST_F(GasutbyteFixture, ExtremesAreReplacedOrFloored) {
  // High shunt: no output and a high airway pressure.
  s.CardiacOutput = 0.0f;
  s.gInstTidalvolym = 1.0f;
  s.gLangd = 0.9f;
  // Lungs empty of oxygen, venous blood desaturated: the saturation falls below 2.
  s.gAlveolarPO2 = 0.0f;
  s.gSvO2 = 0.0f;
  s.SyrgasMattnad = 1.0f;
  s.gTotaltFlode = 0.1f;
  s.gInstFrekvens = 0.0f;  // no ventilation: alveolar ventilation at its floor
  s.slump.Script({0.5, 0.5, 0.25});
  BeraknaGasutbyte(s);
  EXPECT_FLOAT_EQ(s.gShunt, 0.61f);
  EXPECT_FLOAT_EQ(s.gAlveolarVentilation, 0.01f);
  EXPECT_FLOAT_EQ(s.gAlveolarPO2, 0.0f);
  EXPECT_FLOAT_EQ(s.SyrgasMattnad, 2.0f);
  EXPECT_FLOAT_EQ(s.O2Symp, 25.0f);
  EXPECT_FLOAT_EQ(s.gEtCO2, 0.25f);
  EXPECT_EQ(s.slump.Queued(), 0u);
}

TEST_F(GasutbyteFixture, HypercapniaFactorAboveSeven) {
  struct Rad {
    float forrad, paco2, co2symp;
  } rader[] = {{7980, 8.4f, 1.2f}, {6650, 7.0f, 1.0f}};
  for (const auto& r : rader) {
    s.ArteriellpCO2 = r.paco2;
    s.gInstFrekvens = 0.0f;  // nothing eliminated: the store stands
    s.gCO2Forrad = r.forrad;
    s.slump.Script({0.0});   // end-tidal draw at the ventilation floor
    BeraknaGasutbyte(s);
    EXPECT_NEAR(s.ArteriellpCO2, r.paco2, 1e-4);
    EXPECT_NEAR(s.CO2Symp, r.co2symp, 1e-5);
  }
}

// A state without case data (no weight, no compliance, no flow) stays finite.
TEST(Gasutbyte, StateWithoutCaseStaysFinite) {
  Simulation s;
  s.slump.Script({0.0});
  BeraknaGasutbyte(s);
  for (float v : {s.gTidalvolym, s.gToppTryck, s.gShunt, s.gAlveolarVentilation, s.SyrgasMattnad, s.gCO2Forrad,
                  s.ArteriellpCO2, s.gInspFraktion}) {
    EXPECT_TRUE(std::isfinite(v));
  }
}

}  // namespace
}  // namespace qv
