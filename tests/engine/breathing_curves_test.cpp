// The curves each breathing phase draws, and the once-a-breath refill of the lung gases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/breathing.h"
#include "engine/simulation.h"

namespace qv {
namespace {

// 12 breaths a minute, share 0.33: inspiration 1.155 s (volume control 0.7 of it), pause
// 0.495 s, expiration 3.35 s.
Simulation Andas(int16_t kontrollerad, int16_t tryck) {
  Simulation s;
  s.gRESPOppen = -1;
  s.gAndningsfrekvens = 12.0f;
  s.gInspFraktion = 0.33f;
  s.gTidalvolym = 0.5f;
  s.gToppTryck = 25.0f;
  s.gPEEP = 5.0f;
  s.gInspCO2 = 0.2f;
  s.gEtCO2 = 5.0f;
  s.gAlveolarVentilation = 4.0f;
  s.gKontrolleradVentilation = kontrollerad;
  s.gTryckkontroll = tryck;
  s.gLuftvagsTryck = -7.0f;
  s.gAutoPEEP = -9.0f;
  return s;
}

const AndningsKurva& Senaste(const Simulation& s) { return s.AndningsBild.back(); }

TEST(Andningskurvor, SpontaneousBreathsDrawOnlyCo2) {
  Simulation s = Andas(0, 0);
  Inandning(s);
  ASSERT_EQ(s.AndningsBild.size(), 1u);
  const AndningsKurva& in = Senaste(s);
  EXPECT_EQ(in.fas, AndningsFasTyp::Inandning);
  EXPECT_TRUE(in.tryck.empty());
  EXPECT_TRUE(in.flode.empty());
  // Flat at the inspired level over the whole inspiratory time, 5 x 0.33 s.
  ASSERT_EQ(in.co2.size(), 2u);
  EXPECT_FLOAT_EQ(in.co2[0].y, 2.0f);
  EXPECT_FLOAT_EQ(in.co2[1].y, 2.0f);
  EXPECT_NEAR(in.co2[1].x, 1.65f, 1e-5);

  Pausandning(s);
  EXPECT_EQ(s.AndningsBild.size(), 1u);  // the pause draws nothing

  Utandning(s);
  const AndningsKurva& ut = Senaste(s);
  EXPECT_TRUE(ut.tryck.empty());
  EXPECT_TRUE(ut.flode.empty());
  // 3.35 s: 67 steps rising towards end-tidal, then back down by the same rise.
  ASSERT_EQ(ut.co2.size(), 1u + 67u + 1u);
  EXPECT_NEAR(ut.co2[0].x, 1.65f, 1e-5);
  EXPECT_FLOAT_EQ(ut.co2[1].y, 2.0f);  // step 0 is still at the inspired level
  EXPECT_NEAR(ut.co2[67].y, 2.0f + 48.0f * (1.0f - std::exp(-0.2f * 66)), 1e-3);
  EXPECT_NEAR(ut.co2[68].y, ut.co2[67].y - 48.0f, 1e-4);
  EXPECT_NEAR(s.AndningsBildX, 1.65f + 67 * 0.05f, 1e-4);
  EXPECT_EQ(s.gLuftvagsTryck, -7.0f);
  EXPECT_EQ(s.gAutoPEEP, -9.0f);
}

TEST(Andningskurvor, PressureControlDrawsASquareWaveAndDeceleratingFlow) {
  Simulation s = Andas(-1, -1);
  s.AndningsBildX = 3.0f;
  Inandning(s);
  EXPECT_EQ(s.gSvepX, 3.0f);
  EXPECT_EQ(s.gLuftvagsTryck, 25.0f);
  const AndningsKurva& in = Senaste(s);
  const float d = 1.65f;
  const std::vector<std::pair<float, float>> fyrkant = {{3.0f, 210.0f}, {3.0f, 250.0f}, {3.0f + d, 250.0f}, {3.0f + d, 210.0f}};
  ASSERT_EQ(in.tryck.size(), fyrkant.size());
  for (std::size_t i = 0; i < fyrkant.size(); ++i) {
    EXPECT_NEAR(in.tryck[i].x, fyrkant[i].first, 1e-5);
    EXPECT_FLOAT_EQ(in.tryck[i].y, fyrkant[i].second);
  }
  // Flow: up to 100 + 0.5 x 150 / 1.65, 33 decaying steps, straight back down.
  const float f = 0.5f * 150.0f / d;
  ASSERT_EQ(in.flode.size(), 2u + 33u + 1u);
  EXPECT_NEAR(in.flode[1].y, 100.0f + f, 1e-3);
  EXPECT_NEAR(in.flode[11].y, 100.0f + f * std::exp(-0.1f * 9), 1e-3);
  EXPECT_FLOAT_EQ(in.flode.back().y, 100.0f);
  EXPECT_NEAR(in.flode.back().x, 3.0f + 33 * 0.05f, 1e-4);
  EXPECT_NEAR(s.AndningsBildX, 3.0f + d, 1e-5);  // the CO2 line ends the phase

  const float lt = s.gLuftvagsTryck;
  Pausandning(s);
  EXPECT_EQ(s.AndningsBild.size(), 1u);
  EXPECT_EQ(s.gLuftvagsTryck, lt);

  Utandning(s);
  const AndningsKurva& ut = Senaste(s);
  ASSERT_EQ(ut.tryck.size(), 2u);  // flat at PEEP
  EXPECT_FLOAT_EQ(ut.tryck[1].y, 210.0f);
  EXPECT_LT(ut.flode[1].y, 100.0f);  // expiratory flow points down
  EXPECT_EQ(s.gLuftvagsTryck, 5.0f);
}

TEST(Andningskurvor, VolumeControlRisesToPeakFallsToPlateauAndToPeep) {
  Simulation s = Andas(-1, 0);
  Inandning(s);
  const AndningsKurva& in = Senaste(s);
  // 1.155 s: 24 steps, 1.2 s; the pressure rises from PEEP towards the peak.
  ASSERT_EQ(in.tryck.size(), 1u + 24u);
  EXPECT_FLOAT_EQ(in.tryck[0].y, 210.0f);
  EXPECT_NEAR(in.tryck[24].y, 210.0f + 40.0f * (1.0f - std::exp(-0.2f * 23)), 1e-3);
  EXPECT_NEAR(in.tryck[24].x, 1.2f, 1e-5);
  ASSERT_EQ(in.flode.size(), 3u);  // square flow
  EXPECT_NEAR(in.flode[1].y, 100.0f + 0.5f * 50.0f / 1.155f, 1e-3);
  EXPECT_NEAR(in.flode[2].x, 1.155f, 1e-5);
  EXPECT_NEAR(s.AndningsBildX, 1.155f, 1e-5);

  Pausandning(s);
  const AndningsKurva& paus = Senaste(s);
  EXPECT_EQ(paus.fas, AndningsFasTyp::Paus);
  const float platta = 5.0f + 20.0f / 1.5f;
  EXPECT_FLOAT_EQ(s.gLuftvagsTryck, platta);
  EXPECT_FLOAT_EQ(paus.tryck[0].y, 250.0f);
  // 0.495 s: 10 steps falling from the peak towards the plateau.
  ASSERT_EQ(paus.tryck.size(), 1u + 10u);
  EXPECT_NEAR(paus.tryck.back().y, 200.0f + 2.0f * platta + std::exp(-4.5f) * (50.0f - 2.0f * platta), 1e-3);
  EXPECT_FLOAT_EQ(paus.flode[1].y, 100.0f);  // no flow in the pause
  EXPECT_NEAR(s.AndningsBildX, 1.155f + 0.495f, 1e-5);

  Utandning(s);
  const AndningsKurva& ut = Senaste(s);
  EXPECT_FLOAT_EQ(ut.tryck[0].y, 200.0f + 2.0f * platta);
  EXPECT_NEAR(ut.tryck.back().y, 210.0f, 0.1);
  EXPECT_EQ(s.gLuftvagsTryck, 5.0f);
}

TEST(Andningskurvor, AutoPeepFromTheLengthOfExpiration) {
  struct Fall {
    float rr, ti, autoPeep;
  };
  const Fall fall[] = {
      {20.0f, 1.0f / 3.0f, 0.366f},  // 2 s of expiration
      {40.0f, 1.0f / 3.0f, 2.707f},  // 1 s
      {60.0f, 0.5f, 7.358f},         // 0.5 s
      {60.0f, 0.99995f, 20.0f},      // shorter than 0.0025 s: no step at all
  };
  for (const Fall& f : fall) {
    Simulation s = Andas(-1, 0);
    s.gAndningsfrekvens = f.rr;
    s.gInspFraktion = f.ti;
    Utandning(s);
    EXPECT_NEAR(s.gAutoPEEP, f.autoPeep, 1e-3) << f.rr;
  }
}

TEST(Andningskurvor, ThePictureIsClearedOncePastItsRightEdge) {
  Simulation s = Andas(-1, 0);
  s.AndningsBild.push_back({});
  s.AndningsBildX = 19.5f;
  Inandning(s);  // 1.2 s of steps from 19.5: drawn to 20.7, then cleared
  EXPECT_TRUE(s.AndningsBild.empty());
  EXPECT_EQ(s.AndningsBildRensad, 1);
  EXPECT_EQ(s.AndningsBildX, 0.0f);
  EXPECT_EQ(s.AndningsBildY, 0.0f);
  Pausandning(s);  // the next phase begins at the left edge
  ASSERT_EQ(s.AndningsBild.size(), 1u);
  EXPECT_EQ(Senaste(s).tryck[0].x, 0.0f);
  EXPECT_EQ(s.gSvepX, 0.0f);
}

// A state gone wrong (a rate or a volume that is not a number) puts the pen at NaN: the
// picture is still cleared, so the breaths drawn do not pile up without end.
TEST(Andningskurvor, APenThatIsNotANumberStillClearsThePicture) {
  Simulation s = Andas(-1, 0);
  s.gAndningsfrekvens = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 3 * 200; ++i) Timer4_Timer(s);
  EXPECT_LE(s.AndningsBild.size(), 3u);
  EXPECT_GT(s.AndningsBildRensad, 0);
}

TEST(Andningskurvor, TheCycleDrawsBreathAfterBreathWithinThePicture) {
  Simulation s = Andas(-1, 0);
  const int fore = s.AndningsKurvorRitade;
  for (int i = 0; i < 3 * 20; ++i) Timer4_Timer(s);  // 20 breaths of 5 s
  EXPECT_EQ(s.AndningsKurvorRitade - fore, 60);
  EXPECT_GE(s.AndningsBildRensad, 4);
  for (const AndningsKurva& k : s.AndningsBild)
    for (const auto* spar : {&k.tryck, &k.flode, &k.co2})
      for (const KurvPunkt& p : *spar) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 21.0f);
        EXPECT_TRUE(std::isfinite(p.y));
      }
}

