#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void BeraknaSyrgasbalans(Simulation& /*s*/) {}

}  // namespace qv
