// What the road's windows compute: case rows and body data, the premedication's drug state and
// first line, the equipment choice, the theatre's messages and levels, and the evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/text.h"
#include "engine/cases.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/tables.h"
#include "fake_dialogs.h"
#include "engine/journal.h"
#include "views/logic/vagen.h"

namespace qv {
namespace {

struct VagenTest : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s.texter = &test::Texter();
    std::string fel;
    ASSERT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &fel)) << fel;
  }
  std::string Rad(int n) const { return RTrim(s.gJournalRader[static_cast<std::size_t>(n)]); }
};

TEST_F(VagenTest, CaseRowsAndBodyDataReadAsTheListAndTheDescriptionShowThem) {
  EXPECT_EQ(FallRadText(s, 0), s.Text(144));
  EXPECT_EQ(FallRadText(s, 1), s.Text(143) + "  1 - " + s.Text(101) + " - " + s.Text(121));
  EXPECT_EQ(FallRadText(s, 20), s.Text(143) + "  20 - " + s.Text(120) + " - " + s.Text(140));
  PatData(s, 13);
  EXPECT_EQ(FallKroppsdata(s), s.Text(1962) + " 83cm\r\n" + s.Text(1963) + " 8kg\r\n" + s.Text(1964) + " 38%\r\n" +
                                   s.Text(1965) + " 46µM\r\n\r\n");
  PatData(s, 1);
  EXPECT_EQ(FallKroppsdata(s).substr(0, s.Text(1962).size() + 5), s.Text(1962) + " 81cm");
  EXPECT_EQ(FallBildNamn(0), "Patient100");
  EXPECT_EQ(FallBildNamn(20), "Patient120");
}

TEST_F(VagenTest, PremedicationWritesTheStateHalfAnHourOnAndTheFirstLine) {
  struct Fall {
    PremedVal val;
    const char* text;
    int lm;
    double mangd;  // amount factor times dose
    double c1, c2, c3;
    std::string rad;
  };
  const Fall fall[] = {
      {PremedVal::MidazolamPO, "7,5", 21, 3.75, 0.2656083, 0.5103718, 0.0057147, " 7.5 mg p.o."},
      {PremedVal::MorfinSkopolamin, "1", 24, 10, 0.1360622, 0.5469095, 0.0025863, " 1.0 ml i.m."},
      {PremedVal::MorfinIV, " 0.25mg", 4, 0.25, 0.1360622, 0.5469095, 0.0025863, " 0.25 mg i.v."},
      {PremedVal::MidazolamIV, "2", 21, 2, 0.2656083, 0.5103718, 0.0057147, " 2.0 mg i.v."},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.text);
    Simulation t;
    t.texter = s.texter;
    t.gLMNamn = s.gLMNamn;
    t.gLMV1 = s.gLMV1;
    const DosBedomning d = BedomPremedDos(f.val, f.text);
    ASSERT_EQ(d.utfall, DosUtfall::Ges);
    GePremed(t, f.val, d.dos);
    const auto n = static_cast<std::size_t>(f.lm);
    EXPECT_EQ(t.gLMCentral[n], static_cast<float>(f.c1 * f.mangd));
    EXPECT_EQ(t.gLMPerifer1[n], static_cast<float>(f.c2 * f.mangd));
    EXPECT_EQ(t.gLMPerifer2[n], 0.0f);
    EXPECT_EQ(t.gLMEffektKonc[n], static_cast<float>(f.c3 * f.mangd));
    EXPECT_FLOAT_EQ(t.gLMPlasmaKonc[n], t.gLMCentral[n] / t.gLMV1[n]);
    // Not scaled by the patient's size: the dose is used as entered.
    EXPECT_EQ(t.gJournalAntal, 1);
    EXPECT_EQ(RTrim(t.gJournalRader[1]),
              "-00:30:00       " + RTrim(t.gLMNamn[n]) + f.rad + t.Text(215));
    EXPECT_EQ(t.JournalText, t.gJournalRader[1].substr(0, t.JournalText.size()));
    EXPECT_EQ(t.gJournalRader[1].size(), kJournalRadBredd);
  }
  IngenPremed(s);
  EXPECT_EQ(Rad(1), "-00:30:00       " + s.Text(209));
}

