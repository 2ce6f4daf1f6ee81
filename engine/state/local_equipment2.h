#pragma once
// What the line dialogs, the heart-lung machine and the defibrillator keep between their
// windows: a window closed and opened again (or made anew by the menu) finds it here.
#include <cstdint>
#include <string>

namespace qv {

struct UtrustningLokal2 {
  // The venous-access dialog has been loaded in this session: its first display clears the
  // 1.4 mm and 2.0 mm cannulas, later displays keep them. The end of a session unloads it.
  int16_t VenInfartLaddad = 0;
  // The heart-lung machine's last recorded pump flow (l/min), venous flow (%) and blood
  // temperature (degC): the record follows a setting only when it differs from these.
  // They start at 0 with the program and are kept from one session to the next.
  float ECCSenastFlode = 0.0f;
  float ECCSenastVenos = 0.0f;
  float ECCSenastTemp = 0.0f;
};

}  // namespace qv
