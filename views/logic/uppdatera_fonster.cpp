/*
 * Decides which open views get their once-a-second refresh. VyFlagga maps each step to the is-open
 * flag it reads from the state, and UppdateraFonster walks the steps in enum order and calls the
 * caller's refresh for each one that is open.
 */
#include "views/logic/uppdatera_fonster.h"

#include "engine/simulation.h"

namespace qv {

int16_t VyFlagga(const Simulation& s, VySteg steg) {
  switch (steg) {
    case VySteg::Patient: return s.gPatientOppen;
    case VySteg::Ansikte: return s.gAnsikteOppen;
    case VySteg::Journal: return s.gJournalBladOppen;
    case VySteg::FysCirkulation: return s.gFysCirkulationVisas;
    case VySteg::FysHjarta: return s.gFysHjartaVisas;
    case VySteg::FysVentilation: return s.gFysVentilationVisas;
    case VySteg::FysMetabolism: return s.gFysMetabolismVisas;
    case VySteg::FysNervsystem: return s.gFysNervsystemVisas;
    case VySteg::FysNjurar: return s.gFysNjurarVisas;
    case VySteg::MaxiMonitor: return s.gMaxiMonitorOppen;
    case VySteg::ECC: return s.gECCOppen;
    case VySteg::RESP: return s.gRESPOppen;
    case VySteg::INFInput: return s.gINFInputOppen;
    case VySteg::Poang: return s.gPoangFormOppen;
    case VySteg::MiniMonitor: return s.gMiniMonitorOppen;
    case VySteg::Farmakologi: return s.gFarmakologiOppen;
    case VySteg::Special: return s.gSpecialOppen;
  }
  // Reached only for a value outside the seventeen enumerators, which then counts as closed.
  return 0;
}

void UppdateraFonster(const Simulation& s, const std::function<void(VySteg)>& uppdatera) {
  // Casting 1..kAntalVySteg straight to VySteg relies on the enumerators running without gaps from
  // Patient = 1.
  for (int k = 1; k <= kAntalVySteg; ++k) {
    const auto steg = static_cast<VySteg>(k);
    if (VyFlagga(s, steg) == -1) uppdatera(steg);
  }
}

}  // namespace qv
