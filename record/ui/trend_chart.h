#pragma once
// The record window's trend picture: a dotted grid at the thirds and two series of points,
// x in simulated minutes from 0 to the chosen span, y in the page's value scale.
#include <QWidget>

#include "record/readouts.h"

namespace qv {

class TrendChart : public QWidget {
 public:
  explicit TrendChart(QWidget* parent = nullptr);
  void SattSida(const TrendSida& sida) { sida_ = sida; update(); }
  void SattTidsskala(int minuter) { span_ = minuter; update(); }
  int Tidsskala() const { return span_; }
  // Where a value lands in the widget (tests check the scale).
  QPointF Punkt(double minut, double varde) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  TrendSida sida_;
  int span_ = 180;
};

}  // namespace qv
