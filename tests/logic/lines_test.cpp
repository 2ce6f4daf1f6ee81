/*
 * Tests the access and catheter dialogs. Each control is built on a Simulation and reads its flags
 * from there. It is shown, clicked, then closed with OK, Avbryt or Stang. While open, the tests
 * check the maximum-infusion text and picture. On commit they check the simulation's flags,
 * gMaxInfusion, drip rates and journal. The scripted dialog records each message box, so tests can
 * count warnings.
 */
#include "equipment/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "engine/simulation.h"
#include "fake_dialogs.h"

namespace qv {
namespace {

struct Lines : ::testing::Test {
  Simulation s;
  test::SkriptadeFragor f;
  void SetUp() override {
    s.texter = &test::Texter();
    s.gVenflon10 = -1;
    s.gMaxInfusion = 1600;
  }
  std::vector<std::string> Rader() const {
    std::vector<std::string> r;
    // Journal lines run from 1 to gJournalAntal. Each line is right-trimmed and its first 16
    // characters dropped, so the comparisons see only the message text.
    for (int i = 1; i <= s.gJournalAntal; ++i) r.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]).substr(16));
    return r;
  }
  // Two drips running 1000 ml/h each.
  void TvaDropp() {
    s.gDroppTakt[1] = 1000;
    s.gDroppTakt[2] = 1000;
  }
};

TEST_F(Lines, AccessSumAndItsText) {
  // All five flags set give 14400, and the first and fourth alone give 4200. The text has a
  // leading space and keeps a fraction such as 1234.5.
  EXPECT_EQ(AtkomstSumma(true, true, true, true, true), 14400);
  EXPECT_EQ(AtkomstSumma(true, false, false, true, false), 4200);
  EXPECT_EQ(MaxInfusionText(1600), " 1600 ml/h");
  EXPECT_EQ(MaxInfusionText(1234.5), " 1234.5 ml/h");
}

TEST_F(Lines, VenousAccessOkWithoutClickKeepsTheMaximumAndChecksTheRateOnce) {
  // The drips total 2000 ml/h against a maximum of 1000. OK with no click keeps 1000, shows
  // exactly one message, and scales each drip by 1000 / 2000, so 1000 becomes 500.
  s.gMaxInfusion = 1000;  // a maximum the drips already exceed: the limit must speak once
  TvaDropp();
  VenInfartKontroll d(s);
  d.Visa();
  EXPECT_EQ(d.maxFlode, " 1000 ml/h");
  EXPECT_EQ(d.bild, "Venarm.gif");
  d.OK(f);
  EXPECT_FLOAT_EQ(s.gMaxInfusion, 1000);
  ASSERT_EQ(f.visade.size(), 1u);
  EXPECT_EQ(s.gDroppTakt[1], 500);
  EXPECT_EQ(s.gJournalAntal, 0);  // the cannulas write no record line
}

TEST_F(Lines, VenousAccessSumsAndCommits) {
  VenInfartKontroll d(s);
  d.Visa();
  // From 1600, checking box 2 gives 4400 and checking box 3 then gives 8600. The picture follows
  // the box checked last.
  d.KlickaCheck2(true);
  EXPECT_EQ(d.maxFlode, " 4400 ml/h");
  EXPECT_EQ(d.bild, "Venflon13.gif");
  d.KlickaCheck3(true);
  EXPECT_EQ(d.maxFlode, " 8600 ml/h");
  EXPECT_EQ(d.bild, "Venflon20.gif");
  d.OK(f);
  EXPECT_FLOAT_EQ(s.gMaxInfusion, 8600);
  EXPECT_EQ(s.gVenflon14, -1);
  EXPECT_EQ(s.gVenflon20, -1);
  EXPECT_FALSE(d.synlig);

  // Shown again later in the session, by a new window: the cannulas stay.
  VenInfartKontroll igen(s);
  igen.Visa();
  EXPECT_TRUE(igen.venflon14 && igen.venflon20);
  EXPECT_EQ(s.gVenflon14, -1);
  EXPECT_EQ(igen.maxFlode, " 8600 ml/h");

  // A new session loads the dialog again, which takes the two cannulas out.
  LossaVenInfart(s);
  VenInfartKontroll ny(s);
  ny.Visa();
  EXPECT_FALSE(ny.venflon14 || ny.venflon20);
  EXPECT_EQ(s.gVenflon14, 0);
  EXPECT_EQ(s.gVenflon20, 0);
}

