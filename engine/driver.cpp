#include "engine/driver.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/breathing.h"
#include "engine/clock.h"
#include "engine/simulation.h"

namespace qv {

const char* const kDriverUtanApparatVal =
    "Driver: the run names a machine loaded at the start but gives no load to run (without the "
    "machine no breath reaches the lungs). Set DriverVal::apparat to ApparatVal::LaddasVidStart(LaddaAnestesiapparat) "
    "to load it at Start() as a session does (tests: testing::MedApparat()), to ApparatVal::RedanLaddad() "
    "when the machine is loaded or a saved simulation opened before Start(), or to ApparatVal::Ingen() "
    "for a patient without the machine.";

ApparatVal ApparatVal::LaddasVidStart(std::function<void(Simulation&)> ladda) {
  // A load that is not there is no choice: the run would go on without the machine.
  if (!ladda) return ApparatVal{};
  ApparatVal v(Slag::LaddasVidStart);
  v.ladda_ = std::move(ladda);
  return v;
}

ApparatVal ApparatVal::RedanLaddad() { return ApparatVal(Slag::RedanLaddad); }

ApparatVal ApparatVal::Ingen() { return ApparatVal(Slag::Ingen); }

Driver::Driver(Simulation& s, DriverVal val) : s_(s), val_(std::move(val)) {
  if (!val_.apparat.Vald()) throw std::invalid_argument(kDriverUtanApparatVal);
  if (val_.slumpBas) s_.slumpBas = *val_.slumpBas;
}

void Driver::Start() {
  if (started_) return;
  started_ = true;
  if (val_.apparat.slag_ == ApparatVal::Slag::LaddasVidStart) val_.apparat.ladda_(s_);
  // The heartbeat and breathing timers start from their design interval, as on screen.
  s_.TimerHjartslagIntervall = kTimerForstaIntervallMs;
  s_.TimerAndningIntervall = kTimerForstaIntervallMs;
  MotorStart(s_);
  due_[kKlocka] = now_ + s_.TimerKlockaIntervall;
  due_[kUppdatering] = now_ + kUppdateringIntervallMs;
  due_[kHjartslag] = now_ + std::max<int32_t>(kKortasteIntervallMs, s_.TimerHjartslagIntervall);
  due_[kAndning] = now_ + std::max<int32_t>(kKortasteIntervallMs, s_.TimerAndningIntervall);
  on_[kKlocka] = on_[kUppdatering] = on_[kHjartslag] = on_[kAndning] = true;
  if (s_.ut.deathRaised) dead_ = true;
}

void Driver::SetSpeed(float speed) {
  SattSimHastighet(s_, speed);
  // A running timer given a new interval starts counting it from now.
  if (on_[kKlocka]) due_[kKlocka] = now_ + s_.TimerKlockaIntervall;
}

bool Driver::Step(int64_t until) {
  if (dead_) return false;
  // The manual bag switches the breathing timer off and on between ticks.
  const bool andningPa = s_.TimerAndningPa != 0;
  if (andningPa && !on_[kAndning]) due_[kAndning] = now_ + std::max<int32_t>(kKortasteIntervallMs, s_.TimerAndningIntervall);
  on_[kAndning] = andningPa;

  int vald = -1;
  for (int t = 0; t < kAntal; ++t) {  // on a tie the clock goes first, the breathing timer last
    if (on_[t] && (vald < 0 || due_[t] < due_[vald])) vald = t;
  }
  if (vald < 0 || due_[vald] > until) return false;
  now_ = due_[vald];
  Fire(static_cast<Timer>(vald));
  return true;
}

void Driver::Fire(Timer t) {
  switch (t) {
    case kKlocka:
      if (beforeClock) beforeClock(s_);
      KlockTimerSteg(s_);
      ++ticks_;
      due_[kKlocka] = now_ + std::max<int32_t>(kKortasteIntervallMs, s_.TimerKlockaIntervall);
      if (afterClock) afterClock(s_);
      if (s_.ut.deathRaised) {
        // The step that finds death stops every timer; the question comes afterwards.
        dead_ = true;
        std::fill(std::begin(on_), std::end(on_), false);
      }
      break;
    case kUppdatering:
      due_[kUppdatering] = now_ + kUppdateringIntervallMs;
      if (afterRefresh) afterRefresh(s_);
      break;
    case kHjartslag:
      HjartslagTimerSteg(s_);
      due_[kHjartslag] = now_ + std::max<int32_t>(kKortasteIntervallMs, s_.TimerHjartslagIntervall);
      if (onHeartbeat) onHeartbeat(s_);
      break;
    case kAndning:
      Timer4_Timer(s_);
      due_[kAndning] = now_ + std::max<int32_t>(kKortasteIntervallMs, s_.TimerAndningIntervall);
      if (afterBreathTick) afterBreathTick(s_);
      break;
    case kAntal:
      break;
  }
}

int Driver::RunSeconds(int n) {
  Start();
  const int64_t mal = ticks_ + n;
  const int64_t fore = ticks_;
  while (ticks_ < mal && Step(std::numeric_limits<int64_t>::max())) {
  }
  return static_cast<int>(ticks_ - fore);
}

bool Driver::RunUntil(const std::function<bool(const Simulation&)>& pred, int maxSeconds) {
  Start();
  for (int i = 0; i < maxSeconds; ++i) {
    if (RunSeconds(1) == 0) return false;
    if (pred(s_)) return true;
  }
  return false;
}

void Driver::RunRealMs(int64_t ms) {
  Start();
  const int64_t until = now_ + ms;
  while (Step(until)) {
  }
  if (!dead_) now_ = until;
}

}  // namespace qv
