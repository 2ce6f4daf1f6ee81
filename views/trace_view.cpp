#include "views/trace_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

QColor Farg(Rgb c) { return QColor(c.r, c.g, c.b); }

// Coordinates far outside the picture are pulled in so that a broken value can never make
// the painter work on huge numbers; such points are off the picture either way.
constexpr double kGrans = 1e5;
double Klamma(double v) { return std::clamp(v, -kGrans, kGrans); }
bool Andlig(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Fills whole device pixels of a 32-bit image with one colour, row by row through the image's
// own row pointers (a painter opened for it costs more than the fill).
void FyllRuta(QImage& bild, const QRect& r, QRgb farg) {
  if (r.isEmpty()) return;
  const auto bpl = static_cast<std::ptrdiff_t>(bild.bytesPerLine());
  uchar* rad = bild.bits() + r.top() * bpl + static_cast<std::ptrdiff_t>(r.left()) * 4;
  for (int y = r.top(); y <= r.bottom(); ++y, rad += bpl) {
    auto* px = reinterpret_cast<QRgb*>(rad);
    std::fill(px, px + r.width(), farg);
  }
}

// Sweeps run at this frame interval; fast enough to look continuous, cheap enough to idle.
constexpr int kRamMs = 40;
// Batches shorter than this show at once.
constexpr int kKortastSvepMs = 40;
// A held-back list is looked over for what later erases hide once it has grown this long.
constexpr std::size_t kGallraFran = 512;

// A text over a trace. The sweep repaints it each time the swept columns pass under it (ten
// times a second at the highest speed) while its text seldom changes, so it keeps its text
// drawn in a picture and lays it out again only for a new text, size, font, colour or screen.
class SparEtikett : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    const qreal dpr = devicePixelRatioF();
    if (bild_.isNull() || text_ != text() || bild_.size() != size() * dpr || bild_.devicePixelRatio() != dpr) {
      bild_ = QPixmap(size() * dpr);
      bild_.setDevicePixelRatio(dpr);
      bild_.fill(Qt::transparent);
      QPainter t(&bild_);
      t.setFont(font());
      style()->drawItemText(&t, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                            isEnabled(), text(), foregroundRole());
      text_ = text();
    }
    QPainter(this).drawPixmap(0, 0, bild_);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange ||
        e->type() == QEvent::EnabledChange)
      bild_ = QPixmap();
    QLabel::changeEvent(e);
  }

 private:
  QPixmap bild_;
  QString text_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// ImageCanvas

ImageCanvas::ImageCanvas(Skala skala, Rgb bakgrund, QSize logisk, qreal dpr)
    : TraceCanvas(skala, bakgrund), logisk_(logisk), dpr_(dpr) {
  // 32-bit throughout (a new size too): strokes, fills and the screen's copies write its pixels.
  bild_ = QImage(logisk * dpr, QImage::Format_RGB32);
  bild_.setDevicePixelRatio(dpr);
  bild_.fill(Farg(bakgrund));
}

ImageCanvas::~ImageCanvas() {
  vantande_.clear();
  Stang();
}

const QImage& ImageCanvas::Bild() const {
  if (!vantande_.empty()) Spela();
  return bild_;
}

void ImageCanvas::SattUppskjuten(bool pa) {
  if (pa == uppskjuten_) return;
  if (pa) {
    Stang();
    senastTackt_.assign(static_cast<std::size_t>(bild_.width()), -1);
  } else {
    Spela();
    senastTackt_.clear();
  }
  uppskjuten_ = pa;
}

void ImageCanvas::Spara(Kommando k) {
  k.iBatch = iBatch_;
  vantande_.push_back(std::move(k));
}

void ImageCanvas::Tacker(double x1, double x2) {
  const long index = static_cast<long>(vantande_.size()) - 1;
  const int a = std::max(0, static_cast<int>(std::floor(std::min(x1, x2))));
  const int e = std::min(bild_.width(), static_cast<int>(std::ceil(std::max(x1, x2))));
  for (int x = a; x < e; ++x) senastTackt_[static_cast<std::size_t>(x)] = index;
  if (vantande_.size() < kGallraFran || senastTackt_.empty()) return;
  // Everything before the oldest of the columns' last erases is painted over by them. It is
  // cut off once it is at least half the list, so each call is moved at most once or twice.
  const long forst = *std::min_element(senastTackt_.begin(), senastTackt_.end());
  if (forst <= 0 || 2 * forst < static_cast<long>(vantande_.size())) return;
  vantande_.erase(vantande_.begin(), vantande_.begin() + forst);
  for (long& t : senastTackt_) t -= forst;
}