TEST_F(Lines, VenousAccessCancelChangesNothing) {
  VenInfartKontroll d(s);
  d.Visa();
  d.KlickaCheck2(true);
  // Cancel writes nothing back. The next Visa rebuilds the box, text and picture from the
  // simulation.
  d.Avbryt();
  EXPECT_FLOAT_EQ(s.gMaxInfusion, 1600);
  EXPECT_EQ(s.gVenflon14, 0);
  EXPECT_FALSE(d.venflon14);
  d.Visa();
  EXPECT_EQ(d.maxFlode, " 1600 ml/h");
  EXPECT_EQ(d.bild, "Venarm.gif");
  EXPECT_TRUE(f.visade.empty());
}

TEST_F(Lines, TermsComeFromTheOtherLinesFlags) {
  // Flags set outside this dialog add their own terms to the maximum. With the central line in,
  // 4200 plus box 2 gives 7000.
  s.gCVKInlagd = -1;  // from the equipment choice
  s.gMaxInfusion = 4200;
  VenInfartKontroll d(s);
  d.Visa();
  d.KlickaCheck2(true);
  EXPECT_EQ(d.maxFlode, " 7000 ml/h");

  // A wedged catheter counts nothing; one that is in counts 3200.
  s.gCVKInlagd = 0;
  s.gPABallong = -1;
  d.KlickaCheck2(false);
  EXPECT_EQ(d.maxFlode, " 1600 ml/h");
  s.gPABallong = 0;
  s.gPAKatInlagd = -1;
  d.KlickaCheck2(true);
  EXPECT_EQ(d.maxFlode, " 7600 ml/h");
}

TEST_F(Lines, CentralLineInsertedAndRemoved) {
  {
    CVKKontroll d(s);
    d.Visa();
    EXPECT_EQ(d.bild, "CVK.gif");
    // OK with no change writes no journal line.
    d.OK(f);  // unchanged: no line
    EXPECT_EQ(s.gJournalAntal, 0);
  }
  {
    CVKKontroll d(s);
    d.Visa();
    d.KlickaCheck4(true);
    EXPECT_EQ(d.maxFlode, " 4200 ml/h");
    EXPECT_EQ(d.bild, "CVK.gif");
    d.OK(f);
    EXPECT_EQ(s.gCVKInlagd, -1);
    EXPECT_FLOAT_EQ(s.gMaxInfusion, 4200);
  }
  {
    CVKKontroll d(s);
    EXPECT_TRUE(d.inlagd);
    // An existing catheter opens with a different picture from a fresh insertion. Unchecking shows
    // a third name.
    d.Visa();
    EXPECT_EQ(d.bild, "CVKHals.gif");
    EXPECT_EQ(d.maxFlode, " 4200 ml/h");
    d.KlickaCheck4(false);
    EXPECT_EQ(d.bild, "CVKhals.gif");
    d.Avbryt();  // cancel keeps the catheter
    EXPECT_EQ(s.gCVKInlagd, -1);
    EXPECT_TRUE(d.inlagd);
    d.Visa();
    d.KlickaCheck4(false);
    d.OK(f);
    EXPECT_EQ(s.gCVKInlagd, 0);
    EXPECT_FLOAT_EQ(s.gMaxInfusion, 1600);
  }
  // Exactly two lines were written: one for the insertion and one for the removal. The cancel and
  // the unchanged OK wrote none.
  EXPECT_EQ(Rader(), (std::vector<std::string>{"Central venous catheter inserted.", "Central venous catheter removed."}));
}

