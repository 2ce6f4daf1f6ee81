#pragma once
// State private to one area that must live as long as the run (kept in the Simulation).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// A point on the monitor's breathing picture. x: simulated seconds, 0 at the left edge and
// 20 at the right edge. y: upwards, 300 at the top edge and -1 at the bottom edge; the
// pressure trace sits at 200 + 2 x cmH2O, the flow trace at 100 + flow term, the CO2
// trace at 10 x % CO2.
struct KurvPunkt {
  float x = 0.0f;
  float y = 0.0f;
};

// Which phase drew a curve; the monitor colours inspiration red (255,0,0), the pause
// yellow (255,255,0) and expiration blue (0,0,255).
enum class AndningsFasTyp : int16_t { Inandning, Paus, Utandning };

// What one breathing phase drew: three polylines in picture units, each empty when the
// phase drew no such trace (spontaneous breaths draw only CO2; the pause draws nothing
// outside volume control).
struct AndningsKurva {
  AndningsFasTyp fas = AndningsFasTyp::Inandning;
  std::vector<KurvPunkt> tryck;  // airway pressure
  std::vector<KurvPunkt> flode;  // gas flow: inspiration up, expiration down from y 100
  std::vector<KurvPunkt> co2;    // carbon dioxide
};

struct AndningLokal {
  // The breathing picture keeps its drawing until it is cleared at the right edge. Everything
  // drawn since the last clear is kept here, so the monitor can paint it at any time (also
  // after having been hidden) without the engine knowing about any window.
  std::vector<AndningsKurva> AndningsBild;
  float AndningsBildX = 0.0f;          // the picture's current point, x (simulated s)
  float AndningsBildY = 0.0f;          // the picture's current point, y (picture units)
  int32_t AndningsBildRensad = 0;      // how many times the picture has been cleared
  int32_t AndningsKurvorRitade = 0;    // how many phases have drawn; a view repaints when it changes
};

}  // namespace qv
