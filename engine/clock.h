#pragma once
// The simulated clock and the once-a-second model step.
#include <string>

namespace qv {

struct Simulation;

// Advances the clock one simulated second: trend sample at second 20 of each minute, the
// surgeon's event when its time is reached, the clock texts of the open views.
void StegaKlocka(Simulation& s);
// One model step: reseed, then every sub-model in its fixed order.
void SimuleraSekund(Simulation& s);
// "mm:ss" of the theatre view and the monitor (minutes "#00", seconds "00").
std::string KlockText(const Simulation& s);
// Heartbeat timer interval in ms for a heart rate (never from a rate of 0: 0 keeps `current`).
int HjartslagIntervall(float puls, float hastighet, int current);

}  // namespace qv
