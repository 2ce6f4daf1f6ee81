/*
 * Tracks the pen and the sweep of a batch with each drawing call, while the subclass's Rita
 * methods do the painting. Lines and arcs stretch the sweep through Nadd. Circles and rectangles
 * only move the pen, and text leaves it where it is.
 */
#include "common/trace_canvas.h"

#include <algorithm>

namespace qv {

void TraceCanvas::Nadd() {
  if (!iBatch_) return;
  // Whole laps count as full widths. With a scale of 0..600 and a batch begun at x 500, a pen that
  // wrapped once and reached x 100 gives 1·600 + 100 − 500 = 200.
  svepLangd_ = std::max(svepLangd_, varv_ * skala_.Bredd() + x_ - svepStart_);
}

void TraceCanvas::Flytta(double x, double y) {
  x_ = x;
  y_ = y;
  varv_ = 0;
  Nadd();
}

void TraceCanvas::Omslag() {
  x_ = skala_.vanster;
  ++varv_;
}

void TraceCanvas::LinjeTill(double x, double y, Rgb c) { Linje(x_, y_, x, y, c); }

void TraceCanvas::Linje(double x1, double y1, double x2, double y2, Rgb c) {
  RitaLinje(x1, y1, x2, y2, c);
  x_ = x2;
  y_ = y2;
  Nadd();
}

void TraceCanvas::Bage(double cx, double cy, double r, double a0, double a1, Rgb c) {
  RitaBage(cx, cy, r, a0, a1, c);
  x_ = cx;
  y_ = cy;
  Nadd();
}

void TraceCanvas::Cirkel(double cx, double cy, double r, Rgb c, bool fylld) {
  RitaCirkel(cx, cy, r, c, fylld);
  x_ = cx;
  y_ = cy;
}

void TraceCanvas::FylldRektangel(double x1, double y1, double x2, double y2, Rgb c) {
  RitaRektangel(x1, y1, x2, y2, c);
  // The eraser's reach is not part of the sweep, so the pen moves without counting.
  x_ = x2;
  y_ = y2;
}

void TraceCanvas::Text(double x, double y, const std::string& text, Rgb c) { RitaText(x, y, text, c); }

void TraceCanvas::Rensa() {
  RitaRensa();
  x_ = 0;
  y_ = 0;
  varv_ = 0;
  if (iBatch_) rensad_ = true;
}

void TraceCanvas::Borja() {
  // A Borja inside a batch is ignored, so the span keeps its first start.
  if (!iBatch_) {
    iBatch_ = true;
    rensad_ = false;
    svepStart_ = x_;
    svepLangd_ = 0;
    varv_ = 0;
    BatchBorjar();
  }
}

void TraceCanvas::Avsluta(int varaktighetMs) {
  if (!iBatch_) return;
  iBatch_ = false;
  BatchKlar(varaktighetMs);
}

}  // namespace qv
