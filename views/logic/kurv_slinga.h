#pragma once
// The loop every beat trace is made of: one unit to the right per step, wrapping at the
// picture's right edge.
#include "common/trace_canvas.h"

namespace qv {

// Steps i = fran, fran + 1, ... while i <= slut, each a line from the pen to (pen x + 1, y(i));
// when the pen passes `bredd` it goes back to the left edge and `vidOmslag` runs.
template <class Y, class O>
void KurvSlinga(TraceCanvas& c, int fran, double slut, double bredd, Rgb f, Y y, O vidOmslag) {
  for (int i = fran; i <= slut; ++i) {
    c.LinjeTill(c.X() + 1, y(i), f);
    if (c.X() > bredd) {
      c.Omslag();
      vidOmslag();
    }
  }
}

template <class Y>
void KurvSlinga(TraceCanvas& c, int fran, double slut, double bredd, Rgb f, Y y) {
  KurvSlinga(c, fran, slut, bredd, f, y, [] {});
}

}  // namespace qv
