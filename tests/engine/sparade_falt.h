#pragma once
// The saved variables of an opened record beside those of the session it was saved from.
#include <string>

#include "common/text.h"
#include "engine/simulation.h"
#include "record/savedsim.h"

namespace qv::testing {

// Every variable the record holds that the opened session `b` does not hold as the saved
// session `a` did, one "name(element) opened vs saved" a line; "" when all come back. A text
// comes back at its stored width, or without its trailing blanks where the reader trims it, or
// whole as the session had it; a number exactly (a float as the float it was).
inline std::string OlikaSparadeFalt(const Simulation& b, const Simulation& a) {
  std::string fel;
  for (const SparFalt& f : SparadeFalt()) {
    if (f.regel != FaltRegel::Kopieras && f.regel != FaltRegel::KopierasTrimmad) continue;
    for (int e = 0; e < f.antal; ++e) {
      std::string fran, till;
      if (f.typ == DiskTyp::Text) {
        fran = f.regel == FaltRegel::Kopieras ? Fixed(SparText(a, f, e), f.bredd) : RTrim(SparText(a, f, e));
        till = SparText(b, f, e);
        if (till == SparText(a, f, e)) continue;  // whole again (the case's own name and operation)
      } else if (f.typ == DiskTyp::Enkel) {
        fran = std::to_string(static_cast<float>(SparTal(a, f, e)));
        till = std::to_string(static_cast<float>(SparTal(b, f, e)));
        if (static_cast<float>(SparTal(a, f, e)) == static_cast<float>(SparTal(b, f, e))) continue;
      } else {
        fran = std::to_string(SparTal(a, f, e));
        till = std::to_string(SparTal(b, f, e));
      }
      if (fran != till) fel += std::string(f.namn) + "(" + std::to_string(f.forsta + e) + ") " + till + " vs " + fran + "\n";
    }
  }
  return fel;
}

}  // namespace qv::testing
