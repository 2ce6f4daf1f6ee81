#include "views/echo_player.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace qv {

EkoKlippForm EkoForm(const QString& k) {
  EkoKlippForm f;
  f.finns = true;
  const QString n = k.toUpper();
  if (n == "TEE_VK1.AVI") f = {0.8, 0.45, 0.55, true};        // underfilled, vigorous
  else if (n == "TEE_VK2.AVI") f = {1.0, 0.38, 0.6, true};    // normal
  else if (n == "TEE_VK3.AVI") f = {1.2, 0.30, 0.6, true};    // full, well filled
  else if (n == "TEE_VK4.AVI") f = {0.75, 0.10, 0.55, true};  // empty and weak
  else if (n == "TEE_VK5.AVI") f = {1.05, 0.08, 0.6, true};   // weak
  else if (n == "TEE_VK6.AVI") f = {1.3, 0.05, 0.65, true};   // dilated, failing
  else if (n == "TEE_VK7.AVI") f = {0.9, 0.25, 1.05, true};   // failing right ventricle
  else if (n == "TEE_VK8.AVI") f = {0.6, 0.03, 0.45, true};   // on bypass: emptied, still
  else if (n == "TEE_VK.AVI") f = {1.0, 0.38, 0.6, true};
  else f.finns = false;
  return f;
}

EchoPlayer::EchoPlayer(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 160);
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setInterval(40);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  klocka_.start();
}

void EchoPlayer::SattKlipp(const QString& klipp) {
  if (klipp == klipp_) return;  // an unchanged clip keeps playing undisturbed
  klipp_ = klipp;
  form_ = EkoForm(klipp);
  if (form_.finns) timer_.start();
  else timer_.stop();
  update();
}

void EchoPlayer::Tick() {
  double dt = klocka_.restart() / 1000.0;
  if (dt > 0.5) dt = 0.5;
  double slagPerSek = rate_ / 1000.0 * 50.0 / 60.0;
  fas_ = std::fmod(fas_ + dt * std::max(0.0, slagPerSek), 1.0);
  update();
}

void EchoPlayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!form_.finns) return;
  p.setRenderHint(QPainter::Antialiasing);
  // The ultrasound sector.
  QPointF apex(width() / 2.0, 6);
  double r = height() - 12;
  QPainterPath sector;
  sector.moveTo(apex);
  sector.arcTo(QRectF(apex.x() - r, apex.y() - r, 2 * r, 2 * r), -60, -60);
  sector.closeSubpath();
  QRadialGradient g(apex, r);
  g.setColorAt(0, QColor(70, 70, 70));
  g.setColorAt(1, QColor(25, 25, 25));
  p.fillPath(sector, g);
  p.setClipPath(sector);
  // Systole takes the first third of the beat.
  double sq = fas_ < 0.33 ? std::sin(fas_ / 0.33 * M_PI) : 0.0;
  double lv = form_.vkStorlek * (1.0 - form_.ejektion * sq);
  double rv = form_.hkStorlek * (1.0 - 0.5 * form_.ejektion * sq);
  double cx = width() / 2.0, cy = apex.y() + r * 0.45, s = r * 0.22;
  QColor wall(200, 200, 190), blood(10, 10, 10);
  auto chamber = [&](QPointF c, double w, double h) {
    p.setPen(QPen(wall, std::max(3.0, s * 0.18)));
    p.setBrush(blood);
    p.drawEllipse(c, w, h);
  };
  chamber(QPointF(cx + s * 0.75, cy), s * 0.7 * lv, s * 1.25 * lv);          // left ventricle
  chamber(QPointF(cx - s * 0.8 * (0.6 + rv * 0.4), cy + s * 0.1), s * 0.7 * rv, s * 1.1 * std::max(rv, 0.5));  // right
  double atr = 0.75 + 0.15 * sq;  // atria fill while the ventricles empty
  chamber(QPointF(cx + s * 0.7, cy + s * 1.9), s * 0.55 * atr, s * 0.5 * atr);
  chamber(QPointF(cx - s * 0.65, cy + s * 1.9), s * 0.5 * atr, s * 0.45 * atr);
  p.setClipping(false);
  p.setPen(QColor(120, 200, 120));
  p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignBottom, "ME 4C");
}

}  // namespace qv
