#include <bit>
#include <cstdint>

#include "common/numbers.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"
#include "engine/submodels.h"
#include "engine/tables.h"

namespace qv {

namespace {

// Drug numbers of the two reversal drugs of the menus (glycopyrronium-neostigmine, neostigmine).
constexpr int kRobinulNeostigmin = 12;
constexpr int kNeostigmin = 13;
// Below this train-of-four ratio an anticholinesterase cannot reverse the block.
constexpr float kReverseringTOFGrans = 0.25f;

// One second of each running syringe pump: the drug enters the central compartment (scaled
// to the 70 kg adult the model is built for) and the pump counts its volume.
void PumpLeverans(Simulation& s) {
  for (std::size_t p = 1; p <= 4; ++p) {
    if (s.gPumpStartad[p] * s.gPumpLM[p] == 0) continue;
    auto n = static_cast<std::size_t>(s.gPumpLM[p]);
    if (n < 1 || n > 50) continue;  // a drug number outside the table would write past the arrays
    if (!(s.gLMV1[n] > 0.0f)) continue;  // a drug without a central volume has no data
    s.gLMCentral[n] = static_cast<float>(TillModell(s, s.gPumpTakt[p] * s.gPumpKonc[p] / 3600.0f)) + s.gLMCentral[n];
    s.gLMPlasmaKonc[n] = s.gLMCentral[n] / s.gLMV1[n];
    s.gPumpVolym[p] = s.gPumpVolym[p] + s.gPumpTakt[p] / 3600.0f;
    s.PumpVolymText[p] = Format(s.gPumpVolym[p], "##0.0") + " ml";
  }
}

// True for a float that is exactly +0 (not -0, not a NaN).
bool PlusNoll(float x) { return std::bit_cast<uint32_t>(x) == 0u; }

// A drug that was never given, or has gone to the last molecule, has every amount and level
// at +0: a second of the model leaves them all at +0 again, so it is skipped. Most of the
// table is in that state all session, and the model walks the table every second.
bool LMIVila(const Simulation& s, std::size_t n) {
  return PlusNoll(s.gLMCentral[n]) && PlusNoll(s.gLMPerifer1[n]) && PlusNoll(s.gLMPerifer2[n]) &&
         PlusNoll(s.gLMEffektKonc[n]) && PlusNoll(s.gLMPlasmaKonc[n]) && PlusNoll(s.gLMEffektTillskott[n]) &&
         PlusNoll(s.gLMPeriferKonc1[n]) && PlusNoll(s.gLMPeriferKonc2[n]) && PlusNoll(s.gLMEffekt[n]);
}

// The fraction of its maximal effect that a drug's effect-site level gives.
float EffektAvNiva(const Simulation& s, std::size_t n, float ce) { return ce / (ce + s.gLMEC50[n]); }

// A block too deep to reverse leaves the anticholinesterases without effect.
void ReverseringsGrans(Simulation& s) {
  if (s.gTOFKvot < kReverseringTOFGrans) {
    s.gLMEffekt[kRobinulNeostigmin] = 0.0f;
    s.gLMEffekt[kNeostigmin] = 0.0f;
  }
}

}  // namespace

// Pumps, then one explicit second of the three-compartment model with an effect site for
// each drug of the table. Elimination and distribution leave the central compartment before
// the peripheral compartments take up and return drug; the effect site trails the plasma
// level of the second before.
void BeraknaIVKinetik(Simulation& s) {
  PumpLeverans(s);
  for (std::size_t n = 1; n <= static_cast<std::size_t>(kAntalLM); ++n) {
    // The table loader refuses a V1 or EC50 that is not above 0; a state without tables
    // (nothing loaded yet) leaves such drugs at rest instead of filling them with NaN.
    if (!(s.gLMV1[n] > 0.0f) || !(s.gLMEC50[n] > 0.0f)) continue;
    if (LMIVila(s, n)) continue;
    float a1 = s.gLMCentral[n];
    float a2 = s.gLMPerifer1[n];
    float a3 = s.gLMPerifer2[n];
    const float k12 = s.gLMk12[n], k21 = s.gLMk21[n], k13 = s.gLMk13[n], k31 = s.gLMk31[n];
    a1 = a1 - s.gLMk10[n] * a1;
    a1 = a1 - (k13 + k12) * a1;
    a2 = k12 * a1 + a2 - k21 * a2;
    a3 = k13 * a1 + a3 - k31 * a3;
    a1 = k21 * a2 + a1 + k31 * a3;
    float ce = s.gLMEffektKonc[n];
    ce = (s.gLMPlasmaKonc[n] - ce) * s.gLMke0[n] + (ce + s.gLMEffektTillskott[n]);
    s.gLMCentral[n] = a1;
    s.gLMPerifer1[n] = a2;
    s.gLMPerifer2[n] = a3;
    s.gLMEffektKonc[n] = ce;
    s.gLMPlasmaKonc[n] = a1 / s.gLMV1[n];
    if (s.gLMV2[n] > 0.0f) s.gLMPeriferKonc1[n] = a2 / s.gLMV2[n];
    if (s.gLMV3[n] > 0.0f) s.gLMPeriferKonc2[n] = a3 / s.gLMV3[n];
    s.gLMEffekt[n] = EffektAvNiva(s, n, ce);
  }
  ReverseringsGrans(s);
}

void HarledLakemedelseffekter(Simulation& s) {
  for (std::size_t n = 1; n <= static_cast<std::size_t>(kAntalLM); ++n)
    s.gLMEffekt[n] = s.gLMEC50[n] > 0.0f ? EffektAvNiva(s, n, s.gLMEffektKonc[n]) : 0.0f;
  // The block decides whether the reversal acts, and the reversal changes the block. The depth
  // and the analgesia are the state's own, not derived again.
  BeraknaEffektkanaler(s);
  ReverseringsGrans(s);
  BeraknaEffektkanaler(s);
}

}  // namespace qv
