/*
 * Three self-painted widgets. The oxygen chart draws its scales, then replays its picture's
 * entries in order: a grid entry draws dotted lines, and a curve entry draws that curve's sample
 * points in its colour, both clipped to the chart area. The resistance chart draws its scale, and
 * only after Satt has been called the green range and the two marks. The glucose picture draws a
 * fixed molecule on a 220 x 160 page that is scaled to fit.
 */
#include "views/teaching/teaching_charts.h"

#include <QPainter>

#include <algorithm>

#include "views/teaching/teaching_widgets.h"

namespace qv {

// ---------------------------------------------------------------------------------------------

O2DissVy::O2DissVy(QWidget* parent) : QWidget(parent) {
  setObjectName("O2dissPicture1");
  // The paint event fills the whole widget first, so Qt need not erase it beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
}

// Margins are 34 left, 36 right, 22 top and 20 bottom. At the 360 x 260 size hint the area is 290
// x 218, from (34, 22) to a bottom edge at 240.
QRectF O2DissVy::Yta() const { return QRectF(34, 22, width() - 34 - 36, height() - 22 - 20); }

void O2DissVy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const QRectF yta = Yta();
  p.fillRect(yta, Qt::white);
  auto px = [&](double x, double y) {
    // Pressure 20 maps to the right edge and saturation 100 to the top. At 360 x 260, px(10, 50)
    // gives (179, 131).
    return QPointF(yta.left() + x / 20.0 * yta.width(), yta.bottom() - y / 100.0 * yta.height());
  };
  // The scales: saturation 0..100 % in tens, pressure 0..16 kPa in twos.
  p.setPen(QColor(60, 60, 60));
  QFont f = font();
  f.setPointSizeF(8);
  p.setFont(f);
  for (int y = 0; y <= 100; y += 10) {
    const QPointF at = px(0, y);
    // Each number is centred in a 16-pixel-high box on its tick, right-aligned 4 pixels left of
    // the chart.
    p.drawText(QRectF(0, at.y() - 8, yta.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(y));
  }
  p.drawText(QRectF(0, 0, yta.left() - 4, 14), Qt::AlignRight | Qt::AlignVCenter, "%");
  for (int x = 0; x <= 16; x += 2) {
    const QPointF at = px(x, 0);
    p.drawText(QRectF(at.x() - 12, yta.bottom() + 2, 24, 16), Qt::AlignCenter, QString::number(x));
  }
  p.drawText(QRectF(px(18, 0).x() - 14, yta.bottom() + 2, 40, 16), Qt::AlignCenter, "kPa");

  p.save();
  // The clip keeps curve points outside the area off the scales.
  p.setClipRect(yta);
  p.setRenderHint(QPainter::Antialiasing);
  for (const O2DissBild::Post& post : bild_.Poster()) {
    if (post.typ == O2DissBild::Typ::Rutnat) {
      QPen pen(QColor(128, 128, 128), 1, Qt::DotLine);
      pen.setCosmetic(true);
      p.setPen(pen);
      // Inner lines only. The edges are drawn by the frame at the end.
      for (int y = 90; y >= 10; y -= 10) p.drawLine(px(0, y), px(20, y));
      for (int x = 2; x <= 18; x += 2) p.drawLine(px(x, 0), px(x, 100));
    } else {
      QPen pen(QFarg(O2DissFarg(post.kurva)), 2, Qt::SolidLine, Qt::RoundCap);
      pen.setCosmetic(true);
      p.setPen(pen);
      // Curves are drawn as separate round 2-pixel dots at the sample points, not as joined lines.
      for (const O2Punkt& pt : O2DissKurva(post.kurva)) p.drawPoint(px(pt.p, pt.s));
    }
  }
  // This ends the clip and the antialiasing before the frame is drawn.
  p.restore();
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Qt::NoBrush);
  // Growing by half a pixel each way puts the 1-pixel frame on the chart's boundary rather than
  // over its outermost pixels.
  p.drawRect(yta.adjusted(-0.5, -0.5, 0.5, 0.5));
}

// ---------------------------------------------------------------------------------------------

NervDiagramVy::NervDiagramVy(QWidget* parent) : QWidget(parent) {
  setObjectName("SSPanel3");
  setMinimumSize(40, 150);
}

void NervDiagramVy::Satt(const NervDiagram& d) {
  d_ = d;
  satt_ = true;
  // Until the first call, only the scale and the frame are painted.
  update();
}

QRectF NervDiagramVy::Yta() const {
  // The panel keeps its proportions of 555 x 2025 twips as far as the widget allows.
  const double h = height() - 16;
  // The width follows the height at the panel's proportions, stretched 1.6 times, but never goes
  // past the widget's width less 30.
  const double w = std::min(width() - 30.0, h * kNervPanelBredd / kNervPanelHojd * 1.6);
  return QRectF(28, 8, w, h);
}