// ---- once-a-breath refill of the lung gases ----

Simulation Lunga(int flik) {
  Simulation s = Andas(0, 0);
  s.RESPFlik = static_cast<int16_t>(flik);
  s.gFRC = 2000.0f;
  s.gAlveolarPO2 = 15.0f;
  s.gInspO2 = 40.0f;
  s.gLevereradIsofluran = 1.0f;  // the fresh gas
  s.gInspGas[2] = 0.8f;          // what the breathing system offers the breath
  s.gGasAlveolar[2] = 0.2f;
  s.gSystemGas[2] = 0.5f;
  return s;
}

TEST(LungRefill, EachSystemMixesOneBreathIntoTheLungs) {
  // One breath: VA / RR = 4 / 12 l of alveolar gas into a lung of 2 l. Every system's breath
  // takes the inspired gas its gas model offers once: the circle's and the Bain's rebreathed
  // share is already in it, and mixing the reservoir or the lung gas in again would cut the
  // fresh gas a breath gets from 1 - R to (1 - R) squared.
  const float v = 4.0f / 12.0f;
  auto blanda = [v](float lunga, float insp) { return (2.0f * lunga + v * insp) / (v + 2.0f); };
  struct Fall {
    int flik;
    float fgf, r;
    int16_t kontrollerad = 0;  // spontaneous breaths unless the ventilator's (-1)
  };
  const Fall fall[] = {
      {kFlikIckeAterandning, 2.0f, 0.0f},
      {kFlikIVA, 2.0f, 0.0f},
      {kFlikCirkel, 2.0f, 0.5f},   // half from the reservoir
      {kFlikCirkel, 4.0f, 0.0f},   // fresh gas covers the ventilation
      {kFlikBain, 20.0f, 0.0f},    // fresh gas above the inspiratory flow
      // Bain at 4 l/min: Qi = 4/0.33, Qe = 4/0.67; R = (Qi - 4)/Qi x Qe/(4 + Qe)
      {kFlikBain, 4.0f, (4.0f / 0.33f - 4.0f) / (4.0f / 0.33f) * ((4.0f / 0.67f) / (4.0f + 4.0f / 0.67f))},
      // Ventilated, the Bain's breath draws the fresh gas of the whole breath first: lung gas
      // only for what it falls short of the alveolar ventilation (the mixing above gives 0.40
      // at 4 l/min, 0.50 at 3 and 0.63 at 2).
      {kFlikBain, 4.0f, 0.0f, -1},
      {kFlikBain, 6.0f, 0.0f, -1},
      {kFlikBain, 2.0f, 0.5f, -1},
      {kFlikBain, 3.0f, 0.25f, -1},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(testing::Message() << f.flik << " " << f.fgf << " " << f.kontrollerad);
    Simulation s = Lunga(f.flik);
    s.gKontrolleradVentilation = f.kontrollerad;
    s.gFarskgasflode = f.fgf;
    UppdateraAlveolarGas(s);
    EXPECT_NEAR(s.gAterandning, f.r, 1e-5);
    EXPECT_NEAR(s.gGasAlveolar[2], blanda(0.2f, 0.8f), 1e-5);
    EXPECT_NEAR(s.gAlveolarPO2, blanda(15.0f, 40.0f), 1e-4);
  }
}

