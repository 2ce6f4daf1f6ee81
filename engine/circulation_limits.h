#pragma once
// The ceiling the circulation holds the arterial pressure term at: a MAP above kMAPTak is
// drawn again at kMAPOmTaket plus up to kMAPSpridning, so no second ends above their sum.

namespace qv {

inline constexpr float kMAPTak = 200.0f;
inline constexpr double kMAPOmTaket = 195.0, kMAPSpridning = 10.0;
inline constexpr double kMAPStorst = kMAPOmTaket + kMAPSpridning;

}  // namespace qv
