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

EkoBild EkoLage(QSizeF yta, const EkoKlippForm& form, double fas) {
  EkoBild b;
  b.spets = QPointF(yta.width() / 2.0, 6);
  b.radie = yta.height() - 12;
  const double r = b.radie, cx = b.spets.x(), y0 = b.spets.y();
  // Systole takes the first third of the beat: the ventricles empty into the great arteries
  // while the atria fill, and the atrioventricular valves are shut.
  const double sq = fas < 0.33 ? std::sin(fas / 0.33 * M_PI) : 0.0;
  const double lv = form.vkStorlek * (1.0 - form.ejektion * sq);
  const double rv = form.hkStorlek * (1.0 - 0.5 * form.ejektion * sq);
  const double atr = 0.85 + 0.2 * sq;
  auto ellips = [](double x, double y, double halvB, double halvH) {
    return QRectF(x - halvB, y - halvH, 2 * halvB, 2 * halvH);
  };
  // The atria just beyond the probe, left atrium on the right and nearest.
  b.la = ellips(cx + 0.1 * r, y0 + 0.22 * r, 0.12 * r * atr, 0.075 * r * atr);
  b.ra = ellips(cx - 0.14 * r, y0 + 0.26 * r, 0.09 * r * atr, 0.07 * r * atr);
  // The ventricles: long axis away from the probe, the left one longer and reaching the apex in
  // the far field. The apex stays put through the beat; the base moves towards it in systole.
  const double lvH = 0.25 * r * lv, lvApex = y0 + r * (0.62 + 0.26 * std::min(form.vkStorlek, 1.3));
  b.lv = ellips(cx + 0.11 * r, lvApex - lvH, 0.12 * r * lv, lvH);
  const double rvH = 0.2 * r * std::max(rv, 0.5), rvApex = y0 + r * (0.56 + 0.2 * std::min(form.hkStorlek, 1.05));
  b.rv = ellips(cx - 0.15 * r * (0.7 + 0.3 * rv), rvApex - rvH, 0.08 * r * (0.6 + 0.5 * rv), rvH);
  b.klaffOppning = fas < 0.33 ? 0.0 : std::min(1.0, (fas - 0.33) / 0.1);
  return b;
}

void EchoPlayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!form_.finns) return;
  p.setRenderHint(QPainter::Antialiasing);
  // The ultrasound sector, 90 degrees wide, its apex at the probe.
  const EkoBild b = EkoLage(size(), form_, fas_);
  const QPointF apex = b.spets;
  const double r = b.radie;
  QPainterPath sector;
  sector.moveTo(apex);
  sector.arcTo(QRectF(apex.x() - r, apex.y() - r, 2 * r, 2 * r), -45, -90);
  sector.closeSubpath();
  QRadialGradient g(apex, r);
  g.setColorAt(0, QColor(70, 70, 70));
  g.setColorAt(1, QColor(25, 25, 25));
  p.fillPath(sector, g);
  p.setClipPath(sector);
  const QColor wall(200, 200, 190), blood(10, 10, 10);
  const double vagg = std::max(3.0, r * 0.035);
  p.setPen(QPen(wall, vagg));
  p.setBrush(blood);
  for (const QRectF& k : {b.lv, b.rv, b.la, b.ra}) p.drawEllipse(k);
  // Mitral and tricuspid valves between each atrium and its ventricle: two leaflets that hang
  // into the ventricle while it fills and meet across the opening while it empties.
  p.setPen(QPen(wall.lighter(110), std::max(2.0, vagg * 0.6), Qt::SolidLine, Qt::RoundCap));
  for (const auto& [atrium, kammare] : {std::pair{b.la, b.lv}, std::pair{b.ra, b.rv}}) {
    const double y = (atrium.bottom() + kammare.top()) / 2;
    const double halv = std::min(atrium.width(), kammare.width()) * 0.42;
    const double mitt = kammare.center().x();
    const double langd = halv * 0.95;
    const double vinkel = b.klaffOppning * 1.25;  // radians from the closed line
    for (int sida : {-1, 1}) {
      const QPointF fast(mitt + sida * halv, y);
      p.drawLine(fast, fast + QPointF(-sida * langd * std::cos(vinkel), langd * std::sin(vinkel)));
    }
  }
  p.setClipping(false);
  p.setPen(QColor(120, 200, 120));
  p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignBottom, "ME 4C");
}

}  // namespace qv
