#include "engine/journal.h"

#include <gtest/gtest.h>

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

  SkrivJournalRad(s, t74 + "yz");
  EXPECT_EQ(s.gJournalRader[2], " 00:12:05       " + t74);  // cut in the store ...
  EXPECT_NE(s.JournalText.find(t74 + "yz"), std::string::npos);  // ... whole in the event text

  SkrivJournalRad(s, "");
  EXPECT_EQ(s.gJournalRader[3], " 00:12:05" + std::string(81, ' '));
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
