#pragma once
// The twenty built-in patients. Each case is a set of constants for the same 41 variables:
// who the patient is, the body, the heart and circulation, the sympathetic start state and
// the lungs. The case choice writes them; the start of a session derives the rest.

namespace qv {

struct Simulation;

constexpr int kAntalFall = 20;

// Writes case `nr` (1..20) into the state: every case variable, so nothing of an earlier
// case survives, and a new random optimal PEEP within the case's range (one draw). Reads
// nothing of the state but the string table. A number outside 1..20 changes nothing.
void PatData(Simulation& s, int nr);

}  // namespace qv
