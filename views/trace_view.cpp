#include "views/trace_view.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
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

// Sweeps run at this frame interval; fast enough to look continuous, cheap enough to idle.
constexpr int kRamMs = 40;
// Batches shorter than this show at once.
constexpr int kKortastSvepMs = 40;

}  // namespace

// ---------------------------------------------------------------------------------------
// ImageCanvas

ImageCanvas::ImageCanvas(Skala skala, Rgb bakgrund, QSize logisk, qreal dpr)
    : TraceCanvas(skala, bakgrund), logisk_(logisk), dpr_(dpr) {
  bild_ = QImage(logisk * dpr, QImage::Format_RGB32);
  bild_.setDevicePixelRatio(dpr);
  bild_.fill(Farg(bakgrund));
}

ImageCanvas::~ImageCanvas() { Stang(); }

void ImageCanvas::SattStorlek(QSize logisk, qreal dpr) {
  if (logisk == logisk_ && dpr == dpr_) return;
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
  QPainter& p = Malare();
  p.setPen(QPen(Farg(linjeFarg_), linjeBredd_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(linje_);
  linje_.clear();
}

void ImageCanvas::Stang() {
  Toma();
  delete malare_;
  malare_ = nullptr;
}

void ImageCanvas::RitaLinje(double x1, double y1, double x2, double y2, Rgb c) {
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
  }
  linje_ << b;
  if (!iBatch_) Stang();
}

void ImageCanvas::RitaBage(double cx, double cy, double r, double a0, double a1, Rgb c) {
  Toma();
  if (!Andlig(cx, cy) || !Andlig(r, a1 - a0)) return;
  const QPointF m = Punkt(cx, cy);
  const double rp = std::min(r / skala().Bredd() * logisk_.width(), kGrans);
  QPainter& p = Malare();
  p.setPen(QPen(Farg(c), linjeBredd_, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  constexpr double kGrad16 = 180.0 / std::numbers::pi * 16;
  p.drawArc(QRectF(m.x() - rp, m.y() - rp, 2 * rp, 2 * rp), static_cast<int>(std::lround(a0 * kGrad16)),
            static_cast<int>(std::lround((a1 - a0) * kGrad16)));
  if (!iBatch_) Stang();
}

void ImageCanvas::RitaCirkel(double cx, double cy, double r, Rgb c, bool fylld) {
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
  Toma();
  if (!Andlig(x1, y1) || !Andlig(x2, y2)) return;
  const QRectF r = QRectF(Punkt(x1, y1) * dpr_, Punkt(x2, y2) * dpr_).normalized();
  // Whole device pixels, without smoothing, so that an erased gap is clean to its edges.
  const QRectF hel(QPointF(std::floor(r.left()), std::floor(r.top())) / dpr_,
                   QPointF(std::ceil(r.right()), std::ceil(r.bottom())) / dpr_);
  QPainter& p = Malare();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(hel, Farg(c));
  p.restore();
  if (!iBatch_) Stang();
}

void ImageCanvas::RitaText(double x, double y, const std::string& text, Rgb c) {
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
  Stang();
  bild_.fill(Farg(Bakgrund()));
}

void ImageCanvas::BatchBorjar() { iBatch_ = true; }

void ImageCanvas::BatchKlar(int varaktighetMs) {
  iBatch_ = false;
  Stang();
  if (batchKlar) batchKlar(varaktighetMs);
}

// ---------------------------------------------------------------------------------------
// TraceView

TraceView::TraceView(Skala skala, Rgb bakgrund, QSize logisk, QWidget* parent)
    : QWidget(parent), canvas_(skala, bakgrund, logisk, parent ? parent->devicePixelRatioF() : 1.0) {
  setFixedSize(logisk);
  setAttribute(Qt::WA_OpaquePaintEvent);
  visat_ = canvas_.Bild().copy();
  canvas_.batchKlar = [this](int ms) { NyBatch(ms); };
  ram_.setInterval(kRamMs);
  connect(&ram_, &QTimer::timeout, this, &TraceView::Steg);
}

void TraceView::LaggTillLinje(double y, QColor farg, Qt::PenStyle stil) {
  linjer_.push_back({y, farg, stil});
  update();
}

QLabel* TraceView::LaggTillEtikett(double x, double y, const QString& text, QColor farg, const QString& namn,
                                   bool hoger) {
  auto* l = new QLabel(text, this);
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

QRect TraceView::Kolumner(double x0, double x1) const {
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

void TraceView::Kopiera(double fran, double till) {
  QPainter p(&visat_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const qreal dpr = canvas_.Dpr();
  ForVarvDel(fran, till, [&](double a, double b) {
    const QRect r = Kolumner(a, b);
    if (r.isEmpty()) return;
    p.drawImage(QRectF(QPointF(r.topLeft()) / dpr, QSizeF(r.size()) / dpr), canvas_.Bild(), r);
    update(QRectF(QPointF(r.topLeft()) / dpr, QSizeF(r.size()) / dpr).toAlignedRect());
  });
}

void TraceView::Fyll(double fran, double till, QColor farg) {
  QPainter p(&visat_);
  const qreal dpr = canvas_.Dpr();
  ForVarvDel(fran, till, [&](double a, double b) {
    QRect r = Kolumner(a, b).adjusted(2, 0, -2, 0);
    if (r.isEmpty()) return;
    const QRectF logisk(QPointF(r.topLeft()) / dpr, QSizeF(r.size()) / dpr);
    p.fillRect(logisk, farg);
    update(logisk.toAlignedRect());
  });
}

void TraceView::VisaAllt() {
  ram_.stop();
  svepar_ = false;
  visat_ = canvas_.Bild().copy();
  update();
}

void TraceView::NyBatch(int varaktighetMs) {
  if (canvas_.RensadIBatch() || !isVisible()) {
    // A cleared picture is shown at once; a hidden one catches up when it is shown.
    if (isVisible()) {
      VisaAllt();
    } else {
      ram_.stop();
      svepar_ = false;
    }
    return;
  }
  if (svepar_) Kopiera(svepVisat_, svepTill_ + lucka_);
  const double fran = canvas_.SvepStart();
  const double till = fran + canvas_.SvepLangd();
  if (!svep_ || varaktighetMs < kKortastSvepMs || !(till > fran)) {
    ram_.stop();
    svepar_ = false;
    Kopiera(fran, till + lucka_);
    return;
  }
  svepFran_ = svepVisat_ = fran;
  svepTill_ = till;
  svepMs_ = varaktighetMs;
  svepar_ = true;
  klocka_.start();
  if (!ram_.isActive()) ram_.start();
  Steg();
}

void TraceView::Steg() {
  if (!svepar_) {
    ram_.stop();
    return;
  }
  const double del = std::min(1.0, static_cast<double>(klocka_.elapsed()) / svepMs_);
  const double ny = svepFran_ + del * (svepTill_ - svepFran_);
  Kopiera(svepVisat_, ny);
  svepVisat_ = ny;
  if (del >= 1.0) {
    Kopiera(svepTill_, svepTill_ + lucka_);
    svepar_ = false;
    ram_.stop();
  } else if (lucka_ > 0) {
    Fyll(ny, ny + lucka_, QColor(0, 0, 0));
  }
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
  KontrolleraDpr();
  VisaAllt();
}

void TraceView::paintEvent(QPaintEvent* e) {
  KontrolleraDpr();
  QPainter p(this);
  const QRect r = e->rect();
  const qreal dpr = visat_.devicePixelRatio();
  p.drawImage(QRectF(r), visat_, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
  if (!linjer_.empty()) {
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
