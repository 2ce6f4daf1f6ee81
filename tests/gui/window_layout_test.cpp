// Where the windows go in the theatre, from its size and the windows' sizes alone: the session
// start's two columns, the others where they hide least, and a saved simulation's places kept
// only where every window fits.
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "session/window_layout.h"

namespace qv::test {
namespace {

std::int64_t Pixlar(const QRect& r) { return r.isEmpty() ? 0 : std::int64_t{r.width()} * r.height(); }

// The windows of case 18 on the heart-lung machine as a 1366 x 768 screen draws them (frames
// with the machine's compact rows; the monitor's column of vital read-outs and the face's eyes
// in their frames), the theatre, face, monitor and machine first.
std::vector<Salsfonster> Fall18() {
  return {{Salsroll::Teater, {304, 346}, {}, {}},
          {Salsroll::Ansikte, {452, 291}, {}, QRect(6, 187, 260, 50)},
          {Salsroll::Monitor, {776, 500}, {}, QRect(591, 28, 175, 462)},
          {Salsroll::Maskin, {768, 248}, {}, {}},
          {Salsroll::Ovrig, {787, 490}, {}, {}},   // the heart-lung machine
          {Salsroll::Ovrig, {578, 153}, {}, {}},   // pump 1
          {Salsroll::Ovrig, {578, 153}, {}, {}},   // pump 2
          {Salsroll::Ovrig, {599, 235}, {}, {}}};  // the defibrillator
}

// A theatre a title bar lower than the one the simulation was saved on keeps its places (the
// windows move in a little); a save from a larger screen does not.
TEST(WindowLayout, ASavedSimulationKeepsItsPlacesWhereTheyFitOrMoveInALittle) {
  const QSize yta(1366, 730);
  struct Fall {
    const char* namn;
    QPoint plats;
    QSize storlek;
    bool star;
  };
  const Fall fall[] = {{"inside, touching the right and bottom edges", {1066, 430}, {300, 300}, true},
                       {"a tenth of its width past the right edge", {1096, 0}, {300, 300}, true},
                       {"more than a tenth past the right edge", {1097, 0}, {300, 300}, false},
                       {"a tenth of its height past the bottom edge", {0, 460}, {300, 300}, true},
                       {"more than a tenth past the bottom edge", {0, 461}, {300, 300}, false},
                       {"more than a tenth left of the theatre", {-31, 0}, {300, 300}, false},
                       {"more than a tenth above the theatre", {0, -31}, {300, 300}, false},
                       {"wider than the theatre, at its left edge", {0, 100}, {1400, 300}, true},
                       {"wider than the theatre, far past its left edge", {141, 100}, {1400, 300}, false},
                       {"the heart-lung machine where a 1600 x 1000 theatre has it", {809, 487}, {787, 490}, false}};
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.namn);
    const std::vector<Salsfonster> en = {{Salsroll::Teater, {304, 346}, {0, 0}, {}},
                                         {Salsroll::Ovrig, f.storlek, f.plats, {}}};
    EXPECT_EQ(SparadePlatserStar(yta, en), f.star);
  }
  EXPECT_TRUE(SparadePlatserStar(yta, {}));
}

// A save from 1600 x 1000 opened on a laptop (its theatre without and with a window manager's
// title and panel): the four take the session start's columns (each moved in until whole). The
// heart-lung machine and the defibrillator lie whole, over neither each other nor the monitor's
// column of vital read-outs; the pumps, for which no free room is left, cover none of the
// read-outs and only the heart-lung machine's empty bottom strip.
TEST(WindowLayout, AHeartLungMachineCaseFromALargeScreenTilesOnALaptop) {
  for (const QSize yta : {QSize(1362, 745), QSize(1366, 730)}) {
    SCOPED_TRACE(std::to_string(yta.width()) + "x" + std::to_string(yta.height()));
    std::vector<Salsfonster> f = Fall18();
    for (Salsfonster& w : f) w.plats = {1600 - w.storlek.width(), 1000 - w.storlek.height()};  // past every edge here
    ASSERT_FALSE(SparadePlatserStar(yta, f));
    const std::vector<QPoint> p = KakladePlatser(yta, f);
    ASSERT_EQ(p.size(), f.size());
    EXPECT_EQ(p[0], QPoint(0, 0));
    EXPECT_EQ(p[1], QPoint(0, 346));
    EXPECT_EQ(p[2], QPoint(452, 0));
    EXPECT_EQ(p[3], QPoint(452, std::min(500, yta.height() - 248)));
    const QRect sal(QPoint(0, 0), yta);
    const QRect lasningar = f[2].iSikte.translated(p[2]).boundingRect();
    auto ram = [&](std::size_t i) { return QRect(p[i], f[i].storlek); };
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_TRUE(sal.contains(ram(i))) << i;
    for (std::size_t i = 4; i < f.size(); ++i) EXPECT_FALSE(ram(i).intersects(lasningar)) << i << " covers the read-outs";
    EXPECT_FALSE(ram(7).intersects(ram(4))) << "the defibrillator over the heart-lung machine";
    for (std::size_t i : {5, 6}) {
      EXPECT_FALSE(ram(i).intersects(ram(7))) << i << " over the defibrillator";
      EXPECT_LE(ram(i).intersected(ram(4)).height(), 70) << i << " over the heart-lung machine's controls";
    }
    EXPECT_FALSE(ram(5).intersects(ram(6)));
  }
}

