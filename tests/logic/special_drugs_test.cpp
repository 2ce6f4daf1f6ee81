/*
 * Tests the menu handlers for the special drugs (heparin, protamine, cardioplegia, Promit and
 * Tribonat buffer) on a simulation of a 70 kg patient. Each handler takes the simulation and a
 * scripted dialog object. Each test then checks the drug's state field, the journal's line count
 * and newest line, and the last dialog the fake recorded. Answers to yes/no questions come from
 * `f.svar`, in order.
 */
#include "drugs/special.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "engine/simulation.h"
#include "fake_dialogs.h"

namespace qv {
namespace {

struct SpecialDrugs : ::testing::Test {
  Simulation s;
  test::SkriptadeFragor f;
  void SetUp() override {
    s.texter = &test::Texter();
    s.gVikt = 70;
  }
  // The row at index `gJournalAntal` is the newest one, so the count doubles as its index; the
  // first 16 characters of that row are cut off before the text is compared.
  std::string LastLine() const { return RTrim(s.gJournalRader[static_cast<std::size_t>(s.gJournalAntal)]).substr(16); }
};

TEST_F(SpecialDrugs, HeparinThenProtamineThenHeparinAgain) {
  MenyHeparin_Click(s, f);
  EXPECT_EQ(s.gHeparin, -1);
  EXPECT_EQ(f.visade.back().hjalp, 81);
  EXPECT_EQ(LastLine(), "Heparin is injected.");
  MenyHeparin_Click(s, f);
  EXPECT_EQ(f.Senaste(), "Heparin is already given!");
  EXPECT_EQ(s.gJournalAntal, 1);

  s.gECCFlode = 2;  // the pump runs: no protamine
  MenyProtamin_Click(s, f);
  EXPECT_EQ(f.Senaste(), "It is not proper to give protamine now!");
  s.gECCFlode = 0;
  // One scripted "no" is used up by the next call; the call after it, with the script empty, gives
  // protamine.
  f.svar = {false};
  MenyProtamin_Click(s, f);
  EXPECT_EQ(f.Senaste(), "Protamine is not given.");
  EXPECT_EQ(s.gHeparin, -1);
  EXPECT_EQ(s.gJournalAntal, 1);
  MenyProtamin_Click(s, f);
  EXPECT_EQ(s.gHeparin, 0);
  EXPECT_EQ(f.Senaste(), "Protamine is given.");
  EXPECT_EQ(LastLine(), "Protamine is given.");
  MenyHeparin_Click(s, f);
  EXPECT_EQ(s.gHeparin, -1);
}

TEST_F(SpecialDrugs, CardioplegiaOnlyWhileClampedAndEachYesMovesTheEnd) {
  MenyKardioplegi_Click(s, f);
  EXPECT_EQ(f.Senaste(), "You should not give cardioplegia now. The aorta is not clamped yet.");
  s.gAortaKlammad = -1;
  s.gSimTid = 3000;
  MenyKardioplegi_Click(s, f);
  // 3000 + 600 = 3600, and 3100 gives 3700: a second yes sets the end to the current time plus 600
  // rather than adding to the old end.
  EXPECT_EQ(s.gKardioplegiTill, 3600);
  s.gSimTid = 3100;
  MenyKardioplegi_Click(s, f);
  EXPECT_EQ(s.gKardioplegiTill, 3700);
  EXPECT_EQ(s.gJournalAntal, 2);
}

TEST_F(SpecialDrugs, HaptenWritesNoLine) {
  Promiten_Click(s, f);
  EXPECT_EQ(s.gPromit, -1);
  EXPECT_EQ(s.gJournalAntal, 0);
  Promiten_Click(s, f);
  EXPECT_EQ(f.Senaste(), "Promit is already injected!");
}

TEST_F(SpecialDrugs, BufferConditionsAndVolume) {
  // BE -4.9 is not offered even at pH 7.2, and pH 7.45 is not offered even at BE -8; the third
  // case shows that BE -5 with pH 7.4 is still offered.
  struct Case { float be, ph; bool offered; } cases[] = {{-4.9f, 7.2f, false}, {-8, 7.45f, false}, {-5, 7.4f, true}};
  for (auto c : cases) {
    s.BE = c.be;
    s.gPH = c.ph;
    f.visade.clear();
    f.svar = {false};
    Tribonat_Click(s, f);
    EXPECT_EQ(f.visade.back().fraga, c.offered) << c.be << " " << c.ph;
  }
  s.BE = -10;
  s.gPH = 7.2f;
  Tribonat_Click(s, f);
  // 10 × 70 / 4 = 175 ml; once given, BE is halved to -5.
  EXPECT_NE(f.visade.back().text.find("(equivalent to    \r\n 175ml). Would"), std::string::npos) << f.visade.back().text;
  EXPECT_FLOAT_EQ(s.BE, -5);
  EXPECT_EQ(LastLine(), "Tribonat buffer solution is given.");
  EXPECT_EQ(TribonatVolym(-5, 70), 88);  // 87.5 goes to the even 88
}

}  // namespace
}  // namespace qv
