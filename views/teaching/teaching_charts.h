#pragma once
// The painted charts of the teaching windows. Each keeps only what it shows and repaints it at
// whatever size it has, so it stays sharp when the window or the screen scale changes.
#include <QWidget>

#include "views/logic/teaching_fysiologi.h"

namespace qv {

// The oxygen dissociation chart: partial pressure 0..20 kPa across, saturation 0..100 % up.
class O2DissVy : public QWidget {
 public:
  explicit O2DissVy(QWidget* parent = nullptr);
  O2DissBild& Bild() { return bild_; }
  const O2DissBild& Bild() const { return bild_; }
  // The chart's own area inside the widget; the scales sit round it.
  QRectF Yta() const;
  QSize sizeHint() const override { return {360, 260}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  O2DissBild bild_;
};

// The nervous system's resistance chart: the SVR and PVR marks on a 0..50 scale and the
// autoregulatory range of the SVR between them.
class NervDiagramVy : public QWidget {
 public:
  explicit NervDiagramVy(QWidget* parent = nullptr);
  void Satt(const NervDiagram& d);
  const NervDiagram& Diagram() const { return d_; }
  // The panel's area inside the widget; the scale sits at its left.
  QRectF Yta() const;
  QSize sizeHint() const override { return {90, 220}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  NervDiagram d_;
  bool satt_ = false;
};

// A glucose molecule in the ring form, the fuel whose burning the metabolism tab balances.
class GlukosBild : public QWidget {
 public:
  explicit GlukosBild(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {220, 160}; }

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace qv