TEST_F(Lines, LoweringTheMaximumBelowTheDripsScalesThem) {
  s.gCVKInlagd = -1;
  s.gMaxInfusion = 4200;
  TvaDropp();
  // The drips total 3600 against a new maximum of 1600. Each is scaled by 1600 / 3600: 1000
  // becomes 444 and 1600 becomes 711, truncated.
  s.gDroppTakt[3] = 1600;  // 3600 in all
  CVKKontroll d(s);
  d.Visa();
  d.KlickaCheck4(false);
  d.OK(f);
  ASSERT_EQ(f.visade.size(), 1u);
  EXPECT_EQ(f.visade[0].text, "The total rate of your infusions cannot exceed  1600 ml/h!");
  EXPECT_EQ(s.gDroppTakt[1], 444);  // each scaled by 1600 / 3600
  EXPECT_EQ(s.gDroppTakt[3], 711);
}

TEST_F(Lines, ArterialLineAndEchoProbe) {
  ArtKatKontroll a(s);
  EXPECT_FALSE(a.inlagd);
  // OK returns true whenever the box ends clear, whether or not a line was in. A journal line is
  // written only when the state changes.
  EXPECT_TRUE(a.OK());  // clear box: the monitor's pressure is emptied, no line
  EXPECT_EQ(s.gJournalAntal, 0);
  ArtKatKontroll a2(s);
  a2.inlagd = true;
  EXPECT_FALSE(a2.OK());
  EXPECT_EQ(s.gArtKatInlagd, -1);
  ArtKatKontroll a3(s);
  EXPECT_TRUE(a3.inlagd);
  EXPECT_FALSE(a3.OK());  // unchanged
  a3.inlagd = false;
  EXPECT_TRUE(a3.OK());
  EXPECT_EQ(s.gArtKatInlagd, 0);

  TEEKontroll t(s);
  // Even an unchanged OK sets the clip and the no-probe cover again from the flag.
  t.OK();  // unchanged: no line, but the clip and cover are set again
  EXPECT_EQ(s.TEEKlipp, "");
  EXPECT_EQ(s.TEEIngenSond, -1);
  TEEKontroll t2(s);
  t2.inlagd = true;
  t2.OK();
  EXPECT_EQ(s.gTEEInlagd, -1);
  EXPECT_EQ(s.TEEKlipp, "TEE_VK.avi");
  EXPECT_EQ(s.TEEIngenSond, 0);
  TEEKontroll t3(s);
  EXPECT_TRUE(t3.inlagd);
  t3.inlagd = false;
  t3.OK();
  EXPECT_EQ(s.gTEEInlagd, 0);
  EXPECT_EQ(s.TEEIngenSond, -1);

  EXPECT_EQ(Rader(), (std::vector<std::string>{"Arterial catheter inserted.", "Arterial catheter removed.",
                                              "Transoesophageal echo started.", "Transoesophageal echo finished."}));
}

TEST_F(Lines, HeartPictureByDepth) {
  struct {
    float djup;
    const char* bild;
  } fall[] = {{0, "PAHeart5.gif"},   {5, "PAHeart5.gif"},   {5.5f, "PAHeart10.gif"}, {10, "PAHeart10.gif"},
              {46, "PAHeart50.gif"}, {50, "PAHeart50.gif"}, {50.5f, ""},             {-1, ""}};
  // Depth is rounded up to the next multiple of 5 for the picture: 5.5 gives 10 and 46 gives 50.
  // Depths past 50, and negative ones, have no picture.
  for (auto c : fall) EXPECT_EQ(PAHjartbild(c.djup), c.bild) << c.djup;
}

