/*
 * Paints the record window's trend picture: a white ground, a dotted grid at the thirds and a
 * black frame, then, only when the page has curves, its red series and then its blue one as small
 * dots. SattSida and SattTidsskala store the page and the span and ask for a repaint. Punkt maps
 * minutes and values onto the widget's current size.
 */
#include "record/ui/trend_chart.h"

#include <QPainter>

namespace qv {

TrendChart::TrendChart(QWidget* parent) : QWidget(parent) {
  setMinimumSize(360, 200);
  // paintEvent fills the whole rectangle white first, so Qt need not erase the background before
  // each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QPointF TrendChart::Punkt(double minut, double varde) const {
  // Without curves the scale is 0..300. With span 180, width 360 and height 200, minute 90 gives x
  // = 180 and value 150 gives y = 100.
  double lag = sida_.harKurvor ? sida_.lag : 0, hog = sida_.harKurvor ? sida_.hog : 300;
  double w = width(), h = height();
  double x = span_ > 0 ? minut / span_ * w : 0;
  double y = hog > lag ? (hog - varde) / (hog - lag) * h : h;
  return {x, y};
}

void TrendChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setRenderHint(QPainter::Antialiasing);
  QPen grid(QColor(90, 90, 90), 1, Qt::DotLine);
  p.setPen(grid);
  for (int k = 1; k <= 2; ++k) {
    double y = height() * k / 3.0, x = width() * k / 3.0;
    p.drawLine(QPointF(0, y), QPointF(width(), y));
    p.drawLine(QPointF(x, 0), QPointF(x, height()));
  }
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!sida_.harKurvor) return;
  auto rita = [&](const std::vector<TrendPunkt>& serie, QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const TrendPunkt& t : serie) {
      if (t.minut > span_) continue;
      QPointF q = Punkt(t.minut, t.varde);
      if (q.y() < -4 || q.y() > height() + 4) continue;  // outside the scale: not seen (-100 marks)
      p.drawEllipse(q, 2.2, 2.2);
    }
  };
  rita(sida_.rod, QColor(255, 0, 0));
  rita(sida_.bla, QColor(0, 0, 255));
}

}  // namespace qv
