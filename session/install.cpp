#include "session/install.h"

#include "session/road.h"
#include "session/teaching_windows.h"
#include "session/windows.h"
#include "session/windows_sparade.h"

namespace qv {

void InstalleraFonster(Program& p) {
  InstalleraVagen(p);
  InstalleraUndervisning(p);
  InstalleraArbetsfonster(p);
  InstalleraSparade(p);
}

}  // namespace qv
