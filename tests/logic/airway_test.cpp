/*
 * Tests of the intubation and extubation handlers. Each test sets the patient's depth and muscle
 * strength and scripts the random draws. It then calls Intubation_Click or Extubation_Click and
 * checks the airway flag (0 open, -1 intubated), the messages, sounds, pictures and record lines.
 * The fixture loads the machine window and empties the record, so Rader sees only what the handler
 * under test wrote.
 */
#include "equipment/airway.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/text.h"
#include "engine/simulation.h"
#include "equipment/anaesthetic_machine.h"
#include "fake_dialogs.h"

namespace qv {
namespace {

using Ljud = std::vector<std::string>;

struct Airway : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s.texter = &test::Texter();
    // With the machine window loaded, a success also switches its airway picture; the second
    // Simulation in the success test shows the picture staying when it is not loaded.
    Anestesiapparat(s).Load();
    // Load writes its own record lines, so the count and text are reset after it.
    s.gJournalAntal = 0;
    s.JournalText.clear();
  }
  // Patient state X (depth) and P (twitch height x fade, given as height with no fade).
  void Patient(float x, float p) {
    s.gAnestesiDjup = x;
    s.gMuskelstyrka = p;
    s.gTOFKvot = 1.0f;
  }
  std::vector<std::string> Rader() const {
    std::vector<std::string> r;
    // Rows are 1-based up to gJournalAntal; substr(16) drops the clock column, e.g. " 00:10:02
    // PEEP  5 cmH2O" gives "PEEP  5 cmH2O".
    for (int i = 1; i <= s.gJournalAntal; ++i) r.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]).substr(16));
    return r;
  }
};

TEST_F(Airway, FailureChanceFollowsDepthAndMuscleStrength) {
  struct Fall {
    float x, p;
    double chans;
  };
  // Each case pairs a depth and strength with the failure chance they must give, e.g. depth 1.0
  // and full strength fail one attempt in three.
  const Fall fall[] = {{1.0f, 1.0f, 1.0 / 3}, {1.0f, 0.1f, 1.0 / 30}, {1.5f, 0.05f, 1.0 / 80},
                       {0.3f, 1.0f, 5.0 / 8}, {0.0f, 1.0f, 1.0}};
  for (const Fall& c : fall) {
    // One draw just under and one just over the chance pin the threshold to within 1e-6.
    for (double r : {c.chans - 1e-6, c.chans + 1e-6}) {
      if (r >= 1.0) continue;  // a draw is below 1: at chance 1 every attempt fails
      Patient(c.x, c.p);
      s.gIntuberad = 0;
      // The first draw is the vagal check and the second is compared with the failure chance.
      s.slump.Script({0.5, r});
      Intubation_Click(s);
      // A draw at or below the chance is a failure.
      const bool misslyckad = r <= c.chans;
      EXPECT_EQ(s.gIntuberad, misslyckad ? 0 : -1) << c.x << " " << c.p << " " << r;
      EXPECT_EQ(s.ut.messages.back().text, misslyckad ? "Intubation failure!" : "Successful intubation!");
      // Every attempt stimulates.
      EXPECT_FLOAT_EQ(s.KirTrauma, 9);
      // The stimulus and its target are the same whether the attempt failed or succeeded.
      EXPECT_FLOAT_EQ(s.gKirTraumaMal, 4);
    }
  }
}

TEST_F(Airway, SuccessChangesTheAirwayPicturesAndTheMenu) {
  Patient(1.5f, 0.05f);
  s.slump.Script({0.5, 0.9});
  Intubation_Click(s);
  EXPECT_EQ(s.gIntuberad, -1);
  EXPECT_EQ(s.RESP.Image2, "Tub48.gif");
  EXPECT_EQ(s.PatientBild, "TubPat");
  EXPECT_EQ(s.ut.sounds, Ljud{"Tada.WAV"});
  ASSERT_EQ(s.ut.messages.size(), 1u);
  EXPECT_EQ(s.ut.messages[0].title, "Breathing");
  EXPECT_EQ(s.ut.messages[0].picture, "lskoptub.gif");
  EXPECT_EQ(Rader(), std::vector<std::string>{"Successful intubation!"});
  EXPECT_FALSE(IntubationMojlig(s.gIntuberad));
  EXPECT_TRUE(ExtubationMojlig(s.gIntuberad));
  // With a first draw of 0.5 there is no vagal reaction, so the value stays at 1.0.
  EXPECT_FLOAT_EQ(s.gVagusHandelse, 1.0f);

  // With the machine window unloaded its picture stays.
  Simulation t;
  t.texter = &test::Texter();
  t.gAnestesiDjup = 1.5f;
  t.gMuskelstyrka = 0.05f;
  t.slump.Script({0.05, 0.9});
  Intubation_Click(t);
  EXPECT_EQ(t.RESP.Image2, "mask.ico");
  EXPECT_FLOAT_EQ(t.gVagusHandelse, 1.1f);  // one attempt in ten provokes a vagal reaction
}

