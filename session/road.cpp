#include "session/road.h"

#include "session/program.h"

namespace qv {

void InstalleraVagen(Program&) {}

}  // namespace qv
