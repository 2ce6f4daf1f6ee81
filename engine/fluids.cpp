#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void BeraknaVatskaOchBlod(Simulation& /*s*/) {}
void BeraknaDiures(Simulation& /*s*/) {}
void BeraknaTemperatur(Simulation& /*s*/) {}

}  // namespace qv
