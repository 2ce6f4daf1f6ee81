#include "views/teaching/teaching.h"

#include "session/program.h"

namespace qv {

void InstalleraUndervisning(Program&) {}

}  // namespace qv