TEST_F(Lines, CatheterInsertDragWedgeAndClose) {
  PAKatKontroll p(s);
  EXPECT_EQ(p.maxFlode, " 1600 ml/h");
  EXPECT_EQ(p.bild, "PAHeart0.gif");
  // With no catheter in, activation keeps the empty heart and hides the depth controls.
  p.Aktivera();
  EXPECT_EQ(p.bild, "PAHeart0.gif");  // no catheter: the heart without one stays
  EXPECT_FALSE(p.kontrollerSynliga);

  // Checking the box sets the simulation's flag at once, before the close. It also shows the
  // controls and raises the maximum to 4800.
  p.KlickaCheck1(true);
  EXPECT_EQ(s.gPAKatInlagd, -1);
  EXPECT_TRUE(p.kontrollerSynliga);
  EXPECT_EQ(p.maxFlode, " 4800 ml/h");
  EXPECT_EQ(p.bild, "PAHeart5.gif");

  // The picture changes at 6, 11, ... 46 cm only.
  std::vector<int> byten;
  for (int cm = 1; cm <= 50; ++cm) {
    int fore = p.bildLaddningar;
    p.SattDjup(cm);
    if (p.bildLaddningar != fore) byten.push_back(cm);
  }
  EXPECT_EQ(byten, (std::vector<int>{6, 11, 16, 21, 26, 31, 36, 41, 46}));
  EXPECT_FLOAT_EQ(s.gPAKatPosition, 50);

  // Wedging the balloon clears gPAKatInlagd and sets gPABallong. Stang lets the balloon down and
  // marks the catheter inserted again.
  p.Ballong(true);
  EXPECT_EQ(s.gPAKatInlagd, 0);
  EXPECT_EQ(s.gPABallong, -1);
  p.Stang(f);  // a wedged balloon is let down at the close
  EXPECT_EQ(s.gPAKatInlagd, -1);
  EXPECT_EQ(s.gPABallong, 0);
  EXPECT_FLOAT_EQ(s.gMaxInfusion, 4800);
  EXPECT_EQ(Rader(), (std::vector<std::string>{"Pulmonary arterial catheter inserted."}));

  // Opened again: the catheter is there at its depth.
  PAKatKontroll q(s);
  EXPECT_TRUE(q.inlagd);
  EXPECT_EQ(q.djup, 50);
  EXPECT_EQ(q.bild, "PAHeart50.gif");
  EXPECT_EQ(s.gJournalAntal, 1);
}

TEST_F(Lines, CatheterFromTheEquipmentChoiceCommitsItsTermAtClose) {
  s.gPAKatInlagd = -1;
  s.gPAKatPosition = 22.5f;
  PAKatKontroll p(s);
  EXPECT_EQ(p.maxFlode, " 4800 ml/h");
  // The 22.5 from the equipment choice becomes 22 and is written back into gPAKatPosition. Closing
  // commits the 4800 maximum but writes no journal line.
  EXPECT_EQ(p.djup, 22);  // rounded, halves to even
  EXPECT_FLOAT_EQ(s.gPAKatPosition, 22);
  EXPECT_EQ(p.bild, "PAHeart25.gif");
  p.Stang(f);
  EXPECT_FLOAT_EQ(s.gMaxInfusion, 4800);
  EXPECT_EQ(s.gJournalAntal, 0);
}

TEST_F(Lines, RemovingAWedgedCatheterLetsTheBalloonDown) {
  PAKatKontroll p(s);
  p.KlickaCheck1(true);
  p.SattDjup(45);
  p.Ballong(true);
  // Removing the catheter while wedged clears both flags and the position, and shows the empty
  // heart.
  p.KlickaCheck1(false);
  EXPECT_EQ(s.gPAKatInlagd, 0);
  EXPECT_EQ(s.gPABallong, 0);
  EXPECT_FLOAT_EQ(s.gPAKatPosition, 0);
  EXPECT_EQ(p.bild, "PAHeart0.gif");
  p.Stang(f);
  EXPECT_EQ(s.gPAKatInlagd, 0);  // the close does not put it back
  EXPECT_FLOAT_EQ(s.gMaxInfusion, 1600);
  EXPECT_EQ(Rader(), (std::vector<std::string>{"Pulmonary arterial catheter inserted.",
                                              "Pulmonary arterial catheter removed."}));
}

}  // namespace
}  // namespace qv
