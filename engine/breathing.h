#pragma once
// The breathing cycle: inspiration, pause and expiration, one phase per tick of the
// breathing timer.

namespace qv {

struct Simulation;

// Performs the phase named by gAndningsFas, names the next one and leaves the real-time
// length of that next phase in TimerAndningIntervall.
void Timer4_Timer(Simulation& s);

}  // namespace qv
