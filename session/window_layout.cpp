#include "session/window_layout.h"

#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <set>

#include "common/twips.h"

namespace qv {

namespace {

// A place moved in until the window is whole; a window larger than the theatre starts at its
// edge. A theatre not laid out yet (no size) moves nothing.
QPoint Inom(QSize yta, QSize storlek, QPoint plats) {
  if (yta.isEmpty()) return plats;
  return {std::max(0, std::min(plats.x(), yta.width() - storlek.width())),
          std::max(0, std::min(plats.y(), yta.height() - storlek.height()))};
}

std::int64_t Yta(const QRect& r) { return r.isEmpty() ? 0 : std::int64_t{r.width()} * r.height(); }

// The pixels of `r` that lie in `del`.
std::int64_t Yta(const QRegion& del, const QRect& r) {
  std::int64_t n = 0;
  for (const QRect& d : del) n += Yta(d.intersected(r));
  return n;
}

// What a window at `r` hides, in this order of weight: the pixels of the other windows placed
// beside the four (the trainee opened them to work with), the pixels of the controls and
// read-outs every window keeps in view (the monitor's vital read-outs, the face's eyes, the
// machine's controls, the heart-lung machine's pumps...), then the share of each of the four
// that it covers, summed, so a small window hidden whole weighs as much as a large one and
// every window keeps a part in view where the theatre allows it.
// A window opened on its own comes in front of the others: it weighs the parts kept in view
// first, as what it hides of the rest of a window the trainee can bring forward again.
struct Dolt {
  std::int64_t ovriga = 0;
  std::int64_t iSikte = 0;
  double andel = 0;
  bool iSikteForst = false;
  bool MindreAn(const Dolt& d) const {
    if (iSikteForst && iSikte != d.iSikte) return iSikte < d.iSikte;
    if (ovriga != d.ovriga) return ovriga < d.ovriga;
    if (iSikte != d.iSikte) return iSikte < d.iSikte;
    return andel < d.andel - 1e-9;  // (a margin far below one pixel's share: rounding does not decide)
  }
};

struct Lagd {
  QRect r;
  QRegion iSikte;  // in the theatre
  bool fyra;     // one of the four working windows
};

Lagd Placerad(const Salsfonster& w, QPoint plats) {
  return {QRect(plats, w.storlek), w.iSikte.translated(plats), w.roll != Salsroll::Ovrig};
}

Dolt Tackt(const QRect& r, const std::vector<Lagd>& lagda, bool iSikteForst) {
  Dolt d;
  d.iSikteForst = iSikteForst;
  for (const Lagd& l : lagda) {
    d.iSikte += Yta(l.iSikte, r);
    const std::int64_t over = Yta(r.intersected(l.r));
    if (!l.fyra) {
      d.ovriga += over;
    } else if (const std::int64_t a = Yta(l.r)) {
      d.andel += static_cast<double>(over) / static_cast<double>(a);
    }
  }
  return d;
}

// Where a window of size `s` hides least. Along each axis the part it covers of a placed window
// grows, stays and shrinks as it passes over it, so the sum of what it hides has its least at
// an edge of the theatre or where the window just leaves a placed one or one of its parts kept
// in view: beside, above or under it (at the other edges it only stops growing or starts to
// shrink).
QPoint MinstTackt(QSize yta, QSize s, const std::vector<Lagd>& lagda, bool iSikteForst = false) {
  std::set<int> xs = {0, yta.width() - s.width()};
  std::set<int> ys = {0, yta.height() - s.height()};
  auto kanter = [&](const QRect& r) {
    if (r.isEmpty()) return;
    xs.insert({r.x() - s.width(), r.x() + r.width()});
    ys.insert({r.y() - s.height(), r.y() + r.height()});
  };
  for (const Lagd& l : lagda) {
    kanter(l.r);
    for (const QRect& r : l.iSikte) kanter(r);
  }
  QPoint bast = Inom(yta, s, {0, 0});
  bool funnen = false;
  Dolt minst;
  // Topmost first, then leftmost: the first of equal ones wins.
  for (int y : ys) {
    for (int x : xs) {
      const QPoint p = Inom(yta, s, {x, y});
      if (p != QPoint(x, y)) continue;  // past the theatre's edge: its edge is a candidate too
      const Dolt t = Tackt(QRect(p, s), lagda, iSikteForst);
      if (!funnen || t.MindreAn(minst)) {
        funnen = true;
        minst = t;
        bast = p;
      }
    }
  }
  return bast;
}

const Salsfonster* Med(const std::vector<Salsfonster>& f, Salsroll roll) {
  for (const Salsfonster& w : f)
    if (w.roll == roll) return &w;
  return nullptr;
}

}  // namespace

std::vector<QPoint> KakladePlatser(QSize yta, const std::vector<Salsfonster>& fonster) {
  std::vector<QPoint> ut(fonster.size());
  // Two columns: the theatre view over the face, then the monitor over the machine. Without the
  // theatre view the others keep the places it would leave them.
  const Salsfonster* teater = Med(fonster, Salsroll::Teater);
  const Salsfonster* ansikte = Med(fonster, Salsroll::Ansikte);
  const Salsfonster* monitor = Med(fonster, Salsroll::Monitor);
  const QSize t = teater ? teater->storlek : QSize(Px(4530), Px(5145));
  const int hoger = std::max(t.width(), ansikte ? ansikte->storlek.width() : 0);
  const int under = monitor ? monitor->storlek.height() : Px(5145);
  std::vector<Lagd> lagda;
  std::vector<std::size_t> ovriga;
  for (std::size_t i = 0; i < fonster.size(); ++i) {
    const Salsfonster& w = fonster[i];
    QPoint kolumn;
    switch (w.roll) {
      case Salsroll::Teater: kolumn = {0, 0}; break;
      case Salsroll::Ansikte: kolumn = {0, t.height()}; break;
      case Salsroll::Monitor: kolumn = {hoger, 0}; break;
      case Salsroll::Maskin: kolumn = {hoger, under}; break;
      case Salsroll::Ovrig: ovriga.push_back(i); continue;
    }
    // On a small screen the places are kept as far as the theatre allows: a window that would
    // pass its right or bottom edge moves in until it is whole, over a neighbour if it must.
    ut[i] = Inom(yta, w.storlek, kolumn);
    lagda.push_back(Placerad(w, ut[i]));
  }
  // The larger first, while the theatre still has room for them.
  std::stable_sort(ovriga.begin(), ovriga.end(), [&fonster](std::size_t a, std::size_t b) {
    const QSize sa = fonster[a].storlek, sb = fonster[b].storlek;
    return std::int64_t{sa.width()} * sa.height() > std::int64_t{sb.width()} * sb.height();
  });
  for (std::size_t i : ovriga) {
    ut[i] = yta.isEmpty() ? fonster[i].plats : MinstTackt(yta, fonster[i].storlek, lagda);
    lagda.push_back(Placerad(fonster[i], ut[i]));
  }
  return ut;
}

QPoint PlatsForNytt(QSize yta, const std::vector<Salsfonster>& oppna, QSize storlek) {
  std::vector<Lagd> lagda;
  for (const Salsfonster& w : oppna) lagda.push_back(Placerad(w, w.plats));
  return MinstTackt(yta, storlek, lagda, true);
}

bool SparadePlatserStar(QSize yta, const std::vector<Salsfonster>& fonster) {
  return std::all_of(fonster.begin(), fonster.end(), [yta](const Salsfonster& w) {
    const QPoint flytt = Inom(yta, w.storlek, w.plats) - w.plats;
    return std::abs(flytt.x()) * 10 <= w.storlek.width() && std::abs(flytt.y()) * 10 <= w.storlek.height();
  });
}

}  // namespace qv
