#pragma once
// The engine's four timers on the GUI thread: the clock (one simulated second a tick), the
// view refresh (once a real second), the heartbeat (re-armed every beat) and the breathing
// phases. Windows connect to its signals; the engine itself never calls a window.
#include <QObject>
#include <QTimer>

namespace qv {

struct Simulation;

class EngineHost : public QObject {
  Q_OBJECT
 public:
  explicit EngineHost(Simulation& s, QObject* parent = nullptr);

  // Starts the engine: one model step, the four timers on, the first trend sample, phase "IN".
  void Load();
  // Stops the engine for good (end of a session).
  void Unload();
  bool IsLoaded() const { return loaded_; }

  // Pause and the save dialog stop the four timers; Continue starts them again.
  void Pause();
  void Continue();
  bool IsPaused() const { return paused_; }

  // New speed factor (0.1..10): the clock timer becomes 1000 / speed ms.
  void SetSpeed(float speed);

  // The manual bag switches the breathing timer off while it is squeezed and on again after
  // the release; the flag TimerAndningPa follows (and the clock tick honours a flag that
  // engine code changed directly).
  void SetBreathingEnabled(bool on);

  QTimer& ClockTimer() { return clock_; }
  QTimer& RefreshTimer() { return refresh_; }
  QTimer& HeartbeatTimer() { return heart_; }
  QTimer& BreathingTimer() { return breath_; }
  Simulation& Sim() { return s_; }

 signals:
  void Stepped();          // after each clock tick and model step (drain s.ut here)
  void RefreshDue();       // once a real second: refresh every open view
  void Heartbeat();        // one beat: draw it on the monitor and defibrillator traces
  void BreathPhaseDone();  // after each breathing phase
  void PatientDied();      // queued: the step found death; the timers are already stopped

 private:
  void OnClock();
  void OnHeartbeat();
  void OnBreathing();
  void StartTimers();
  void StopTimers();
  bool Running() const { return loaded_ && !paused_ && !died_; }

  Simulation& s_;
  QTimer clock_, refresh_, heart_, breath_;
  bool loaded_ = false;
  bool paused_ = false;
  bool died_ = false;  // a step found death; the timers stay off until the next Load
};

}  // namespace qv
