// The simulated clock: trend samples, clock texts and the heartbeat interval.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/clock.h"
#include "engine/simulation.h"
#include "tests/engine/case_run.h"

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


// The seconds at which the random vagal bradycardia begins in three hours of case 15 left
// alone, run with the given base of the per-second reseed.
std::vector<int> VagalaHandelser(uint32_t bas) {
  Simulation s;
  testing::ValjFall(s, 15);
  Driver d(s, testing::MedApparat(bas));
  std::vector<int> tider;
  d.afterClock = [&](Simulation& sim) {
    if (sim.gVagusHandelse == 4.0f && (tider.empty() || tider.back() != CLng(sim.gSimTid) - 1)) {
      tider.push_back(CLng(sim.gSimTid));
    }
  };
  d.RunSeconds(3 * 3600);
  return tider;
}

TEST(Clock, EachBaseGivesItsOwnRandomEventsAndTheSameBaseTheSameRun) {
  const std::vector<int> a = VagalaHandelser(20260101u);
  const std::vector<int> b = VagalaHandelser(1734307200u);
  const std::vector<int> c = VagalaHandelser(77u);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  ASSERT_FALSE(c.empty());
  // A session started at another moment must not meet the same events at the same seconds.
  EXPECT_NE(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(b, c);
  EXPECT_NE(a.front(), b.front());
  EXPECT_EQ(VagalaHandelser(1734307200u), b);
}

TEST(Clock, TheWallClockGivesANewBaseFromOneSessionToTheNext) {
  // Two sessions started one after the other (a few microseconds apart here) get different
  // bases, so their random events differ as above.
  const uint32_t forsta = SlumpBasFranKlockan();
  uint32_t andra = SlumpBasFranKlockan();
  for (int i = 0; i < 1000 && andra == forsta; ++i) andra = SlumpBasFranKlockan();
  EXPECT_NE(forsta, andra);
}

}  // namespace
}  // namespace qv