void ImageCanvas::Spela() const {
  // Painting into the image leaves the drawing as it is: the object is not const in its use.
  auto* jag = const_cast<ImageCanvas*>(this);
  std::vector<Kommando> lista;
  lista.swap(jag->vantande_);
  const bool uppskjuten = uppskjuten_, iBatch = iBatch_;
  jag->uppskjuten_ = false;
  for (const Kommando& k : lista) jag->SpelaEtt(k);
  jag->Stang();
  jag->iBatch_ = iBatch;
  jag->uppskjuten_ = uppskjuten;
  if (uppskjuten) jag->senastTackt_.assign(static_cast<std::size_t>(bild_.width()), -1);
}

void ImageCanvas::SpelaEtt(const Kommando& k) {
  iBatch_ = k.iBatch;
  const double* a = k.a;
  switch (k.slag) {
    case Slag::Linje: RitaLinje(a[0], a[1], a[2], a[3], k.c); break;
    case Slag::Bage: RitaBage(a[0], a[1], a[2], a[3], a[4], k.c); break;
    case Slag::Cirkel: RitaCirkel(a[0], a[1], a[2], k.c, k.fylld); break;
    case Slag::Rektangel: RitaRektangel(a[0], a[1], a[2], a[3], k.c); break;
    case Slag::Text: RitaText(a[0], a[1], k.text, k.c); break;
    case Slag::Rensa: RitaRensa(); break;
    case Slag::BatchSlut:
      iBatch_ = false;
      Stang();
      break;
  }
}

void ImageCanvas::SattStorlek(QSize logisk, qreal dpr) {
  if (logisk == logisk_ && dpr == dpr_) return;
  Spela();
  Stang();
  QImage ny(logisk * dpr, QImage::Format_RGB32);
  ny.setDevicePixelRatio(dpr);
  ny.fill(Farg(Bakgrund()));
  {
    QPainter p(&ny);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(logisk)), bild_);
  }
  bild_ = ny;
  logisk_ = logisk;
  dpr_ = dpr;
}

double ImageCanvas::PixelX(double x) const {
  return (x - skala().vanster) / skala().Bredd() * bild_.width();
}

QPointF ImageCanvas::Punkt(double x, double y) const {
  // The painter works in logical pixels (it scales to the image's density itself).
  return {Klamma((x - skala().vanster) / skala().Bredd() * logisk_.width()),
          Klamma((skala().topp - y) / skala().Hojd() * logisk_.height())};
}

QPainter& ImageCanvas::Malare() {
  if (malare_ == nullptr) {
    malare_ = new QPainter(&bild_);
    malare_->setRenderHint(QPainter::Antialiasing);
  }
  return *malare_;
}

void ImageCanvas::Toma() {
  if (linje_.size() < 2) {
    linje_.clear();
    return;
  }
  for (QPointF& p : linje_) p *= dpr_;
  Stryk(linje_, linjeFarg_);
  linje_.clear();
}

