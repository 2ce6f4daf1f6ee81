#pragma once
// State private to one area that must live as long as the run (kept in the Simulation).
#include <array>
#include <cstdint>
#include <string>

namespace qv {

struct FysiologiLokal {
  // Carbon-dioxide elimination per unit of end-tidal CO2: alveolar ventilation / 6 (l/min / 6).
  float gCO2EliminFaktor = 0.0f;
  // Flag: this death (pH below 6.8) has been reported; cleared while the pH is 6.8 or above,
  // so a patient of a new session can die again.
  int16_t gDodRapporterad = 0;
};

}  // namespace qv
