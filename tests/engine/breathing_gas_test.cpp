// The breathing-system gas models: rebreathing, inspired CO2, fresh gas from the flowmeters
// and the rescaling of the inspired and expired sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "case_run.h"
#include "engine/breathing.h"
#include "engine/driver.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "record/savedsim.h"

namespace qv {
namespace {

float InspSumma(const Simulation& s) {
  return s.gInspO2 + s.gInspN2O + s.gInspN2 + s.gInspGas[1] + s.gInspGas[2] + s.gInspGas[3] + s.gInspGas[4] +
         s.gInspCO2;
}
float ExpSumma(const Simulation& s) {
  return s.gExpO2 + s.gExpN2O + s.gExpN2 + s.gGasAlveolar[1] + s.gGasAlveolar[2] + s.gGasAlveolar[3] +
         s.gGasAlveolar[4] + s.gEtCO2;
}

// A patient breathing through the machine: some agent in the lungs, normal CO2.
Simulation Patient() {
  Simulation s;
  s.gAlveolarPO2 = 15.0f;
  s.gEtCO2 = 5.0f;
  s.gGasAlveolar[2] = 0.8f;
  s.gGasAlveolar[5] = 20.0f;
  s.gLevereradO2 = 50.0f;
  s.gLevereradN2O = 0.0f;
  s.gLevereradN2 = 50.0f;
  s.gLevereradIsofluran = 1.0f;
  s.gSystemGas[2] = 0.6f;
  s.gAlveolarVentilation = 4.0f;
  return s;
}

TEST(GasCirkel, FreshGasBelowVentilationIsMadeUpFromTheReservoir) {
  Simulation s = Patient();
  s.RESPFlik = kFlikCirkel;
  s.gFarskgasflode = 2.0f;
  BeraknaGasCirkel(s);
  EXPECT_FLOAT_EQ(s.gAterandning, 0.5f);
  EXPECT_NEAR(s.gInspCO2, 0.025f * s.gEtCO2, 1e-6);
  EXPECT_NEAR(s.gInspGas[2], 0.5f * 1.0f + 0.5f * 0.6f, 1e-6);
  // The reservoir's O2 and N2 move by one second's exchange, its overflow two-thirds lung gas:
  // O2 21 + (2 x (50 - (21/3 + 2/3 x 15)) - 4 x (35.5 - 15)) / 8 / 60, N2 (inert, returned as
  // inspired at 64.5) 79 + 2 x (50 - (79/3 + 2/3 x 64.5)) / 8 / 60. The oxygen the patient took
  // up is made good by less overflow: what stays is a whole mixture, so both are rescaled.
  const float o2 = 21.0f + (2.0f * (50.0f - 17.0f) - 4.0f * 20.5f) / 480.0f;
  const float n2 = 79.0f + 2.0f * (50.0f - (79.0f / 3.0f + 2.0f / 3.0f * 64.5f)) / 480.0f;
  EXPECT_NEAR(s.gSystemO2, o2 * 100.0f / (o2 + n2), 1e-4);
  EXPECT_NEAR(s.gSystemN2, n2 * 100.0f / (o2 + n2), 1e-4);
  EXPECT_NEAR(InspSumma(s), 100.0f, 1e-3);
  EXPECT_NEAR(ExpSumma(s), 100.0f, 1e-3);
}

// A child's fresh gas is his own litres and the model's alveolar ventilation its adult's: a
// child of size factor 4 at a quarter of the adult's flow is the adult's circle. He rebreathes
// the same share and breathes and exhales the same gas; his reservoir, the machine's 8 litres,
// turns over at a quarter of the adult's pace. (Compared unconverted, the child at 0.5 l/min
// rebreathed 88 % where the adult at 2 l/min rebreathes half.)
TEST(GasCirkel, AChildAtHisOwnShareOfTheFlowIsTheAdultsCircle) {
  for (float fgf : {1.0f, 2.0f, 4.0f, 6.0f}) {
    SCOPED_TRACE(fgf);
    Simulation vuxen = Patient(), barn = Patient();
    vuxen.gFarskgasflode = fgf;
    barn.gStorleksFaktor = 4.0f;
    barn.gFarskgasflode = fgf / 4.0f;
    BeraknaGasCirkel(vuxen);
    BeraknaGasCirkel(barn);
    EXPECT_NEAR(barn.gAterandning, vuxen.gAterandning, 1e-6);
    EXPECT_NEAR(barn.gInspO2, vuxen.gInspO2, 1e-4);
    EXPECT_NEAR(barn.gInspGas[2], vuxen.gInspGas[2], 1e-6);
    EXPECT_NEAR(barn.gInspCO2, vuxen.gInspCO2, 1e-6);
    EXPECT_NEAR(barn.gExpO2, vuxen.gExpO2, 1e-4);
    // Before the rescale to a whole mixture the reservoir's O2 moves by a quarter of the
    // adult's step; both rescale the same way, so the child's lies a quarter of the way there.
    EXPECT_NEAR(barn.gSystemO2 - 21.0f, (vuxen.gSystemO2 - 21.0f) / 4.0f, 0.02f);
  }
}

TEST(GasCirkel, FreshGasCoveringVentilationMeansNoRebreathing) {
  for (float fgf : {4.0f, 6.0f}) {
    SCOPED_TRACE(fgf);
    Simulation s = Patient();
    s.gFarskgasflode = fgf;
    BeraknaGasCirkel(s);
    EXPECT_EQ(s.gAterandning, 0.0f);
    EXPECT_EQ(s.gInspCO2, 0.0f);
    EXPECT_FLOAT_EQ(s.gInspGas[2], s.gLevereradIsofluran);
    EXPECT_NEAR(InspSumma(s), 100.0f, 1e-3);
  }
}

TEST(GasBain, RebreathedLungGasCarriesItsCo2) {
  Simulation s = Patient();
  s.gAterandning = 0.4f;
  s.gExpO2 = 16.0f;
  s.gExpN2 = 60.0f;
  BeraknaGasBain(s);
  EXPECT_FLOAT_EQ(s.gInspCO2, 2.0f);  // the rescaling leaves CO2 alone
  EXPECT_NEAR(s.gInspGas[2], 0.6f * 1.0f + 0.4f * 0.8f, 1e-6);
  // The inspired N2 takes the previous expired N2 for its rebreathed share; the expired set
  // is the lung's gas: its O2 as it stands and N2 the rest beside 0.8 agent, 20 N2O and 5 CO2.
  EXPECT_NEAR(s.gInspN2 + s.gInspO2 + s.gInspN2O,
              100.0f - s.gInspGas[2] - s.gInspCO2, 1e-3);
  EXPECT_FLOAT_EQ(s.gExpO2, 15.0f);
  EXPECT_NEAR(s.gExpN2, 100.0f - 15.0f - 0.8f - 20.0f - 5.0f, 1e-4);
  EXPECT_NEAR(InspSumma(s), 100.0f, 1e-3);
  EXPECT_NEAR(ExpSumma(s), 100.0f, 1e-3);
}

TEST(GasIckeAterandning, PatientBreathesTheDeliveredGas) {
  Simulation s = Patient();
  s.gAterandning = 1.0f;
  s.gLevereradO2 = 30.0f;
  s.gLevereradN2O = 70.0f;
  s.gLevereradN2 = 0.0f;
  s.gLevereradIsofluran = 2.0f;
  BeraknaGasIckeAterandning(s);
  EXPECT_EQ(s.gAterandning, 0.0f);
  EXPECT_NEAR(s.gInspO2, 29.4f, 1e-4);
  EXPECT_NEAR(s.gInspN2O, 68.6f, 1e-4);
  EXPECT_NEAR(s.gInspN2, 0.0f, 1e-4);
  EXPECT_EQ(s.gInspCO2, 0.0f);
  EXPECT_NEAR(InspSumma(s), 100.0f, 1e-3);
  EXPECT_NEAR(ExpSumma(s), 100.0f, 1e-3);
}

// Pure oxygen after an agent was turned off: the oxygen and the agent's last trace share the
// atmosphere, and the nitrogen left is none, never a rounding below it.
TEST(GasIckeAterandning, PureOxygenLeavesNoNitrogenBelowZero) {
  for (float medel : {2.2e-5f, 1e-3f, 0.0137f, 0.3f, 1.7f}) {
    for (float o2 : {99.99999f, 100.0f}) {
      Simulation s = Patient();
      s.gLevereradO2 = o2;
      s.gLevereradN2O = 0.0f;
      s.gLevereradN2 = 0.0f;
      s.gLevereradIsofluran = 0.0f;
      s.gLevereradSevofluran = medel;
      BeraknaGasIckeAterandning(s);
      EXPECT_GE(s.gInspN2, 0.0f) << medel << " " << o2;
      EXPECT_NEAR(InspSumma(s), 100.0f, 1e-3);
    }
  }
}

// Pure oxygen reaches the lung breath by breath: the expired gas shows the lung's O2 with
// the nitrogen still in it, in every breathing system, not the share that rescaling the
// inspired N2 (gone within seconds) would give.
TEST(GasModeller, ExpiredOxygenIsTheLungsWhileItsNitrogenWashesOut) {
  for (int16_t flik : {kFlikIckeAterandning, kFlikCirkel, kFlikBain, kFlikIVA}) {
    SCOPED_TRACE(flik);
    Simulation s;
    s.RESPFlik = flik;
    s.gAlveolarPO2 = 34.6f;
    s.gEtCO2 = 5.5f;
    s.gLevereradO2 = 100.0f;
    s.gLevereradN2 = 0.0f;
    s.gFarskgasflode = 10.0f;
    s.gAlveolarVentilation = 4.0f;
    s.gExpO2 = 34.6f;
    s.gExpN2 = 59.9f;
    BeraknaGasForValtSystem(s);
    // The circle's expired O2 takes one second of inspired gas into the lung (about 1 %).
    EXPECT_NEAR(s.gExpO2, 34.6f, 1.5f);
    EXPECT_NEAR(s.gExpN2, 100.0f - 34.6f - 5.5f, 1.5f);
    EXPECT_NEAR(ExpSumma(s), 100.0f, 1e-3);
  }
}

TEST(Farskgas, FlowmetersMakeUpTheFreshGas) {
  struct Fall {
    int gasVal;
    float fo, fx, o2, n2o, n2;
  };
  const Fall fall[] = {
      {kGasValO2Luft, 1.0f, 1.0f, 121.0f / 2.01f, 0.0f, 79.0f / 2.01f},  // 60.2 % and 39.3 %
      {kGasValO2N2O, 1.0f, 3.0f, 100.0f / 4.01f, 300.0f / 4.01f, 0.0f},
      {kGasValO2N2O, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // no flow: nothing in the fresh gas
      {kGasValLuft, 5.0f, 5.0f, 21.0f, 0.0f, 79.0f},  // room air: as the machine set it
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.gasVal * 100 + f.fo * 10 + f.fx);
    for (auto modell : {BeraknaGasCirkel, BeraknaGasBain}) {
      Simulation s = Patient();
      s.RESPGasVal = static_cast<int16_t>(f.gasVal);
      s.FlodeO2 = f.fo;
      s.FlodeBlandgas = f.fx;
      s.gFarskgasflode = f.fo + f.fx;
      modell(s);
      EXPECT_NEAR(s.gFarskgasO2, f.o2, 1e-4);
      EXPECT_NEAR(s.gFarskgasN2O, f.n2o, 1e-4);
      EXPECT_NEAR(s.gFarskgasN2, f.n2, 1e-4);
    }
  }
}

TEST(GasValtSystem, EachTabRunsItsModelAndOtherTabsNone) {
  for (int flik = 0; flik <= 5; ++flik) {
    SCOPED_TRACE(flik);
    Simulation s = Patient();
    s.RESPFlik = static_cast<int16_t>(flik);
    s.gFarskgasflode = 2.0f;
    s.gAterandning = 0.3f;
    s.gInspO2 = 77.0f;
    BeraknaGasForValtSystem(s);
    switch (flik) {
      case kFlikIckeAterandning:
      case kFlikIVA: EXPECT_EQ(s.gAterandning, 0.0f); break;
      case kFlikCirkel: EXPECT_FLOAT_EQ(s.gAterandning, 0.5f); break;
      case kFlikBain: EXPECT_FLOAT_EQ(s.gInspCO2, 0.3f * 5.0f); break;
      default:
        EXPECT_EQ(s.gAterandning, 0.3f);
        EXPECT_EQ(s.gInspO2, 77.0f);
    }
  }
}

// A reservoir that holds one carrier gas alone, as a long hour on oxygen alone (or on air
// with the oxygen used up, or on nitrous oxide) brings it near: every level that lies one
// rescale from 100 % comes out at 100 % at most, never a float step above it (oxygen at
// 99.99 % used to come out at 100.000008 %).
TEST(GasCirkel, AReservoirOfOneGasIsFilledToOneHundredAtMost) {
  struct Gas {
    const char* namn;
    float& (*system)(Simulation&);
    float& (*levererad)(Simulation&);
  };
  const Gas gaser[] = {
      {"O2", [](Simulation& s) -> float& { return s.gSystemO2; }, [](Simulation& s) -> float& { return s.gLevereradO2; }},
      {"N2", [](Simulation& s) -> float& { return s.gSystemN2; }, [](Simulation& s) -> float& { return s.gLevereradN2; }},
      {"N2O", [](Simulation& s) -> float& { return s.gSystemGas[5]; },
       [](Simulation& s) -> float& { return s.gLevereradN2O; }},
  };
  for (const Gas& g : gaser) {
    SCOPED_TRACE(g.namn);
    int over = 0;
    for (float niva = 99.9f; niva < 100.0f; niva = std::nextafter(niva, 200.0f)) {
      Simulation s;
      s.RESPFlik = kFlikCirkel;
      s.gFarskgasflode = 6.0f;
      s.gAlveolarVentilation = 4.0f;
      s.gLevereradO2 = s.gLevereradN2 = s.gLevereradN2O = 0.0f;
      s.gSystemO2 = s.gSystemN2 = 0.0f;
      s.gAlveolarPO2 = 0.0f;
      g.levererad(s) = niva;
      g.system(s) = niva;
      if (std::string(g.namn) == "O2") s.gAlveolarPO2 = niva;
      BeraknaGasCirkel(s);
      if (!(g.system(s) <= 100.0f)) ++over;
      EXPECT_GE(g.system(s), 99.9f);
    }
    EXPECT_EQ(over, 0) << "levels that came out above 100 %";
  }
}

// A saved simulation of an earlier version, whose reservoir held a gas alone at 100.000008 %
// (as its rounding left it) and was then taken off the circle: it opens, and with each gas
// within 0..100 %, which only the circle's own second would otherwise have restored. The
// saved-record fuzz target met it as nitrogen alone on the non-rebreathing system.
TEST(GasCirkel, ASavedReservoirOneStepAboveOneHundredOpensAtOneHundred) {
  const float steg = std::nextafter(100.0f, 200.0f);
  for (int gas = 0; gas < 3; ++gas) {
    SCOPED_TRACE(gas);
    auto s = std::make_unique<Simulation>();
    testing::ValjFall(*s, 15);
    Driver(*s, testing::MedApparat(1u)).RunSeconds(20);
    s->RESPFlik = kFlikIckeAterandning;
    s->gSystemO2 = gas == 0 ? steg : 0.0f;
    s->gSystemN2 = gas == 1 ? steg : 0.0f;
    s->gSystemGas[5] = gas == 2 ? steg : 0.0f;
    auto b = std::make_unique<Simulation>();
    b->texter = s->texter;
    std::string fel;
    ASSERT_TRUE(OppnaSparadSimulering(*b, ByggSparadPost(*s, "", nullptr), TomtInstallningslager{}, nullptr, &fel))
        << fel;
    for (float v : {b->gSystemO2, b->gSystemN2, b->gSystemGas[5]}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 100.0f);
    }
    EXPECT_EQ(std::max({b->gSystemO2, b->gSystemN2, b->gSystemGas[5]}), 100.0f);
  }
}

TEST(NormaliseraGaser, EmptySidesStayFiniteInsteadOfDividingByZero) {
  // Apnoea on oxygen: the lungs' O2 is used up and nothing else is in them; the machine
  // delivers nothing at zero flow.
  Simulation s;
  s.RESPFlik = kFlikCirkel;
  s.RESPGasVal = kGasValO2N2O;
  s.gAlveolarPO2 = 0.0f;
  s.gAlveolarVentilation = 0.01f;
  s.gEtCO2 = 0.5f;
  s.gLevereradO2 = s.gLevereradN2 = s.gLevereradN2O = 0.0f;
  s.gSystemO2 = s.gSystemN2 = 0.0f;
  for (auto modell : {BeraknaGasCirkel, BeraknaGasBain, BeraknaGasIckeAterandning}) {
    modell(s);
    for (float v : {s.gInspO2, s.gInspN2O, s.gInspN2, s.gExpO2, s.gExpN2O, s.gExpN2, s.gInspCO2}) {
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_GE(v, 0.0f);
    }
  }
}

}  // namespace
}  // namespace qv
