#include "engine/journal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "case_run.h"
#include "common/text.h"
#include "engine/simulation.h"

namespace qv {
namespace {

TEST(Journal, LineFormatAndFitting) {
  Simulation s;
  s.JournalKlocka = "00:12:05";
  std::string t74(74, 'x');
  SkrivJournalRad(s, t74);
  EXPECT_EQ(s.gJournalAntal, 1);
  EXPECT_EQ(s.gJournalRader[1], " 00:12:05       " + t74);
  EXPECT_EQ(s.gJournalRader[1].size(), 90u);

  // A longer text goes on in a continuation line of the store (a word this long has no
  // blank to break at: it is cut at the width) and stays whole in the event text.
  SkrivJournalRad(s, t74 + "yz");
  EXPECT_EQ(s.gJournalAntal, 3);
  EXPECT_EQ(s.gJournalRader[2], " 00:12:05       " + t74);
  EXPECT_EQ(s.gJournalRader[3], std::string(16, ' ') + "yz" + std::string(72, ' '));
  EXPECT_NE(s.JournalText.find(t74 + "yz"), std::string::npos);

  SkrivJournalRad(s, "");
  EXPECT_EQ(s.gJournalRader[4], " 00:12:05" + std::string(81, ' '));
  EXPECT_EQ(s.JournalText.substr(s.JournalText.size() - 18), "\r\n 00:12:05       ");
}

TEST(Journal, FirstLineReplacesTheEventTextAndTheStoreStopsAt180) {
  Simulation s;
  s.JournalText = "old text";
  SattForstaJournalRad(s, "-00:30:00       No premedication is given.");
  EXPECT_EQ(s.JournalText, "-00:30:00       No premedication is given.");
  EXPECT_EQ(s.gJournalAntal, 1);
  for (int i = 2; i <= 185; ++i) SkrivJournalRad(s, "line " + std::to_string(i));
  EXPECT_EQ(s.gJournalAntal, 180);
  EXPECT_EQ(RTrim(s.gJournalRader[180]).substr(16), "line 180");
  EXPECT_NE(s.JournalText.find("line 185"), std::string::npos);
}

// Every text of the string table, the longest the program writes among them (the surgeon's
// messages, the defibrillator's rhythms), and two of them joined as the defibrillator joins
// its line: the stored lines hold all of it, each 90 characters, a longer line broken after
// a word with the text going on under the text, and they join back into the line as formed.
TEST(Journal, EveryTextIsStoredWholeAndJoinsBack) {
  const StringTable& t = testing::Texter();
  std::vector<std::string> texter;
  for (int n : t.numbers()) texter.push_back(t.text(n));
  std::sort(texter.begin(), texter.end(), [](const auto& a, const auto& b) { return Utf8Length(a) > Utf8Length(b); });
  texter.resize(40);
  texter.push_back(texter[0] + ".    " + texter[1]);  // runs of blanks at a break come back too
  ASSERT_GT(Utf8Length(texter.back()), 2 * kJournalRadBredd);
  int langa = 0;
  for (const std::string& text : texter) {
    Simulation s;
    s.JournalKlocka = "01:02:03";
    SkrivJournalRad(s, text);
    const std::string formad = " 01:02:03       " + text;
    std::vector<std::string> lagrade;
    for (int i = 1; i <= s.gJournalAntal; ++i) {
      const std::string& rad = s.gJournalRader[static_cast<std::size_t>(i)];
      EXPECT_EQ(Utf8Length(rad), kJournalRadBredd) << text;
      EXPECT_EQ(ArFortsattningsrad(rad), i > 1) << text;
      if (i > 1 && rad.find_last_not_of(' ') + 1 < kJournalRadBredd) {
        // a continuation line ends where a word ends, or at the end of the text
        EXPECT_NE(RTrim(formad).find(RTrim(rad.substr(16))), std::string::npos) << text;
      }
      lagrade.push_back(rad);
    }
    langa += s.gJournalAntal > 1;
    const std::vector<std::string> fogade = FogaJournalRader(lagrade);
    ASSERT_EQ(fogade.size(), 1u) << text;
    EXPECT_EQ(RTrim(fogade[0]), RTrim(formad));
    // a line broken after a word has no word cut in two
    if (s.gJournalAntal > 1 && lagrade[0].back() == ' ') {
      const std::string slut = RTrim(lagrade[0]);
      EXPECT_EQ(formad.substr(slut.size(), 1), " ") << text;
    }
  }
  EXPECT_GT(langa, 10) << "the table holds lines longer than the width";
}

// Continuation lines count as lines of the record: what falls past the 180th stored line is
// not stored (the line before stays whole), and the event text keeps every line.
TEST(Journal, AContinuationPastTheLastStoredLineIsNotStored) {
  Simulation s;
  for (int i = 1; i <= 179; ++i) SkrivJournalRad(s, "line " + std::to_string(i));
  SkrivJournalRad(s, std::string(70, 'a') + " " + std::string(40, 'b'));
  EXPECT_EQ(s.gJournalAntal, 180);
  EXPECT_EQ(RTrim(s.gJournalRader[180]).substr(16), std::string(70, 'a'));
  EXPECT_NE(s.JournalText.find(std::string(40, 'b')), std::string::npos);
}

TEST(Journal, ClockText) {
  Simulation s;
  struct Case { float t; const char* text; } cases[] = {{0, "00:00:00"}, {425, "00:07:05"}, {7540, "02:05:40"}};
  for (auto c : cases) {
    s.gSimTid = c.t;
    s.gSimMinuter = c.t / 60;
    EXPECT_EQ(JournalKlockText(s), c.text);
  }
}

TEST(Trends, SamplerRules) {
  Simulation s;
  s.gStorleksFaktor = 2;
  s.gLangd = 1.8f;
  s.gMinutvolym = 6;
  s.gPuls = 72.5f;
  s.Rytm = "SR";
  s.SyrgasMattnad = 97.5f;
  s.gSystolisktTryck = 120.4f;
  s.gSimTid = 20;
  s.gSimMinuter = 20.0f / 60;
  SparaTrendMinut(s);
  EXPECT_EQ(s.gTrendHF[0], 72);
  EXPECT_EQ(s.gTrendSaO2[0], 98);
  EXPECT_EQ(s.gTrendSBT[0], -100);      // no arterial line, no reading
  EXPECT_EQ(s.gTrendEtCO2[0], -100.0f);  // no gas analysis
  EXPECT_EQ(s.gTrendCI[0], -100.0f);
  EXPECT_FLOAT_EQ(s.gTrendMV[0], 6);
  EXPECT_EQ(s.gTrendBIS[0], 0);  // face closed: left unchanged

  // A non-invasive reading before the sample of minute 1 is kept.
  s.gSimTid = 70;
  s.gSimMinuter = 70.0f / 60;
  SparaNIBPTrend(s);
  s.gSimTid = 80;
  s.gSimMinuter = 80.0f / 60;
  s.Rytm = "VF";
  SparaTrendMinut(s);
  EXPECT_EQ(s.gTrendSBT[1], 120);
  EXPECT_EQ(s.gTrendHF[1], 0);

  // With an arterial line the sample includes the heart-lung machine's pressure.
  s.gArtKatInlagd = -1;
  s.gECCTryck = 10;
  s.gPAKatInlagd = -1;
  s.CardiacOutput = 5;
  s.gAnsikteOppen = -1;
  s.gBIS = 44.5f;
  SparaTrendMinut(s);
  EXPECT_EQ(s.gTrendSBT[1], 130);
  EXPECT_FLOAT_EQ(s.gTrendCI[1], 2.5f);
  EXPECT_EQ(s.gTrendBIS[1], 44);

  // Past minute 180 nothing is stored, nothing overruns.
  s.gSimTid = 181 * 60;
  s.gSimMinuter = 181;
  SparaTrendMinut(s);
  SparaNIBPTrend(s);
  EXPECT_EQ(s.gTrendHF[180], 0);
}

}  // namespace
}  // namespace qv
