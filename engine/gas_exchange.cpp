#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void BeraknaVentilation(Simulation& /*s*/) {}
void BeraknaGasutbyte(Simulation& /*s*/) {}

}  // namespace qv
