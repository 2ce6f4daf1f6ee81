#pragma once
// Small hand-made states for the physiology tests, set field by field so each test needs
// nothing but the sub-model it checks.
#include <vector>

#include "engine/simulation.h"

namespace qv::test {

// The hand-computed circulation: level table, no airway pressure, venous line fully to the
// heart, every ventricular ratio 1, haematocrit 0.4, resting tone, SR at 60 /min, SVR 20
// inside 1..30, and last second's mean pressure at the set point of 86 mmHg. The first draw
// of the rhythm is 0 so the rate is exactly the base rate; no other draw triggers anything.
inline void HandraknadCirkulation(Simulation& s) {
  s.gBlodvolymAndring = 0.0f;
  s.gBlodvolym = 6080.0f;
  s.gLage = s.gLageEffekt = 0.0f;
  s.gMedelLuftvagsTryck = 0.0f;
  s.gECCVenosOppning = 100.0f;
  s.gECCFlode = 0.0f;
  s.gVKSyrgasKvot = s.gHKSyrgasKvot = s.gVKArbetsKvot = s.gHKArbetsKvot = 1.0f;
  s.gEVF = 0.4f;
  s.Sympaticus = 1.0f;
  s.gKontraktilitet = 1.0f;
  s.PreloadFaktor = 1.0f;
  s.Rytm = "SR";
  s.gNormalPuls = 60.0f;
  s.gMaxPuls = 170.0f;
  s.gVagusDivisor = 1.0f;
  s.gPH = 7.4f;
  s.gTemperatur = 37.0f;
  s.SyrgasMattnad = 98.0f;
  s.SVR = 20.0f;
  s.gSVRTak = 30.0f;
  s.gSVRGolv = 1.0f;
  s.gSVRTakSankning = s.gSVRGolvHojning = 0.0f;
  s.gPulmResFaktor = 2.0f;
  s.gNormalMAP = 86;
  s.gMedelartartryck = 86.0f;
  s.MAP = 80.0f;
  s.CardiacOutput = 4.0f;
  s.gECCTryck = 0.0f;
  s.gMaxSlagvolym = 0.1f;
  s.gKoronarFlode = 1.0f;
  s.gVKMaxArbete = 8000.0f;
  s.gHKMaxArbete = 2000.0f;
  s.gStorleksFaktor = 1.0f;
  s.gAortaKlammad = 0;
  s.COSymp = 1.0f;
}

// The draws of one heart-rhythm step that always happen, in order: the rate's noise, then the
// tests for alkalotic tachycardia, fibrillation, shock fibrillation, return to sinus and the
// two hypoxic vagal events. Where the tachycardia does not fire, the only other draws (rate
// cap, rate floor) come after these.
inline std::vector<double> RytmDrag(double brus = 0.0, double vt = 0.5, double ff = 0.5, double vf = 0.5,
                                    double sr = 0.5, double hypoxi20 = 0.5, double hypoxi50 = 0.5) {
  return {brus, vt, ff, vf, sr, hypoxi20, hypoxi50};
}

}  // namespace qv::test
