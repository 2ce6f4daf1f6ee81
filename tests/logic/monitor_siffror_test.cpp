/*
 * Tests the functions that turn model values into what the monitor windows show. These cover the
 * Maxi read-outs, gas table, mini monitor, NIBP interval spinner, timing and readings,
 * train-of-four bars, the face view and the order of window refreshes. Each takes a Simulation or
 * plain numbers and returns text or values. The NIBP, pupil and BIS functions also write back into
 * the simulation: a counter, a trend slot, the smoothed pupil size and gBIS.
 */
#include <gtest/gtest.h>

#include "common/string_table.h"
#include "engine/breathing.h"
#include "engine/simulation.h"
#include "views/logic/ansikte.h"
#include "views/logic/nibp.h"
#include "views/logic/siffror.h"
#include "views/logic/uppdatera_fonster.h"
#include "common/says_why.h"

namespace qv {
namespace {

TEST(MaxiSiffror, ReadOutsInTheirFormats) {
  Simulation s;
  s.SyrgasMattnad = 97.5f;
  s.gAndningsfrekvens = 12.4f;
  s.gTidalvolym = 0.5f;
  s.gToppTryck = 20;
  s.gPEEP = 5;
  s.gKontrolleradVentilation = -1;
  s.gSTII = -1;
  s.gSTV5 = -3;
  s.gPuls = 72.5f;
  s.gTemperatur = 36.56f;
  s.gKADInlagd = -1;
  // 97.5 and 72.5 round up to 98 and 73. A tidal volume of 0.5 becomes 500. ST values are scaled
  // by 0.2, so -3 shows as -0.6. Compliance 500 / (20 - 5) = 33.3 shows as 33.
  MaxiTexter t = MaxiMonitorUtmatning(s);
  EXPECT_EQ(t.saO2, "98");
  EXPECT_EQ(t.frekvens, "12");
  EXPECT_EQ(t.tidalvolym, "500");
  EXPECT_EQ(t.toppTryck, "20");
  EXPECT_EQ(t.stII, "ST -0.2");
  EXPECT_EQ(t.stV5, "ST -0.6");
  EXPECT_EQ(t.puls, "73");
  EXPECT_EQ(t.temperatur, "36.6 \u00BAC");
  EXPECT_EQ(t.compliance, "33");
  EXPECT_EQ(MaxiMonitorUtmatning(s, ',').temperatur, "36,6 \u00BAC");

  s.Rytm = "VF";
  s.gKADInlagd = 0;
  s.gToppTryck = 5;  // peak equal to PEEP
  // VF blanks the pulse and zeroes both ST values. With the KAD flag cleared, the temperature
  // shows dashes. Compliance needs controlled ventilation and a peak above PEEP.
  t = MaxiMonitorUtmatning(s);
  EXPECT_EQ(t.puls, "---");
  EXPECT_EQ(t.stII, "ST 0.0");
  EXPECT_EQ(t.stV5, "ST 0.0");
  EXPECT_EQ(t.temperatur, "---");
  EXPECT_EQ(t.compliance, "---");
  s.gToppTryck = 4.9f;  // below PEEP: no breath the ventilator gave
  EXPECT_EQ(MaxiMonitorUtmatning(s).compliance, "---");
  s.gToppTryck = 20;
  s.gKontrolleradVentilation = 0;
  EXPECT_EQ(MaxiMonitorUtmatning(s).compliance, "---");
}

TEST(MaxiSiffror, GasTableShowsTheStepsGasesInPerCent) {
  Simulation s;
  s.gExpO2 = 45.04f;
  s.gEtCO2 = 5;
  s.gTryckEnhet = "mmHg ";
  s.RESPFlik = kFlikIckeAterandning;
  s.gLevereradO2 = 30;  // what the next model step would breathe; the table shows the last
  s.gInspO2 = 50;
  s.gInspGas[2] = 1.16f;
  s.gGasAlveolar[2] = 0.9f;
  s.gInspCO2 = 0.2f;
  // The table reads gInspO2, not gLevereradO2. Gas slot 2 appears as row 3, and expired CO2
  // appears as row 6 in per cent.
  GasTexter t = GasUtmatning(s);
  EXPECT_EQ(t.insp[0], "50.0%");
  EXPECT_EQ(t.exp[0], "45.0%");
  EXPECT_EQ(t.insp[3], "1.2%");  // isoflurane
  EXPECT_EQ(t.exp[3], "0.9%");
  EXPECT_EQ(t.exp[6], "5.0%");
  EXPECT_EQ(t.insp[6], "0.2%");
  // In mmHg the end-tidal read-out is 5 × 7.5 = 37.5. In kPa it stays 5.0.
  EXPECT_EQ(t.etCO2, "37.5");  // the read-out follows the unit, the table stays per cent
  s.gTryckEnhet = "kPa  ";
  EXPECT_EQ(GasUtmatning(s).etCO2, "5.0");
}

TEST(MiniMonitor, SixValuesWhateverTheEquipment) {
  Simulation s;
  s.gPuls = 88;
  s.gSystolisktTryck = 99.6f;
  s.gDiastolisktTryck = 60.4f;
  s.SyrgasMattnad = 95;
  s.gEtCO2 = 4.96f;
  s.gCVP = 7.4f;
  s.gToppTryck = 18;
  s.gTryckEnhet = "mmHg ";
  auto v = MiniMonitorUtmatning(s);
  EXPECT_EQ(v, (std::array<std::string, 6>{"88", "100/60", "95", "5.0", "7", "18"}));
  s.Rytm = "Asystoli";
  EXPECT_EQ(MiniMonitorUtmatning(s)[0], "---");
  // On bypass the heart-lung machine's pressure is part of what both monitors show.
  s.gECCTryck = 45.2f;
  // gECCTryck is added to both pressures: 99.6 + 45.2 = 144.8 shows as 145, and 60.4 + 45.2 =
  // 105.6 shows as 106.
  EXPECT_EQ(MiniMonitorUtmatning(s)[1], "145/106");
}

TEST(NIBP, SpinStepsThroughTheIntervalsAndReadsOnEveryRunningStep) {
  std::string label = "5min";
  int matningar = 0;
  const char* vantat[] = {"2min", "1min", "---", "5min"};
  // Spinning down from 5min steps through 2min, 1min, --- and back to 5min. A reading is due on
  // each of the three steps that land on a running interval.
  for (const char* v : vantat) {
    NIBPIntervall n = NIBPSpinn(label, true);
    EXPECT_EQ(n.label, v);
    matningar += n.matNu;
    label = n.label;
  }
  EXPECT_EQ(matningar, 3);
  NIBPIntervall upp = NIBPSpinn("---", false);
  EXPECT_EQ(upp.label, "1min");
  EXPECT_TRUE(upp.matNu);
  EXPECT_EQ(NIBPSpinn("5min", false).label, "---");
  EXPECT_FALSE(NIBPSpinn("5min", false).matNu);
  EXPECT_EQ(NIBPSpinn("2min", false).label, "5min");
  // The base interval is multiplied by the factor: 30 for 5min, 12 for 2min and 6 for 1min. 10000
  // × 30 needs more than 16 bits.
  EXPECT_EQ(NIBPTimerIntervall(1000, NIBPKlockFaktor("5min")), 30000);
  EXPECT_EQ(NIBPTimerIntervall(100, NIBPKlockFaktor("2min")), 1200);
  EXPECT_EQ(NIBPTimerIntervall(10000, NIBPKlockFaktor("1min")), 60000);
  EXPECT_EQ(NIBPTimerIntervall(10000, NIBPKlockFaktor("5min")), 300000);  // above 16 bits
}

TEST(NIBP, EveryTenthTickReadsAndTheCountSurvivesReadings) {
  Simulation s;
  int due = 0;
  // Over 35 ticks, readings fall due on ticks 10, 20 and 30, and the counter keeps the 5 ticks
  // since the last one.
  for (int t = 1; t <= 35; ++t) due += NIBPTick(s);
  EXPECT_EQ(due, 3);
  EXPECT_EQ(s.NIBPRakning, 5);
}

TEST(NIBP, ReadingShowsPressureTimeAndWritesTheTrend) {
  Simulation s;
  s.gSystolisktTryck = 118.5f;
  s.gDiastolisktTryck = 71.2f;
  s.MAP = 85.4f;
  s.gSimTid = 750;
  s.gSimMinuter = 12.5f;
  NIBPVisning v;
  EXPECT_EQ(v.tryck, "--- / --");
  MatNIBP(s, v);
  // The display rounds 118.5 to 119, but the trend stores 118. Slot and value use half-to-even, so
  // minute 12.5 goes to slot 12 and 13.5 to slot 14. The 750 s shows as 12:30.
  EXPECT_EQ(v.tryck, "119 / 71");
  EXPECT_EQ(v.medel, "85");
  EXPECT_EQ(v.tid, "12:30");
  EXPECT_EQ(s.gTrendSBT[12], 118);  // minute 12.5 rounds to the even slot; 118.5 to 118
  s.gSystolisktTryck = 29.9f;
  s.gSimTid = 810;
  s.gSimMinuter = 13.5f;
  MatNIBP(s, v);
  // A systolic pressure of 29.9 shows dashes, but the trend still records 30.
  EXPECT_EQ(v.tryck, "---/---");
  EXPECT_EQ(v.medel, "---");
  EXPECT_EQ(s.gTrendSBT[14], 30);
  s.gSimMinuter = 200;  // past the trend: the display still works
  s.gSimTid = 12000;
  MatNIBP(s, v);
  EXPECT_EQ(v.tid, "200:00");
}

// The trainee reads the ratio as the fourth bar over the first and the twitch as the first.
TEST(TOF, TheFourthBarOverTheFirstIsTheRatioAndTheFirstIsTheTwitch) {
  struct Fall {
    float kvot, styrka;
    std::array<double, 4> hojd;
  };
  const Fall fall[] = {
      {1.0f, 1.0f, {1035, 1035, 1035, 1035}},  // no block: all four at full height
      {0.5f, 1.0f, {1035, 1035 * 0.7937005, 1035 * 0.6299605, 1035 * 0.5}},
      {0.25f, 0.3f, {310.5, 310.5 * 0.6299605, 310.5 * 0.3968503, 310.5 * 0.25}},
      {1.0f, 0.01f, {10.35, 10.35, 10.35, 10.35}},  // depolarising: shallow, no fade
      {0.01f, 0.01f, {10.35, 10.35 * 0.2154435, 10.35 * 0.0464159, 10.35 * 0.01}},
  };
  for (const Fall& f : fall) {
    // The first bar is 1035 × strength. Each following bar is the previous one times the cube root
    // of the ratio, so for a ratio of 0.5 the factor is 0.7937.
    const auto h = TOFHojder(f.kvot, f.styrka);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(h[i], f.hojd[i], 1e-3) << f.kvot << " " << f.styrka << " bar " << i + 1;
    EXPECT_NEAR(h[3] / h[0], f.kvot, 1e-6);
    EXPECT_NEAR(h[0] / 1035.0, f.styrka, 1e-6);
  }
  Simulation s;  // the monitor's call reads the model's two values
  s.gTOFKvot = 0.7f;
  s.gMuskelstyrka = 0.9f;
  EXPECT_EQ(TOFHojder(s), TOFHojder(0.7f, 0.9f));
}

struct Ansikte : ::testing::Test {
  Simulation s;
  StringTable texter;
  void SetUp() override {
    ASSERT_TRUE(test::Lyckas([&](std::string* e) { return texter.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", e); }));
    s.texter = &texter;
    s.Sympaticus = 1;
    s.gTotaltFlode = 5;
    s.SyrgasMattnad = 98;
    s.gEVF = 0.4f;
  }
};

TEST_F(Ansikte, PupilTargetOverTheDepthBands) {
  struct Fall {
    float d, s, t;
  };
  const Fall fall[] = {
      {0, 4, 200},   {0.8f, 1, 100},  {0.8f, 4, 136}, {0.85f, 1, 68 * 2.5},
      {0.9f, 4, 250}, {1, 4, 54.4 * 2 * 1}, {2, 1, 100}, {4, 1, 135}, {5, 1, 250},
  };
  for (const Fall& f : fall) EXPECT_NEAR(PupillMal(f.d, f.s, 5), f.t, 0.01) << f.d << " " << f.s;
  // A last argument of 0.19 gives the fixed target 300, whatever the depth.
  EXPECT_FLOAT_EQ(PupillMal(0, 4, 0.19f), 300);  // circulatory arrest
}

TEST_F(Ansikte, PupilsSmoothEyesAndPictureFollowTheDepth) {
  s.gAnestesiDjup = 0.8f;
  s.gPupillStorlek = 150;
  AnsiktsVisning v = AnsikteUtmatning(s);
  // The size moves halfway from 150 toward the target of 100, to 125. The pupils are 75 wide,
  // centred at 620 and 2120.
  EXPECT_FLOAT_EQ(s.gPupillStorlek, 125);
  EXPECT_TRUE(v.pupillerSynliga);
  EXPECT_DOUBLE_EQ(v.pupillBredd, 75);
  EXPECT_DOUBLE_EQ(v.vansterLeft + v.pupillBredd / 2, 620);
  EXPECT_DOUBLE_EQ(v.hogerLeft + v.pupillBredd / 2, 2120);
  EXPECT_EQ(v.bildNamn, "AnsikteVit1.gif");
  EXPECT_TRUE(v.nyBild);
  EXPECT_FALSE(AnsikteUtmatning(s).nyBild);  // the same picture is not loaded again

  // Just past 0.8 the eyes-closed picture is used and the pupils are hidden. gOgonkontroll = -1
  // opens them again.
  s.gAnestesiDjup = 0.81f;
  v = AnsikteUtmatning(s);
  EXPECT_FALSE(v.pupillerSynliga);
  EXPECT_EQ(v.bildNamn, "AnsikteVit1b.gif");
  s.gOgonkontroll = -1;  // the trainee opens an eye
  v = AnsikteUtmatning(s);
  EXPECT_TRUE(v.pupillerSynliga);
  EXPECT_EQ(v.bildNamn, "AnsikteVit1.gif");
}

TEST_F(Ansikte, PictureNamesByCaseGradeAndSaturation) {
  EXPECT_EQ(AnsiktsBildNamn(14, 0.15f, 80, false), "Ansikte14_3cb.gif");
  EXPECT_EQ(AnsiktsBildNamn(3, 0.3f, 85, true), "AnsikteVit2c.gif");
  EXPECT_EQ(AnsiktsBildNamn(3, 0.2f, 85.1f, true), "AnsikteVit3.gif");
  EXPECT_EQ(AnsiktsBildNamn(14, 0.31f, 99, true), "Ansikte14_1.gif");
}

TEST_F(Ansikte, SkinBarIndexAndStatusLine) {
  // Saturation below 40 is coloured as 40.
  s.SyrgasMattnad = 30;  // coloured as 40
  s.gEVF = 0.4f;
  AnsiktsVisning v = AnsikteUtmatning(s);
  EXPECT_EQ(v.hud, (Rgb{130, 0, 0}));
  s.gEVF = 0.2f;
  s.SyrgasMattnad = 100;
  v = AnsikteUtmatning(s);
  EXPECT_EQ(v.hud, (Rgb{220, 120, 120}));
  s.gSovnDjup = 0;
  EXPECT_EQ(AnsikteUtmatning(s).bis, "100");
  // Sleep depth 0 gives BIS 100 and 4.0625 gives 0. The value is also stored in gBIS.
  s.gSovnDjup = 4.0625f;
  EXPECT_EQ(AnsikteUtmatning(s).bis, "0");
  EXPECT_FLOAT_EQ(s.gBIS, 0);
  s.gAnestesiDjup = 3;
  v = AnsikteUtmatning(s);
  EXPECT_NEAR(v.stapelTopp, 1710, 1e-3);
  EXPECT_NEAR(v.stapelHojd, 35, 1e-3);
  EXPECT_EQ(v.stapelFarg, (Rgb{0, 10, 105}));
  s.gAnestesiDjup = 0;
  EXPECT_EQ(AnsikteUtmatning(s).stapelFarg, (Rgb{0, 220, 0}));
  s.gKontrolleradVentilation = -1;
  s.gAndningsfrekvens = 15;
  s.gTidalvolym = 0.45f;
  EXPECT_EQ(AnsikteUtmatning(s).status, s.Text(650) + "  15/min   450ml");
  s.gKontrolleradVentilation = 0;
  EXPECT_EQ(AnsikteUtmatning(s).status.substr(0, s.Text(651).size()), s.Text(651));
}

TEST(Uppdatering, OnlyFlagsHoldingMinusOneRefreshInStepOrder) {
  Simulation s;
  std::vector<VySteg> anrop;
  auto spela = [&](VySteg v) { anrop.push_back(v); };
  UppdateraFonster(s, spela);
  EXPECT_TRUE(anrop.empty());
  s.gMiniMonitorOppen = -1;
  s.gPatientOppen = -1;
  s.gMaxiMonitorOppen = -1;
  s.gAnsikteOppen = 1;  // not -1: closed
  s.gSpecialOppen = -1;
  // Only flags equal to -1 trigger a step, so a flag of 1 counts as closed. Steps run in the fixed
  // order Patient, Maxi, Mini, Special, whatever order the flags were set in.
  UppdateraFonster(s, spela);
  EXPECT_EQ(anrop, (std::vector<VySteg>{VySteg::Patient, VySteg::MaxiMonitor, VySteg::MiniMonitor, VySteg::Special}));
}

}  // namespace
}  // namespace qv
