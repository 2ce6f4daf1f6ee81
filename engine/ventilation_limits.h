#pragma once
// The pressure no breath in the airway passes: the ventilator's safety valve vents above
// kLuftvagsTryckTak, and a patient drawing on a closed airway pulls no more than as much below
// the atmosphere. The peak of every breath is held between them, so the airway pressure, and
// the mean the filling pressures take a share of, never leave that range.

namespace qv {

// 120 cmH2O, set where docs/mends.md tells of the stiff lung whose peaks reached thousands of
// cmH2O: above the top of the machine's airway gauge (80) and every peak a model course and the
// golden runs reach. tests/engine/savedsim_checks_test.cpp states the figure itself.
inline constexpr float kLuftvagsTryckTak = 120.0f;  // cmH2O

}  // namespace qv
