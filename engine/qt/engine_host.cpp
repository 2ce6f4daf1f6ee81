#include "engine/qt/engine_host.h"

#include <algorithm>

#include "engine/breathing.h"
#include "engine/clock.h"
#include "engine/simulation.h"

namespace qv {

EngineHost::EngineHost(Simulation& s, QObject* parent) : QObject(parent), s_(s) {
  for (QTimer* t : {&clock_, &refresh_, &heart_, &breath_}) t->setTimerType(Qt::PreciseTimer);
  clock_.setInterval(1000);
  refresh_.setInterval(kUppdateringIntervallMs);
  heart_.setInterval(kTimerForstaIntervallMs);
  breath_.setInterval(kTimerForstaIntervallMs);
  connect(&clock_, &QTimer::timeout, this, &EngineHost::OnClock);
  connect(&refresh_, &QTimer::timeout, this, &EngineHost::RefreshDue);
  connect(&heart_, &QTimer::timeout, this, &EngineHost::OnHeartbeat);
  connect(&breath_, &QTimer::timeout, this, &EngineHost::OnBreathing);
}

void EngineHost::Load() {
  StopTimers();
  loaded_ = true;
  paused_ = false;
  died_ = false;
  s_.ut.deathRaised = false;
  s_.ut.notANumber.clear();
  s_.TimerHjartslagIntervall = kTimerForstaIntervallMs;
  s_.TimerAndningIntervall = kTimerForstaIntervallMs;
  heart_.setInterval(kTimerForstaIntervallMs);
  breath_.setInterval(kTimerForstaIntervallMs);
  MotorStart(s_);
  clock_.setInterval(s_.TimerKlockaIntervall);
  if (s_.ut.deathRaised) {
    // The very first step can already find death; the question comes from the event loop.
    died_ = true;
    QTimer::singleShot(0, this, &EngineHost::PatientDied);
    return;
  }
  StartTimers();
}

void EngineHost::Unload() {
  StopTimers();
  loaded_ = false;
  paused_ = false;
  died_ = false;
}

void EngineHost::Pause() {
  if (!loaded_) return;
  paused_ = true;
  StopTimers();
}

void EngineHost::Continue() {
  if (!loaded_ || died_) return;
  paused_ = false;
  s_.TimerAndningPa = -1;
  StartTimers();
}

void EngineHost::SetSpeed(float speed) {
  SattSimHastighet(s_, speed);
  // QTimer::setInterval restarts a running timer with the new interval and only stores it
  // on a stopped one, so a paused engine keeps its speed for Continue.
  clock_.setInterval(s_.TimerKlockaIntervall);
}

void EngineHost::SetBreathingEnabled(bool on) {
  s_.TimerAndningPa = on ? int16_t{-1} : int16_t{0};
  if (!on)
    breath_.stop();
  else if (Running() && !breath_.isActive())
    breath_.start();
}

void EngineHost::StartTimers() {
  clock_.start();
  refresh_.start();
  heart_.start();
  if (s_.TimerAndningPa != 0) breath_.start();
}

void EngineHost::StopTimers() {
  clock_.stop();
  refresh_.stop();
  heart_.stop();
  breath_.stop();
}

void EngineHost::OnClock() {
  KlockTimerSteg(s_);
  if (s_.ut.deathRaised) {
    // Stop first: no further tick, beat or breath may run before the trainee is asked.
    died_ = true;
    StopTimers();
  } else if ((s_.TimerAndningPa != 0) != breath_.isActive()) {
    SetBreathingEnabled(s_.TimerAndningPa != 0);
  }
  emit Stepped();
  if (died_) QTimer::singleShot(0, this, &EngineHost::PatientDied);
}

void EngineHost::OnHeartbeat() {
  HjartslagTimerSteg(s_);
  heart_.setInterval(s_.TimerHjartslagIntervall);
  emit Heartbeat();
}

void EngineHost::OnBreathing() {
  Timer4_Timer(s_);
  breath_.setInterval(std::max(kKortasteIntervallMs, static_cast<int>(s_.TimerAndningIntervall)));
  emit BreathPhaseDone();
}

}  // namespace qv
