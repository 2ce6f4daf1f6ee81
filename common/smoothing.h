#pragma once
// The two small numeric helpers the sub-models share.

namespace qv {

// Exponential smoothing in place: p keeps r of itself and moves (1 - r) toward q.
inline void Utjamna(float& p, const float& q, const float& r) {
  p = static_cast<float>((1.0 - static_cast<double>(r)) * q + static_cast<double>(r) * p);
}

// The smaller of two values; on a tie, the second.
inline float MinstaVarde(const float& a, const float& b) { return a < b ? a : b; }

}  // namespace qv
