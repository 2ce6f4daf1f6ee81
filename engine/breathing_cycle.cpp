// The breath cycle: inspiration, end-inspiratory pause and expiration, one phase per tick of
// the breathing timer. Each phase draws its curves, sets the airway-pressure dial and the
// ventilator bellows of the theatre view, and leaves the real-time length of the phase it
// began for the timer, taken afresh from the rate, inspiratory share and speed so a change
// of any of them shows from the next phase on.
#include <algorithm>

#include "common/numbers.h"
#include "engine/breathing.h"
#include "engine/simulation.h"

namespace qv {

namespace {

// Timer interval for a phase of `simMs` simulated milliseconds, in real milliseconds. A
// phase of 0 ms (or a rate outside its range) would make the timer spin, so 1 ms is the
// shortest phase.
int32_t FasIntervall(double simMs, float hastighet) {
  const double s = hastighet > 0.0f ? hastighet : 1.0f;
  return std::max<int32_t>(1, CLng(simMs / s));
}

float Matare(float tryck) { return std::clamp(tryck, 0.0f, 80.0f); }  // the dial shows 0..80 cmH2O

int16_t Balg(float twips) { return CInt(twips); }

}  // namespace

void Timer4_Timer(Simulation& s) {
  // No breath: the bellows rest and the phase stays frozen until breathing resumes.
  if (s.gAndningsfrekvens == 0.0f || s.gTidalvolym == 0.0f) {
    s.PatientBalgTopp = 0;
    return;
  }
  if (s.gRESPOppen == 0) return;  // no anaesthetic machine: the cycle does not run

  const double t = 60000.0 / s.gAndningsfrekvens;  // one breath, simulated ms
  const double ti = s.gInspFraktion;
  const bool luft = s.RESPGasVal == kGasValLuft;  // room air: the bellows are not connected
  if (s.gAndningsFas == "IN") {
    Inandning(s);
    s.RESPGauge1 = Matare(s.gToppTryck);
    if (!luft) s.PatientBalgTopp = Balg(s.gTidalvolym * 500.0f);
    s.TimerAndningIntervall = FasIntervall(t * ti * 0.7, s.gSimHastighet);
    if (s.gKontrolleradVentilation != 0) SpelaLjud(s, "resp.wav");
    s.gAndningsFas = "PAUS";
  } else if (s.gAndningsFas == "PAUS") {
    Pausandning(s);
    // Under pressure control the plateau is the inspiratory pressure: dial and bellows stay.
    if (s.gTryckkontroll == 0) {
      s.RESPGauge1 = Matare((s.gToppTryck - s.gPEEP) / 1.5f + s.gPEEP);
      s.PatientBalgTopp = 0;
    }
    s.TimerAndningIntervall = FasIntervall(t * ti * 0.3, s.gSimHastighet);
    s.gAndningsFas = "UT";
  } else if (s.gAndningsFas == "UT") {
    Utandning(s);
    s.RESPGauge1 = s.gPEEP;
    if (!luft) s.PatientBalgTopp = Balg(s.gTidalvolym * 200.0f);
    s.TimerAndningIntervall = FasIntervall(t * (1.0 - ti), s.gSimHastighet);
    s.gAndningsFas = "IN";
  }
}

}  // namespace qv