// A trace line is a polyline of many short strokes, 1.3 pixels wide. Stroked by the painter it
// goes through the general path stroker and scan converter, most of a beat's drawing; here
// each pixel near a stroke gets the coverage its centre's distance from the stroke gives,
// smoothed over one pixel: the same width and edges to the eye. Where strokes meet, a pixel
// takes the largest coverage of any of them, so joins are round and not painted twice, and
// the polyline's two ends are cut square (as a flat cap).
void ImageCanvas::Stryk(const QPolygonF& linje, Rgb c) {
  const int w = bild_.width(), h = bild_.height();
  const std::size_t yta = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (tackning_.size() != yta) tackning_.assign(yta, 0);
  const double hb = linjeBredd_ * dpr_ / 2;  // half the width
  const double rackvidd = hb + 0.5;          // a pixel centre further off is not touched
  const double r2 = rackvidd * rackvidd;
  const double inre = std::max(0.0, hb - 0.5), inre2 = inre * inre;  // fully covered within
  const int n = static_cast<int>(linje.size());
  for (int k = 0; k + 1 < n; ++k) {
    const double ax = linje[k].x(), ay = linje[k].y();
    const double dx = linje[k + 1].x() - ax, dy = linje[k + 1].y() - ay;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 1e-12)) continue;
    const double l = std::sqrt(l2), inv = 1 / l2;
    const bool forst = k == 0, sist = k + 2 == n;
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, ay + dy) - rackvidd)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(ay, ay + dy) + rackvidd)));
    for (int y = y0; y <= y1; ++y) {
      const double py = y + 0.5;
      // The stretch of the stroke within reach of this row, widened by the reach.
      double xa, xb;
      if (std::abs(dy) < 1e-9) {
        xa = std::min(ax, ax + dx);
        xb = std::max(ax, ax + dx);
      } else {
        double ta = (py - rackvidd - ay) / dy, tb = (py + rackvidd - ay) / dy;
        if (ta > tb) std::swap(ta, tb);
        ta = std::clamp(ta, 0.0, 1.0);
        tb = std::clamp(tb, 0.0, 1.0);
        xa = std::min(ax + dx * ta, ax + dx * tb);
        xb = std::max(ax + dx * ta, ax + dx * tb);
      }
      const int x0 = std::max(0, static_cast<int>(std::floor(xa - rackvidd)));
      const int x1 = std::min(w - 1, static_cast<int>(std::ceil(xb + rackvidd)));
      uint8_t* rad = tackning_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
      const double qy = py - ay;
      for (int x = x0; x <= x1; ++x) {
        const double qx = x + 0.5 - ax;
        const double t = (qx * dx + qy * dy) * inv;
        double grad;
        if ((forst && t < 0) || (sist && t > 1)) {
          // Past a square end: the distance across the stroke, faded along it.
          const double over = (t < 0 ? -t : t - 1) * l;
          const double tvars = std::abs(qx * dy - qy * dx) / l;
          grad = std::clamp(hb + 0.5 - tvars, 0.0, 1.0) * std::clamp(0.5 - over, 0.0, 1.0);
        } else {
          const double tk = std::clamp(t, 0.0, 1.0);
          const double ex = qx - dx * tk, ey = qy - dy * tk;
          const double d2 = ex * ex + ey * ey;
          if (d2 >= r2) continue;  // no coverage
          grad = d2 <= inre2 ? 1.0 : hb + 0.5 - std::sqrt(d2);
        }
        const auto a = static_cast<uint8_t>(grad * 255 + 0.5);
        uint8_t& cell = rad[x];
        if (a > cell) {
          if (cell == 0) rorda_.push_back(static_cast<uint32_t>(static_cast<std::size_t>(y) * w + x));
          cell = a;
        }
      }
    }
  }
  // Blends the colour into every touched pixel by its coverage and clears the coverage.
  uchar* bitar = bild_.bits();
  const auto bpl = static_cast<std::size_t>(bild_.bytesPerLine());
  for (const uint32_t i : rorda_) {
    const uint32_t a = tackning_[i];
    tackning_[i] = 0;
    auto* px = reinterpret_cast<QRgb*>(bitar + (i / static_cast<uint32_t>(w)) * bpl) + i % static_cast<uint32_t>(w);
    const QRgb d = *px;
    const uint32_t b = 255 - a;
    const auto blanda = [&](uint32_t s, uint32_t t) { return (s * a + t * b + 127) / 255; };
    *px = qRgb(static_cast<int>(blanda(c.r, static_cast<uint32_t>(qRed(d)))),
               static_cast<int>(blanda(c.g, static_cast<uint32_t>(qGreen(d)))),
               static_cast<int>(blanda(c.b, static_cast<uint32_t>(qBlue(d)))));
  }
  rorda_.clear();
}

void ImageCanvas::Stang() {
  Toma();
  delete malare_;
  malare_ = nullptr;
}

void ImageCanvas::RitaLinje(double x1, double y1, double x2, double y2, Rgb c) {
  if (uppskjuten_) return Spara({Slag::Linje, false, false, c, {x1, y1, x2, y2, 0}, {}});
  if (!Andlig(x1, y1) || !Andlig(x2, y2)) {
    Toma();
    return;
  }
  const QPointF a = Punkt(x1, y1), b = Punkt(x2, y2);
  const bool fortsatter = !linje_.isEmpty() && linjeFarg_ == c && std::abs(linje_.last().x() - a.x()) < 0.01 &&
                          std::abs(linje_.last().y() - a.y()) < 0.01 && linje_.size() < 4000;
  if (!fortsatter) {
    Toma();
    linje_ << a;
    linjeFarg_ = c;
  } else if (const qsizetype n = linje_.size(); n >= 2) {
    // A stroke that goes on straight in the same direction (the flat stretches of a trace,
    // drawn a unit at a time) lengthens the last one: the same pixels, stroked once.
    const QPointF u = linje_[n - 1] - linje_[n - 2], v = b - linje_[n - 1];
    if (u.x() * v.y() - u.y() * v.x() == 0 && QPointF::dotProduct(u, v) > 0) {
      linje_.last() = b;
      if (!iBatch_) Stang();
      return;
    }
  }
  linje_ << b;
  if (!iBatch_) Stang();
}