void NervDiagramVy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF yta = Yta();
  // Twips count down from the panel's top; y() turns them into widget pixels.
  const double sy = yta.height() / kNervPanelHojd;
  auto y = [&](double twips) { return yta.top() + twips * sy; };
  p.fillRect(yta, QColor(236, 236, 236));
  // The scale 50 at the top down to 0, each number at its resistance.
  p.setPen(QColor(60, 60, 60));
  QFont f = font();
  f.setPointSizeF(8);
  p.setFont(f);
  for (int v = 0; v <= 50; v += 10)
    p.drawText(QRectF(0, y(NervResistansY(v)) - 8, yta.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(v));
  if (satt_) {
    p.save();
    p.setClipRect(yta);
    // A zero or negative height draws no range.
    if (d_.omradeHojd > 0)
      p.fillRect(QRectF(yta.left(), y(d_.omradeTopp), yta.width(), d_.omradeHojd * sy), QColor(144, 238, 144));
    p.setRenderHint(QPainter::Antialiasing);
    auto mark = [&](double yTwips, QColor c) {
      p.setPen(QPen(c, 3));
      p.drawLine(QPointF(yta.left() + 4, y(yTwips)), QPointF(yta.right() - 4, y(yTwips)));
    };
    // The marks go after the range so they lie on top of it. If they coincide, PVR is drawn last
    // and shows.
    mark(d_.svrY, QColor(0, 0, 255));
    mark(d_.pvrY, QColor(255, 0, 0));
    p.restore();
  }
  p.setPen(QColor(120, 120, 120));
  p.setBrush(Qt::NoBrush);
  p.drawRect(yta.adjusted(-0.5, -0.5, 0.5, 0.5));
}

// ---------------------------------------------------------------------------------------------

GlukosBild::GlukosBild(QWidget* parent) : QWidget(parent) {
  setObjectName("MetabolImage1");
  setToolTip("Glucose (180 dalton)");
  setMinimumSize(180, 130);
}

void GlukosBild::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A 220 x 160 page scaled whole into the widget.
  const double f = std::min(width() / 220.0, height() / 160.0);
  // This centres the scaled page. At 440 x 160, f is 1 and the page starts 110 pixels in.
  p.translate((width() - 220 * f) / 2, (height() - 160 * f) / 2);
  p.scale(f, f);
  // The pyranose ring seen from the side: the near edge drawn heavy.
  const QPointF o(128, 48), c1(176, 78), c2(146, 112), c3(78, 112), c4(46, 78), c5(88, 48);
  QPen tunn(QColor(40, 40, 40), 2), tjock(QColor(40, 40, 40), 6, Qt::SolidLine, Qt::RoundCap);
  // Three weights give depth: the back edges are 2 wide, the sides 4 and the near edge 6.
  p.setPen(tunn);
  p.drawLine(c5, o);
  p.drawLine(o, c1);
  p.drawLine(c4, c5);
  p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c1, c2);
  p.drawLine(c3, c4);
  p.setPen(tjock);
  p.drawLine(c2, c3);
  // Groups up and down from each carbon (the beta form).
  p.setPen(tunn);
  QFont fnt = font();
  fnt.setPointSizeF(9);
  fnt.setBold(true);
  p.setFont(fnt);
  auto grupp = [&](QPointF c, double dy, const QString& text, QColor farg) {
    p.setPen(tunn);
    p.drawLine(c, c + QPointF(0, dy));
    p.setPen(farg);
    // The label sits 9 pixels past the stem's end: above it for an upward stem, below it for a
    // downward one.
    const QPointF t = c + QPointF(0, dy + (dy < 0 ? -9 : 9));
    p.drawText(QRectF(t.x() - 30, t.y() - 9, 60, 18), Qt::AlignCenter, text);
  };
  const QColor rod(190, 30, 30), svart(30, 30, 30);
  grupp(c5, -26, "CH\u2082OH", svart);
  grupp(c1, -24, "OH", rod);
  grupp(c2, 24, "OH", rod);
  grupp(c3, -24, "OH", rod);
  grupp(c4, 24, "OH", rod);
  // A disc in the window colour blanks the ring lines round the oxygen so its letter stands clear.
  p.setPen(Qt::NoPen);
  p.setBrush(palette().window());
  p.drawEllipse(o, 9, 9);
  p.setPen(rod);
  p.drawText(QRectF(o.x() - 10, o.y() - 10, 20, 20), Qt::AlignCenter, "O");
}

}  // namespace qv
