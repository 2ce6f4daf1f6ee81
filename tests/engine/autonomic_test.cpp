#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_run.h"
#include "common/text.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "physiology_fixture.h"

namespace qv {
namespace {

using test::RytmDrag;

TEST(Smarta, NoisyStepTowardTargetWithinOneToTen) {
  struct Rad {
    float trauma, mal, aktivitet;
    double r1, r2;
    float vantat;
  } rader[] = {
      {2, 2, 0, 0.5, 0.5, 2.0f},       // no noise: stays
      {2, 2, 0, 0.9, 0.5, 2.072f},     // +0.08 noise, then 10 % back toward 2
      {2, 2, 1, 0.5, 0.0, 1.775f},     // activity widens the noise: -0.25
      {2, 5, 0, 0.5, 0.5, 2.3f},       // moves 10 % toward a higher target
      {10, 10, 0, 0.9, 0.5, 10.0f},    // capped at 10
      {1, 1, 0, 0.0, 0.5, 1.0f},       // floored at 1
  };
  for (const auto& r : rader) {
    Simulation s;
    s.KirTrauma = r.trauma;
    s.gKirTraumaMal = r.mal;
    s.gKirAktivitet = r.aktivitet;
    s.slump.Script({r.r1, r.r2});
    BeraknaSmarta(s);
    EXPECT_NEAR(s.KirTrauma, r.vantat, 1e-5) << r.trauma << " " << r.mal << " " << r.r1;
    EXPECT_EQ(s.slump.Queued(), 0u);
  }
}

struct TonusFixture : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s.COSymp = 1.2f;
    s.BTSymp = 1.0f;
    s.gAnalgesiFaktor = 0.85f;
    s.CO2Symp = s.O2Symp = s.pHSymp = 1.0f;
    s.gLMSympatikusFaktor = 1.0f;
    s.gLMVagusFaktor = 1.0f;
    s.KirTrauma = 2.0f;
    s.Sympaticus = 2.0f;
    s.gVagusDivisor = 1.0f;
    s.gVagusHandelse = 1.0f;
  }
};

TEST_F(TonusFixture, SympatheticTargetIsStimulationTimesReflexes) {
  s.slump.Script({0.5, 0.5, 0.5});
  BeraknaAutonomTonus(s);
  // f = 1.2 x 0.85 = 1.02; target (2 + 1) x 1.02 = 3.06; one step: 0.1 x 3.06 + 0.9 x 2.
  EXPECT_NEAR(s.Sympaticus, 2.106f, 1e-5);
  EXPECT_FLOAT_EQ(s.gVagusMal, 1.0f);
  EXPECT_FLOAT_EQ(s.gVagusDivisor, 1.0f);
  EXPECT_FLOAT_EQ(s.gVagusHandelse, 1.0f);
  EXPECT_EQ(s.slump.Queued(), 0u);
}

TEST_F(TonusFixture, SympatheticTargetClampedToOneAndEleven) {
  s.COSymp = 20.0f;  // target far above 11
  s.Sympaticus = 11.0f;
  s.slump.Script({0.5, 0.5, 0.5});
  BeraknaAutonomTonus(s);
  EXPECT_FLOAT_EQ(s.Sympaticus, 11.0f);

  s.COSymp = 0.01f;  // target far below 1
  s.Sympaticus = 1.0f;
  s.slump.Script({0.5, 0.5, 0.5});
  BeraknaAutonomTonus(s);
  EXPECT_FLOAT_EQ(s.Sympaticus, 1.0f);
}

TEST_F(TonusFixture, VagalEventsActThroughNextStepsTarget) {
  // Random event: the multiplier becomes 4, the divisor only moves the second after.
  s.slump.Script({0.0003, 0.5, 0.5});
  BeraknaAutonomTonus(s);
  EXPECT_FLOAT_EQ(s.gVagusHandelse, 4.0f);
  EXPECT_FLOAT_EQ(s.gVagusDivisor, 1.0f);
  s.slump.Script({0.5, 0.5, 0.5});
  BeraknaAutonomTonus(s);
  EXPECT_FLOAT_EQ(s.gVagusMal, 4.0f);
  EXPECT_NEAR(s.gVagusDivisor, 1.3f, 1e-6);
}