void ImageCanvas::RitaBage(double cx, double cy, double r, double a0, double a1, Rgb c) {
  if (uppskjuten_) return Spara({Slag::Bage, false, false, c, {cx, cy, r, a0, a1}, {}});
  Toma();
  if (!Andlig(cx, cy) || !Andlig(r, a1 - a0)) return;
  // The arc as a polyline of short chords, stroked as the trace's lines are and far more
  // cheaply than an arc: a chord of at most two pixels cannot be told from the arc.
  const QPointF m = Punkt(cx, cy);
  const double rp = std::min(std::abs(r) / skala().Bredd() * logisk_.width(), kGrans);
  const double spann = std::clamp(a1 - a0, -2 * std::numbers::pi, 2 * std::numbers::pi);
  const int n = std::clamp(static_cast<int>(std::ceil(rp * std::abs(spann) / 2.0)), 2, 256);
  linje_.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + spann * i / n;
    linje_ << QPointF(m.x() + rp * std::cos(a), m.y() - rp * std::sin(a));
  }
  linjeFarg_ = c;
  Toma();
  if (!iBatch_) Stang();
}

void ImageCanvas::RitaCirkel(double cx, double cy, double r, Rgb c, bool fylld) {
  if (uppskjuten_) return Spara({Slag::Cirkel, false, fylld, c, {cx, cy, r, 0, 0}, {}});
  Toma();
  if (!Andlig(cx, cy) || !std::isfinite(r)) return;
  const QPointF m = Punkt(cx, cy);
  const double rp = std::min(r / skala().Bredd() * logisk_.width(), kGrans);
  QPainter& p = Malare();
  p.setPen(QPen(Farg(c), linjeBredd_));
  p.setBrush(fylld ? QBrush(Farg(c)) : QBrush(Qt::NoBrush));
  p.drawEllipse(m, rp, rp);
  if (!iBatch_) Stang();
}

void ImageCanvas::RitaRektangel(double x1, double y1, double x2, double y2, Rgb c) {
  if (uppskjuten_) {
    Spara({Slag::Rektangel, false, false, c, {x1, y1, x2, y2, 0}, {}});
    if (!Andlig(x1, y1) || !Andlig(x2, y2)) return;
    const QRectF r = QRectF(Punkt(x1, y1) * dpr_, Punkt(x2, y2) * dpr_).normalized();
    // Only an erase of whole columns hides what was drawn there before.
    if (std::floor(r.top()) <= 0 && std::ceil(r.bottom()) >= bild_.height()) Tacker(r.left(), r.right());
    return;
  }
  Toma();
  if (!Andlig(x1, y1) || !Andlig(x2, y2)) return;
  const QRectF r = QRectF(Punkt(x1, y1) * dpr_, Punkt(x2, y2) * dpr_).normalized();
  // Whole device pixels, without smoothing, so that an erased gap is clean to its edges; each
  // beat erases its gap this way. Cut to the picture.
  const auto kant = [](double v, int hogst) {
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hogst)));
  };
  const int xa = kant(std::floor(r.left()), bild_.width()), xb = kant(std::ceil(r.right()), bild_.width());
  const int ya = kant(std::floor(r.top()), bild_.height()), yb = kant(std::ceil(r.bottom()), bild_.height());
  FyllRuta(bild_, QRect(xa, ya, xb - xa, yb - ya), qRgb(c.r, c.g, c.b));
  if (!iBatch_) Stang();
}

