#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void UtforKirHandelse(Simulation& /*s*/) {}

}  // namespace qv