TEST_F(TonusFixture, SuxamethoniumEventNeedsItsEffect) {
  for (float effekt : {0.3f, 0.5f}) {
    s.gVagusHandelse = 1.0f;
    s.gLMEffekt[10] = effekt;
    s.slump.Script({0.5, 0.0005, 0.5});
    BeraknaAutonomTonus(s);
    EXPECT_FLOAT_EQ(s.gVagusHandelse, effekt > 0.4f ? 2.0f : 1.0f) << effekt;
  }
}

TEST_F(TonusFixture, EventEndsAndResetsBelowOne) {
  // A raised divisor has a 5 % chance a second of ending the event.
  s.gVagusDivisor = 1.5f;
  s.gVagusHandelse = 4.0f;
  s.slump.Script({0.5, 0.5, 0.04});
  BeraknaAutonomTonus(s);
  EXPECT_FLOAT_EQ(s.gVagusHandelse, 0.8f);
  EXPECT_NEAR(s.gVagusDivisor, 1.75f, 1e-6);  // this step still aims at 4

  // With the multiplier at 0.8 the divisor falls below 1 and both reset.
  s.gVagusDivisor = 1.02f;
  s.slump.Script({0.5, 0.5, 0.5});
  BeraknaAutonomTonus(s);
  EXPECT_FLOAT_EQ(s.gVagusDivisor, 1.0f);
  EXPECT_FLOAT_EQ(s.gVagusHandelse, 1.0f);
}

TEST_F(TonusFixture, StrongVagusCapsSympatheticAndDivisorCappedAtTen) {
  s.gVagusDivisor = 12.0f;
  s.gVagusHandelse = 12.0f;
  s.Sympaticus = 5.0f;
  s.slump.Script({0.5, 0.5, 0.9});
  BeraknaAutonomTonus(s);
  EXPECT_FLOAT_EQ(s.Sympaticus, 2.0f);
  EXPECT_FLOAT_EQ(s.gVagusDivisor, 10.0f);
}

struct RytmFixture : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s.gNormalPuls = 60.0f;
    s.gMaxPuls = 150.0f;
    s.Sympaticus = 1.0f;
    s.gVagusDivisor = 1.0f;
    s.gVagusHandelse = 1.0f;
    s.Rytm = "SR";
    s.gPH = 7.4f;
    s.MAP = 80.0f;
    s.SyrgasMattnad = 98.0f;
    s.gTemperatur = 37.0f;
    s.gSimTid = 100.0f;
    s.gKardioplegiTill = 0;
  }
  void Steg(const std::vector<double>& drag) {
    s.slump.Script(drag);
    BeraknaHjartrytm(s);
    EXPECT_EQ(s.slump.Queued(), 0u) << "draws of the step";
  }
};

TEST_F(RytmFixture, SinusRateFromBaseToneAndVagus) {
  struct Rad {
    float symp, vagus;
    double brus;
    float puls;
  } rader[] = {
      {1, 1, 0.0, 60.0f},   // base rate
      {1, 1, 0.5, 61.5f},   // plus 0..3 noise
      {2, 1, 0.0, 76.0f},   // 16 /min per unit of tone
      {3, 2, 0.0, 46.0f},   // divided by the vagal divisor
  };
  for (const auto& r : rader) {
    s.Sympaticus = r.symp;
    s.gVagusDivisor = r.vagus;
    Steg(RytmDrag(r.brus));
    EXPECT_NEAR(s.gPuls, r.puls, 1e-4);
    EXPECT_EQ(s.Rytm, "SR");
    EXPECT_FLOAT_EQ(s.gPumpFaktor, 1.0f);
  }
}

TEST_F(RytmFixture, RateCapAndFloorDrawTheirOwnNoise) {
  s.Sympaticus = 11.0f;  // 60 + 160 > 150
  auto drag = RytmDrag();
  drag.push_back(1.0);  // cap noise: +3
  Steg(drag);
  EXPECT_NEAR(s.gPuls, 153.0f, 1e-4);

  s.Sympaticus = 1.0f;
  s.gNormalPuls = 20.0f;
  drag = RytmDrag();
  drag.push_back(0.0);  // floor noise: -3
  Steg(drag);
  EXPECT_NEAR(s.gPuls, 31.0f, 1e-4);
}