void ImageCanvas::RitaText(double x, double y, const std::string& text, Rgb c) {
  if (uppskjuten_) return Spara({Slag::Text, false, false, c, {x, y, 0, 0, 0}, text});
  Toma();
  if (!Andlig(x, y)) return;
  QPainter& p = Malare();
  QFont f = p.font();
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(Farg(c));
  const QPointF a = Punkt(x, y);
  p.drawText(QRectF(a, QSizeF(kGrans, kGrans)), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
  if (!iBatch_) Stang();
}

void ImageCanvas::RitaRensa() {
  if (uppskjuten_) {
    // Nothing drawn before shows through.
    vantande_.clear();
    Spara({Slag::Rensa, false, false, Bakgrund(), {}, {}});
    senastTackt_.assign(senastTackt_.size(), 0);
    return;
  }
  Stang();
  bild_.fill(Farg(Bakgrund()));
}

void ImageCanvas::BatchBorjar() { iBatch_ = true; }

void ImageCanvas::BatchKlar(int varaktighetMs) {
  if (uppskjuten_) Spara({Slag::BatchSlut, false, false, Bakgrund(), {}, {}});
  iBatch_ = false;
  if (!uppskjuten_) Stang();
  if (batchKlar) batchKlar(varaktighetMs);
}

// ---------------------------------------------------------------------------------------
// The frame clock

SvepKlocka::SvepKlocka(QWidget* fonster) : QObject(fonster), fonster_(fonster) {
  timer_.setInterval(kRamMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Ram(); });
  fonster_->installEventFilter(this);
}

SvepKlocka::~SvepKlocka() {
  // The window goes first or with it; its pictures forget the clock through their pointer.
  for (TraceView* v : vyer_) v->svepar_ = false;
}

SvepKlocka& SvepKlocka::For(QWidget* fonster) {
  if (auto* k = fonster->findChild<SvepKlocka*>(QString(), Qt::FindDirectChildrenOnly)) return *k;
  return *new SvepKlocka(fonster);
}

bool SvepKlocka::Gar() const { return timer_.isActive(); }

void SvepKlocka::Lagg(TraceView* v) {
  if (std::find(vyer_.begin(), vyer_.end(), v) == vyer_.end()) vyer_.push_back(v);
  if (!timer_.isActive()) timer_.start();
}

void SvepKlocka::Ta(TraceView* v) {
  std::erase(vyer_, v);
  if (vyer_.empty() && !iRam_) Stoppa();
}

bool SvepKlocka::eventFilter(QObject* o, QEvent* e) {
  if (o != fonster_ || e->type() != QEvent::UpdateRequest || sander_ || !timer_.isActive()) return false;
  hallen_ = true;
  return true;
}

void SvepKlocka::Ram() {
  iRam_ = true;
  const std::vector<TraceView*> nu = vyer_;  // a step may end its own sweep
  for (TraceView* v : nu)
    if (std::find(vyer_.begin(), vyer_.end(), v) != vyer_.end()) v->Steg();
  iRam_ = false;
  // Paints the window now, once, with everything marked in it since the last frame: every
  // picture's changes and the repaints held back meanwhile. The last picture repaints at once,
  // which paints all that is marked; an update would ask for the paint through the event
  // queue and wake the event loop a second time each frame.
  std::vector<TraceView*> andrade;
  for (TraceView* v : nu)
    if (!v->andrat_.isEmpty()) {
      if (v->isVisible()) andrade.push_back(v);
      else v->andrat_ = {};
    }
  hallen_ = false;
  sander_ = true;
  for (TraceView* v : andrade) {
    const QRegion r = std::exchange(v->andrat_, {});
    if (v == andrade.back()) v->repaint(r);
    else v->update(r);
  }
  if (andrade.empty()) {
    QEvent e(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(fonster_, &e);
  }
  sander_ = false;
  if (vyer_.empty()) Stoppa();
}

// A stop may come from a picture's hiding or its destructor, in the middle of the window's own
// business: a repaint held back is not painted here but posted, and goes with the event loop.
void SvepKlocka::Stoppa() {
  timer_.stop();
  if (!hallen_) return;
  hallen_ = false;
  QCoreApplication::postEvent(fonster_, new QEvent(QEvent::UpdateRequest));
}

// ---------------------------------------------------------------------------------------
// Column sets

void Kolumner::Lagg(int fran, int till) {
  if (till <= fran) return;
  Kolumner ny;
  ny.s_[0] = {fran, till};
  ny.n_ = 1;
  *this = Kombinera(ny, [](bool a, bool b) { return a || b; });
}

bool Kolumner::Har(int x) const {
  for (const Spann k : *this)
    if (x >= k.fran && x < k.till) return true;
  return false;
}

// The spans of the columns where `op` holds of being in this set and in the other: between
// two neighbouring ends of either set's spans, a column is in a set or not throughout.
template <class Op>
Kolumner Kolumner::Kombinera(const Kolumner& o, Op op) const {
  std::array<int, 4 * kMest> kanter{};
  std::size_t n = 0;
  for (const Kolumner* m : {this, &o})
    for (const Spann k : *m) {
      kanter[n++] = k.fran;
      kanter[n++] = k.till;
    }
  std::sort(kanter.begin(), kanter.begin() + static_cast<std::ptrdiff_t>(n));
  Kolumner ut;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const int a = kanter[i], b = kanter[i + 1];
    if (a == b || !op(Har(a), o.Har(a))) continue;
    auto& sista = ut.s_[static_cast<std::size_t>(std::max(0, ut.n_ - 1))];
    if (ut.n_ > 0 && (sista.till == a || ut.n_ == kMest)) {
      sista.till = b;  // joins the span before (a sweep's few spans never fill the set)
    } else {
      ut.s_[static_cast<std::size_t>(ut.n_++)] = {a, b};
    }
  }
  return ut;
}

