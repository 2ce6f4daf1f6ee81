#pragma once
// The ceilings the circulation holds its values at. The arterial pressure term: a MAP above
// kMAPTak is drawn again at kMAPOmTaket plus up to kMAPSpridning, so no second ends above
// their sum.

namespace qv {

inline constexpr float kMAPTak = 200.0f;
inline constexpr double kMAPOmTaket = 195.0, kMAPSpridning = 10.0;
inline constexpr double kMAPStorst = kMAPOmTaket + kMAPSpridning;

// Thick blood resists more: the resistance's floor and ceiling scale with the viscosity of a
// haematocrit `evf` (a share, at most 1), so no resistance passes the highest ceiling, the
// clamped aorta's, at a haematocrit of 1.
constexpr double Viskositet(double evf) { return 1.25 * evf + 0.5; }

}  // namespace qv
