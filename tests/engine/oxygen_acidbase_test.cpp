#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "case_run.h"
#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {
namespace {

struct SyrgasFixture : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s.texter = &qv::testing::Texter();
    s.gEVF = 0.4f;
    s.gTotaltFlode = 5.0f;
    s.SyrgasMattnad = 98.0f;
    s.ArteriellpCO2 = 5.3f;
    s.Sympaticus = 1.0f;
    s.gAnestesiDjup = 0.0f;
    s.gTemperatur = 37.0f;
    s.BE = -5.0f;
    s.gCO2Forrad = 5000.0f;
  }
};

TEST_F(SyrgasFixture, RestingBalanceAndAcidBase) {
  s.slump.Script({0.5});
  BeraknaSyrgasbalans(s);
  EXPECT_NEAR(s.gDO2, 874.16f, 1e-2);
  EXPECT_FLOAT_EQ(s.gVO2, 200.0f);
  EXPECT_FLOAT_EQ(s.gRQ, 0.82f);
  EXPECT_FLOAT_EQ(s.gVCO2, 164.0f);
  EXPECT_NEAR(s.gSvO2, 75.578475f, 1e-4);
  EXPECT_FLOAT_EQ(s.BE, -4.95f);  // 1 % of the way back to 0
  EXPECT_FLOAT_EQ(s.gCO2Forrad, 5008.2f);
  EXPECT_NEAR(s.gPH, 7.300227f, 1e-5);  // about 7.30 at BE -5 and 5.3 %
  EXPECT_NEAR(s.pHSymp, 8.4f - s.gPH, 1e-6);
  EXPECT_FALSE(s.ut.deathRaised);
  EXPECT_EQ(s.slump.Queued(), 0u);
}

TEST_F(SyrgasFixture, ConsumptionFollowsTemperatureToneAndDepth) {
  struct Rad {
    float temp, symp, djup, vo2;
  } rader[] = {{37, 1, 0, 200}, {33, 1, 0, 164.5405f}, {37, 16, 0, 400}, {37, 1, 3, 100}};
  for (const auto& r : rader) {
    s.gTemperatur = r.temp;
    s.Sympaticus = r.symp;
    s.gAnestesiDjup = r.djup;
    s.gTotaltFlode = 10.0f;  // ample delivery
    s.slump.Script({0.5});
    BeraknaSyrgasbalans(s);
    EXPECT_NEAR(s.gVO2, r.vo2, 1e-3) << r.temp << " " << r.symp << " " << r.djup;
  }
}

TEST_F(SyrgasFixture, SupplyLimitCutsConsumptionAndAcidifies) {
  // Delivery 0.4 x 2.5 x 4.46 x 100 = 446 against a demand of 400: 70 % of 446 is taken.
  s.gTotaltFlode = 2.5f;
  s.SyrgasMattnad = 100.0f;
  s.Sympaticus = 16.0f;
  s.slump.Script({0.3});
  BeraknaSyrgasbalans(s);
  EXPECT_NEAR(s.gVO2, 312.2f, 1e-3);
  EXPECT_FLOAT_EQ(s.gSvO2, 30.0f);
  EXPECT_NEAR(s.gVCO2, 0.8f * 312.2f, 1e-3);
  EXPECT_FLOAT_EQ(s.BE, -5.0f);  // 30 exactly: neither branch

  // A tiny delivery: the production below 46 is replaced by 40..52, and the venous blood
  // below 30 % acidifies.
  s.gTotaltFlode = 0.2f;
  s.SyrgasMattnad = 50.0f;
  s.slump.Script({0.5, 0.5});
  BeraknaSyrgasbalans(s);
  EXPECT_FLOAT_EQ(s.gSvO2, 15.0f);
  EXPECT_FLOAT_EQ(s.gVCO2, 46.0f);
  EXPECT_FLOAT_EQ(s.BE, -5.005f);
  EXPECT_EQ(s.slump.Queued(), 0u);
}