Kolumner Kolumner::Utom(const Kolumner& o) const { return Kombinera(o, [](bool a, bool b) { return a && !b; }); }
Kolumner Kolumner::Xor(const Kolumner& o) const { return Kombinera(o, [](bool a, bool b) { return a != b; }); }
Kolumner Kolumner::Och(const Kolumner& o) const { return Kombinera(o, [](bool a, bool b) { return a && b; }); }

// ---------------------------------------------------------------------------------------
// TraceView

TraceView::TraceView(Skala skala, Rgb bakgrund, QSize logisk, QWidget* parent)
    : QWidget(parent), canvas_(skala, bakgrund, logisk, parent ? parent->devicePixelRatioF() : 1.0) {
  setFixedSize(logisk);
  setAttribute(Qt::WA_OpaquePaintEvent);
  visat_ = canvas_.Bild().copy();
  canvas_.batchKlar = [this](int ms) { NyBatch(ms); };
  // Until it is shown nobody sees the drawing: it is held back.
  canvas_.SattUppskjuten(true);
}

TraceView::~TraceView() {
  if (ramKlocka_) ramKlocka_->Ta(this);
}

void TraceView::StoppaSvep() {
  Overta();
  svepar_ = false;
  if (ramKlocka_) ramKlocka_->Ta(this);
}

void TraceView::LaggTillLinje(double y, QColor farg, Qt::PenStyle stil) {
  linjer_.push_back({y, farg, stil});
  update();
}

QLabel* TraceView::LaggTillEtikett(double x, double y, const QString& text, QColor farg, const QString& namn,
                                   bool hoger) {
  auto* l = new SparEtikett(text, this);
  l->setTextFormat(Qt::PlainText);  // it draws its text as plain text
  if (!namn.isEmpty()) l->setObjectName(namn);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  l->setStyleSheet(QString("color: %1; background: transparent; font-weight: bold;").arg(farg.name()));
  l->setProperty("etikettX", x);
  l->setProperty("etikettY", y);
  l->setProperty("etikettHoger", hoger);
  PlaceraEtikett(l);
  return l;
}

void TraceView::PlaceraEtikett(QLabel* l) {
  l->adjustSize();
  const Skala& s = canvas_.skala();
  const double x = l->property("etikettX").toDouble(), y = l->property("etikettY").toDouble();
  int px = static_cast<int>((x - s.vanster) / s.Bredd() * width());
  const int py = static_cast<int>((s.topp - y) / s.Hojd() * height());
  if (l->property("etikettHoger").toBool()) px -= l->width();
  l->move(px, py - l->height() / 2);
}

QRect TraceView::KolumnRuta(double x0, double x1) const {
  const QImage& b = canvas_.Bild();
  // A little either side takes in the smoothed edges of the lines.
  const int a = std::max(0, static_cast<int>(std::floor(canvas_.PixelX(x0))) - 2);
  const int e = std::min(b.width(), static_cast<int>(std::ceil(canvas_.PixelX(x1))) + 2);
  return QRect(a, 0, std::max(0, e - a), b.height());
}

template <class F>
void TraceView::ForVarvDel(double fran, double till, F f) {
  const Skala& s = canvas_.skala();
  const double w = s.Bredd();
  if (!(till > fran) || !std::isfinite(fran) || !std::isfinite(till)) return;
  if (till - fran >= w) {
    f(s.vanster, s.hoger);
    return;
  }
  double a = fran;
  while (a < till) {
    const double k = std::floor((a - s.vanster) / w);
    const double slut = std::min(till, s.vanster + (k + 1) * w);
    f(a - k * w, slut - k * w);
    a = slut;
  }
}

// Copies the drawing's columns between two sweep positions into the screen image, row by row
// where both hold the same pixels, and marks them for repainting.
void TraceView::Kopiera(double fran, double till) {
  ForVarvDel(fran, till, [&](double a, double b) {
    const QRect r = KolumnRuta(a, b);
    if (r.isEmpty()) return;
    KopieraKolumner(r);
    Andrat(r);
  });
}

