#include "engine/clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/numbers.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/journal.h"

namespace qv {

std::string KlockText(const Simulation& s) {
  long t = CLng(s.gSimTid);
  if (t < 0) t = 0;
  // Minutes with at least two digits, then two of seconds ("#00:00"). Whole non-negative
  // numbers need none of the general formatter's rounding, and this runs every second.
  const long min = t / 60, sek = t % 60;
  std::string text;
  if (min < 10) text += '0';
  text += std::to_string(min);
  text += ':';
  text += static_cast<char>('0' + sek / 10);
  text += static_cast<char>('0' + sek % 10);
  return text;
}

void StegaKlocka(Simulation& s) {
  s.gSimTid = s.gSimTid + 1.0f;
  s.gSimMinuter = SimMinuter(s.gSimTid);
  long t = CLng(s.gSimTid);
  long ss = t % 60;
  if (ss == 20) SparaTrendMinut(s);
  if (s.gHandelseTid == s.gSimTid) UtforKirHandelse(s);
  // The views show this text; it is kept current whether or not a view is open.
  s.KlockTextVy = KlockText(s);
  s.OpSalGauge1 = static_cast<int16_t>((ss + 15) % 60);
}

void SimuleraSekund(Simulation& s) {
  // The event loop already runs every handler between two steps, so a step runs whole.
  s.slump.Seed(Slump::SekundFro(s.slumpBas, CLng(s.gSimTid)));
  BeraknaIVKinetik(s);
  BeraknaGasKinetik(s);
  BeraknaLakemedelseffekter(s);
  BeraknaSmarta(s);
  BeraknaAutonomTonus(s);
  BeraknaVatskaOchBlod(s);
  BeraknaECCReservoar(s);
  BeraknaVenosAterflode(s);
  BeraknaCirkulation(s);  // heart rhythm first, myocardial oxygen inside
  BeraknaGasutbyte(s);    // ventilation first, then gas exchange
  // The breathing system's gas advances with the simulated second like the patient does,
  // so the speed factor and the windows that are open do not change it.
  BeraknaGasForValtSystem(s);
  BeraknaDiures(s);
  BeraknaSyrgasbalans(s);
  BeraknaTemperatur(s);
}

int HjartslagIntervall(float puls, float hastighet, int current) {
  if (!(puls > 0.0f) || !(hastighet > 0.0f)) return current;
  return std::max(kKortasteIntervallMs, static_cast<int>(CLng(60000.0 / puls / hastighet)));
}

int KlockIntervall(float hastighet) { return CLng(1000.0 / hastighet); }

void SattSimHastighet(Simulation& s, float hastighet) {
  // The settings slider gives 0.1..10; anything else (0, negative, NaN) would stop or
  // race the clock, so it is held to that range.
  if (!(hastighet >= 0.1f)) hastighet = 0.1f;
  if (hastighet > 10.0f) hastighet = 10.0f;
  s.gSimHastighet = hastighet;
  s.TimerKlockaIntervall = KlockIntervall(hastighet);
}

void MotorStart(Simulation& s) {
  SimuleraSekund(s);
  SattSimHastighet(s, s.gSimHastighet);
  s.TimerAndningPa = -1;
  SparaTrendMinut(s);
  s.gAndningsFas = "IN";
}

void KlockTimerSteg(Simulation& s) {
  StegaKlocka(s);
  SimuleraSekund(s);
  RaknaPoang(s);
}

void HjartslagTimerSteg(Simulation& s) {
  s.TimerHjartslagIntervall = HjartslagIntervall(s.gPuls, s.gSimHastighet, s.TimerHjartslagIntervall);
}

}  // namespace qv
