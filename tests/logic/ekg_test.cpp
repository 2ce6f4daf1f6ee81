/*
 * Tests RitaEKGKomplex, which draws one heartbeat into a RecordingCanvas from the pen's position.
 * It is driven by the rhythm name, the lead name and the simulation's pulse, ST values, gFFSlump,
 * RitSlump and defibrillator state. Komplex puts the pen at (x, y0), draws, and keeps the highest
 * and lowest y of the line strokes; y grows upward here, so the R wave sits above the 300
 * baseline. The checks cover wave positions, the pen ending back on the baseline exactly
 * EKGKomplexLangd further on, ST deviation, atrial fibrillation's split baseline, scripted
 * ventricular fibrillation, the sync marker, and names that draw nothing.
 */
#include "views/logic/ekg.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/simulation.h"
#include "views/logic/recording_canvas.h"

namespace qv {
namespace {

using Slag = RecordingCanvas::Slag;

struct Komplex {
  RecordingCanvas c;
  // Extreme starting values let the first stroke set both; arcs and circles are left out.
  double toppY = -1e9, bottenY = 1e9;
  void Rita(Simulation& s, double x, const std::string& rytm, const std::string& avl, double y0 = 300) {
    c.Flytta(x, y0);
    RitaEKGKomplex(s, x, rytm, c, avl);
    for (const auto& p : c.Av(Slag::Linje)) {
      toppY = std::max({toppY, p.y1, p.y2});
      bottenY = std::min({bottenY, p.y1, p.y2});
    }
  }
};

TEST(EKGKomplex, SinusBeatAtSixtyHasItsWavesWhereTheRateLeavesThem) {
  Simulation s;
  s.gPuls = 60;
  Komplex k;
  k.Rita(s, 100, "SR", "StandardII");
  auto bagar = k.c.Av(Slag::Bage);
  ASSERT_EQ(bagar.size(), 2u);
  // The P arc spans 100 to 106, and the PR segment then runs from 106.
  EXPECT_DOUBLE_EQ(bagar[0].x1, 103);  // P wave centre, radius 3
  EXPECT_DOUBLE_EQ(bagar[0].r, 3);
  EXPECT_DOUBLE_EQ(bagar[1].x1, 133.2);  // T wave centre: the ST segment ended at 126.2
  EXPECT_DOUBLE_EQ(bagar[1].r, 7);
  EXPECT_DOUBLE_EQ(bagar[1].a1, 3.4);
  auto linjer = k.c.Av(Slag::Linje);
  ASSERT_GE(linjer.size(), 5u);
  EXPECT_DOUBLE_EQ(linjer[0].x1, 106);   // PR segment from the end of P ...
  EXPECT_NEAR(linjer[0].x2, 109.4, 1e-9);  // ... shortened by the rate
  EXPECT_NEAR(linjer[3].x2, 115.4, 1e-9);  // end of S
  EXPECT_NEAR(k.c.X(), 140.2, 1e-9);
  EXPECT_DOUBLE_EQ(k.c.Y(), 300);
  // The R wave reaches 25 above the Q dip, 3 below the baseline: 322.
  EXPECT_DOUBLE_EQ(k.toppY, 300 - 3 + 25);  // the R wave of lead II
  EXPECT_DOUBLE_EQ(k.bottenY, 300 - 3);
  for (const auto& p : k.c.poster) EXPECT_EQ(p.farg, farg::Gron);
}

TEST(EKGKomplex, EveryBeatTypeAndLeadEndsAtTheBaselineAfterItsLength) {
  struct Fall {
    const char* rytm;
    const char* avl;
    double puls, langd, rTopp;  // rTopp: highest point above the baseline
  };
  const Fall fall[] = {
      {"SR", "StandardII", 60, 40.2, 22},   {"SR", "StandardV5", 100, 37, 32},
      {"SR", "DEF", 150, 33, 32},           {"FF", "StandardII", 80, 39.4, 22},
      {"VT", "StandardII", 180, 32.4, 14},  {"VT", "StandardV5", 180, 32.4, 24},
      {"VES", "StandardV5", 70, 40.1, 24},  {"VES", "DEF", 70, 40.1, 24},
      {"SR", "StandardII", 300, 45 - 0.08 * 15 / 0.07, 22},  // drawn as at 214 /min
      {"Asystoli", "StandardII", 0, 32, 0},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(std::string(f.rytm) + " " + f.avl);
    Simulation s;
    s.gPuls = static_cast<float>(f.puls);
    // A fixed gFFSlump keeps the atrial fibrillation beats deterministic.
    s.gFFSlump = 4;
    Komplex k;
    k.Rita(s, 50, f.rytm, f.avl);
    EXPECT_NEAR(k.c.X(), 50 + f.langd, 1e-4);
    EXPECT_NEAR(k.c.X() - 50, EKGKomplexLangd(f.rytm, s.gPuls), 1e-4);
    EXPECT_DOUBLE_EQ(k.c.Y(), 300);
    EXPECT_NEAR(k.toppY - 300, f.rTopp, 1e-9);
  }
}

TEST(EKGKomplex, STDepressionDescendsAndStepsBackBeforeT) {
  Simulation s;
  s.gPuls = 60;
  s.gSTII = -6;
  s.gSTV5 = -2;
  Komplex ii, v5;
  ii.Rita(s, 0, "SR", "StandardII");
  v5.Rita(s, 0, "SR", "StandardV5");
  auto st = ii.c.Av(Slag::Linje);
  // PR, Q, R, S, ST, step: the ST stroke ends 6 below the baseline, the step returns.
  ASSERT_EQ(st.size(), 6u);
  // Lead II's ST of -6 ends the stroke at 294, and V5's -2 at 298.
  EXPECT_DOUBLE_EQ(st[4].y2, 294);
  EXPECT_DOUBLE_EQ(st[5].x1, st[5].x2);
  EXPECT_DOUBLE_EQ(st[5].y2, 300);
  EXPECT_DOUBLE_EQ(v5.c.Av(Slag::Linje)[4].y2, 298);
  // The defibrillator lead follows lead II.
  Komplex def;
  def.Rita(s, 0, "SR", "DEF", 30);
  // With a baseline of 30, lead II's -6 puts the DEF lead at 24.
  EXPECT_DOUBLE_EQ(def.c.Av(Slag::Linje)[4].y2, 24);
}

TEST(EKGKomplex, AtrialFibrillationSplitsTenUnitsOfBaselineByTheBeatsDelay) {
  Simulation s;
  s.gPuls = 100;
  for (float ff : {0.0f, 3.0f, 9.5f}) {
    s.gFFSlump = ff;
    Komplex k;
    k.Rita(s, 0, "FF", "StandardII");
    auto l = k.c.Av(Slag::Linje);
    EXPECT_TRUE(k.c.Av(Slag::Bage).size() == 1u);  // T only, no P wave
    EXPECT_NEAR(l.front().x2 - l.front().x1, ff, 1e-6);
    EXPECT_NEAR(l.back().x2 - l.back().x1, 10 - ff, 1e-6);
    // At 100/min the beat is 38 units long, 45 - 7, however the 10 units of baseline are split.
    EXPECT_NEAR(k.c.X(), 45 - 7, 1e-4);
  }
}

TEST(EKGKomplex, FibrillationWandersButReturnsToItsBaseline) {
  Simulation s;
  s.gPuls = 200;
  // 15 draws: the first three at 0.99 swing up by (0.99 - 0.5) × 15, and r[3] = 0 swings down by
  // 7.5.
  std::vector<double> r(15, 0.99);
  r[3] = 0.0;
  s.RitSlump.Script(r);
  Komplex k;
  k.Rita(s, 10, "VF", "StandardV5", 200);
  auto l = k.c.Av(Slag::Linje);
  // One more line than draws: the last stroke brings the pen back to 200.
  ASSERT_EQ(l.size(), 16u);
  EXPECT_NEAR(l[0].y2 - l[0].y1, 0.49 * 15, 1e-9);  // amplitude 15 on V5
  EXPECT_NEAR(l[3].y2 - l[3].y1, -7.5, 1e-9);
  EXPECT_DOUBLE_EQ(k.c.Y(), 200);
  EXPECT_DOUBLE_EQ(k.c.X(), 42);
}

TEST(EKGKomplex, SyncMarkerOnlyOnTheDefibrillatorLeadWhileArmed) {
  struct Fall {
    const char* rytm;
    const char* avl;
    int16_t oppen, synk;
    bool markerad;
  };
  // The marker needs the DEF lead, gDEFOppen and DEFSynk both at -1, and a beat with an R wave it
  // can sync on: SR, FF or VT.
  const Fall fall[] = {
      {"SR", "DEF", -1, -1, true},        {"FF", "DEF", -1, -1, true},
      {"VT", "DEF", -1, -1, true},        {"VES", "DEF", -1, -1, false},
      {"VF", "DEF", -1, -1, false},       {"Asystoli", "DEF", -1, -1, false},
      {"SR", "DEF", -1, 0, false},        {"SR", "DEF", 0, -1, false},
      {"SR", "StandardII", -1, -1, false},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(std::string(f.rytm) + " " + f.avl);
    Simulation s;
    s.gPuls = 80;
    s.gDEFOppen = f.oppen;
    s.DEFSynk = f.synk;
    Komplex k;
    k.Rita(s, 0, f.rytm, f.avl, 30);
    auto c = k.c.Av(Slag::Cirkel);
    ASSERT_EQ(c.size(), f.markerad ? 1u : 0u);
    if (f.markerad) {
      EXPECT_EQ(c[0].farg, farg::Gul);
      EXPECT_DOUBLE_EQ(c[0].r, 2);
      EXPECT_DOUBLE_EQ(c[0].y1, k.toppY);  // on top of the R wave
    }
  }
}

TEST(EKGKomplex, UnknownBeatTypeOrLeadDrawsNothing) {
  Simulation s;
  s.gPuls = 70;
  for (auto [rytm, avl] : {std::pair{"XX", "StandardII"}, std::pair{"SR", "aVR"}}) {
    Komplex k;
    k.Rita(s, 20, rytm, avl);
    // The pen stays where Rita put it.
    EXPECT_TRUE(k.c.poster.empty());
    EXPECT_DOUBLE_EQ(k.c.X(), 20);
  }
}

}  // namespace
}  // namespace qv
