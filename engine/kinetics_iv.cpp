#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void BeraknaIVKinetik(Simulation& /*s*/) {}

}  // namespace qv
