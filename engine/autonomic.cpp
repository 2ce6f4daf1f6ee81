#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

void BeraknaSmarta(Simulation& /*s*/) {}
void BeraknaAutonomTonus(Simulation& /*s*/) {}
void BeraknaHjartrytm(Simulation& /*s*/) {}

}  // namespace qv
