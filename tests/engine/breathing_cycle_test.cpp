// The breath cycle: gates, phase order, phase lengths, the pressure dial and the bellows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/breathing.h"
#include "engine/simulation.h"

namespace qv {
namespace {

// Sets up a breath with the machine open (-1), alveolar ventilation 4 and oxygen with air; the
// phase starts at "IN" and the timer interval at 10.
Simulation Andas(float rr, float ti, float vt = 0.5f) {
  Simulation s;
  s.gRESPOppen = -1;
  s.gAndningsfrekvens = rr;
  s.gInspFraktion = ti;
  s.gTidalvolym = vt;
  s.gAlveolarVentilation = 4.0f;
  s.RESPGasVal = kGasValO2Luft;
  return s;
}

TEST(Andningscykel, PhaseLengthsFollowRateShareAndSpeed) {
  struct Fall {
    float rr, ti, hast;
    int in, paus, ut;
  };
  const Fall fall[] = {
      {12.0f, 0.33f, 1.0f, 1155, 495, 3350},
      {12.0f, 0.5f, 1.0f, 1750, 750, 2500},
      {10.0f, 1.0f / 3.0f, 2.0f, 700, 300, 2000},
      {20.0f, 0.4f, 0.5f, 1680, 720, 3600},
      {12.0f, 0.33f, 10.0f, 116, 50, 335},  // 115.5 and 49.5 go to the even neighbour
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(testing::Message() << f.rr << " " << f.ti << " " << f.hast);
    Simulation s = Andas(f.rr, f.ti);
    s.gSimHastighet = f.hast;
    std::vector<std::string> faser;
    std::vector<int> intervall;
    // The phase is read before each tick and the interval after it, so each interval is the length
    // of the phase just run. The fourth tick checks that expiration wraps back to inspiration.
    for (int i = 0; i < 4; ++i) {
      faser.push_back(s.gAndningsFas);
      Timer4_Timer(s);
      intervall.push_back(s.TimerAndningIntervall);
    }
    EXPECT_EQ(faser, (std::vector<std::string>{"IN", "PAUS", "UT", "IN"}));
    EXPECT_EQ(intervall, (std::vector<int>{f.in, f.paus, f.ut, f.in}));
  }
}

TEST(Andningscykel, NoRateOrNoVolumeRestsTheBellowsAndFreezesThePhase) {
  for (bool utanFrekvens : {true, false}) {
    Simulation s = Andas(12.0f, 0.33f);
    Timer4_Timer(s);  // inspiration: bellows down, pause next
    ASSERT_EQ(s.PatientBalgTopp, 250);
    (utanFrekvens ? s.gAndningsfrekvens : s.gTidalvolym) = 0.0f;
    const int intervall = s.TimerAndningIntervall;
    // Two ticks show that the frozen phase does not advance however often the timer fires.
    Timer4_Timer(s);
    Timer4_Timer(s);
    EXPECT_EQ(s.PatientBalgTopp, 0);
    EXPECT_EQ(s.gAndningsFas, "PAUS");
    EXPECT_EQ(s.TimerAndningIntervall, intervall);
    // Breathing resumes with the phase it stopped at.
    (utanFrekvens ? s.gAndningsfrekvens : s.gTidalvolym) = utanFrekvens ? 12.0f : 0.5f;
    Timer4_Timer(s);
    EXPECT_EQ(s.gAndningsFas, "UT");
  }
}

// With the machine closed, the tick leaves the phase, the bellows, the interval, the lung gas and
// the picture as they were.
TEST(Andningscykel, WithoutTheMachineNothingHappens) {
  Simulation s = Andas(12.0f, 0.33f);
  s.gRESPOppen = 0;
  s.PatientBalgTopp = 123;
  const float alveolar = s.gAlveolarPO2;
  Timer4_Timer(s);
  EXPECT_EQ(s.gAndningsFas, "IN");
  EXPECT_EQ(s.PatientBalgTopp, 123);
  EXPECT_EQ(s.TimerAndningIntervall, 10);
  EXPECT_EQ(s.gAlveolarPO2, alveolar);
  EXPECT_TRUE(s.AndningsBild.empty());
}

// The dial stays within 0..80 in these cases. In volume control the pause shows the plateau (peak
// - PEEP) / 1.5 + PEEP, for example (95 - 5) / 1.5 + 5 = 65, and (130 - 10) / 1.5 + 10 = 90 is
// clamped to 80.
TEST(Andningscykel, DialShowsPeakPlateauAndPeepWithinItsScale) {
  struct Fall {
    int16_t tryckkontroll;
    float topp, peep;
    float in, paus, ut;
  };
  const Fall fall[] = {
      {0, 95.0f, 5.0f, 80.0f, 65.0f, 5.0f},          // peak off the scale; plateau (95-5)/1.5+5
      {0, -3.0f, 0.0f, 0.0f, 0.0f, 0.0f},            // spontaneous negative swing
      {0, 130.0f, 10.0f, 80.0f, 80.0f, 10.0f},       // plateau also off the scale
      {-1, 30.0f, 5.0f, 30.0f, 30.0f, 5.0f},         // pressure control: pause keeps the peak
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.topp);
    Simulation s = Andas(12.0f, 0.33f);
    s.gKontrolleradVentilation = -1;
    s.gTryckkontroll = f.tryckkontroll;
    s.gToppTryck = f.topp;
    s.gPEEP = f.peep;
    Timer4_Timer(s);
    EXPECT_FLOAT_EQ(s.RESPGauge1, f.in);
    const int16_t balg = s.PatientBalgTopp;
    Timer4_Timer(s);
    EXPECT_FLOAT_EQ(s.RESPGauge1, f.paus);
    // In pressure control the bellows hold their inspiratory position through the pause; in volume
    // control they rest at 0.
    EXPECT_EQ(s.PatientBalgTopp, f.tryckkontroll ? balg : 0);
    Timer4_Timer(s);
    EXPECT_FLOAT_EQ(s.RESPGauge1, f.ut);
  }
}

TEST(Andningscykel, RoomAirLeavesTheBellowsExceptThePauseRest) {
  Simulation s = Andas(12.0f, 0.33f);
  s.RESPGasVal = kGasValLuft;
  s.PatientBalgTopp = 77;
  Timer4_Timer(s);
  EXPECT_EQ(s.PatientBalgTopp, 77);
  Timer4_Timer(s);
  EXPECT_EQ(s.PatientBalgTopp, 0);
  // Set before expiration to show that, on room air, expiration also leaves the bellows alone.
  s.PatientBalgTopp = 55;
  Timer4_Timer(s);
  EXPECT_EQ(s.PatientBalgTopp, 55);

  s.RESPGasVal = kGasValO2Luft;  // connected: down in inspiration, part way up in expiration
  Timer4_Timer(s);
  EXPECT_EQ(s.PatientBalgTopp, 250);
  Timer4_Timer(s);
  Timer4_Timer(s);
  EXPECT_EQ(s.PatientBalgTopp, 100);
}

TEST(Andningscykel, BreathSoundOnlyForControlledInspirations) {
  Simulation s = Andas(12.0f, 0.33f);
  // Three ticks are one whole spontaneous breath; the six controlled ticks are two breaths, giving
  // one sound each.
  for (int i = 0; i < 3; ++i) Timer4_Timer(s);
  EXPECT_TRUE(s.ut.sounds.empty());
  s.gKontrolleradVentilation = -1;
  for (int i = 0; i < 6; ++i) Timer4_Timer(s);
  EXPECT_EQ(s.ut.sounds, (std::vector<std::string>{"resp.wav", "resp.wav"}));
}

// An unrecognised phase matches no branch, so the tick leaves both the phase and the interval
// unchanged.
TEST(Andningscykel, AnUnknownPhaseDoesNothing) {
  Simulation s = Andas(12.0f, 0.33f);
  s.gAndningsFas = "XX";
  Timer4_Timer(s);
  EXPECT_EQ(s.gAndningsFas, "XX");
  EXPECT_EQ(s.TimerAndningIntervall, 10);
}

}  // namespace
}  // namespace qv
