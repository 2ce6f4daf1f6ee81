#include "views/logic/hjartslag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/simulation.h"
#include "views/logic/recording_canvas.h"

namespace qv {
namespace {

using Slag = RecordingCanvas::Slag;

// A patient with every line in and the three pictures of one beat.
struct Slag1 : ::testing::Test {
  Simulation s;
  RecordingCanvas p2, p4, def{Skala{0, kDefBredd, 0, kDefHojd}};
  MonitorBilder b{&p2, &p4, &def};
  KurvPaneler paneler;

  void SetUp() override {
    s.gPuls = 60;
    s.Rytm = "SR";
    s.Sympaticus = 0;  // no sympathetic extra beats unless a test asks
    s.CardiacOutput = 5;
    s.MAP = 80;
    s.gSystolisktTryck = 120;
    s.gDiastolisktTryck = 70;
    s.gCVP = 6;
    s.gArtKatInlagd = -1;
    s.gCVKInlagd = -1;
    s.gSvO2 = 75;
  }
  void Slag() { MaxiKurvUtmatning(s, b, paneler); }
  // Lines of one colour whose start lies in a y band (one trace of a picture).
  static int Antal(const RecordingCanvas& c, Rgb f, double y0, double y1) {
    int n = 0;
    for (const auto& p : c.Linjer(f)) if (p.y1 >= y0 && p.y1 <= y1) ++n;
    return n;
  }
};

TEST_F(Slag1, AtSixtyEachTraceDrawsOneSecondOfItsWave) {
  Slag();
  // Lead II on the standard picture: 6 strokes of the complex, 71 baseline steps, the closing dot.
  EXPECT_EQ(Antal(p2, farg::Gron, 250, 350), 6 + 71 + 1);
  EXPECT_EQ(Antal(p2, farg::Gron, 150, 249), 6 + 71 + 1);
  EXPECT_EQ(p2.Linjer(farg::Vit).size(), 3u * 34u);
  EXPECT_EQ(p4.Linjer(farg::Rod).size(), 68u + 32u);
  EXPECT_EQ(p4.Linjer(farg::LjusBla).size(), 101u);
  EXPECT_TRUE(p4.Linjer(farg::Gul).empty());  // no pulmonary-artery catheter
  EXPECT_EQ(paneler.artarTryck, "120 / 70");
  EXPECT_EQ(paneler.artarTryckVentilation, paneler.artarTryck);
  EXPECT_EQ(paneler.cvp, "6");
  EXPECT_EQ(paneler.paTryck, "---");
  EXPECT_EQ(paneler.co, "---");
  EXPECT_TRUE(paneler.slagLampa);
  // Every picture's pen ends where its last trace (the pulse oximeter) ended.
  EXPECT_DOUBLE_EQ(p2.X(), 102);
  EXPECT_DOUBLE_EQ(p4.X(), 102);
}

TEST_F(Slag1, PressuresSitOnTheScaleOneUnitPerMmHg) {
  for (int i = 0; i < 5; ++i) Slag();  // let the carried levels settle
  p4.Glom();
  Slag();
  double artMin = 1e9, artMax = -1e9;
  for (const auto& l : p4.Linjer(farg::Rod)) {
    artMin = std::min(artMin, l.y2);
    artMax = std::max(artMax, l.y2);
  }
  EXPECT_NEAR(artMin, 50 + 70, 3);                        // diastolic run-off
  EXPECT_GT(artMax, 50 + 1.18 * 80);  // the systolic peak above the mean ...
  EXPECT_LT(artMax, 50 + 1.18 * 80 * 1.2);  // ... by at most a fifth
  for (const auto& l : p4.Linjer(farg::LjusBla)) EXPECT_NEAR(l.y2, 56, 2.5);
  for (const auto& l : p2.Linjer(farg::Vit)) EXPECT_GE(l.y2, 99);
}

TEST_F(Slag1, GapEraserClearsAheadOfEveryPen) {
  p2.Placera(200, 100);
  p4.Placera(300, 20);
  s.gDEFOppen = -1;
  def.Placera(50, 30);
  Slag();
  auto r2 = p2.Av(Slag::Rektangel), r4 = p4.Av(Slag::Rektangel), rd = def.Av(Slag::Rektangel);
  ASSERT_EQ(r2.size(), 1u);
  ASSERT_EQ(r4.size(), 1u);
  ASSERT_EQ(rd.size(), 1u);
  EXPECT_DOUBLE_EQ(r2[0].x1, 200);
  EXPECT_DOUBLE_EQ(r2[0].x2, 200 + 100 + 20);
  EXPECT_DOUBLE_EQ(r2[0].y2, 400);
  EXPECT_DOUBLE_EQ(r4[0].x1, 300);
  EXPECT_DOUBLE_EQ(rd[0].x2, 50 + 100 + 10);
  EXPECT_DOUBLE_EQ(rd[0].y2, 100);
  EXPECT_EQ(r2[0].farg, farg::Svart);
  // The strip's complex starts one unit left of its pen, at the strip's baseline.
  EXPECT_DOUBLE_EQ(def.Av(Slag::Bage)[0].x1, 49 + 3);
  EXPECT_DOUBLE_EQ(def.Av(Slag::Bage)[0].y1, 30);
}

TEST_F(Slag1, SweepWrapsAtTheRightEdgeBackToTheBaseline) {
  p2.Placera(580, 100);
  Slag();
  for (const auto& l : p2.Linjer(farg::Vit)) EXPECT_LE(l.x2, 601 + 1e-9);
  EXPECT_LT(p2.X(), 100);
  // The complex begun at 580 runs 20.2 units past the edge; that part goes on at the left
  // edge, drawn once more shifted by the picture's width, and the baseline follows it.
  std::vector<RecordingCanvas::Post> fore, efter;
  for (const auto& l : p2.Linjer(farg::Gron)) {
    if (l.y1 < 250) continue;  // lead II only
    if (l.x1 >= 580 && l.x2 <= 621) fore.push_back(l);
    if (l.x2 < 21 && l.x1 < 0) efter.push_back(l);
  }
  ASSERT_FALSE(efter.empty());
  for (const auto& e : efter) {
    bool hittad = false;
    for (const auto& f : fore) hittad |= std::abs(f.x1 - 600 - e.x1) < 1e-9 && f.y1 == e.y1 && f.y2 == e.y2;
    EXPECT_TRUE(hittad) << e.x1;
  }
  bool baslinje = false;
  for (const auto& l : p2.Linjer(farg::Gron)) baslinje |= std::abs(l.x1 - 20.2) < 1e-6 && l.y1 == 300 && l.x2 > l.x1;
  EXPECT_TRUE(baslinje);
  // The wrap erased a new gap from the left edge (and the beat's start erased one at 580).
  auto rekt = p2.Av(Slag::Rektangel);
  ASSERT_EQ(rekt.size(), 2u);
  EXPECT_DOUBLE_EQ(rekt[1].x1, 0);
}

TEST_F(Slag1, DefibrillatorStripKeepsWrappingAboveTwoHundred) {
  s.gDEFOppen = -1;
  for (float hr : {150.0f, 210.0f, 260.0f}) {
    SCOPED_TRACE(hr);
    s.gPuls = hr;
    def.Placera(0, 30);
    for (int i = 0; i < 200; ++i) {
      Slag();
      ASSERT_LE(def.X(), kDefBredd + 40);
    }
  }
}

TEST_F(Slag1, FrozenStripIsNotDrawnButItsGapStillErased) {
  s.gDEFOppen = -1;
  s.DEFFrys = -1;
  def.Placera(80, 30);
  Slag();
  EXPECT_TRUE(def.Av(Slag::Linje).empty());
  ASSERT_EQ(def.Av(Slag::Rektangel).size(), 1u);
  EXPECT_DOUBLE_EQ(def.Av(Slag::Rektangel)[0].x1, 80);
  EXPECT_DOUBLE_EQ(def.X(), 80);
  // A closed defibrillator is neither drawn nor erased.
  s.gDEFOppen = 0;
  def.Glom();
  Slag();
  EXPECT_TRUE(def.poster.empty());
}

TEST_F(Slag1, AsystoleIsAFlatLineButPressuresStillFollowTheModel) {
  s.Rytm = "Asystoli";
  s.Sympaticus = 11;  // would make extra beats in any other rhythm
  s.gCVKInlagd = 0;
  Slag();
  EXPECT_FALSE(paneler.cvp.has_value());  // no central line: its read-out is left alone
  for (const auto& l : p2.Linjer(farg::Gron)) EXPECT_TRUE(l.y1 == l.y2);
  EXPECT_EQ(paneler.slagTyp, "Asystoli");
  EXPECT_EQ(p4.Linjer(farg::Rod).size(), 100u);
}

TEST_F(Slag1, BrokenOrExtremeRatesNeverHangAndTheSweepMovesOn) {
  for (float hr : {0.0f, -5.0f, NAN, INFINITY, 1.0f, 400.0f, 1e9f}) {
    SCOPED_TRACE(hr);
    s.gPuls = hr;
    s.TimerHjartslagIntervall = 750;  // the beats keep coming at the last interval
    for (const char* rytm : {"SR", "FF", "VF", "Asystoli"}) {
      s.Rytm = rytm;
      p2.Glom();
      const double fore = p2.X();
      Slag();
      for (const auto& l : p2.poster) {
        ASSERT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2));
      }
      EXPECT_LT(p2.poster.size(), 4000u);
      EXPECT_NE(p2.X(), fore);
    }
  }
}

