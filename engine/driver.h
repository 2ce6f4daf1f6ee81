#pragma once
// Runs the engine without any window, the way the program's timers do: the clock timer
// (one simulated second a tick: clock, model step, score), the view refresh once a second
// of real time (no engine call of its own: the windows only show the state, here a hook),
// the heartbeat timer and the breathing timer with its phase lengths. The program's timers
// make the same engine calls, so a run here behaves as the same run on screen.
// Time passes on a virtual real-time axis in milliseconds, so the speed factor scales the
// clock and the breathing phases but not the refresh, exactly as on screen. Nothing here
// reads a wall clock: the same state, seed and actions give the same run.
#include <cstdint>
#include <functional>
#include <optional>

namespace qv {

struct Simulation;

// Whether a run has the anaesthetic machine, and who loads it. Without the machine no breath
// reaches the lungs (case 15 is at a mean pressure of 9 and a saturation of 4 % after two
// minutes), which a run almost never means; so every run says which it means: a choice is
// made only by one of the three below, and a Driver cannot be written without one.
class ApparatVal {
 public:
  // The driver runs the machine's load at Start(), as the equipment choice loads the machine
  // with every session. Pass the machine's own (LaddaAnestesiapparat of
  // equipment/anaesthetic_machine.h), which this layer cannot call.
  static ApparatVal LaddasVidStart(std::function<void(Simulation&)> ladda);
  // The caller loads the machine before Start() (the machine's Load), or has opened a saved
  // simulation, which restores the machine as it was saved.
  static ApparatVal RedanLaddad();
  // On purpose without the machine: the breathing cycle stands still.
  static ApparatVal Ingen();

  bool Vald() const { return slag_ != Slag::EjVald; }

 private:
  friend class Driver;
  enum class Slag { EjVald, LaddasVidStart, RedanLaddad, Ingen };
  ApparatVal() = default;  // no choice: only LaddasVidStart given no load makes one
  explicit ApparatVal(Slag slag) : slag_(slag) {}
  Slag slag_ = Slag::EjVald;
  std::function<void(Simulation&)> ladda_;
};

struct DriverVal {
  ApparatVal apparat;  // required: a DriverVal that leaves it out does not compile
  // Base of the model's per-second reseed; unset keeps the Simulation's own.
  std::optional<uint32_t> slumpBas{};
};

// What a Driver given LaddasVidStart without a load says (as std::invalid_argument).
extern const char* const kDriverUtanApparatVal;

class Driver {
 public:
  // Throws std::invalid_argument (kDriverUtanApparatVal) when `val` names a machine loaded at
  // the start without the load to run.
  Driver(Simulation& s, DriverVal val);

  // The engine's start: one model step, the first trend sample, phase "IN", timers on.
  // The Run functions call it when it has not been called.
  void Start();

  // Runs until `n` more clock ticks (simulated seconds) have happened, or the patient dies.
  // Returns the ticks run.
  int RunSeconds(int n);
  // Runs clock tick by clock tick until `pred` holds after a tick (true) or `maxSeconds`
  // ticks have passed or the patient died (false).
  bool RunUntil(const std::function<bool(const Simulation&)>& pred, int maxSeconds);
  // Runs every timer event due within the next `ms` milliseconds of real time.
  void RunRealMs(int64_t ms);

  // New speed factor, as the settings window sets it: the clock timer restarts with
  // 1000 / speed ms; the heartbeat and breathing timers take it from their next interval.
  void SetSpeed(float speed);

  // The patient died in a step: every timer is stopped, as on screen.
  bool Dead() const { return dead_; }
  int64_t RealMs() const { return now_; }  // real time since the start, ms
  int64_t Ticks() const { return ticks_; } // clock ticks since the start

  // Hooks a test or a tool may set, called around the matching timer event.
  std::function<void(Simulation&)> beforeClock;     // just before a clock tick
  std::function<void(Simulation&)> afterClock;      // after clock, model step and score
  std::function<void(Simulation&)> afterRefresh;    // at each view refresh (a real second)
  std::function<void(Simulation&)> onHeartbeat;     // each heartbeat, after its re-arm
  std::function<void(Simulation&)> afterBreathTick; // after each breathing-timer tick

 private:
  enum Timer { kKlocka, kUppdatering, kHjartslag, kAndning, kAntal };
  // Fires the earliest due timer whose time is at most `until`; false when none is due.
  bool Step(int64_t until);
  void Fire(Timer t);

  Simulation& s_;
  DriverVal val_;
  bool started_ = false;
  bool dead_ = false;
  int64_t now_ = 0;
  int64_t ticks_ = 0;
  int64_t due_[kAntal] = {0, 0, 0, 0};
  bool on_[kAntal] = {false, false, false, false};
};

}  // namespace qv
