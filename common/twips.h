#pragma once
// Window layouts are given in twips, 1440 to the inch: 15 to a pixel on a screen of 96 dots
// per inch. Every place, size and drawing taken from a window design converts here, and so
// do the window places a saved simulation stores.
#include <algorithm>
#include <cstdint>

namespace qv {

inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, to the nearest.
constexpr int Px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
// Twips to pixels for a drawing at fractional positions.
constexpr double PxF(double twips) { return twips / kTwipsPerPixel; }
// Pixels to twips, held to 16 bits as the saved window places keep them.
constexpr int16_t TwipsFromPx(int px) {
  return static_cast<int16_t>(std::clamp(px * kTwipsPerPixel, -32768, 32767));
}

}  // namespace qv