// The breath's share of the breathing system's gas is reckoned in the patient's own litres;
// its mixing into the lung in the model's. A child of size factor 4 at a quarter of the
// adult's flow rebreathes the adult's share from the circle and the Bain (on his own and
// ventilated), and the breath mixes into the lung as the adult's does.
TEST(LungRefill, AChildAtHisOwnShareOfTheFlowRebreathesTheAdultsShare) {
  struct Fall {
    int flik;
    float fgf;
    int16_t kontrollerad;
  };
  const Fall fall[] = {{kFlikCirkel, 2.0f, 0}, {kFlikCirkel, 4.0f, 0}, {kFlikCirkel, 1.0f, -1},
                       {kFlikBain, 4.0f, 0},   {kFlikBain, 8.0f, 0},   {kFlikBain, 20.0f, 0},
                       {kFlikBain, 2.0f, -1},  {kFlikBain, 3.0f, -1},  {kFlikBain, 6.0f, -1}};
  for (const Fall& f : fall) {
    SCOPED_TRACE(testing::Message() << f.flik << " " << f.fgf << " " << f.kontrollerad);
    Simulation vuxen = Lunga(f.flik), barn = Lunga(f.flik);
    barn.gStorleksFaktor = 4.0f;
    for (Simulation* s : {&vuxen, &barn}) s->gKontrolleradVentilation = f.kontrollerad;
    vuxen.gFarskgasflode = f.fgf;
    barn.gFarskgasflode = f.fgf / 4.0f;
    UppdateraAlveolarGas(vuxen);
    UppdateraAlveolarGas(barn);
    EXPECT_NEAR(barn.gAterandning, vuxen.gAterandning, 1e-6);
    EXPECT_NEAR(barn.gGasAlveolar[2], vuxen.gGasAlveolar[2], 1e-6);
    EXPECT_NEAR(barn.gAlveolarPO2, vuxen.gAlveolarPO2, 1e-5);
    // The circle's reservoir turns over at the child's own pace, a quarter of the adult's.
    EXPECT_NEAR(barn.gSystemGas[2] - 0.5f, (vuxen.gSystemGas[2] - 0.5f) / 4.0f, 1e-6);
  }
}

