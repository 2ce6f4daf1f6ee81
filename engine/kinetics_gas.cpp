#include <cmath>

#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/tables.h"

namespace qv {

namespace {

constexpr std::size_t kIsofluran = 2;

// Share of the gap to the arterial level that a tissue group closes in one second: its
// time constant is volume x tissue/blood coefficient over its blood flow (l/min -> s).
float VavnadAndel(float volym, float koeff, float flodesAndel, float totaltFlode) {
  float tau = volym * koeff / (flodesAndel * totaltFlode) * 60.0f;
  // With no flow (or a coefficient of 0) the time constant is not a positive number: the
  // tissue then neither takes up nor gives off any agent.
  if (!(tau > 0.0f)) return 0.0f;
  return static_cast<float>(1.0 - std::exp(-1.0 / tau));
}

float MinstNoll(float v) { return v < 0.0f ? 0.0f : v; }

}  // namespace

// One second of uptake and distribution of each inhalation agent: the lungs give agent to
// the blood passing them, the arterial blood (diluted by the shunt) loads three tissue
// groups of different size and perfusion, and their mixed outflow returns to the lungs.
// On bypass the oxygenator's isoflurane mixes into the alveolar level by flow.
void BeraknaGasKinetik(Simulation& s) {
  const float q = s.gTotaltFlode;
  for (std::size_t a = 1; a <= static_cast<std::size_t>(kAntalGaser); ++a) {
    const float g1 = VavnadAndel(s.gVavnadsVolym1, s.gGasVavnadBlod1[a], s.gVavnadsFlode1, q);
    const float g2 = VavnadAndel(s.gVavnadsVolym2, s.gGasVavnadBlod2[a], s.gVavnadsFlode2, q);
    const float g3 = VavnadAndel(s.gVavnadsVolym3, s.gGasVavnadBlod3[a], s.gVavnadsFlode3, q);
    s.gGasVavnadAndel1[a] = g1;
    s.gGasVavnadAndel2[a] = g2;
    s.gGasVavnadAndel3[a] = g3;

    float pa = s.gGasAlveolar[a];
    // Blood takes up lambda x output (l/min) x the arterial-venous difference; as a share of
    // the lung gas volume that output must meet the volume in litres too (the volume is
    // carried in ml). Without a lung volume there is no uptake to compute.
    if (s.gFRC > 0.0f)
      pa = pa - (s.gGasArteriell[a] - s.gGasVenos[a]) * s.gGasBlodGas[a] * s.CardiacOutput / LungvolymLiter(s) / 60.0f;
    pa = MinstNoll(pa);
    float art = MinstNoll((1.0f - s.gShunt) * pa + s.gShunt * s.gGasVenos[a]);
    float t1 = MinstNoll(s.gGasVavnad1[a] + (art - s.gGasVavnad1[a]) * g1);
    float t2 = MinstNoll(s.gGasVavnad2[a] + (art - s.gGasVavnad2[a]) * g2);
    float t3 = MinstNoll(s.gGasVavnad3[a] + (art - s.gGasVavnad3[a]) * g3);
    s.gGasAlveolar[a] = pa;
    s.gGasArteriell[a] = art;
    s.gGasVavnad1[a] = t1;
    s.gGasVavnad2[a] = t2;
    s.gGasVavnad3[a] = t3;
    s.gGasVenos[a] = s.gVavnadsFlode2 * t2 + s.gVavnadsFlode1 * t1 + s.gVavnadsFlode3 * t3;
    s.gGasHjarna[a] = t1;
  }

  // A total flow of 0 cannot happen (the output has a floor), but a mix by flow needs one.
  if (s.gECCFlode > 0.0f && q > 0.0f) {
    const float g = s.gECCGasflode, iso = s.gECCIsofluran;
    const float d = g * g * iso / (g * g + 0.5f);
    const float f = static_cast<float>(ECCFlodeModell(s));
    s.gGasAlveolar[kIsofluran] = f * d / q + s.CardiacOutput * s.gGasAlveolar[kIsofluran] / q;
  }
}

}  // namespace qv
