#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void BeraknaECCReservoar(Simulation& /*s*/) {}

}  // namespace qv