// What a place hides, as the layout weighs it: the pixels of the others placed before, then of
// the four's parts kept in view, then the share of each of the four it covers.
struct Dolt {
  std::int64_t ovriga = 0, iSikte = 0;
  double andel = 0;
  bool MindreAn(const Dolt& d) const {
    if (ovriga != d.ovriga) return ovriga < d.ovriga;
    if (iSikte != d.iSikte) return iSikte < d.iSikte;
    return andel < d.andel - 1e-9;
  }
};
Dolt Tackt(const QRect& r, const std::vector<Salsfonster>& f, const std::vector<QPoint>& p, const std::vector<bool>& lagd) {
  Dolt d;
  for (std::size_t j = 0; j < f.size(); ++j) {
    if (!lagd[j]) continue;
    const QRect l(p[j], f[j].storlek);
    if (f[j].roll == Salsroll::Ovrig) {
      d.ovriga += Pixlar(r.intersected(l));
    } else {
      d.iSikte += Pixlar((f[j].iSikte.translated(p[j]) & r).boundingRect());  // one rectangle each here
      d.andel += static_cast<double>(Pixlar(r.intersected(l))) / static_cast<double>(Pixlar(l));
    }
  }
  return d;
}

// Against every place in small theatres, the four and three others of random sizes: no place
// hides less than the one each other window gets (in its turn, the larger first).
TEST(WindowLayout, EachOtherWindowGoesWhereItHidesLeast) {
  std::mt19937 slump(20261217);
  for (int varv = 0; varv < 400; ++varv) {
    const QSize yta(std::uniform_int_distribution<int>(60, 110)(slump), std::uniform_int_distribution<int>(50, 90)(slump));
    auto sida = [&slump](int minst, int mest) { return std::uniform_int_distribution<int>(minst, mest)(slump); };
    std::vector<Salsfonster> f = {{Salsroll::Teater, {sida(10, 30), sida(10, 30)}, {}, {}},
                                  {Salsroll::Ansikte, {sida(10, 35), sida(10, 25)}, {}, QRect(2, 3, 6, 4)},
                                  {Salsroll::Monitor, {sida(20, 45), sida(15, 35)}, {}, QRect(10, 2, 8, 12)},
                                  {Salsroll::Maskin, {sida(20, 45), sida(10, 25)}, {}, {}}};
    for (int n = 0; n < 3; ++n) f.push_back({Salsroll::Ovrig, {sida(8, 70), sida(8, 60)}, {}, {}});
    const std::vector<QPoint> p = KakladePlatser(yta, f);
    std::vector<std::size_t> ordning = {4, 5, 6};
    std::stable_sort(ordning.begin(), ordning.end(), [&f](std::size_t a, std::size_t b) {
      return Pixlar(QRect(QPoint(), f[a].storlek)) > Pixlar(QRect(QPoint(), f[b].storlek));
    });
    std::vector<bool> lagd = {true, true, true, true, false, false, false};
    for (std::size_t i : ordning) {
      SCOPED_TRACE("round " + std::to_string(varv) + ", window " + std::to_string(i));
      const QSize s = f[i].storlek;
      const Dolt vald = Tackt(QRect(p[i], s), f, p, lagd);
      const int xMest = std::max(0, yta.width() - s.width()), yMest = std::max(0, yta.height() - s.height());
      EXPECT_TRUE(p[i].x() >= 0 && p[i].x() <= xMest && p[i].y() >= 0 && p[i].y() <= yMest);
      for (int y = 0; y <= yMest; ++y) {
        for (int x = 0; x <= xMest; ++x) {
          const Dolt d = Tackt(QRect(QPoint(x, y), s), f, p, lagd);
          ASSERT_FALSE(d.MindreAn(vald)) << "at " << x << "," << y << " it would hide " << d.ovriga << ", "
                                         << d.iSikte << " px and " << d.andel << " of the four; at " << p[i].x()
                                         << "," << p[i].y() << " " << vald.ovriga << ", " << vald.iSikte << " px and "
                                         << vald.andel;
        }
      }
      lagd[i] = true;
    }
  }
}

}  // namespace
}  // namespace qv::test
