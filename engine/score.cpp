#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void RaknaPoang(Simulation& /*s*/) {}

}  // namespace qv
