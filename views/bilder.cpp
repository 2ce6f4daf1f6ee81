#include "views/bilder.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

// A bell with a clapper; lit it is amber with red rays, dark it is grey.
QPixmap Klocka(int px, bool tand) {
  QPixmap pm(px, px);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(px / 32.0, px / 32.0);
  QPainterPath bell;
  bell.moveTo(16, 4);
  bell.cubicTo(9, 4, 8, 11, 8, 16);
  bell.cubicTo(8, 21, 5, 23, 4, 25);
  bell.lineTo(28, 25);
  bell.cubicTo(27, 23, 24, 21, 24, 16);
  bell.cubicTo(24, 11, 23, 4, 16, 4);
  p.setPen(QPen(QColor(40, 40, 40), 1.2));
  p.setBrush(tand ? QColor(255, 176, 0) : QColor(150, 150, 150));
  p.drawPath(bell);
  p.setBrush(tand ? QColor(200, 60, 0) : QColor(100, 100, 100));
  p.drawEllipse(QPointF(16, 27.5), 3, 2.5);
  if (tand) {
    p.setPen(QPen(QColor(230, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 9), QPointF(6, 12));
    p.drawLine(QPointF(29, 9), QPointF(26, 12));
    p.drawLine(QPointF(1.5, 17), QPointF(5, 17));
    p.drawLine(QPointF(30.5, 17), QPointF(27, 17));
  }
  return pm;
}

QColor Blanda(QColor a, QColor b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// One eye in design units (twips): an almond of the given half-width round the centre; open
// with sclera and iris (the pupil is the window's own shape on top), or closed with the lid
// down and its lashes.
void Oga(QPainter& p, QPointF c, bool stangt, QColor hud, QColor iris, QColor harFarg) {
  const double hw = 470, hh = 220;
  QPainterPath mandel;
  mandel.moveTo(c.x() - hw, c.y());
  mandel.cubicTo(c.x() - hw * 0.5, c.y() - hh * 1.25, c.x() + hw * 0.5, c.y() - hh * 1.25, c.x() + hw, c.y() - 20);
  mandel.cubicTo(c.x() + hw * 0.5, c.y() + hh * 1.05, c.x() - hw * 0.5, c.y() + hh * 1.05, c.x() - hw, c.y());
  // Shadow of the eye socket.
  p.setPen(Qt::NoPen);
  QRadialGradient skugga(c, hw * 1.5);
  skugga.setColorAt(0, hud.darker(135));
  skugga.setColorAt(1, QColor(hud.red(), hud.green(), hud.blue(), 0));
  p.setBrush(skugga);
  p.drawEllipse(c, hw * 1.45, hh * 2.2);
  if (!stangt) {
    p.setBrush(QColor(246, 244, 238));
    p.setPen(QPen(hud.darker(170), 14));
    p.drawPath(mandel);
    p.save();
    p.setClipPath(mandel);
    QRadialGradient ig(c, 215);
    ig.setColorAt(0, iris.lighter(130));
    ig.setColorAt(0.8, iris);
    ig.setColorAt(1, iris.darker(160));
    p.setBrush(ig);
    p.setPen(QPen(iris.darker(200), 10));
    p.drawEllipse(c, 215, 215);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(c.x() + 70, c.y() - 80), 30, 30);  // a highlight
    p.restore();
    // Upper lid crease and lashes.
    p.setPen(QPen(hud.darker(150), 12));
    p.setBrush(Qt::NoBrush);
    QPainterPath veck;
    veck.moveTo(c.x() - hw * 0.95, c.y() - 60);
    veck.cubicTo(c.x() - hw * 0.4, c.y() - hh * 1.8, c.x() + hw * 0.4, c.y() - hh * 1.8, c.x() + hw * 0.95, c.y() - 80);
    p.drawPath(veck);
    p.setPen(QPen(harFarg.darker(130), 16, Qt::SolidLine, Qt::RoundCap));
    QPainterPath ovre;
    ovre.moveTo(c.x() - hw, c.y());
    ovre.cubicTo(c.x() - hw * 0.5, c.y() - hh * 1.25, c.x() + hw * 0.5, c.y() - hh * 1.25, c.x() + hw, c.y() - 20);
    p.drawPath(ovre);
  } else {
    p.setBrush(hud.darker(108));
    p.setPen(Qt::NoPen);
    p.drawPath(mandel);
    // The closed lid: a gentle downward curve with lashes.
    QPainterPath lock;
    lock.moveTo(c.x() - hw, c.y());
    lock.cubicTo(c.x() - hw * 0.45, c.y() + hh * 0.75, c.x() + hw * 0.45, c.y() + hh * 0.75, c.x() + hw, c.y() - 20);
    p.setPen(QPen(harFarg.darker(140), 18, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lock);
    p.setPen(QPen(harFarg.darker(140), 9, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i < 9; ++i) {
      const double t = i / 9.0;
      const QPointF a = lock.pointAtPercent(t);
      p.drawLine(a, QPointF(a.x() + (t - 0.5) * 60, a.y() + 70));
    }
    p.setPen(QPen(hud.darker(140), 10));
    QPainterPath veck;
    veck.moveTo(c.x() - hw * 0.9, c.y() - 70);
    veck.cubicTo(c.x() - hw * 0.4, c.y() - hh * 1.4, c.x() + hw * 0.4, c.y() - hh * 1.4, c.x() + hw * 0.9, c.y() - 90);
    p.drawPath(veck);
  }
}

void Ogonbryn(QPainter& p, QPointF c, bool vanster, QColor har, double tjocklek) {
  QPainterPath b;
  const double s = vanster ? -1 : 1;
  b.moveTo(c.x() - 520 * s, c.y() - 300);
  b.cubicTo(c.x() - 250 * s, c.y() - 560, c.x() + 250 * s, c.y() - 600, c.x() + 560 * s, c.y() - 420);
  p.setPen(QPen(har, tjocklek, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(b);
}

}  // namespace

QIcon LarmIkon(const std::string& namn) {
  const bool tand = namn == "LarmOn.ICO";
  QIcon ikon;
  for (int px : {16, 24, 32, 48, 64}) ikon.addPixmap(Klocka(px, tand));
  return ikon;
}

AnsiktsBildDelar TolkaAnsiktsBildNamn(const std::string& namn) {
  AnsiktsBildDelar d;
  std::string resten;
  if (namn.rfind("Ansikte14_", 0) == 0) {
    d.fall14 = true;
    resten = namn.substr(10);
  } else if (namn.rfind("AnsikteVit", 0) == 0) {
    resten = namn.substr(10);
  }
  if (!resten.empty() && resten[0] >= '1' && resten[0] <= '3') d.grad = resten[0] - '0';
  const std::size_t punkt = resten.find('.');
  const std::string suffix = resten.size() > 1 ? resten.substr(1, punkt == std::string::npos ? std::string::npos : punkt - 1) : "";
  d.cyanos = suffix.find('c') != std::string::npos;
  d.stangda = suffix.find('b') != std::string::npos;
  return d;
}

QPixmap AnsiktsBild(const std::string& namn, QSize storlek, qreal dpr) {
  const AnsiktsBildDelar d = TolkaAnsiktsBildNamn(namn);
  QPixmap pm(storlek * dpr);
  pm.setDevicePixelRatio(dpr);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Design units: the picture is 2760 x 2415 twips, eyes centred at x 620 and 2120.
  p.scale(storlek.width() / 2760.0, storlek.height() / 2415.0);

  // Skin: warm when the blood is full, paler with each grade; cyanosis turns it grey-blue.
  QColor hud = d.fall14 ? QColor(240, 196, 170) : QColor(226, 178, 142);
  hud = Blanda(hud, QColor(238, 226, 214), (d.grad - 1) * 0.38);
  if (d.cyanos) hud = Blanda(hud, QColor(150, 164, 205), 0.42);
  const QColor har = d.fall14 ? QColor(92, 44, 24) : QColor(58, 46, 36);
  const QColor iris = d.fall14 ? QColor(110, 70, 40) : QColor(80, 120, 150);

  // Pillow and drape behind the head.
  p.fillRect(QRectF(0, 0, 2760, 2415), QColor(62, 104, 118));
  QRadialGradient ansikte(QPointF(1380, 1500), 1900);
  ansikte.setColorAt(0, hud.lighter(106));
  ansikte.setColorAt(0.75, hud);
  ansikte.setColorAt(1, hud.darker(125));
  p.setPen(Qt::NoPen);
  p.setBrush(ansikte);
  p.drawRoundedRect(QRectF(-200, 140, 3160, 2600), 1300, 900);

  // Hair: the case-14 patient's long hair falls round the face; the adult's is short.
  p.setBrush(har);
  QPainterPath harPath;
  if (d.fall14) {
    harPath.moveTo(-50, 2415);
    harPath.lineTo(-50, 0);
    harPath.lineTo(2810, 0);
    harPath.lineTo(2810, 2415);
    harPath.lineTo(2640, 2415);
    harPath.cubicTo(2700, 1500, 2500, 700, 2000, 520);
    harPath.cubicTo(1600, 380, 1000, 400, 760, 520);
    harPath.cubicTo(260, 760, 60, 1500, 120, 2415);
    harPath.closeSubpath();
  } else {
    harPath.moveTo(-50, 0);
    harPath.lineTo(2810, 0);
    harPath.lineTo(2810, 380);
    harPath.cubicTo(2300, 520, 1800, 300, 1380, 330);
    harPath.cubicTo(900, 360, 400, 560, -50, 420);
    harPath.closeSubpath();
  }
  p.drawPath(harPath);

  // Forehead lines for the adult, a faint shadow of the nose between the eyes.
  p.setBrush(Qt::NoBrush);
  if (!d.fall14) {
    p.setPen(QPen(hud.darker(118), 10, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
      QPainterPath rynka;
      const double y = 760 + i * 130;
      rynka.moveTo(780, y + 30);
      rynka.cubicTo(1100, y - 40, 1660, y - 40, 1980, y + 30);
      p.drawPath(rynka);
    }
  }
  QLinearGradient nasa(QPointF(1240, 0), QPointF(1520, 0));
  nasa.setColorAt(0, hud.darker(118));
  nasa.setColorAt(0.5, hud.lighter(108));
  nasa.setColorAt(1, hud.darker(112));
  p.setPen(Qt::NoPen);
  p.setBrush(nasa);
  QPainterPath nasRygg;
  nasRygg.moveTo(1240, 2415);
  nasRygg.cubicTo(1270, 1900, 1300, 1650, 1330, 1500);
  nasRygg.lineTo(1430, 1500);
  nasRygg.cubicTo(1460, 1650, 1490, 1900, 1520, 2415);
  nasRygg.closeSubpath();
  p.drawPath(nasRygg);

  Ogonbryn(p, QPointF(620, 1860), true, har, d.fall14 ? 70 : 110);
  Ogonbryn(p, QPointF(2120, 1860), false, har, d.fall14 ? 70 : 110);
  Oga(p, QPointF(620, 1862), d.stangda, hud, iris, har);
  Oga(p, QPointF(2120, 1862), d.stangda, hud, iris, har);
  return pm;
}

}  // namespace qv
