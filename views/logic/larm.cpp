#include "views/logic/larm.h"

#include "common/numbers.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"

namespace qv {

bool LarmArLagt(int k) { return k != 2 && k != 4 && k != 8 && k != 12; }

bool LarmOvervakas(const Simulation& s, int k) {
  switch (k) {
    case 1: case 2: return s.gGrundMonitorering != 0 || s.gDEFOppen != 0;
    case 3: case 4: return s.gArtKatInlagd != 0;
    case 5: case 6: return s.gPAKatInlagd != 0;
    case 7: case 8: return s.gCVKInlagd != 0;
    case 9: return s.gGrundMonitorering != 0;
    case 10: return s.gKADInlagd != 0;
    case 11: case 12: return s.gGasanalysAnslutet != 0;
    default: return false;
  }
}

double LarmVarde(const Simulation& s, int k) {
  switch (k) {
    case 1: case 2: return s.gPuls;
    // The systolic pressure shifted by the model's own mean arterial pressure over the heart's
    // (gMedelartartryck, the perfusion pressure the baroreflex and the kidneys read: the
    // machine's term and the CVP), in single precision. It is not the monitor's systolic
    // (VisatSystolisktTryck, engine/ecc_flows.h): the alarm stands the CVP above it, so a
    // limit set at the number on the screen sounds a few mmHg late.
    case 3: case 4: return static_cast<float>(s.gSystolisktTryck - s.MAP + s.gMedelartartryck);
    case 5: return static_cast<float>(TillEgen(s, s.gTotaltFlode));
    case 6: return s.gSvO2;
    case 7: case 8: return s.gCVP;
    case 9: return s.SyrgasMattnad;
    case 10: return static_cast<float>(TillEgen(s, s.gTimdiures));
    case 11: case 12: return s.gEtCO2;
    default: return 0;
  }
}

LarmUtfall LarmUtmatning(Simulation& s, const std::array<std::string, kAntalLarm + 1>& granser) {
  LarmUtfall u;
  for (int k = 1; k <= kAntalLarm; ++k) {
    if (!LarmOvervakas(s, k)) {
      u.lampor[k] = Lampa::EjOvervakad;
      continue;
    }
    const float grans = static_cast<float>(Val(granser[k]));
    const float varde = static_cast<float>(LarmVarde(s, k));
    const bool aktiv = LarmArLagt(k) ? varde < grans : varde > grans;
    u.lampor[k] = aktiv ? Lampa::Utanfor : Lampa::Inom;
    if (aktiv) ++u.antal;
  }
  if (u.antal == 0) {
    u.rubrik = s.Text(1906);
    u.ikon = "LarmOff.ICO";
    return u;
  }
  u.spelaLarm = s.gAlarmSound == -1;
  u.rubrik = "Monitor " + Str(u.antal) + s.Text(1905);
  if (s.LarmIkonFas == -1) {
    u.ikon = "LarmOn.ICO";
    s.LarmIkonFas = 0;
  } else {
    u.ikon = "LarmOff.ICO";
    s.LarmIkonFas = -1;
  }
  return u;
}

}  // namespace qv