TEST_F(VagenTest, DosesThatAreNotAPremedicationAreRefusedOrCountAsNone) {
  const std::string nior(10000, '9');
  struct Fall {
    PremedVal val;
    const char* text;
    DosUtfall utfall;
  };
  const Fall fall[] = {
      {PremedVal::MorfinIV, "", DosUtfall::Ingen},       {PremedVal::MorfinIV, "abc", DosUtfall::Ingen},
      {PremedVal::MorfinIV, "0", DosUtfall::Ingen},      {PremedVal::MorfinIV, "-2", DosUtfall::Negativ},
      // No upper limit a trainee could reach: an overdose is given; only what no syringe
      // holds (more drug than the largest bolus) is refused.
      {PremedVal::MorfinIV, "20", DosUtfall::Ges},       {PremedVal::MorfinIV, "20.5", DosUtfall::Ges},
      {PremedVal::MorfinIV, "500", DosUtfall::Ges},      {PremedVal::MorfinIV, "10000", DosUtfall::Ges},
      {PremedVal::MorfinIV, "10000.5", DosUtfall::ForHog},
      {PremedVal::MorfinSkopolamin, "3", DosUtfall::Ges}, {PremedVal::MorfinSkopolamin, "1000", DosUtfall::Ges},
      {PremedVal::MorfinSkopolamin, "1000.5", DosUtfall::ForHog},
      {PremedVal::MidazolamIV, "15", DosUtfall::Ges},    {PremedVal::MidazolamPO, "20000", DosUtfall::Ges},
      {PremedVal::MidazolamPO, "20001", DosUtfall::ForHog},
      {PremedVal::MidazolamIV, "1e30", DosUtfall::ForHog},
      // Beyond a double: still a dose out of range, never the empty box of no premedication.
      {PremedVal::MidazolamIV, "1e309", DosUtfall::ForHog}, {PremedVal::MorfinSkopolamin, nior.c_str(), DosUtfall::ForHog},
      {PremedVal::MorfinIV, "-1e309", DosUtfall::Negativ},
      {PremedVal::Ingen, "-5", DosUtfall::Ingen},        {PremedVal::Ingen, "7", DosUtfall::Ingen},
  };
  for (const Fall& f : fall) EXPECT_EQ(BedomPremedDos(f.val, f.text).utfall, f.utfall) << std::string(f.text).substr(0, 12);
  EXPECT_EQ(ForHogDosText(s, PremedVal::MorfinSkopolamin), s.Text(218) + "1000 ml" + s.Text(219));
  EXPECT_EQ(ForHogDosText(s, PremedVal::MidazolamIV), s.Text(218) + "10000 mg" + s.Text(219));
}

TEST_F(VagenTest, TheEquipmentChoiceSetsTheLinesInPlaceWithALineEach) {
  struct Fall {
    const char* namn;
    UtrustningsVal val;
    Extrautrustning extra;
    float maxInfusion;
    std::vector<std::string> rader;
  };
  const std::string in = s.Text(1567);
  const std::vector<Fall> fall = {
      {"standard ignores ticks", UtrustningsVal::Standard, {true, true, true, true, true}, 1600, {}},
      {"advanced", UtrustningsVal::Avancerad, {}, 4200, {s.Text(1557) + in, s.Text(1558) + in, s.Text(1559) + in}},
      {"pulmonary artery only", UtrustningsVal::Eget, {false, false, false, true, false}, 1600, {s.Text(1560) + in}},
      {"central line and echo", UtrustningsVal::Eget, {false, false, true, false, true}, 4200,
       {s.Text(1559) + in, s.Text(1561) + s.Text(1568)}},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.namn);
    Simulation t;
    t.texter = s.texter;
    t.gMaxInfusion = 0;
    TillampaUtrustning(t, f.val, f.extra);
    EXPECT_EQ(t.gMaxInfusion, f.maxInfusion);
    ASSERT_EQ(t.gJournalAntal, static_cast<int>(f.rader.size()));
    for (std::size_t i = 0; i < f.rader.size(); ++i)
      EXPECT_EQ(RTrim(t.gJournalRader[i + 1]).substr(16), f.rader[i]);
    const bool allt = f.val == UtrustningsVal::Avancerad;
    EXPECT_EQ(t.gKADInlagd, allt ? -1 : 0);
    EXPECT_EQ(t.gArtKatInlagd, allt ? -1 : 0);
    EXPECT_EQ(t.gGrundMonitorering, 0) << "attached only after the windows have opened";
  }
  // The box states of each option, and their pictures.
  for (const RutaLage& r : ExtraRutor(UtrustningsVal::Eget)) EXPECT_TRUE(!r.ikryssad && r.aktiv && r.synlig);
  const auto avancerad = ExtraRutor(UtrustningsVal::Avancerad);
  EXPECT_TRUE(avancerad[2].ikryssad && avancerad[2].synlig && !avancerad[2].aktiv);
  EXPECT_FALSE(avancerad[3].synlig);
  EXPECT_EQ(ExtraBild(7), "MonitorVal8.gif");
  EXPECT_EQ(ExtraBild(11), "MonitorVal7.gif");
}

