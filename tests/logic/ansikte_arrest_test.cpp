// The face in a circulatory arrest: with the rhythm and the pressure set directly, the face's
// refresh runs once a simulated second and the eyes and the index are read off it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/string_table.h"
#include "engine/bypass_run.h"
#include "engine/simulation.h"
#include "views/logic/ansikte.h"
#include "common/says_why.h"

namespace qv {
namespace {

struct AnsikteIArrest : ::testing::Test {
  Simulation s;
  StringTable texter;
  void SetUp() override {
    s = Simulation();
    ASSERT_TRUE(test::Lyckas([&](std::string* e) { return texter.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", e); }));
    s.texter = &texter;
    s.Sympaticus = 1;
    s.gTotaltFlode = 5;
    s.SyrgasMattnad = 98;
    s.gEVF = 0.4f;
    s.Rytm = "SR";
    s.MAP = 90;
    s.gAnestesiDjup = 0;  // awake: the drugs would keep the eyes open and the index at 100
    s.gSovnDjup = 0;
  }
  // One simulated second and the face's refresh after it.
  AnsiktsVisning Sekund() {
    s.gSimTid += 1;
    return AnsikteUtmatning(s);
  }
  // Seconds until the eyes close (-1: not within `max`).
  int TillOgonenSluts(int max) {
    for (int t = 1; t <= max; ++t)
      if (!Sekund().pupillerSynliga) return t;
    return -1;
  }
};

TEST_F(AnsikteIArrest, EyesCloseAndTheIndexGoesFlatSoonAfterTheCirculationStops) {
  struct Fall {
    const char* rytm;
    float map;
    float eccFlode;
    bool arrest;
  };
  const Fall fall[] = {
      {"VF", 5, 0, true},        {"Asystoli", 0, 0, true}, {"SR", 15, 0, true},  // no cerebral flow
      {"VF", 25, 0, true},       // a pressure a fibrillating heart cannot give holds no brain
      {"SR", 25, 0, false},      {"VT", 60, 0, false},     // a low pressure still perfuses
  };
  for (const Fall& f : fall) {
    SetUp();
    s.Rytm = f.rytm;
    s.MAP = f.map;
    s.gECCFlode = f.eccFlode;
    s.gTotaltFlode = f.eccFlode > 0 ? f.eccFlode : (f.arrest ? 0.1f : 3.0f);
    const int sluts = TillOgonenSluts(60);
    const std::string fall = std::string(f.rytm) + " MAP " + std::to_string(f.map);
    if (!f.arrest) {
      EXPECT_EQ(sluts, -1) << fall;
      EXPECT_FLOAT_EQ(s.gBIS, 100) << fall;
      continue;
    }
    EXPECT_GE(sluts, 10) << fall;
    EXPECT_LE(sluts, 15) << fall;
    EXPECT_NE(AnsikteUtmatning(s).bildNamn.find("b.gif"), std::string::npos) << fall;
    for (int t = 0; t < 20; ++t) Sekund();
    EXPECT_FLOAT_EQ(s.gBIS, 0) << fall;
    const AnsiktsVisning v = Sekund();
    EXPECT_EQ(v.bis, "0") << fall;
    EXPECT_NEAR(v.stapelTopp, 450 + 600 * 2.1, 1e-6) << "the depth bar at its deepest; " << fall;
    // The depth the other sub-models read is not touched.
    EXPECT_FLOAT_EQ(s.gAnestesiDjup, 0) << fall;
    EXPECT_FLOAT_EQ(s.gSovnDjup, 0) << fall;
  }
}

TEST_F(AnsikteIArrest, EyesAndIndexComeBackAsTheDrugsAllowOnceTheCirculationReturns) {
  for (float djup : {0.0f, 2.0f}) {  // awake, and deeply anaesthetised
    SetUp();
    s.gAnestesiDjup = djup;
    s.gSovnDjup = djup;
    const float bisAvLakemedel = 180 - std::sqrt(djup + 1.0f) * 80;
    s.Rytm = "VF";
    s.MAP = 4;
    for (int t = 0; t < 600; ++t) Sekund();  // ten minutes of arrest
    EXPECT_FLOAT_EQ(s.gBIS, 0);
    s.Rytm = "SR";  // defibrillated
    s.MAP = 85;
    int oppna = -1, bisTillbaka = -1;
    for (int t = 1; t <= 60; ++t) {
      const AnsiktsVisning v = Sekund();
      if (oppna < 0 && v.pupillerSynliga) oppna = t;
      if (bisTillbaka < 0 && s.gBIS >= bisAvLakemedel - 0.01f) bisTillbaka = t;
      EXPECT_LE(s.gBIS, bisAvLakemedel + 0.01f) << "never above what the drugs allow";
    }
    EXPECT_GT(bisTillbaka, 0) << djup;
    EXPECT_LE(bisTillbaka, 30) << djup;
    if (djup < 0.8f) {
      EXPECT_GT(oppna, 0);
      EXPECT_LE(oppna, 30);
    } else {
      EXPECT_EQ(oppna, -1) << "an anaesthetised patient keeps the eyes closed";
    }
  }
}

TEST_F(AnsikteIArrest, TheArrestIsCountedInSimulatedSecondsAcrossRefreshesAndSessions) {
  s.Rytm = "VF";
  s.MAP = 4;
  // The refresh runs once a real second: at ten times the speed each one sees ten seconds.
  s.gSimTid += 10;
  EXPECT_TRUE(AnsikteUtmatning(s).pupillerSynliga);
  s.gSimTid += 10;
  EXPECT_FALSE(AnsikteUtmatning(s).pupillerSynliga);
  // Refreshes without the clock moving (a paused session) count nothing.
  s.Rytm = "SR";
  s.MAP = 90;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(AnsikteUtmatning(s).pupillerSynliga);
  // A clock that starts again from 0 does not count backwards.
  s.gSimTid = 1;
  EXPECT_FALSE(AnsikteUtmatning(s).pupillerSynliga);
  for (int t = 0; t < 30; ++t) Sekund();
  EXPECT_TRUE(AnsikteUtmatning(s).pupillerSynliga);
}

TEST_F(AnsikteIArrest, ThePatientWhoHasDiedLooksDeadAlthoughTheClockHasStopped) {
  // Acidosis brings asystole only seconds before death; the clock stops with the death.
  s.Rytm = "Asystoli";
  s.MAP = 30;
  Sekund();
  s.gDodRapporterad = -1;
  const AnsiktsVisning v = AnsikteUtmatning(s);
  EXPECT_FALSE(v.pupillerSynliga);
  EXPECT_EQ(v.bis, "0");
}

// The bypass of case 18 as the model runs it, with the face open: while the aorta is clamped
// the heart's own pressure is only its floor of output, and the pump perfuses the brain. When
// the trainee stops the pump on the clamped aorta, the brain has nothing.
TEST(AnsiktePaBypass, ThePumpPerfusesTheBrainWhileTheAortaIsClamped) {
  for (const bool pumpenStoppas : {false, true}) {
    Simulation s;
    testing::ValjFall(s, 18);
    s.gGrundMonitorering = s.gGasanalysAnslutet = s.gKADInlagd = s.gArtKatInlagd = s.gCVKInlagd = -1;
    s.gMaxInfusion = 4200;
    s.gAnsikteOppen = -1;
    testing::Bypass b(s);
    int klammade = 0, utanCirkulation = 0, bisNoll = 0, stoppVid = 0, slutsVid = 0;
    float hogstaHjartTryck = 0, lagstaTryck = 1e9f;
    b.efterSekund = [&](const Simulation&) {
      const AnsiktsVisning v = AnsikteUtmatning(s);
      if (s.gAortaKlammad != -1 || stoppVid > 0) return;
      ++klammade;
      hogstaHjartTryck = std::max(hogstaHjartTryck, s.MAP);
      lagstaTryck = std::min(lagstaTryck, static_cast<float>(VisatMedeltryck(s)));
      if (s.gSekunderUtanCirkulation > 0) ++utanCirkulation;
      if (s.gBIS == 0) ++bisNoll;
      if (pumpenStoppas && klammade == 120) {
        b.maskinIGang = false;
        while (s.gECCFlode > 0) b.ecc.HuvudPump(-1);
        stoppVid = CLng(s.gSimTid);
        for (int i = 0; i < 30; ++i) {
          b.d.RunSeconds(1);
          if (!AnsikteUtmatning(s).pupillerSynliga && slutsVid == 0) slutsVid = CLng(s.gSimTid);
        }
        EXPECT_EQ(s.gBIS, 0) << "the index is flat 30 s after the pump stopped";
      }
    };
    testing::BypassUnderKlamp klamp;
    if (pumpenStoppas) {
      b.d.Start();
      s.gHeparin = -1;
      Starta(s);
      b.ecc.Ladda();
      ASSERT_TRUE(b.Vanta([&] { return s.gKanylerad == -1; }, 3600));
      for (int i = 0; i < 14; ++i) b.ecc.VenosKlamma(true);
      for (int i = 0; i < 3; ++i) b.ecc.HuvudPump(1);
      b.maskinIGang = true;
      ASSERT_TRUE(b.Vanta([&] { return stoppVid > 0; }, 3600));
      EXPECT_GE(slutsVid - stoppVid, 10) << "the eyes close some 10-15 s after the pump stops";
      EXPECT_LE(slutsVid - stoppVid, 15);
      continue;
    }
    testing::KorBypass(s, b, klamp);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_GT(klammade, 600);
    EXPECT_LT(hogstaHjartTryck, 20.0f) << "the heart's own term alone would read as an arrest";
    EXPECT_GT(lagstaTryck, 20.0f);
    EXPECT_EQ(utanCirkulation, 0) << "of " << klammade << " clamped seconds";
    EXPECT_EQ(bisNoll, 0);
  }
}

}  // namespace
}  // namespace qv
