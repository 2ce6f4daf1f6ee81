#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void BeraknaLakemedelseffekter(Simulation& /*s*/) {}

}  // namespace qv