TEST(LungRefill, CircleReservoirTakesFreshGasAndOverflowsLungGas) {
  // The reservoir gains the fresh gas as delivered (1 %), not the inspired mix, and the
  // patient draws the inspired gas (0.8 %) and returns lung gas (0.2 %).
  Simulation s = Lunga(kFlikCirkel);
  s.gFarskgasflode = 2.0f;  // R 0.5, K 2/3
  UppdateraAlveolarGas(s);
  const float o = 2.0f / 3.0f * 0.2f + 1.0f / 3.0f * 0.5f;
  EXPECT_NEAR(s.gSystemGas[2], 0.5f + (2.0f * (1.0f - o) - 4.0f * (0.8f - 0.2f)) / 8.0f / 12.0f, 1e-6);
}

TEST(LungRefill, AnUnknownSystemLeavesTheAgentsButStillMixesOxygen) {
  Simulation s = Lunga(7);
  s.gAterandning = 0.3f;
  UppdateraAlveolarGas(s);
  EXPECT_EQ(s.gGasAlveolar[2], 0.2f);
  EXPECT_EQ(s.gSystemGas[2], 0.5f);
  EXPECT_EQ(s.gAterandning, 0.3f);
  EXPECT_GT(s.gAlveolarPO2, 15.0f);
}

TEST(LungRefill, SlowBreathsWithHighFlowKeepTheReservoirBounded) {
  // Half a breath a minute at 10 l/min: one breath would exchange the reservoir almost twice
  // over. The reservoir may only approach the levels feeding it, never overshoot them.
  Simulation s = Lunga(kFlikCirkel);
  s.gAndningsfrekvens = 0.5f;
  s.gFarskgasflode = 10.0f;
  s.gInspGas[2] = 1.0f;  // no rebreathing at this flow: the breath gets the fresh gas
  s.gSystemGas[2] = 0.0f;
  s.gGasAlveolar[2] = 0.0f;
  float fore = 0.0f;
  for (int i = 0; i < 40; ++i) {
    UppdateraAlveolarGas(s);
    EXPECT_GE(s.gSystemGas[2], fore - 1e-6f) << i;  // no oscillation
    EXPECT_LE(s.gSystemGas[2], 1.0f + 1e-6f) << i;
    EXPECT_LE(s.gGasAlveolar[2], 1.0f + 1e-6f) << i;
    fore = s.gSystemGas[2];
  }
  EXPECT_NEAR(s.gSystemGas[2], 1.0f, 1e-3);
}

}  // namespace
}  // namespace qv