// The screen image is a copy of the drawing (32-bit, the same size: a new size copies it
// again), so the rows go through the images' own pointers: asking the image for each row costs
// more than copying a few pixels of it.
void TraceView::KopieraKolumner(const QRect& r) {
  const QImage& bild = canvas_.Bild();
  const std::size_t byte = static_cast<std::size_t>(r.width()) * 4;
  const auto bpl = static_cast<std::ptrdiff_t>(visat_.bytesPerLine());
  uchar* till = visat_.bits() + r.top() * bpl + static_cast<std::ptrdiff_t>(r.left()) * 4;
  const uchar* fran = bild.constBits() + r.top() * bpl + static_cast<std::ptrdiff_t>(r.left()) * 4;
  for (int y = r.top(); y <= r.bottom(); ++y, till += bpl, fran += bpl) std::memcpy(till, fran, byte);
}

// Where the screen shows the drawing itself and where the dark gap, with the sweep at
// `svepVisat_`: the drawing from the batch's start (and a little either side, for the smoothed
// edges of its lines) to the sweep, the gap ahead of it over that.
void TraceView::SattSvepLage() {
  Kolumner bild, lucka;
  ForVarvDel(svepFran_, svepVisat_, [&](double a, double b) {
    const QRect r = KolumnRuta(a, b);
    bild.Lagg(r.left(), r.left() + r.width());
  });
  if (lucka_ > 0) {
    const int w = canvas_.Bild().width();
    ForVarvDel(svepVisat_, svepVisat_ + lucka_, [&](double a, double b) {
      const QRect r = KolumnRuta(a, b);
      lucka.Lagg(std::max(0, r.left() + 2), std::min(w, r.left() + r.width() - 2));
    });
  }
  bild = bild.Utom(lucka);
  // The gap is dark in the screen image, which shows it; the columns it leaves behind show the
  // drawing from now on.
  for (const Kolumner::Spann k : lucka.Utom(visasLucka_)) Morkna(Ruta(k));
  // Only the columns whose source changed look different: those the sweep passed since the
  // last frame, and the gap's leading columns.
  Kolumner andrat = bild.Xor(visasBild_);
  for (const Kolumner::Spann k : lucka.Xor(visasLucka_)) andrat.Lagg(k.fran, k.till);
  for (const Kolumner::Spann k : andrat) Andrat(Ruta(k));
  visasBild_ = bild;
  visasLucka_ = lucka;
}

QRect TraceView::Ruta(Kolumner::Spann k) const { return QRect(k.fran, 0, k.till - k.fran, canvas_.Bild().height()); }

void TraceView::Morkna(const QRect& r) { FyllRuta(visat_, r, qRgb(0, 0, 0)); }

// The sweep is over (or cut short by the next batch): the screen image takes over what the
// sweep showed of the drawing, the whole batch and its gap's columns.
void TraceView::Overta() {
  if (visasBild_.Tom() && visasLucka_.Tom()) return;
  ForVarvDel(svepFran_, svepTill_ + lucka_, [&](double a, double b) {
    const QRect r = KolumnRuta(a, b);
    if (!r.isEmpty()) KopieraKolumner(r);
  });
  // What the sweep had not reached yet, and the gap, look different now.
  ForVarvDel(svepVisat_, svepTill_ + lucka_, [&](double a, double b) { Andrat(KolumnRuta(a, b)); });
  for (const Kolumner::Spann k : visasLucka_) Andrat(Ruta(k));
  visasBild_ = {};
  visasLucka_ = {};
}

void TraceView::Andrat(const QRect& enhetsPixlar) {
  if (enhetsPixlar.isEmpty()) return;
  const qreal dpr = canvas_.Dpr();
  andrat_ += dpr == 1.0 ? enhetsPixlar
                        : QRectF(QPointF(enhetsPixlar.topLeft()) / dpr, QSizeF(enhetsPixlar.size()) / dpr).toAlignedRect();
}

void TraceView::VisaAndrat() {
  if (andrat_.isEmpty()) return;
  update(andrat_);
  andrat_ = {};
}

void TraceView::VisaAllt() {
  StoppaSvep();
  visat_ = canvas_.Bild().copy();
  visasBild_ = {};
  visasLucka_ = {};
  andrat_ = {};
  update();
}

