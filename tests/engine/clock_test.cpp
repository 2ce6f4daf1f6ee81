// The simulated clock: trend samples, clock texts and the heartbeat interval.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/simulation.h"

namespace qv {
namespace {

TEST(Clock, TrendSampleAtSecondTwentyOfEachMinute) {
  Simulation s;
  s.gPuls = 72.0f;
  for (int i = 0; i < 19; ++i) StegaKlocka(s);
  EXPECT_EQ(s.gTrendHF[0], 0);
  StegaKlocka(s);  // 00:20
  EXPECT_EQ(s.gTrendHF[0], 72);
  s.gPuls = 80.0f;
  for (int i = 20; i < 79; ++i) StegaKlocka(s);  // up to 01:19
  EXPECT_EQ(s.gTrendHF[1], 0);
  StegaKlocka(s);  // 01:20
  EXPECT_EQ(s.gTrendHF[1], 80);
  EXPECT_EQ(s.gSimTid, 80.0f);
  EXPECT_FLOAT_EQ(s.gSimMinuter, 80.0f / 60.0f);
}

TEST(Clock, ClockTextsAndSecondsDial) {
  struct Case { float before; const char* text; int dial; };
  for (const Case& c : {Case{424.0f, "07:05", 20}, Case{7539.0f, "125:40", 55}, Case{0.0f, "00:01", 16},
                        Case{58.0f, "00:59", 14}}) {
    Simulation s;
    s.gSimTid = c.before;
    StegaKlocka(s);
    EXPECT_EQ(s.KlockTextVy, c.text) << c.before;
    EXPECT_EQ(s.OpSalGauge1, c.dial) << c.before;
  }
}

TEST(Clock, HeartbeatIntervalTable) {
  struct Case { float puls, speed; int current, expected; };
  for (const Case& c : {Case{60, 1, 10, 1000}, Case{150, 2, 10, 200}, Case{72, 1, 10, 833},
                        Case{45, 0.1f, 10, 13333}, Case{0, 1, 777, 777}, Case{-5, 1, 777, 777}}) {
    EXPECT_EQ(HjartslagIntervall(c.puls, c.speed, c.current), c.expected) << c.puls << " " << c.speed;
  }
}

TEST(Clock, SpeedSetsTheClockIntervalWithinItsRange) {
  Simulation s;
  struct Case { float speed, kept; int interval; };
  for (const Case& c : {Case{1, 1, 1000}, Case{3, 3, 333}, Case{0.1f, 0.1f, 10000}, Case{10, 10, 100},
                        Case{0, 0.1f, 10000}, Case{25, 10, 100}}) {
    SattSimHastighet(s, c.speed);
    EXPECT_EQ(s.gSimHastighet, c.kept);
    EXPECT_EQ(s.TimerKlockaIntervall, c.interval);
  }
}

}  // namespace
}  // namespace qv
