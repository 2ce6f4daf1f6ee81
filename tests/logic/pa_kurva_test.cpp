/*
 * Checks MaxiPAKurvUtmatning, which draws one pass of the catheter trace as yellow lines on a
 * RecordingCanvas and writes the pressure readings into the KurvPaneler texts. SetUp fixes one
 * patient: rate 60, CVP 6, PA mean 16, PCWP 9, SvO2 74, output 5 and clock 725 s. Slag sets the
 * depth and balloon and draws at x = 100. Tests read the panel texts, the line geometry and the
 * levels the pass leaves in Simulation.
 */
#include <gtest/gtest.h>

#include "engine/simulation.h"
#include "views/logic/hjartslag.h"
#include "views/logic/recording_canvas.h"

namespace qv {
namespace {

struct PA : ::testing::Test {
  Simulation s;
  RecordingCanvas c;
  KurvPaneler p;
  void SetUp() override {
    s.gPuls = 60;
    s.gCVP = 6;
    s.gPAMP = 16;
    s.gPCWP = 9;
    s.gSvO2 = 74;
    s.CardiacOutput = 5;
    s.gStorleksFaktor = 1;
    s.gSimTid = 725;
  }
  // Glom runs before each draw, so the returned count and any Linjer index refer only to this
  // pass.
  size_t Slag(float djup, int16_t ballong = 0) {
    s.gPAKatPosition = djup;
    s.gPABallong = ballong;
    c.Glom();
    c.Placera(100, 0);
    MaxiPAKurvUtmatning(s, c, 100, 1.0, p);
    return c.Linjer(farg::Gul).size();
  }
};

TEST_F(PA, DepthSelectsTheBandAndABoundaryBelongsToTheLowerOne) {
  struct Fall {
    float djup;
    int16_t ballong;
    const char* pa;  // the PA panel tells the band
  };
  // Each band includes its upper end: 5 still reads 0 / 0, 15 reads 7 / 5, and 45 and 46 read 20 /
  // 14. With the balloon at -1, depths 46 and 48 show only the wedge value 9 (gPCWP), as do 49 and
  // 50 whatever the balloon.
  const Fall fall[] = {
      {0, 0, "0 / 0"},   {5, 0, "0 / 0"},   {5.5f, 0, "7 / 5"}, {15, 0, "7 / 5"},
      {16, 0, "20 / 6"}, {35, 0, "20 / 6"}, {40, 0, "20 / 14"}, {45, 0, "20 / 14"},
      {46, 0, "20 / 14"}, {46, -1, "9"},    {48, -1, "9"},      {49, 0, "9"},
      {50, 0, "9"},
  };
  for (const Fall& f : fall) {
    p.paTryck = "unchanged";
    EXPECT_GT(Slag(f.djup, f.ballong), 0u) << f.djup;
    EXPECT_EQ(p.paTryck, f.pa) << f.djup << " balloon " << f.ballong;
  }
  // Setting "unchanged" first proves that depths outside 0..50 draw no line and write no panel
  // text.
  for (float utanfor : {-1.0f, 50.5f}) {
    p.paTryck = "unchanged";
    EXPECT_EQ(Slag(utanfor), 0u);
    EXPECT_EQ(p.paTryck, "unchanged");
  }
}

TEST_F(PA, LoopLengthsFollowTheRate) {
  EXPECT_EQ(Slag(25), 26u + 34u + 42u);  // right ventricle at 60
  s.gPuls = 75;
  EXPECT_EQ(Slag(3), 27u + 61u);  // tip still outside the heart
  // The pass leaves gPASista at 51, the shared level the next pass starts from.
  EXPECT_FLOAT_EQ(s.gPASista, 51);
}

TEST_F(PA, WedgeReadingIsStampedWithTheClock) {
  Slag(46, -1);
  // 725 s is 12 min 5 s, and 7300 s is 121 min 40 s, so minutes are not wrapped into hours.
  EXPECT_EQ(p.wedge, "PAOP 12:05 9mmHg");
  EXPECT_EQ(p.co, "5.0");
  EXPECT_EQ(p.svO2, "74");
  p.co = p.svO2 = "kept";
  s.gSimTid = 7300;
  Slag(49);
  EXPECT_EQ(p.wedge, "PAOP 121:40 9 mmHg");
  EXPECT_EQ(p.co, "kept");
  EXPECT_EQ(p.svO2, "kept");
  // Deflating the balloon returns to the arterial trace and leaves the reading.
  Slag(46, 0);
  EXPECT_EQ(p.paTryck, "20 / 14");
  EXPECT_EQ(p.wedge, "PAOP 121:40 9 mmHg");
}

// Starting at x = 590, the trace never runs past x = 601; it continues at x = 0 from the wedge
// level, 59 = PCWP 9 + 50.
TEST_F(PA, WedgeWrapContinuesAtTheWedgeLevel) {
  s.gPASista = 59;
  s.gPAKatPosition = 49;
  c.Placera(590, 0);
  MaxiPAKurvUtmatning(s, c, 590, 1.0, p);
  bool omslag = false;
  for (const auto& l : c.Linjer(farg::Gul)) {
    EXPECT_LE(l.x2, 601);
    if (l.x1 == 0) {
      EXPECT_DOUBLE_EQ(l.y1, 59);  // PCWP + 50
      omslag = true;
    }
  }
  EXPECT_TRUE(omslag);
}

// The atrial band keeps its level in PAFormakNiva, near CVP 6 + 50 + 2, and leaves gPASista at 70
// for the next ventricle pass, which starts one below it.
TEST_F(PA, AtrialBandKeepsItsOwnLevelAndLeavesTheSharedOne) {
  s.gPASista = 70;
  Slag(10);
  EXPECT_FLOAT_EQ(s.gPASista, 70);
  EXPECT_NEAR(s.PAFormakNiva, 6 + 50 + 2, 2.5);
  // The ventricle beat that follows starts from the shared level the earlier band left.
  Slag(20);
  EXPECT_DOUBLE_EQ(c.Linjer(farg::Gul)[0].y1, 70 - 1);
}

}  // namespace
}  // namespace qv