TEST_F(Airway, ReflexSoundsOfALightPatient) {
  struct Fall {
    float x, p;
    Ljud ljud;
  };
  // Depth 0.4 with strength 0.6 coughs and gives two ouches; one step deeper or weaker leaves one
  // ouch, and 0.8 with 0.9 gives none.
  const Fall fall[] = {{0.4f, 0.6f, {"Hosthost.WAV", "Ouch.WAV", "Ouch.WAV"}},
                       {0.6f, 0.6f, {"Ouch.WAV"}},
                       {0.4f, 0.4f, {"Ouch.WAV"}},
                       {0.8f, 0.9f, {}}};
  for (const Fall& c : fall) {
    s.ut.sounds.clear();
    Patient(c.x, c.p);
    s.slump.Script({0.5, 0.0});  // the attempt fails: no fanfare after the reflexes
    Intubation_Click(s);
    EXPECT_EQ(s.ut.sounds, c.ljud) << c.x << " " << c.p;
  }
}

TEST_F(Airway, ExcitationWarningOnlyStrictlyBetweenPointSevenAndOne) {
  // The bounds themselves give only the outcome message and one record line.
  for (float x : {0.7f, 1.0f}) {
    Patient(x, 0.05f);
    s.gJournalAntal = 0;
    s.ut.messages.clear();
    s.slump.Script({0.5, 0.9});
    Intubation_Click(s);
    EXPECT_EQ(s.ut.messages.size(), 1u) << x;
    EXPECT_EQ(Rader().size(), 1u) << x;
  }
  // Strictly inside the range the warning comes first, both as a message and as a record line.
  Patient(0.85f, 0.05f);
  s.gJournalAntal = 0;
  s.ut.messages.clear();
  s.slump.Script({0.5, 0.9});
  Intubation_Click(s);
  ASSERT_EQ(s.ut.messages.size(), 2u);
  EXPECT_EQ(s.ut.messages[0].text, "Warning! Patient is in the excitation phase.");
  EXPECT_EQ(s.ut.messages[0].title, "Intubation");
  EXPECT_EQ(Rader(), (std::vector<std::string>{"Intubation", "Successful intubation!"}));

  s.ut.messages.clear();
  s.gJournalAntal = 0;
  Extubation_Click(s);
  ASSERT_EQ(s.ut.messages.size(), 2u);
  EXPECT_EQ(s.ut.messages[0].title, "Extubation");
  EXPECT_EQ(s.ut.messages[0].picture, "MASK.bmp");
  EXPECT_EQ(Rader(), std::vector<std::string>{"The patient is extubated!"});  // no warning line
}

TEST_F(Airway, ExtubationAlwaysSucceedsAndCoughsWithStrongMuscles) {
  Anestesiapparat m(s);
  // The gas choice decides the patient picture after extubation: MaskPat under O2/N2O, Pat under
  // air.
  m.SattGasVal(kGasValO2N2O);
  s.gIntuberad = -1;
  s.gKontrolleradVentilation = -1;
  Patient(0.3f, 1.0f);
  Extubation_Click(s);
  EXPECT_EQ(s.gIntuberad, 0);
  // Extubation sets its own tidal volume and a smaller stimulus than an intubation attempt (5 and
  // 2.5 against 9 and 4).
  EXPECT_FLOAT_EQ(s.gTidalvolym, 0.475f);
  EXPECT_FLOAT_EQ(s.KirTrauma, 5);
  EXPECT_FLOAT_EQ(s.gKirTraumaMal, 2.5f);
  EXPECT_EQ(s.ut.sounds, (Ljud{"Tada.WAV", "Hosthost.WAV"}));
  EXPECT_EQ(s.PatientBild, "MaskPat");
  EXPECT_EQ(s.RESP.Image2, "Mask48.gif");
  EXPECT_EQ(s.gKontrolleradVentilation, -1);  // the ventilator keeps running
  EXPECT_TRUE(IntubationMojlig(s.gIntuberad));

  s.ut.sounds.clear();
  m.SattGasVal(kGasValLuft);
  // Strength 0.5 brings no cough after the fanfare, where 1.0 did.
  Patient(0.3f, 0.5f);
  Extubation_Click(s);
  EXPECT_EQ(s.ut.sounds, Ljud{"Tada.WAV"});
  EXPECT_EQ(s.PatientBild, "Pat");
}

}  // namespace
}  // namespace qv