TEST_F(VagenTest, TheSurgeonAnswersByTheTimeLeftOfSurgery) {
  struct Fall {
    float opSlut, simTid;
    std::string text, bild;
  };
  const Fall fall[] = {
      {0, 500, s.Text(1913), "SCRUBDOC.bmp"},
      {1000, 911, std::string(kNyRad) + s.Text(1915), "Opsal.bmp"},  // 89 s: one minute
      {1000, 970, std::string(kNyRad) + s.Text(1916) + "0" + s.Text(1917), "Opsal.bmp"},  // 30 s: 0.5 to even
      {1000, 1000, std::string(kNyRad) + s.Text(1916) + "0" + s.Text(1917), "Opsal.bmp"},
      {1000, 700, std::string(kNyRad) + s.Text(1916) + "5" + s.Text(1917), "Opsal.bmp"},
      {1000, 1001, s.Text(1914), "OPKLAR.bmp"},
  };
  for (const Fall& f : fall) {
    s.gOpSlut = f.opSlut;
    s.gSimTid = f.simTid;
    const OpSalMeddelande m = KirurgMeddelande(s);
    EXPECT_EQ(m.titel, s.Text(1912));
    EXPECT_EQ(m.text, f.text) << f.simTid;
    EXPECT_EQ(m.bild, f.bild);
  }
}

TEST_F(VagenTest, BleedingAndUrineAreShownForThePatientNotTheModelAdult) {
  s.gStorleksFaktor = 4;
  s.gSugVolym = 1000;
  s.gTimdiures = 130;
  s.gDiuresTotal = 200;
  s.gSimTid = 1800;
  EXPECT_EQ(BlodningMeddelande(s).text, s.Text(1919) + "\r\n\r\n250" + s.Text(1920));
  EXPECT_EQ(UrinflodeMeddelande(s).text, s.Text(1921) + "32 ml/h.\r\n\r\n" + s.Text(1922));  // 32.5 to even
  EXPECT_EQ(UrinpaseMeddelande(s).text,
            s.Text(1924) + "50 ml.\r\n" + s.Text(1925) + "\r\n" + s.Text(1958) + "100 ml/h.");
  // Before the first second there is no time to average over.
  s.gSimTid = 0;
  EXPECT_EQ(UrinpaseMeddelande(s).text.substr(s.Text(1924).size()), "50 ml.\r\n" + s.Text(1925) + "\r\n" +
                                                                         s.Text(1958) + "0 ml/h.");
  s.gStorleksFaktor = 0;  // no size factor: the adult's amounts
  EXPECT_EQ(BlodningMeddelande(s).text, s.Text(1919) + "\r\n\r\n1000" + s.Text(1920));
}

TEST_F(VagenTest, TheatreLevelsAreCutAtTheirFullMarkAndCoversNeverNegative) {
  s.gTimdiures = 150;
  s.gDiuresTotal = 500;
  s.gSugVolym = 5000;
  s.gDroppVatska[1] = 1;
  s.gVatskaVolym[1] = 1000;
  s.gVatskaKvar[1] = 400;
  s.gDroppVatska[2] = 2;
  s.gVatskaVolym[2] = 500;
  s.gVatskaKvar[2] = 600;  // more left than the bag holds
  s.gDroppVatska[3] = 77;  // not a bag
  OpSalFyllnad f = PatientUtmatning(s);
  EXPECT_EQ(f.urinflode, 1.0);
  EXPECT_EQ(f.urinpase, 0.5);
  EXPECT_EQ(f.sug, 1.0);
  EXPECT_EQ(f.tack[1], 600.0);
  EXPECT_EQ(f.tack[2], 0.0);
  EXPECT_EQ(f.tack[3], -1.0);
  EXPECT_EQ(f.tack[4], -1.0);
  s.gTimdiures = std::numeric_limits<float>::quiet_NaN();
  s.gSugVolym = -20;
  f = PatientUtmatning(s);
  EXPECT_EQ(f.urinflode, 0.0);
  EXPECT_EQ(f.sug, 0.0);

  s.gVatskaNamn[1] = Fixed("Ringer-Acetat", 20);
  s.gVatskaTakt[1] = 62.5f;
  EXPECT_EQ(DroppTips(s, 1).value_or(""), "Ringer-Acetat 62.5 ml/h");
  s.gVatskaTakt[1] = 100;
  EXPECT_EQ(DroppTips(s, 1).value_or(""), "Ringer-Acetat 100 ml/h");
  EXPECT_FALSE(DroppTips(s, 4));
  EXPECT_FALSE(DroppTips(s, 3));
}

