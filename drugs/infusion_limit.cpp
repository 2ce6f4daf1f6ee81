/*
 * Holds the sum of the four drip rates to gMaxInfusion. When the sum is over it, warns, scales
 * every drip by limit/total with rounding, and copies each new rate to the drip's bag.
 */
#include "drugs/infusion_limit.h"

#include "common/dialogs.h"
#include "common/numbers.h"
#include "engine/simulation.h"

namespace qv {

void KontrolleraInfusionstakt(Simulation& s, Fragor& f) {
  long total = 0;
  for (int d = 1; d <= 4; ++d) total += s.gDroppTakt[d];
  if (!(static_cast<float>(total) > s.gMaxInfusion)) return;
  f.Notis(s.Text(1007), s.Text(1060) + Str(s.gMaxInfusion) + " ml/h!");
  float faktor = s.gMaxInfusion / static_cast<float>(total);
  for (int d = 1; d <= 4; ++d) {
    s.gDroppTakt[d] = CInt(static_cast<double>(s.gDroppTakt[d]) * static_cast<double>(faktor));
    if (s.gDroppVatska[d] != 0) s.gVatskaTakt[static_cast<std::size_t>(s.gDroppVatska[d])] = s.gDroppTakt[d];
  }
}

}  // namespace qv
