// The engine host drives the model from four Qt timers; these tests run it on the
// offscreen platform with real timers at the highest speed.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "common/numbers.h"
#include "engine/cases.h"
#include "engine/init.h"
#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "engine/tables.h"

namespace qv {
namespace {

class EngineHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &err)) << err;
    // A patient whose heart the model holds at a rate free of noise: ventricular
    // fibrillation is 200 /min every second.
    s.gPatientNr = 4;  // as the case choice sets it
    PatData(s, 4);
    InitSimulering(s, TomtInstallningslager{});
    s.Rytm = "VF";
    s.gPuls = 200.0f;
  }
  bool AllActive() {
    return host.ClockTimer().isActive() && host.RefreshTimer().isActive() &&
           host.HeartbeatTimer().isActive() && host.BreathingTimer().isActive();
  }
  bool NoneActive() {
    return !host.ClockTimer().isActive() && !host.RefreshTimer().isActive() &&
           !host.HeartbeatTimer().isActive() && !host.BreathingTimer().isActive();
  }
  Simulation s;
  EngineHost host{s};
};

TEST_F(EngineHostTest, LoadRunsOneStepStartsFourTimersAndTakesTheFirstTrendSample) {
  s.gAndningsFas = "UT";
  s.Rytm = "SR";  // the trend stores 0 for a fibrillating heart
  s.gTrendHF[0] = 0;
  s.gLMCentral[5] = 10.0f;  // a drug in the body: the load's step moves it
  ASSERT_TRUE(NoneActive());
  host.Load();
  EXPECT_TRUE(host.IsLoaded());
  EXPECT_TRUE(AllActive());
  EXPECT_EQ(s.gSimTid, 0.0f);  // the load steps the model, not the clock
  EXPECT_NE(s.gLMCentral[5], 10.0f);
  EXPECT_EQ(s.Rytm, "SR");
  EXPECT_GT(s.gPuls, 30.0f);
  EXPECT_EQ(s.gTrendHF[0], CInt(s.gPuls));  // the rate of the load's step
  EXPECT_EQ(s.gAndningsFas, "IN");
  EXPECT_EQ(host.ClockTimer().interval(), 1000);
  EXPECT_EQ(host.RefreshTimer().interval(), 1000);
}

TEST_F(EngineHostTest, PauseStopsAllFourAndContinueRestartsThem) {
  host.Load();
  host.Pause();
  EXPECT_TRUE(host.IsPaused());
  EXPECT_TRUE(NoneActive());
  float t = s.gSimTid;
  QTest::qWait(50);
  EXPECT_EQ(s.gSimTid, t);
  host.Continue();
  EXPECT_FALSE(host.IsPaused());
  EXPECT_TRUE(AllActive());
  host.Unload();
  EXPECT_TRUE(NoneActive());
  EXPECT_FALSE(host.IsLoaded());
}

TEST_F(EngineHostTest, SpeedChangeRetimesTheClockAlsoWhilePaused) {
  host.Load();
  host.SetSpeed(2.0f);
  EXPECT_EQ(host.ClockTimer().interval(), 500);
  EXPECT_EQ(s.TimerKlockaIntervall, 500);
  EXPECT_EQ(s.gSimHastighet, 2.0f);
  EXPECT_TRUE(host.ClockTimer().isActive());
  host.Pause();
  host.SetSpeed(3.0f);
  EXPECT_FALSE(host.ClockTimer().isActive());
  host.Continue();
  EXPECT_EQ(host.ClockTimer().interval(), 333);
  host.SetSpeed(0.0f);  // out of the slider's range: held at 0.1
  EXPECT_EQ(host.ClockTimer().interval(), 10000);
}

TEST_F(EngineHostTest, TicksAdvanceTheClockAndHeartbeatFollowsTheRate) {
  QSignalSpy stepped(&host, &EngineHost::Stepped);
  QSignalSpy beats(&host, &EngineHost::Heartbeat);
  host.SetSpeed(10.0f);
  host.Load();
  ASSERT_TRUE(stepped.wait(1000));
  EXPECT_EQ(s.gSimTid, 1.0f);
  EXPECT_EQ(s.gSimMinuter, 1.0f / 60.0f);
  ASSERT_TRUE(QTest::qWaitFor([&] { return beats.count() >= 1; }, 1000));
  EXPECT_EQ(host.HeartbeatTimer().interval(), 30);  // 60000 / 200 / 10
  s.gPuls = 0.0f;  // no rate: the last interval stays
  int n = static_cast<int>(beats.count());
  ASSERT_TRUE(QTest::qWaitFor([&] { return beats.count() > n; }, 1000));
  EXPECT_EQ(host.HeartbeatTimer().interval(), 30);
}

TEST_F(EngineHostTest, DeathStopsEveryTimerBeforeTheQuestionIsAsked) {
  host.SetSpeed(10.0f);
  host.Load();
  bool activeAtStep = true;
  int diedAtStep = -1;
  QSignalSpy died(&host, &EngineHost::PatientDied);
  QObject::connect(&host, &EngineHost::Stepped, &host, [&] {
    activeAtStep = !NoneActive();
    diedAtStep = static_cast<int>(died.count());
  });
  bool activeAtDeath = true;
  QObject::connect(&host, &EngineHost::PatientDied, &host, [&] { activeAtDeath = !NoneActive(); });
  s.ut.deathRaised = true;  // as the oxygen step raises it
  ASSERT_TRUE(died.wait(1000));
  EXPECT_FALSE(activeAtStep);
  EXPECT_EQ(diedAtStep, 0);  // queued: not inside the tick
  EXPECT_FALSE(activeAtDeath);
  EXPECT_EQ(died.count(), 1);
  host.Continue();  // a dead patient's engine does not run on
  EXPECT_TRUE(NoneActive());
}

TEST_F(EngineHostTest, BreathingTimerCanBeSwitchedOffAndOn) {
  host.Load();
  host.SetBreathingEnabled(false);
  EXPECT_FALSE(host.BreathingTimer().isActive());
  EXPECT_EQ(s.TimerAndningPa, 0);
  EXPECT_TRUE(host.ClockTimer().isActive());
  host.SetBreathingEnabled(true);
  EXPECT_TRUE(host.BreathingTimer().isActive());
  host.Pause();
  host.SetBreathingEnabled(true);  // paused: stays off until Continue
  EXPECT_FALSE(host.BreathingTimer().isActive());
}

}  // namespace
}  // namespace qv