// Every value the evaluation judges inside its limits, off bypass.
void Bra(Simulation& t) {
  t.gECCFlode = 0;
  t.gPuls = 70;
  t.MAP = 80;
  t.CardiacOutput = 5;
  t.SyrgasMattnad = 98;
  t.gSvO2 = 70;
  t.ArteriellpCO2 = 5;
  t.gTimdiures = 60;
  t.gAnestesiDjup = 1;
}

TEST_F(VagenTest, EachSecondIsJudgedByTwelveLimitsAndTheScoreByOne) {
  struct Fall {
    const char* namn;
    std::function<void(Simulation&)> satt;
    std::vector<int> raknare;
    int poang;
  };
  const std::vector<Fall> fall = {
      {"all well", [](Simulation&) {}, {}, 1},
      {"at the limits", [](Simulation& t) { t.MAP = 40; t.SyrgasMattnad = 85; t.gPuls = 140; t.gAnestesiDjup = 3; }, {}, 1},
      {"too deep only", [](Simulation& t) { t.gAnestesiDjup = 3.5f; }, {12}, -1},
      {"three bad values, one point", [](Simulation& t) { t.gPuls = 25; t.gSvO2 = 40; t.ArteriellpCO2 = 9; }, {1, 8, 10}, -1},
      {"hypotension off bypass", [](Simulation& t) { t.MAP = 35; }, {3}, -1},
      {"the same on bypass", [](Simulation& t) { t.MAP = 35; t.gECCFlode = 4; }, {}, 1},
      {"rate not judged on bypass", [](Simulation& t) { t.gPuls = 150; t.gECCFlode = 4; t.MAP = 110; }, {4}, -1},
      {"low flow, high output, hypoxia, hypocapnia, oliguria",
       [](Simulation& t) { t.CardiacOutput = 11; t.SyrgasMattnad = 80; t.ArteriellpCO2 = 2; t.gTimdiures = 5; },
       {6, 7, 9, 11}, -1},
      {"bad and too deep", [](Simulation& t) { t.CardiacOutput = 2; t.gAnestesiDjup = 4; }, {5, 12}, -1},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.namn);
    Simulation t;
    Bra(t);
    f.satt(t);
    RaknaPoang(t);
    for (int i = 1; i <= 12; ++i) {
      const bool ska = std::find(f.raknare.begin(), f.raknare.end(), i) != f.raknare.end();
      EXPECT_EQ(t.gPoangRaknare[static_cast<std::size_t>(i)], ska ? 1 : 0) << i;
    }
    EXPECT_EQ(t.gPoang, f.poang);
  }
  // The counters are 32-bit: a long session does not wrap at 32767.
  Simulation t;
  Bra(t);
  t.gPoang = 32767;
  t.gPoangRaknare[5] = 32767;
  t.CardiacOutput = 1;
  RaknaPoang(t);
  EXPECT_EQ(t.gPoangRaknare[5], 32768);
  EXPECT_EQ(t.gPoang, 32766);
}

