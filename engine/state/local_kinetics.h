#pragma once
// State private to one area that must live as long as the run (kept in the Simulation).
#include <array>
#include <cstdint>
#include <string>

#include "engine/state/platser.h"

namespace qv {

// Intermediate results of the pharmacology step, kept so that views and tests can read what
// the last second computed. Nothing here is carried into the next second's arithmetic.
struct KinetikLokal {
  // Per inhalation agent 1..10 (0 unused): the share of the gap to the arterial level that
  // tissue groups 1..3 close in one second, 1 - e^(-1/tau) (tau in s).
  std::array<float, kGasPlatser> gGasVavnadAndel1{};
  std::array<float, kGasPlatser> gGasVavnadAndel2{};
  std::array<float, kGasPlatser> gGasVavnadAndel3{};
  // Per agent: effect of its brain level, brain / (2 MAC + brain), 0..1.
  std::array<float, kGasPlatser> gGasEffekt{};
  // Hypnosis times analgesia (both at least 1), the core of the depth of anaesthesia.
  float gHypnosAnalgesi = 1.0f;
};

}  // namespace qv
