#include "engine/breathing.h"
#include "engine/simulation.h"

namespace qv {

void Timer4_Timer(Simulation& /*s*/) {}

}  // namespace qv
