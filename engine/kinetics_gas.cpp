#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void BeraknaGasKinetik(Simulation& /*s*/) {}

}  // namespace qv