TEST_F(SyrgasFixture, DeathBelowSixPointEightIsRaisedOnce) {
  s.BE = -17.0f;  // pH 6.88: alive
  s.slump.Script({0.5});
  BeraknaSyrgasbalans(s);
  EXPECT_GT(s.gPH, 6.8f);
  EXPECT_FALSE(s.ut.deathRaised);
  EXPECT_TRUE(s.ut.messages.empty());
  EXPECT_EQ(s.gJournalAntal, 0);

  s.JournalKlocka = "01:12:44";
  s.BE = -18.5f;  // pH 6.78
  s.slump.Script({0.5});
  BeraknaSyrgasbalans(s);
  EXPECT_NEAR(s.gPH, 6.775419f, 1e-5);
  EXPECT_TRUE(s.ut.deathRaised);
  // The host tells the trainee in its own box; the message window gets nothing to repeat it.
  EXPECT_TRUE(s.ut.messages.empty());
  // The record has the death with its time.
  ASSERT_EQ(s.gJournalAntal, 1);
  EXPECT_EQ(RTrim(s.gJournalRader[1]), " 01:12:44       " + s.Text(763));
  EXPECT_EQ(s.Text(763), "The patient has succumbed: the arterial pH is below 6.8.");

  // The host drains the outbox; a further step of the same death raises nothing new.
  s.ut = {};
  s.slump.Script({0.5});
  BeraknaSyrgasbalans(s);
  EXPECT_FALSE(s.ut.deathRaised);
  EXPECT_TRUE(s.ut.messages.empty());
  EXPECT_EQ(s.gJournalAntal, 1) << "one line for one death";

  // A patient alive again (a new session) can die again.
  s.BE = -5.0f;
  s.slump.Script({0.5});
  BeraknaSyrgasbalans(s);
  s.BE = -18.5f;
  s.slump.Script({0.5});
  BeraknaSyrgasbalans(s);
  EXPECT_TRUE(s.ut.deathRaised);
}

// A state gone wrong never dies of acidosis (NaN is below nothing): a figure that is not a
// number ends the session the way a death does, once, and says which; a real death says none.
TEST_F(SyrgasFixture, AFigureThatIsNotANumberEndsTheSessionOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Fall {
    const char* namn;
    float Simulation::*falt;
    const char* sagt;
  } fall[] = {
      {"pressure", &Simulation::gSystolisktTryck, "gSystolisktTryck"},
      {"carbon dioxide, so the pH", &Simulation::ArteriellpCO2, "ArteriellpCO2"},
      {"base excess, so the pH", &Simulation::BE, "gPH"},
      {"blood volume", &Simulation::gBlodvolym, "the blood or the gas stores"},
  };
  for (const Fall& f : fall) {
    s = Simulation{};
    SetUp();
    s.*(f.falt) = nan;
    s.slump.Script({0.5});
    BeraknaSyrgasbalans(s);
    EXPECT_TRUE(s.ut.deathRaised) << f.namn;
    EXPECT_EQ(s.ut.notANumber, f.sagt) << f.namn;
    EXPECT_EQ(s.gJournalAntal, 0) << f.namn << ": the record tells of no death";
    s.ut = {};
    s.slump.Script({0.5});
    BeraknaSyrgasbalans(s);
    EXPECT_FALSE(s.ut.deathRaised) << f.namn << ": raised once";
  }
  s = Simulation{};
  SetUp();
  s.BE = -18.5f;
  s.slump.Script({0.5});
  BeraknaSyrgasbalans(s);
  EXPECT_TRUE(s.ut.deathRaised);
  EXPECT_EQ(s.ut.notANumber, "");
}

TEST_F(SyrgasFixture, GuardsKeepTheBalanceFinite) {
  // No delivery at all (no flow): the supply limit sets the venous saturation.
  s.gTotaltFlode = 0.0f;
  s.slump.Script({0.5, 0.5});
  BeraknaSyrgasbalans(s);
  EXPECT_FLOAT_EQ(s.gDO2, 0.0f);
  EXPECT_FLOAT_EQ(s.gVO2, 0.0f);
  EXPECT_FLOAT_EQ(s.gSvO2, 29.4f);
  EXPECT_TRUE(std::isfinite(s.gPH));

  // Bicarbonate and carbon dioxide at or below 0: the pH stays a number (and the patient dies).
  for (float be : {-24.0f, -30.0f}) {
    for (float paco2 : {0.0f, 5.3f}) {
      s.ut = {};
      s.gDodRapporterad = 0;
      s.gTotaltFlode = 5.0f;
      s.BE = be;
      s.ArteriellpCO2 = paco2;
      s.slump.Script({0.5});
      BeraknaSyrgasbalans(s);
      EXPECT_TRUE(std::isfinite(s.gPH)) << be << " " << paco2;
      EXPECT_TRUE(std::isfinite(s.pHSymp));
      if (paco2 > 0.0f) {
        EXPECT_TRUE(s.ut.deathRaised);
      }
    }
  }
}

}  // namespace
}  // namespace qv
