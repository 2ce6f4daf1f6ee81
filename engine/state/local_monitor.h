#pragma once
// State private to one area that must live as long as the run (kept in the Simulation).
#include <array>
#include <cstdint>
#include <string>

#include "engine/random.h"

namespace qv {

// The patient monitor's and the face's own values that keep their level from one beat or
// one second to the next, also while a window is closed and opened again.
struct MonitorLokal {
  // Random source of the curve drawing only (beat types, fibrillation strokes), kept apart
  // from the model's generator so that drawing beats never shifts the model's draws.
  Slump RitSlump;

  // Trace levels carried from one beat to the next (picture units).
  double ArtSista = 0.0;    // y at which the previous arterial beat ended on the circulation picture
  double PletNiva2 = 0.0;   // pulse-oximeter height above its baseline, standard picture
  double PletNiva4 = 0.0;   // the same on the circulation picture
  double PAFormakNiva = 0.0; // last level of the pulmonary-artery trace with the tip at 5..15 cm

  int16_t NIBPRakning = 0;  // ticks of the non-invasive pressure timer since the last reading (0..9)
  int16_t LarmIkonFas = 0;  // flag: the blinking alarm icon shows "on" next

  std::string AnsiktsBildNamn;  // face picture file last shown; a new one is loaded only on change
};

}  // namespace qv