// A child's heart rate is judged by limits that lie as far outside the resting range of his age
// as the adult's 30 and 140 lie outside that of the oldest children: his ordinary rise under
// atropine or a stimulus is not counted, a vagal slowing is. The case chosen decides which
// limits; a value equal to a limit is acceptable, one a tenth beyond it is not.
TEST_F(VagenTest, TheHeartRateIsJudgedByThePatientsAge) {
  struct Puls {
    int fall;  // 0: every adult case
    float puls;
    int raknare;  // 1 bradycardia, 2 tachycardia, 0 neither
  };
  const Puls rader[] = {
      // The infant of 8 months: 68-226. A vagal slowing to 55-60 counts; 185 after atropine on
      // top of the surgeon's stimulus does not, 240 does.
      {13, 55, 1}, {13, 60, 1}, {13, 67.9f, 1}, {13, 68, 0}, {13, 131, 0}, {13, 185, 0}, {13, 226, 0},
      {13, 226.1f, 2}, {13, 240, 2},
      // The child of 13 months: 61-210.
      {1, 55, 1}, {1, 60, 1}, {1, 60.9f, 1}, {1, 61, 0}, {1, 180, 0}, {1, 210, 0}, {1, 210.1f, 2}, {1, 230, 2},
      // The child of 6 years: 41-166.
      {2, 35, 1}, {2, 40.9f, 1}, {2, 41, 0}, {2, 150, 0}, {2, 166, 0}, {2, 166.1f, 2}, {2, 180, 2},
      // Every adult, from 22 to 76 years: 30-140.
      {0, 29.9f, 1}, {0, 30, 0}, {0, 140, 0}, {0, 140.1f, 2},
  };
  for (const Puls& p : rader) {
    for (int fall = 1; fall <= kAntalFall; ++fall) {
      const bool barn = fall == 1 || fall == 2 || fall == 13;
      if (p.fall == 0 ? barn : fall != p.fall) continue;
      SCOPED_TRACE(::testing::Message() << "case " << fall << " at " << p.puls << "/min");
      Simulation t = s;
      StartaFall(t, fall, TomtInstallningslager{});
      Bra(t);
      t.gPuls = p.puls;
      RaknaPoang(t);
      EXPECT_EQ(t.gPoangRaknare[1], p.raknare == 1 ? 1 : 0);
      EXPECT_EQ(t.gPoangRaknare[2], p.raknare == 2 ? 1 : 0);
      EXPECT_EQ(t.gPoang, p.raknare == 0 ? 1 : -1);
    }
  }
}

// The limits narrow with age towards the adult's and meet them at 18 years without a step: a
// 17-year-old is judged within 5/min of 30-140, and from 18 years (216 months) on every patient
// by exactly 30-140.
TEST(HeartRateLimits, NarrowWithAgeAndMeetTheAdultsAtEighteenYears) {
  Pulsgranser fore = PulsgranserVidAlder(0);
  for (int manader = 1; manader <= 100 * 12; ++manader) {
    SCOPED_TRACE(::testing::Message() << manader << " months");
    const Pulsgranser g = PulsgranserVidAlder(manader);
    EXPECT_LE(g.under, fore.under);
    EXPECT_LE(g.over, fore.over);
    if (manader >= 18 * 12) {
      EXPECT_EQ(g.under, 30.0f);
      EXPECT_EQ(g.over, 140.0f);
    }
    fore = g;
  }
  const Pulsgranser sjuttonAr = PulsgranserVidAlder(18 * 12 - 1);
  EXPECT_NEAR(sjuttonAr.under, 30.0f, 5.0f);
  EXPECT_NEAR(sjuttonAr.over, 140.0f, 5.0f);
  // No case (age -1): the adult's.
  EXPECT_EQ(PulsgranserVidAlder(-1).under, 30.0f);
  EXPECT_EQ(PulsgranserVidAlder(-1).over, 140.0f);
}

TEST_F(VagenTest, TheEvaluationShowsSharesOfTimeTheScoreAndNothingAtSecondZero) {
  s.gSimTid = 0;
  EXPECT_FALSE(PoangUtmatning(s));
  s.gSimTid = 90;
  s.gPoangRaknare[5] = 45;
  s.gPoangRaknare[7] = 1;  // 1.11 %
  s.gPoang = -30;
  auto p = PoangUtmatning(s, ',');
  ASSERT_TRUE(p);
  EXPECT_EQ(p->procent[5], "50%");
  EXPECT_EQ(p->procent[7], "1%");
  EXPECT_EQ(p->procent[1], "0%");
  EXPECT_EQ(p->tid, s.Text(1960) + "1 min");
  EXPECT_EQ(p->totalt, s.Text(1961) + "-30");
  EXPECT_EQ(p->perMinut, s.Text(1959) + "-20,0");
  s.gSimTid = 89;
  s.gPoang = 89;
  p = PoangUtmatning(s);
  EXPECT_EQ(p->perMinut, s.Text(1959) + "60.0");
  EXPECT_EQ(p->tid, s.Text(1960) + "1 min");
  s.gSimTid = 7200;
  EXPECT_EQ(PoangUtmatning(s)->tid, s.Text(1960) + "120 min");
}

}  // namespace
}  // namespace qv
