#pragma once
// The simulated clock and the once-a-second model step.
#include <string>

namespace qv {

struct Simulation;

// The engine's timers as the program and the headless driver run them, ms of real time: the
// heartbeat and breathing timers start at their design interval until their first tick re-arms
// them, the view refresh keeps one real second at any speed, and no timer is re-armed shorter
// than the shortest interval (0 ms would fire on every pass of the event loop).
inline constexpr int kTimerForstaIntervallMs = 10;
inline constexpr int kUppdateringIntervallMs = 1000;
inline constexpr int kKortasteIntervallMs = 1;

// The clock's minutes (gSimMinuter) for its seconds, as each step of the clock keeps them.
inline float SimMinuter(float simTid) { return simTid / 60.0f; }
// Advances the clock one simulated second: trend sample at second 20 of each minute, the
// surgeon's event when its time is reached, the clock texts of the open views.
void StegaKlocka(Simulation& s);
// One model step: reseed, then every sub-model in its fixed order.
void SimuleraSekund(Simulation& s);
// "mm:ss" of the theatre view and the monitor (minutes "#00", seconds "00").
std::string KlockText(const Simulation& s);
// Heartbeat timer interval in ms for a heart rate (never from a rate of 0: 0 keeps `current`).
int HjartslagIntervall(float puls, float hastighet, int current);

// What the engine's timers do, without the timers, so the Qt host and a headless driver
// run the same calls.
// Start of the engine: one model step, the first trend sample, breathing phase "IN", the
// clock interval from the speed and the breathing timer marked on. The caller then enables
// its timers (nothing runs between those steps, so their order does not matter).
void MotorStart(Simulation& s);
// One tick of the clock timer: clock, model step, the second's score.
void KlockTimerSteg(Simulation& s);
// One heartbeat: re-arms TimerHjartslagIntervall from the heart rate and the speed.
void HjartslagTimerSteg(Simulation& s);
// New speed factor, kept within 0.1..10: gSimHastighet and TimerKlockaIntervall.
void SattSimHastighet(Simulation& s, float hastighet);
// Clock interval in ms for a speed factor: 1000 / speed, rounded.
int KlockIntervall(float hastighet);

}  // namespace qv
