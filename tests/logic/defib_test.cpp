#include "equipment/defib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "engine/simulation.h"
#include "fake_dialogs.h"
#include "views/logic/recording_canvas.h"

namespace qv {
namespace {

struct Defibrillator : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s.texter = &test::Texter();
    s.gAnestesiDjup = 1.0f;
  }
  std::vector<std::string> Rader() const {
    std::vector<std::string> r;
    for (int i = 1; i <= s.gJournalAntal; ++i) r.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]).substr(16));
    return r;
  }
  static void Ladda(DEFKontroll& d) {
    d.Ladda();
    for (int i = 0; i < 25; ++i) d.LaddningsSteg();
  }
};

TEST_F(Defibrillator, ChargeTakesTwentyFiveTicks) {
  DEFKontroll d(s);
  EXPECT_EQ(s.gDEFOppen, -1);
  EXPECT_EQ(d.energiText, " 200 J");
  d.Stot(nullptr);  // not charged: nothing happens
  EXPECT_EQ(s.gJournalAntal, 0);
  d.Ladda();
  for (int i = 0; i < 24; ++i) d.LaddningsSteg();
  EXPECT_FALSE(d.stotAktiv);
  EXPECT_TRUE(d.timerPa);
  d.LaddningsSteg();
  EXPECT_TRUE(d.stotAktiv);
  EXPECT_FALSE(d.laddaAktiv);
  EXPECT_FALSE(d.timerPa);
  EXPECT_EQ(d.stapelHojd, 575);
  EXPECT_EQ(d.stapelTopp, 40);
  EXPECT_EQ(d.stapelFarg, kDefLaddad);
  d.SattEnergi(150);
  EXPECT_EQ(d.energiText, " 150 J");
  // The energy stays within what the machine delivers, 50 to 300 J.
  struct Fall {
    int vald, energi;
    const char* text;
  };
  for (const Fall& c : {Fall{20, 50, " 50 J"}, Fall{1000, 300, " 300 J"}}) {
    d.SattEnergi(c.vald);
    EXPECT_EQ(d.energi, c.energi) << c.vald;
    EXPECT_EQ(d.energiText, c.text) << c.vald;
  }
  d.Stang();
  EXPECT_EQ(s.gDEFOppen, 0);
}

TEST_F(Defibrillator, OutcomePerRhythm) {
  struct Fall {
    const char* fore;
    int energi;
    bool synk;
    std::vector<double> slump;  // r1, r2, r3
    const char* efter;
  } fall[] = {
      {"VF", 300, true, {0.99, 0.89, 0.0}, "SR"},       // converted; a synchronised shock never fibrillates
      {"VF", 300, true, {0.5, 0.9, 0.0}, "VF"},         // the 10 % that fail
      {"VF", 50, false, {0.5, 0.0, 0.0}, "VF"},         // 50 J converts only below r1 = 0.5
      {"VF", 50, false, {0.49, 0.0, 0.0}, "VF"},        // converted, then fibrillates again (r3 < 0.3)
      {"VF", 50, false, {0.49, 0.0, 0.3}, "SR"},
      {"SR", 50, false, {0.9, 0.0, 0.29}, "VF"},        // an unsynchronised shock in sinus rhythm
      {"SR", 50, false, {0.9, 0.0, 0.3}, "SR"},
      {"FF", 200, true, {0.0, 0.5, 0.0}, "SR"},
      {"VT", 200, false, {0.0, 0.95, 0.1}, "VF"},      // not converted, thrown into VF
      {"Asystoli", 100, false, {0.0, 0.0, 0.9}, "SR"},  // asystole can be converted too
      {"Asystoli", 100, false, {0.0, 0.95, 0.0}, "Asystoli"},
  };
  for (const Fall& c : fall) {
    s.slump.Script(c.slump);
    EXPECT_EQ(RytmEfterStot(s, c.fore, c.energi, c.synk), c.efter) << c.fore << " " << c.energi;
    EXPECT_EQ(s.slump.Queued(), 0u);  // three numbers on every shock
  }
}

TEST_F(Defibrillator, SynchronisedShockWritesTheWholeLineAndReleasesSync) {
  s.Rytm = "VF";
  DEFKontroll d(s);
  d.SattEnergi(300);
  d.Synk(true);
  EXPECT_EQ(d.lampa, kDefLampaPa);
  EXPECT_EQ(s.DEFSynk, -1);
  Ladda(d);
  s.slump.Script({0.1, 0.1, 0.1});
  RecordingCanvas strip(Skala{0, 400, 0, 100});
  strip.Flytta(100, 30);
  d.Stot(&strip);

  EXPECT_EQ(s.Rytm, "SR");
  EXPECT_FLOAT_EQ(s.KirTrauma, 7);
  EXPECT_EQ(s.DEFSynk, 0);
  EXPECT_EQ(d.lampa, kDefLampaAv);
  EXPECT_TRUE(d.laddaAktiv);
  EXPECT_FALSE(d.stotAktiv);
  EXPECT_EQ(d.stapelHojd, 75);
  EXPECT_EQ(d.stapelFarg, kDefLaddar);
  EXPECT_EQ(s.ut.sounds, (std::vector<std::string>{"def.wav"}));

  // One record line, however long its text: the store holds it whole in a continuation line
  // (it used to cut it at 90 characters, so a printed or saved record read "30" for 300 J),
  // the record window's text keeps it whole.
  const std::string text =
      "Rhythm before:Ventricular fibrillation.    Synchronized cardioversion:  300J. Rhythm after:Sinus rhythm";
  ASSERT_EQ(s.gJournalAntal, 2);
  EXPECT_EQ(s.gJournalRader[1],
            Fixed(" " + s.JournalKlocka + "       Rhythm before:Ventricular fibrillation.    Synchronized cardioversion:", 90));
  EXPECT_EQ(s.gJournalRader[2], Fixed(std::string(16, ' ') + " 300J. Rhythm after:Sinus rhythm", 90));
  EXPECT_TRUE(s.JournalText.ends_with(" " + s.JournalKlocka + "       " + text));

  // The artefact: fifteen one-unit steps, back at the starting height.
  const auto linjer = strip.Av(RecordingCanvas::Slag::Linje);
  ASSERT_EQ(linjer.size(), 15u);
  EXPECT_DOUBLE_EQ(linjer.front().y2 - linjer.front().y1, 20);
  EXPECT_DOUBLE_EQ(linjer[1].y2 - linjer[1].y1, -40);
  EXPECT_DOUBLE_EQ(strip.X(), 115);
  EXPECT_DOUBLE_EQ(strip.Y(), 30);
}

TEST_F(Defibrillator, FailedShockInAsystoleOnAnAwakePatient) {
  s.Rytm = "Asystoli";
  s.gAnestesiDjup = 0.3f;
  DEFKontroll d(s);
  d.SattEnergi(50);
  Ladda(d);
  s.slump.Script({0.6, 0.0, 0.0});
  d.Stot(nullptr);
  EXPECT_EQ(s.Rytm, "Asystoli");
  EXPECT_FLOAT_EQ(s.KirTrauma, 4.5f);
  EXPECT_EQ(s.ut.sounds, (std::vector<std::string>{"def.wav", "Ouch.WAV"}));
  EXPECT_EQ(Rader(), (std::vector<std::string>{"Rhythm before:.   Cardioversion:  50J. Rhythm after:"}));
}

}  // namespace
}  // namespace qv