const QImage& TraceView::Visat() const {
  if (visasBild_.Tom()) return visat_;
  skarm_ = visat_.copy();
  QPainter p(&skarm_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const qreal dpr = canvas_.Dpr();
  for (const Kolumner::Spann k : visasBild_) {
    const QRect r = Ruta(k);
    p.drawImage(QRectF(QPointF(r.topLeft()) / dpr, QSizeF(r.size()) / dpr), canvas_.Bild(), r);
  }
  return skarm_;
}

void TraceView::NyBatch(int varaktighetMs) {
  if (canvas_.RensadIBatch() || !isVisible()) {
    // A cleared picture is shown at once; a hidden one catches up when it is shown.
    if (isVisible()) {
      VisaAllt();
    } else {
      StoppaSvep();
    }
    return;
  }
  Overta();
  const double fran = canvas_.SvepStart();
  const double till = fran + canvas_.SvepLangd();
  if (!svep_ || varaktighetMs < kKortastSvepMs || !(till > fran)) {
    StoppaSvep();
    Kopiera(fran, till + lucka_);
    VisaAndrat();
    return;
  }
  svepFran_ = svepVisat_ = fran;
  svepTill_ = till;
  svepMs_ = varaktighetMs;
  svepar_ = true;
  klocka_.start();
  SvepKlocka& k = SvepKlocka::For(window());
  if (ramKlocka_ && ramKlocka_ != &k) ramKlocka_->Ta(this);  // moved to another window
  ramKlocka_ = &k;
  k.Lagg(this);
  // The first columns go with the clock's next frame.
  Steg();
}

// One frame of the sweep: it moves on by the time that passed. What changed is marked; the
// frame clock repaints it.
void TraceView::Steg() {
  if (!svepar_) {
    StoppaSvep();
    return;
  }
  const double del = static_cast<double>(klocka_.elapsed()) / svepMs_;
  if (del >= 1.0) {
    // The rest of the batch at once, from where the last frame left the sweep.
    StoppaSvep();
    return;
  }
  svepVisat_ = svepFran_ + del * (svepTill_ - svepFran_);
  SattSvepLage();
}

void TraceView::KontrolleraDpr() {
  const qreal dpr = devicePixelRatioF();
  if (dpr != canvas_.Dpr()) {
    canvas_.SattStorlek(size(), dpr);
    VisaAllt();
  }
}

void TraceView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  canvas_.SattUppskjuten(false);
  KontrolleraDpr();
  VisaAllt();
}

void TraceView::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // A minimised window keeps its pictures as they are; a hidden tab or window holds back.
  if (e->spontaneous()) return;
  StoppaSvep();
  canvas_.SattUppskjuten(true);
}

void TraceView::paintEvent(QPaintEvent* e) {
  KontrolleraDpr();
  QPainter p(this);
  const qreal dpr = canvas_.Dpr();
  const auto logisk = [dpr](const QRect& r) { return QRectF(QPointF(r.topLeft()) / dpr, QSizeF(r.size()) / dpr); };
  // Each rectangle of the region on its own, clipped to it: under a clip of several
  // rectangles the raster engine blends the image span by span, spread over worker threads,
  // at many times the cost of copying a rectangle's rows. While a sweep runs, its columns come
  // straight from the drawing; the rest, its gap too, from the screen image.
  for (const QRect& r : e->region()) {
    p.setClipRect(r);
    const QRect enhet = QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toAlignedRect();
    if (visasBild_.Tom()) {
      p.drawImage(QRectF(r), visat_, QRectF(enhet));
      continue;
    }
    Kolumner ruta;
    ruta.Lagg(enhet.left(), enhet.left() + enhet.width());
    const auto rita = [&](const Kolumner& k, const QImage& kalla) {
      for (const Kolumner::Spann d : k) {
        const QRect del(d.fran, enhet.top(), d.till - d.fran, enhet.height());
        p.drawImage(logisk(del), kalla, del);
      }
    };
    rita(ruta.Utom(visasBild_), visat_);
    rita(ruta.Och(visasBild_), canvas_.Bild());
  }
  if (!linjer_.empty()) {
    p.setClipRegion(e->region());
    const Skala& s = canvas_.skala();
    for (const Linje& l : linjer_) {
      const double y = (s.topp - l.y) / s.Hojd() * height();
      QPen pen(l.farg, 1, l.stil);
      pen.setCosmetic(true);
      p.setPen(pen);
      p.drawLine(QPointF(0, y), QPointF(width(), y));
    }
  }
}

}  // namespace qv