TEST_F(RytmFixture, AlkalosisGivesVentricularTachycardiaAtMaxRate) {
  s.gPH = 7.71f;
  // noise, VT test (> 0.1), VT rate noise, then FF..hypoxia tests, then the cap's noise.
  Steg({0.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
  EXPECT_EQ(s.Rytm, "VT");
  EXPECT_NEAR(s.gPuls, 150.0f, 1e-4);  // 3 x 150 capped at max +- 3
  EXPECT_FLOAT_EQ(s.gPumpFaktor, 0.5f);

  // The same alkalosis without the chance keeps the rhythm.
  s.Rytm = "SR";
  Steg(RytmDrag(0.0, 0.05));
  EXPECT_EQ(s.Rytm, "SR");
}

TEST_F(RytmFixture, FibrillationAndReturnToSinus) {
  Steg(RytmDrag(0.0, 0.5, 0.00001));
  EXPECT_EQ(s.Rytm, "FF");
  EXPECT_NEAR(s.gPuls, 90.0f, 1e-4);  // 1.5 x sinus rate
  EXPECT_FLOAT_EQ(s.gPumpFaktor, 0.75f);

  // The rate is computed as FF; the return to sinus decides the pumping factor.
  Steg(RytmDrag(0.0, 0.5, 0.5, 0.5, 0.0005));
  EXPECT_EQ(s.Rytm, "SR");
  EXPECT_NEAR(s.gPuls, 90.0f, 1e-4);
  EXPECT_FLOAT_EQ(s.gPumpFaktor, 1.0f);
}

TEST_F(RytmFixture, ShockWithAcidosisFibrillatesVentricles) {
  struct Rad {
    float ph, map;
    double r;
    const char* rytm;
  } rader[] = {
      {7.2f, 15.0f, 0.005, "VF"},
      {7.2f, 25.0f, 0.005, "SR"},  // pressure not low enough
      {7.35f, 15.0f, 0.005, "SR"}, // pH not low enough
      {7.2f, 15.0f, 0.02, "SR"},   // chance not met
  };
  for (const auto& r : rader) {
    s.Rytm = "SR";
    s.gPH = r.ph;
    s.MAP = r.map;
    Steg(RytmDrag(0.0, 0.5, 0.5, r.r));
    EXPECT_EQ(s.Rytm, r.rytm) << r.ph << " " << r.map << " " << r.r;
    if (s.Rytm == "VF") {
      EXPECT_FLOAT_EQ(s.gPuls, 200.0f);
      EXPECT_FLOAT_EQ(s.gPumpFaktor, 0.0f);
    }
  }
}

TEST_F(RytmFixture, HypoxiaRaisesVagalEvents) {
  struct Rad {
    float sat;
    double r20, r50;
    float handelse;
  } rader[] = {
      {15, 0.04, 0.5, 2}, {15, 0.5, 0.005, 2}, {30, 0.04, 0.5, 1}, {30, 0.5, 0.005, 2}, {60, 0.0, 0.0, 1},
  };
  for (const auto& r : rader) {
    s.gVagusHandelse = 1.0f;
    s.SyrgasMattnad = r.sat;
    Steg(RytmDrag(0.0, 0.5, 0.5, 0.5, 0.5, r.r20, r.r50));
    EXPECT_FLOAT_EQ(s.gVagusHandelse, r.handelse) << r.sat;
  }
}

TEST_F(RytmFixture, TemperaturePhAndCardioplegiaOverride) {
  struct Rad {
    float temp, ph, simTid;
    int16_t plegi;
    const char* rytm;
    float handelse;
  } rader[] = {
      {27.0f, 7.4f, 100, 0, "VF", 1},          // cold heart fibrillates
      {24.0f, 7.4f, 100, 0, "Asystoli", 1},    // colder still stops
      {37.0f, 6.84f, 100, 0, "SR", 5},         // extreme pH: vagal multiplier 5
      {37.0f, 6.81f, 100, 0, "Asystoli", 5},   // and beyond it asystole
      {37.0f, 7.76f, 100, 0, "SR", 5},
      {37.0f, 7.4f, 100, 200, "Asystoli", 1},  // cardioplegia
      {37.0f, 7.4f, 200, 200, "SR", 1},        // ends at its second
  };
  for (const auto& r : rader) {
    s.Rytm = "SR";
    s.gVagusHandelse = 1.0f;
    s.gTemperatur = r.temp;
    s.gPH = r.ph;
    s.gSimTid = r.simTid;
    s.gKardioplegiTill = r.plegi;
    // At 7.76 the tachycardia test draws; 0.05 keeps it from firing.
    Steg(RytmDrag(0.0, 0.05));
    EXPECT_EQ(s.Rytm, r.rytm) << r.temp << " " << r.ph << " " << r.plegi;
    EXPECT_FLOAT_EQ(s.gVagusHandelse, r.handelse);
    EXPECT_FLOAT_EQ(s.gPumpFaktor, s.Rytm == "SR" ? 1.0f : 0.0f);
  }
}

// The record notes the moment the heart fibrillates, and the moment it stops, with its time,
// once: not each second it stays so. A fibrillation that turns into asystole is noted again,
// so that the record's last rhythm is the one the monitors show; the arrest cardioplegia holds
// is not (the cardioplegia has its own line).
TEST_F(RytmFixture, TheRecordNotesTheStartOfFibrillationAndOfAsystoleOnce) {
  s.texter = &qv::testing::Texter();
  const std::string vf = s.Text(762), asystoli = s.Text(764);
  EXPECT_EQ(vf, "The heart has gone into ventricular fibrillation!");
  EXPECT_EQ(asystoli, "The heart has gone into asystole!");
  auto rader = [&] {
    std::vector<std::string> r;
    for (int i = 1; i <= s.gJournalAntal; ++i) r.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]));
    return r;
  };
  s.JournalKlocka = "00:41:07";
  s.gTemperatur = 27.0f;  // a cold heart fibrillates
  Steg(RytmDrag(0.0, 0.05));
  ASSERT_EQ(s.Rytm, "VF");
  EXPECT_EQ(rader(), (std::vector<std::string>{" 00:41:07       " + vf}));
  s.JournalKlocka = "00:41:08";
  Steg(RytmDrag(0.0, 0.05));
  EXPECT_EQ(rader().size(), 1u) << "still fibrillating";
  s.gTemperatur = 24.0f;  // and stops
  s.JournalKlocka = "00:41:09";
  Steg(RytmDrag(0.0, 0.05));
  EXPECT_EQ(s.Rytm, "Asystoli");
  EXPECT_EQ(rader().back(), " 00:41:09       " + asystoli);
  EXPECT_EQ(rader().size(), 2u);
  Steg(RytmDrag(0.0, 0.05));
  EXPECT_EQ(rader().size(), 2u) << "still in asystole";

  s.Rytm = "SR";  // sinus rhythm straight into asystole: no fibrillation to note
  Steg(RytmDrag(0.0, 0.05));
  EXPECT_EQ(s.Rytm, "Asystoli");
  EXPECT_EQ(rader().size(), 3u);
  EXPECT_EQ(rader().back(), " 00:41:09       " + asystoli);

  // The cardioplegic arrest, and the heart it keeps stopped after its end: no line.
  s.Rytm = "SR";
  s.gTemperatur = 37.0f;
  s.gKardioplegiTill = 700;
  Steg(RytmDrag(0.0, 0.05));
  EXPECT_EQ(s.Rytm, "Asystoli");
  s.gSimTid = 700.0f;
  Steg(RytmDrag(0.0, 0.05));
  EXPECT_EQ(s.Rytm, "Asystoli");
  EXPECT_EQ(rader().size(), 3u);

  // Acidosis with shock, as a patient left to die fibrillates.
  s.Rytm = "SR";
  s.gPH = 7.1f;
  s.MAP = 15.0f;
  s.JournalKlocka = "00:52:30";
  Steg(RytmDrag(0.0, 0.05, 0.5, 0.0));
  ASSERT_EQ(s.Rytm, "VF");
  EXPECT_EQ(rader().back(), " 00:52:30       " + vf);
  EXPECT_EQ(rader().size(), 4u);
}

TEST_F(RytmFixture, AsystoleStillGetsTheRateFloor) {
  s.Rytm = "Asystoli";
  s.gNormalPuls = 10.0f;
  auto drag = RytmDrag();
  drag.push_back(0.5);
  Steg(drag);
  EXPECT_EQ(s.Rytm, "Asystoli");
  EXPECT_NEAR(s.gPuls, 34.0f, 1e-4);
  EXPECT_FLOAT_EQ(s.gPumpFaktor, 0.0f);
}

TEST_F(RytmFixture, UnknownRhythmTextKeepsPumpFactor) {
  s.Rytm = "XX";
  s.gPumpFaktor = 0.3f;
  Steg(RytmDrag());
  EXPECT_FLOAT_EQ(s.gPumpFaktor, 0.3f);
}

}  // namespace
}  // namespace qv
