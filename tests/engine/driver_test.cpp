// The headless driver times the engine the way the program's timers do.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "case_run.h"
#include "engine/driver.h"
#include "engine/simulation.h"
#include "equipment/anaesthetic_machine.h"

namespace qv {
namespace {

struct Fas {
  int64_t ms;
  std::string fas;  // the phase the tick performed
};

// A volume-controlled ventilator at 12 breaths a minute, share 0.33, kept so each second. It
// ventilates a patient of a case: a state that never was one goes out of numbers at once, and
// the step ends such a session.
void Ventilator(Simulation& s) {
  s.RESPGasVal = 2;
  s.gKontrolleradVentilation = -1;
  s.gInstFrekvens = 12.0f;
  s.gInstTidalvolym = 0.5f;
  s.gAndningsfrekvens = 12.0f;
  s.gTidalvolym = 0.5f;
  s.gInspFraktion = 0.33f;
}

// The driver with the machine's own load at its start, as a session has it.
const DriverVal kMedApparat{.apparat = ApparatVal::LaddasVidStart(LaddaAnestesiapparat)};

std::vector<Fas> Faser(float hastighet, int sekunder, int* klocka, int* uppdatering, int64_t* realMs) {
  Simulation s;
  testing::ValjFall(s, 15);
  Driver d(s, kMedApparat);
  d.Start();
  Ventilator(s);
  d.SetSpeed(hastighet);
  std::vector<Fas> faser;
  std::string fore = s.gAndningsFas;
  d.afterBreathTick = [&](Simulation& sim) {
    faser.push_back({d.RealMs(), fore});
    fore = sim.gAndningsFas;
  };
  *klocka = 0;
  *uppdatering = 0;
  d.afterRefresh = [&](Simulation&) { ++*uppdatering; };
  d.afterClock = [&](Simulation& sim) {
    ++*klocka;
    Ventilator(sim);
  };
  EXPECT_EQ(d.RunSeconds(sekunder), sekunder);
  *realMs = d.RealMs();
  return faser;
}

TEST(Driver, BreathingPhasesKeepTheirLengthsAtSpeedOne) {
  int klocka = 0, uppdatering = 0;
  int64_t real = 0;
  const auto faser = Faser(1.0f, 30, &klocka, &uppdatering, &real);
  EXPECT_EQ(klocka, 30);
  EXPECT_EQ(real, 30000);
  ASSERT_GE(faser.size(), 6u);
  // The first inspiration starts 10 ms after the start, then 1155, 495, 3350 ms.
  const std::vector<std::string> ordning = {"IN", "PAUS", "UT"};
  const int64_t langd[] = {1155, 495, 3350};
  int64_t t = 10;
  for (std::size_t i = 0; i < faser.size(); ++i) {
    EXPECT_EQ(faser[i].fas, ordning[i % 3]);
    EXPECT_EQ(faser[i].ms, t);
    t += langd[i % 3];
  }
  EXPECT_EQ(faser.size(), 18u);  // six breaths of 5 s in 30 s
  EXPECT_EQ(uppdatering, 29);     // once a real second; the 30th is due just after
}

TEST(Driver, AtSpeedTenTheClockAndBreathsRunFasterButTheRefreshDoesNot) {
  int klocka = 0, uppdatering = 0;
  int64_t real = 0;
  const auto faser = Faser(10.0f, 100, &klocka, &uppdatering, &real);
  EXPECT_EQ(klocka, 100);
  EXPECT_EQ(real, 10000);  // a simulated second every 100 ms
  EXPECT_EQ(uppdatering, 9);
  // 20 breaths in 100 simulated seconds; phases 116, 50 and 335 ms of real time.
  EXPECT_EQ(faser.size(), 60u);
  for (std::size_t i = 1; i + 1 < faser.size(); ++i) {
    const int64_t langd = faser[i + 1].ms - faser[i].ms;
    EXPECT_EQ(langd, (i % 3 == 0) ? 116 : (i % 3 == 1) ? 50 : 335) << i;
  }
}

TEST(Driver, TheSameSeedGivesTheSameRun) {
  auto korning = [](uint32_t bas) {
    Simulation s;
    Driver d(s, {.apparat = ApparatVal::Ingen(), .slumpBas = bas});
    std::vector<double> dragna;
    d.afterClock = [&](Simulation& sim) { dragna.push_back(sim.slump.Rnd()); };
    d.RunSeconds(20);
    return dragna;
  };
  EXPECT_EQ(korning(7), korning(7));
  EXPECT_NE(korning(7), korning(8));
}

TEST(Driver, StartRunsTheMachineLoadItIsGiven) {
  struct Fall {
    const char* namn;
    ApparatVal val;
    bool laddas;
  };
  for (const Fall& f : {Fall{"with the machine's load", kMedApparat.apparat, true},
                        Fall{"loaded by the caller", ApparatVal::RedanLaddad(), false},
                        Fall{"without a machine", ApparatVal::Ingen(), false}}) {
    SCOPED_TRACE(f.namn);
    Simulation s;
    s.gVaporIsofluran = 2.0f;
    s.gKontrolleradVentilation = -1;
    s.RESPGasVal = 3;
    Driver d(s, {.apparat = f.val});
    d.Start();
    // The machine's load: room air, spontaneous breathing, no agent; without it the caller's
    // settings stay and no machine is loaded.
    EXPECT_EQ(s.gRESPOppen, f.laddas ? -1 : 0);
    EXPECT_EQ(s.gVaporIsofluran, f.laddas ? 0.0f : 2.0f);
    EXPECT_EQ(s.gKontrolleradVentilation, f.laddas ? 0 : -1);
    EXPECT_EQ(s.RESPGasVal, f.laddas ? 1 : 3);
    EXPECT_EQ(s.gFarskgasO2, 21.0f);
    EXPECT_EQ(s.gAndningsFas, "IN");
    EXPECT_EQ(s.TimerAndningPa, -1);
  }
}

// A run that does not say whether it has the machine would give a patient without any gas
// and no sign of why. Leaving the choice out does not compile; a load that is not there stops
// at once, and the message names the way out.
static_assert(!std::is_constructible_v<Driver, Simulation&>, "the machine's choice is required");
static_assert(!std::is_default_constructible_v<ApparatVal>, "a choice is made by name only");
static_assert(!std::is_default_constructible_v<DriverVal>, "a DriverVal names its machine");

TEST(Driver, ARunGivenAMachineWithoutItsLoadIsRefusedWithTheFix) {
  auto melding = [](const std::function<void()>& bygg) -> std::string {
    try {
      bygg();
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    return "built";
  };
  Simulation s;
  const std::string m = melding([&] { Driver d(s, {.apparat = ApparatVal::LaddasVidStart(nullptr)}); });
  EXPECT_EQ(m, kDriverUtanApparatVal);
  for (const char* del : {"ApparatVal::LaddasVidStart(LaddaAnestesiapparat)", "testing::MedApparat()",
                          "ApparatVal::RedanLaddad()", "ApparatVal::Ingen()"})
    EXPECT_NE(m.find(del), std::string::npos) << del;
  EXPECT_EQ(s.gSimTid, 0.0f) << "nothing ran";
  EXPECT_EQ(melding([&] { Driver d(s, {.apparat = ApparatVal::Ingen()}); }), "built");
}

TEST(Driver, BreathingTimerOffStopsThePhasesUntilSwitchedOn) {
  Simulation s;
  testing::ValjFall(s, 15);
  Driver d(s, kMedApparat);
  d.Start();
  Ventilator(s);
  d.afterClock = [](Simulation& sim) { Ventilator(sim); };
  int ticks = 0;
  d.afterBreathTick = [&](Simulation&) { ++ticks; };
  s.TimerAndningPa = 0;
  d.RunSeconds(10);
  EXPECT_EQ(ticks, 0);
  s.TimerAndningPa = -1;
  d.RunSeconds(10);
  EXPECT_GT(ticks, 0);
}

TEST(Driver, DeathStopsEveryTimer) {
  Simulation s;
  Driver d(s, {.apparat = ApparatVal::Ingen()});
  d.afterClock = [](Simulation& sim) {
    if (sim.gSimTid >= 5.0f) sim.ut.deathRaised = true;
  };
  EXPECT_EQ(d.RunSeconds(100), 5);
  EXPECT_TRUE(d.Dead());
  EXPECT_EQ(d.RunSeconds(10), 0);
  EXPECT_FALSE(d.RunUntil([](const Simulation&) { return true; }, 10));
}

}  // namespace
}  // namespace qv
