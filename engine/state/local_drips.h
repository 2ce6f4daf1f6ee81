#pragma once
// How the theatre view shows each drip and the drip dialog's animation phase; kept for the
// whole run so a closed window comes back as it was.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

struct DroppVy {
  std::string caption;                 // label over the drip: the fluid's name, "Infusion n" when none
  int hojd = 1250;                     // picture height, twips (bag volume + 250 when a bag hangs)
  int skalHojd = 1000;                 // picture scale height, ml (the bag volume)
  uint32_t farg = 0xE0E0E0;            // picture back colour, &HBBGGRR
  std::string tooltip;                 // the bag's name padded to 20 characters
  int tackHojd = 0;                    // height of the cover shape: the volume infused, ml
};

struct DroppLokal {
  std::array<DroppVy, 5> PatientDropp{};  // drips 1..4
  int16_t DroppFas = 0;                   // drip animation phase 0..4, kept between openings
};

}  // namespace qv
