#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void BeraknaVenosAterflode(Simulation& /*s*/) {}
void BeraknaCirkulation(Simulation& /*s*/) {}
void BeraknaOrganPerfusion(Simulation& /*s*/) {}

}  // namespace qv
