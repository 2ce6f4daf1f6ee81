#pragma once
// A patient with every line in and the defibrillator open, so that one heartbeat draws on every
// trace picture; the trace tests and the beat benchmark both draw on it.
#include "engine/simulation.h"

namespace qv::testing {

inline void SlagPatient(Simulation& s, float puls, const char* rytm) {
  s.gPuls = puls;
  s.Rytm = rytm;
  s.Sympaticus = 2;
  s.CardiacOutput = 5;
  s.MAP = 85;
  s.gSystolisktTryck = 120;
  s.gDiastolisktTryck = 70;
  s.gCVP = 7;
  s.gPAMP = 16;
  s.gPCWP = 9;
  s.gArtKatInlagd = s.gCVKInlagd = s.gPAKatInlagd = s.gDEFOppen = -1;
  s.gPAKatPosition = 40;
}

}  // namespace qv::testing
