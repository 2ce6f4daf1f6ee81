/*
 * Tests the alarm evaluation LarmUtmatning. The fixture starts from a patient inside every default
 * limit with all monitoring equipment in place. Each test then moves values past a limit, removes
 * equipment, scales for patient size, feeds limit texts that are not clean numbers, or calls
 * repeatedly to follow the caption, icon and sound. SetUp must load the string table and point the
 * simulation at it before any call.
 */
#include "views/logic/larm.h"

#include <gtest/gtest.h>

#include "common/string_table.h"
#include "engine/simulation.h"
#include "common/says_why.h"

namespace qv {
namespace {

struct Larm : ::testing::Test {
  Simulation s;
  StringTable texter;
  // Limits are kept as text, indexed by alarm number like the lamps, so tests can put in strings
  // that are not numbers.
  std::array<std::string, kAntalLarm + 1> granser;
  void SetUp() override {
    ASSERT_TRUE(test::Lyckas([&](std::string* e) { return texter.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", e); }));
    s.texter = &texter;
    // Each test starts from a fresh copy of the default limits.
    for (int k = 0; k <= kAntalLarm; ++k) granser[k] = kLarmStandardGranser[k];
    // A patient in every limit with all equipment in place.
    s.gGrundMonitorering = s.gArtKatInlagd = s.gPAKatInlagd = s.gCVKInlagd = -1;
    s.gKADInlagd = s.gGasanalysAnslutet = -1;
    s.gPuls = 70;
    s.gSystolisktTryck = 120;
    s.MAP = 85;
    s.gMedelartartryck = 90;
    s.gTotaltFlode = 5;
    s.gSvO2 = 75;
    s.gCVP = 6;
    s.SyrgasMattnad = 98;
    s.gTimdiures = 60;
    s.gEtCO2 = 5;
  }
  LarmUtfall Kor() { return LarmUtmatning(s, granser); }
};

// Each case checks that a value exactly at the limit is still Inom with no alarm counted, and that
// one just past it is Utanfor and counted once. The case then restores the value, so the next case
// starts from the in-limits patient.
TEST_F(Larm, EachAlarmFiresStrictlyPastItsDefaultLimit) {
  struct Fall {
    int k;
    float* varde;
    float vidGransen, utanfor;
  };
  const Fall fall[] = {
      {1, &s.gPuls, 40, 39.9f},         {2, &s.gPuls, 160, 160.1f},
      {3, &s.gSystolisktTryck, 75, 74.9f}, {4, &s.gSystolisktTryck, 155, 155.5f},
      {5, &s.gTotaltFlode, 3, 2.9f},    {6, &s.gSvO2, 40, 39},
      {7, &s.gCVP, 0, -0.5f},           {8, &s.gCVP, 20, 21},
      {9, &s.SyrgasMattnad, 90, 89.9f}, {10, &s.gTimdiures, 20, 19},
      {11, &s.gEtCO2, 3, 2.9f},         {12, &s.gEtCO2, 8, 8.1f},
  };
  // With no alarms at the start, the count of 1 in each case can only come from that case's value.
  ASSERT_EQ(Kor().antal, 0);
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.k);
    const float fore = *f.varde;
    *f.varde = f.vidGransen;  // SAP is the systolic + 5 here
    LarmUtfall u = Kor();
    EXPECT_EQ(u.antal, 0);
    EXPECT_EQ(u.lampor[f.k], Lampa::Inom);
    *f.varde = f.utanfor;
    u = Kor();
    EXPECT_EQ(u.antal, 1);
    EXPECT_EQ(u.lampor[f.k], Lampa::Utanfor);
    *f.varde = fore;
  }
}

// Pulse 20 and saturation 50 are far outside their limits. Without basic monitoring or an open
// defibrillator, their lamps show EjOvervakad and add nothing to the count.
TEST_F(Larm, EquipmentGatesItsLamps) {
  s.gPuls = 20;
  s.SyrgasMattnad = 50;
  s.gGrundMonitorering = 0;
  s.gDEFOppen = 0;
  LarmUtfall u = Kor();
  EXPECT_EQ(u.lampor[1], Lampa::EjOvervakad);
  EXPECT_EQ(u.lampor[2], Lampa::EjOvervakad);
  EXPECT_EQ(u.lampor[9], Lampa::EjOvervakad);
  EXPECT_EQ(u.antal, 0);
  s.gDEFOppen = -1;  // the defibrillator's ECG counts for the rate, not the saturation
  u = Kor();
  EXPECT_EQ(u.lampor[1], Lampa::Utanfor);
  EXPECT_EQ(u.lampor[9], Lampa::EjOvervakad);
  s.gArtKatInlagd = s.gPAKatInlagd = s.gCVKInlagd = s.gKADInlagd = s.gGasanalysAnslutet = 0;
  u = Kor();
  // With the invasive lines and gas analysis all out, every alarm from 3 to 12 is unmonitored.
  for (int k = 3; k <= 12; ++k) EXPECT_EQ(u.lampor[k], Lampa::EjOvervakad) << k;
}

// The values are divided by gStorleksFaktor before the limits are checked. Urine 30 / 2 = 15 is
// below 20, and flow 8 / 2 = 4 is above 3.
TEST_F(Larm, PatientSizeScalesFlowAndUrine) {
  s.gStorleksFaktor = 2;
  s.gTimdiures = 30;   // 15 ml/h for this patient
  s.gTotaltFlode = 8;  // 4 l/min
  LarmUtfall u = Kor();
  EXPECT_EQ(u.lampor[10], Lampa::Utanfor);
  EXPECT_EQ(u.lampor[5], Lampa::Inom);
}

// Only the leading number is read, so "12abc" is taken as 12 and CVP 13 lies past it.
TEST_F(Larm, LimitsReadTheLeadingNumberAndEmptyIsZero) {
  granser[8] = "12abc";
  s.gCVP = 13;
  EXPECT_EQ(Kor().lampor[8], Lampa::Utanfor);
  granser[7] = "";
  s.gCVP = 0;
  // High alarm against 0: active for any CVP above 0. (A string built first: the literal
  // assigned in place makes GCC 12 at -O3 report a false overlap, -Wrestrict.)
  granser[8] = std::string("x");
  // The empty low limit and the "x" high limit both read as 0. CVP 0 lies within both because the
  // comparisons are strict, and 0.5 passes the high one.
  EXPECT_EQ(Kor().lampor[7], Lampa::Inom);
  EXPECT_EQ(Kor().lampor[8], Lampa::Inom);
  s.gCVP = 0.5f;
  EXPECT_EQ(Kor().lampor[8], Lampa::Utanfor);
}

// With zero alarms the caption shows 0, the icon is off and no sound plays. With two alarms, the
// icon alternates Off, On, Off over successive calls.
TEST_F(Larm, CaptionCountsIconBlinksAndSoundFollowsItsSwitch) {
  LarmUtfall u = Kor();
  EXPECT_EQ(u.rubrik, " 0   A L A R M");
  EXPECT_EQ(u.ikon, "LarmOff.ICO");
  EXPECT_FALSE(u.spelaLarm);
  s.gPuls = 39.9f;
  s.gEtCO2 = 9;
  const char* ikoner[] = {"LarmOff.ICO", "LarmOn.ICO", "LarmOff.ICO"};
  for (const char* ikon : ikoner) {
    u = Kor();
    EXPECT_EQ(u.rubrik, "Monitor  2   A L A R M ");
    EXPECT_EQ(u.ikon, ikon);
    EXPECT_TRUE(u.spelaLarm);
  }
  // A quiet second shows the off icon and leaves the phase where it was.
  s.gPuls = 70;
  s.gEtCO2 = 5;
  EXPECT_EQ(Kor().ikon, "LarmOff.ICO");
  // The quiet call did not advance the phase, so this alarmed call shows On. Sound off stops
  // playback but not the counting.
  s.gPuls = 30;
  s.gAlarmSound = 0;
  u = Kor();
  EXPECT_EQ(u.ikon, "LarmOn.ICO");
  EXPECT_FALSE(u.spelaLarm);
  EXPECT_EQ(u.antal, 1);
}

}  // namespace
}  // namespace qv
