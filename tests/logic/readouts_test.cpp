/*
 * Checks the readout builders, which turn Simulation values into display texts and numbers. The
 * functions covered include infusion totals, the record clock, the trend pages and their axes, the
 * printed header and lines, comments, lab reports, ventilator and bypass readouts, and the echo
 * clip choice. Each function is called on a hand-set Simulation and its returned strings or
 * changed fields are compared. RtfTillHtml, which converts a subset of RTF to HTML, is tested
 * alone.
 */
#include "record/readouts.h"

#include <gtest/gtest.h>

#include "common/rtf.h"
#include "common/text.h"
#include "engine/journal.h"
#include "engine/simulation.h"
#include "fake_dialogs.h"

namespace qv {
namespace {

struct Readouts : ::testing::Test {
  Simulation s;
  void SetUp() override { s.texter = &test::Texter(); }
  // Adds a bag after those already hung, since the bag arrays start at 1. The name is padded to 20
  // characters.
  void Bag(const char* name, float volume, float left) {
    s.gAntalInfusioner = static_cast<int16_t>(s.gAntalInfusioner + 1);
    auto u = static_cast<std::size_t>(s.gAntalInfusioner);
    s.gVatskaNamn[u] = Fixed(name, 20);
    s.gVatskaVolym[u] = volume;
    s.gVatskaKvar[u] = left;
  }
};

// Rows 0, 6 and 10 are saline, Hespan and packed cells; rows 11, 12 and 13 are the crystalloid,
// colloid and overall sums. Infused is volume minus left: 500 - 380 = 120 ml.
TEST_F(Readouts, InfusionTotals) {
  InfusionSummor none = JournalInfusionUtmatning(s);
  for (const InfusionRad& r : none.rader) EXPECT_EQ(r.ordinerat + r.kvar + r.infunderat, "0ml0ml0ml");
  EXPECT_EQ(none.maxFlode, "1600 ml/h");

  Bag("Hespan", 500, 380);
  InfusionSummor h = JournalInfusionUtmatning(s);
  EXPECT_EQ(h.rader[6].ordinerat, "500ml");
  EXPECT_EQ(h.rader[6].kvar, "380ml");
  EXPECT_EQ(h.rader[6].infunderat, "120ml");
  EXPECT_EQ(h.rader[12].infunderat, "120ml");  // colloids
  EXPECT_EQ(h.rader[13].infunderat, "120ml");  // total
  EXPECT_EQ(h.rader[11].ordinerat, "0ml");     // crystalloids

  Bag("Saline", 1000, 700);
  Bag("Saline", 1000, 1000);
  Bag("Packed cells", 250, 12.5f);
  InfusionSummor t = JournalInfusionUtmatning(s);
  EXPECT_EQ(t.rader[0].ordinerat, "2000ml");
  EXPECT_EQ(t.rader[0].kvar, "1700ml");
  EXPECT_EQ(t.rader[0].infunderat, "300ml");
  // 250 - 12.5 = 237.5 rounds to 238 while 12.5 rounds to 12, both to the even neighbour.
  EXPECT_EQ(t.rader[10].kvar, "12ml");  // 12.5 rounds to even
  EXPECT_EQ(t.rader[10].infunderat, "238ml");
  EXPECT_EQ(t.rader[11].ordinerat, "2000ml");
}

TEST_F(Readouts, ClockAndTrendPage) {
  // 3725 s is 1 h 2 min 5 s.
  s.gSimTid = 3725;
  s.gSimMinuter = 3725.0f / 60;
  JournalTidUtmatning(s);
  EXPECT_EQ(s.JournalKlocka, "01:02:05");

  for (std::size_t m = 0; m <= 180; ++m) {
    s.gTrendHF[m] = 70;
    // Odd BIS minutes are 0, so only even minutes can draw on the BIS page.
    s.gTrendBIS[m] = m % 2 ? 0 : 40;
  }
  // Under half a minute leaves no minute to plot.
  s.gSimMinuter = 0.49f;
  EXPECT_TRUE(VisaJournalTrend(s, 1).rod.empty());
  s.gSimMinuter = 3.5f;  // 2.5 rounds to 2: minutes 0..2
  TrendSida hf = VisaJournalTrend(s, 1);
  ASSERT_EQ(hf.rod.size(), 2u);  // heart rate from minute 1
  EXPECT_EQ(hf.rod[0].minut, 1);
  EXPECT_EQ(hf.bla.size(), 3u);
  EXPECT_EQ(hf.vardeEtiketter[0], " 300");
  EXPECT_EQ(hf.vardeEtiketter[1], " 200");
  TrendSida bis = VisaJournalTrend(s, 5);
  EXPECT_EQ(bis.rod.size(), 2u);  // BIS slots of 0 draw nothing
  EXPECT_FALSE(VisaJournalTrend(s, 6).harKurvor);
  // Each page's value axis, bottom and top.
  struct Axel {
    int flik, lag, hog;
    std::array<std::string, 4> etiketter;
  };
  // Four value labels run from top to bottom in equal steps; page 2, for example, has 24, 16, 8
  // and 0.
  for (const Axel& a : {Axel{2, 0, 24, {" 24", " 16", " 8", " 0"}}, Axel{3, 40, 100, {" 100", " 80", " 60", " 40"}},
                        Axel{4, 0, 12, {" 12", " 8", " 4", " 0"}}, Axel{5, 0, 120, {" 120", " 80", " 40", " 0"}}}) {
    const TrendSida t = VisaJournalTrend(s, a.flik);
    EXPECT_EQ(t.lag, a.lag) << a.flik;
    EXPECT_EQ(t.hog, a.hog) << a.flik;
    EXPECT_EQ(t.vardeEtiketter, a.etiketter) << a.flik;
  }
  // The time labels start at 0 in equal quarters of the span, so 30 gives 10 second and 180 gives
  // 180 last. The span examples 25→30, 45→60 and 121→180 fix which span each length of session
  // gets.
  EXPECT_EQ(TidsEtiketter(30)[1], " 10");
  EXPECT_EQ(TidsEtiketter(180)[3], " 180");
  EXPECT_EQ(UtskriftTidsomfang(25), 30);
  EXPECT_EQ(UtskriftTidsomfang(45), 60);
  EXPECT_EQ(UtskriftTidsomfang(121), 180);
}

// The printed header's last line: the year in four digits, every other field in two.
TEST_F(Readouts, PrintedHeaderDatesWithTheWholeYear) {
  EXPECT_EQ(UtskriftHuvud(s, {2026, 1, 5, 9, 4, 3})[2], "Date:2026-01-05\tTime:09:04:03");
  EXPECT_EQ(UtskriftHuvud(s, {2100, 12, 31, 23, 59, 59})[2], "Date:2100-12-31\tTime:23:59:59");
}

// The print takes each line whole from the record's text: the store keeps 90 characters.
TEST_F(Readouts, ThePrintGetsEveryLineWhole) {
  // With a line count of 0, JournalText is ignored, even when it holds text.
  EXPECT_TRUE(UtskriftRader(s).empty()) << "an empty record prints no line";
  s.JournalText = "a previous session's text";  // left over while the new record is empty
  EXPECT_TRUE(UtskriftRader(s).empty());

  const std::string lang = "The valve is in place! Time to close the aortotomy. Start rewarming, please.";
  SattForstaJournalRad(s, "-00:30:00       No premedication is given.");
  s.JournalKlocka = "01:02:03";
  SkrivJournalRad(s, lang);
  SkrivJournalRad(s, "");
  // This brings the session to 181 lines, one more than the store keeps.
  for (int i = 4; i <= 181; ++i) SkrivJournalRad(s, "line " + std::to_string(i));
  // Stored rows are 90 characters, too short for the 16-character time column plus this sentence,
  // so whole lines must come from JournalText.
  ASSERT_LT(RTrim(s.gJournalRader[2]).size(), 16 + lang.size()) << "the store cuts it";
  const std::vector<std::string> r = UtskriftRader(s);
  ASSERT_EQ(r.size(), 181u);
  EXPECT_EQ(r[0], "-00:30:00       No premedication is given.");
  EXPECT_EQ(r[1], " 01:02:03       " + lang);
  EXPECT_EQ(r[2], " 01:02:03") << "an empty event keeps its time";
  EXPECT_EQ(r[180], " 01:02:03       line 181") << "a line past the store's 180, as the window shows it";

  // A record whose text was never made (set up line by line) prints its stored lines.
  Simulation t;
  t.gJournalAntal = 2;
  t.gJournalRader[1] = Fixed(" 00:00:01       one", 90);
  t.gJournalRader[2] = Fixed(" 00:00:02       two", 90);
  EXPECT_EQ(UtskriftRader(t), (std::vector<std::string>{" 00:00:01       one", " 00:00:02       two"}));
}

// A comment is stored with the clock's time column and also appended to JournalText after a CRLF.
TEST_F(Readouts, CommentIsKeptAsARecordLine) {
  s.JournalKlocka = "00:05:00";
  SparaKommentar(s, "Patient coughing");
  EXPECT_EQ(s.gJournalAntal, 1);
  EXPECT_EQ(RTrim(s.gJournalRader[1]), " 00:05:00       Patient coughing");
  EXPECT_NE(s.JournalText.find("\r\n 00:05:00       Patient coughing"), std::string::npos);
}

TEST_F(Readouts, LabReport) {
  s.gEVF = 0.3f;
  s.SyrgasMattnad = 50;
  s.gPH = 7.4f;
  s.ArteriellpCO2 = 5;
  s.BE = -2;
  s.gTryckEnhet = "kPa  ";
  // The scripted random value fixes the measurement noise, so the report differs slightly from the
  // model: BE -2 reads -1.9 and pCO2 5 reads 5.1. Units are padded to 5 characters.
  s.slump.Script({0.9});
  LabRapport r = BeraknaLabRapport(s);
  EXPECT_NE(r.meddelande.find("Hb= 100 g/l   "), std::string::npos) << r.meddelande;
  EXPECT_NE(r.meddelande.find("Hct= 30 %"), std::string::npos);
  EXPECT_NE(r.meddelande.find("pO2= 4.6 kPa"), std::string::npos) << r.meddelande;
  EXPECT_NE(r.meddelande.find("Base excess= -1.9 mM"), std::string::npos) << r.meddelande;
  EXPECT_EQ(r.journalRad, "SaO2=50% pO2=4.6kPa Hb=100g/l Hct= 30% pH=7.40 pCO2=5.1kPa BE= -2.0mM");

  s.gTryckEnhet = "mmHg ";
  // The same pCO2 of 5.1 kPa reads 38.0 in mmHg.
  EXPECT_NE(BeraknaLabRapport(s).meddelande.find("pCO2= 38.0 mmHg"), std::string::npos);
  s.gTryckEnhet = "%    ";
  s.SyrgasMattnad = 0.04f;
  EXPECT_NE(BeraknaLabRapport(s).meddelande.find("pO2= .6 %"), std::string::npos);
  s.SyrgasMattnad = 100;  // capped: finite
  EXPECT_NE(BeraknaLabRapport(s).meddelande.find("pO2= 45."), std::string::npos) << BeraknaLabRapport(s).meddelande;
  MenyLab_Click(s);
  ASSERT_EQ(s.ut.messages.size(), 1u);
  EXPECT_EQ(s.ut.messages[0].title, "Lab");
  EXPECT_EQ(s.ut.messages[0].picture, "LABPROV.bmp");
}

// Tidal volume is given in litres and shown in ml; the minute volume and peak pressure are
// rounded.
TEST_F(Readouts, MachineAndBypassReadouts) {
  s.gTidalvolym = 0.45f;
  s.gMinutvolym = 6.04f;
  s.gToppTryck = 18.3f;
  s.gAndningsfrekvens = 12;
  RESPTexter t = RESPUtmatning(s);
  EXPECT_EQ(t.tidalvolym, "450 ml");
  EXPECT_EQ(t.minutvolym, "6.0 l/min");
  EXPECT_EQ(t.toppTryck, "18 cmH2O");
  EXPECT_EQ(t.frekvens, "12 /min");

  s.gKroppsyta = 2;
  s.gECCFlode = 4;
  s.gECCDranage = 4;
  // Flow index is flow divided by body surface, 4 / 2 = 2.0. The colours follow SvO2 and the
  // haematocrits while the patient is cannulated (-1).
  s.gKanylerad = -1;
  struct Case { float svo2, evf, res; Farg ven, resv, art; } cases[] = {
      {45, 0.4f, 0.4f, {150, 0, 0}, {200, 0, 0}, {199, 0, 0}},
      {80, 0.3f, 0.25f, {180, 15, 19}, {200, 68, 68}, {199, 68, 68}},
  };
  for (auto c : cases) {
    s.gSvO2 = c.svo2;
    s.gEVF = c.evf;
    s.gECCReservoarEVF = c.res;
    ECCVisning v = ECCUtmatning(s);
    EXPECT_EQ(v.flodesIndex, "2.0");
    EXPECT_EQ(v.venos.BGR(), c.ven.BGR()) << c.svo2;
    EXPECT_EQ(v.reservoar.BGR(), c.resv.BGR()) << c.res;
    EXPECT_EQ(v.arteriell.BGR(), c.art.BGR()) << c.res;
  }
  s.gECCReservoarEVF = 0.306f;
  EXPECT_EQ(ECCUtmatning(s).reservoarTips, "Venous reservoir - Hematocrit:31%");
  s.gKanylerad = 0;
  EXPECT_FALSE(ECCUtmatning(s).arteriellNy);
  // With a body surface of 0, the flow itself is shown as the index.
  s.gKroppsyta = 0;  // never a division by zero
  EXPECT_EQ(ECCUtmatning(s).flodesIndex, "4.0");
}

// The clip follows stroke volume, LVEDP, gHKArbetsKvot and bypass flow. With bypass flow 3, a
// gHKArbetsKvot of 0.7 picks VK7 and 1 picks VK8.
TEST_F(Readouts, EchoClipChoice) {
  s.gSimHastighet = 1;
  s.gHKArbetsKvot = 1;
  s.TEEPanelSynlig = -1;
  s.gSimTid = 100;
  struct Case { float sv, lvedp, hk, ecc; const char* clip; } cases[] = {
      {0.07f, 3, 1, 0, "TEE_VK1.avi"},  {0.07f, 4, 1, 0, "TEE_VK2.avi"}, {0.07f, 12, 1, 0, "TEE_VK3.avi"},
      {0.05f, 3, 1, 0, "TEE_VK4.avi"},  {0.05f, 11, 1, 0, "TEE_VK5.avi"}, {0.01f, 20, 1, 0, "TEE_VK6.avi"},
      {0.07f, 8, 0.7f, 3, "TEE_VK7.avi"}, {0.07f, 8, 1, 3, "TEE_VK8.avi"},
  };
  for (auto c : cases) {
    s.gSlagvolym = c.sv;
    s.gLVEDP = c.lvedp;
    s.gHKArbetsKvot = c.hk;
    s.gECCFlode = c.ecc;
    TEEUtmatning(s);
    EXPECT_EQ(s.TEEKlipp, c.clip);
  }
  // At rate 75 the playback value is 1500.
  s.gPuls = 75;
  TEEUtmatning(s);
  EXPECT_FLOAT_EQ(s.TEEUppspelning, 1500);
  s.gKardioplegiTill = 200;  // arrested: the clip switches, the rate stays
  s.gPuls = 50;
  TEEUtmatning(s);
  EXPECT_FLOAT_EQ(s.TEEUppspelning, 1500);
  // At simulation speed 2, the notice shows and the clip stays VK8 even with bypass flow stopped.
  s.gSimHastighet = 2;
  s.gECCFlode = 0;
  TEEUtmatning(s);
  EXPECT_EQ(s.TEENotisSynlig, -1);
  EXPECT_EQ(s.TEEKlipp, "TEE_VK8.avi");
}

// The font table is dropped, \fs24 (half points) becomes 12pt, the hex escape comes out as its
// UTF-8 bytes, \par splits paragraphs, and < is escaped. Malformed input must not throw.
TEST(Rtf, SubsetBecomesHtml) {
  std::string html = RtfTillHtml("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Mr {\\b Smith}\\par 70 \\'e5r\\par}");
  EXPECT_NE(html.find("<span style=\"font-weight:bold;font-size:12pt;\">Smith</span>"), std::string::npos) << html;
  EXPECT_EQ(html.find("Arial"), std::string::npos);
  EXPECT_NE(html.find("70 \xC3\xA5r"), std::string::npos) << html;
  EXPECT_NE(html.find("</p><p>"), std::string::npos);
  EXPECT_EQ(RtfTillHtml("a<b"), "<p>a&lt;b</p>");
  EXPECT_NO_THROW(RtfTillHtml("{{{\\'zz\\"));
}

}  // namespace
}  // namespace qv