TEST_F(Slag1, ExtraBeatsFromTheCatheterTipInTheRightVentricle) {
  struct Fall {
    float position;
    double r2;
    const char* typ;
  };
  for (const Fall& f : {Fall{22, 0.3, "VES"}, Fall{22, 0.7, "SR"}, Fall{20, 0.1, "SR"}, Fall{25, 0.1, "SR"}}) {
    s.gPAKatPosition = f.position;
    s.RitSlump.Script({0.9, f.r2, 0.5});
    EXPECT_EQ(SlagTyp(s), f.typ) << f.position << " " << f.r2;
    s.RitSlump = Slump{};
  }
  s.gPAKatPosition = 0;
  s.Sympaticus = 5;  // 0.005 x 25 = 0.125
  s.RitSlump.Script({0.1, 0.9});
  EXPECT_EQ(SlagTyp(s), "VES");
  s.RitSlump.Script({0.2, 0.9});
  EXPECT_EQ(SlagTyp(s), "SR");
}

TEST(DEFPanel, RateOrDashes) {
  Simulation s;
  s.gPuls = 72.4f;
  s.Rytm = "SR";
  EXPECT_EQ(DEFUtmatning(s), "72 /min");
  s.Rytm = "VF";
  EXPECT_EQ(DEFUtmatning(s), "-------");
  s.Rytm = "Asystoli";
  EXPECT_EQ(DEFUtmatning(s), "-------");
}

}  // namespace
}  // namespace qv
