#include "session/windows.h"

#include "session/program.h"
#include "session/road.h"
#include "views/teaching/teaching.h"

namespace qv {

void InstalleraFonster(Program& p) {
  InstalleraVagen(p);
  InstalleraUndervisning(p);
}

}  // namespace qv
