#include <array>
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

// Gas that leaves the blood for the lungs (nitrous oxide above all, once it is turned off)
// enters a lung that keeps its volume: it pushes out as much of the lung gas as it brings,
// so it dilutes the oxygen, the agents and the rest (nitrogen and carbon dioxide) instead of
// coming on top of them. That is why a patient breathing air as the nitrous oxide washes
// out meets a lower alveolar oxygen than he would from air alone. The net gain of all the
// gases over the second counts, in % of the lung gas: the gap a net uptake leaves is the
// next breath's to fill.
void GeRumForGasUrBlodet(Simulation& s, const std::array<float, kGasPlatser>& fore) {
  float tillskott = 0.0f;
  for (std::size_t a = 1; a <= static_cast<std::size_t>(kAntalGaser); ++a) tillskott += s.gGasAlveolar[a] - fore[a];
  if (!(tillskott > 0.0f)) return;
  const float kvar = 100.0f / (100.0f + tillskott);
  for (std::size_t a = 1; a <= static_cast<std::size_t>(kAntalGaser); ++a) s.gGasAlveolar[a] *= kvar;
  s.gAlveolarPO2 *= kvar;
}

}  // namespace

// One second of uptake and distribution of each inhalation agent: the lungs give agent to
// the blood passing them, the arterial blood (diluted by the shunt) loads three tissue
// groups of different size and perfusion, and their mixed outflow returns to the lungs.
// On bypass the oxygenator's isoflurane mixes into the alveolar level by flow.
void BeraknaGasKinetik(Simulation& s) {
  const float q = s.gTotaltFlode;
  // The exchange with the blood first, for every gas: what returns from the blood takes room
  // in the lung gas that all of them share before the arterial levels are taken from it.
  const std::array<float, kGasPlatser> fore = s.gGasAlveolar;
  for (std::size_t a = 1; a <= static_cast<std::size_t>(kAntalGaser); ++a) {
    float pa = s.gGasAlveolar[a];
    // Blood takes up lambda x output (l/min) x the arterial-venous difference; as a share of
    // the lung gas volume that output must meet the volume in litres too (the volume is
    // carried in ml). Without a lung volume there is no uptake to compute.
    if (s.gFRC > 0.0f)
      pa = pa - (s.gGasArteriell[a] - s.gGasVenos[a]) * s.gGasBlodGas[a] * s.CardiacOutput / LungvolymLiter(s) / 60.0f;
    s.gGasAlveolar[a] = MinstNoll(pa);
  }
  GeRumForGasUrBlodet(s, fore);

  for (std::size_t a = 1; a <= static_cast<std::size_t>(kAntalGaser); ++a) {
    const float g1 = VavnadAndel(s.gVavnadsVolym1, s.gGasVavnadBlod1[a], s.gVavnadsFlode1, q);
    const float g2 = VavnadAndel(s.gVavnadsVolym2, s.gGasVavnadBlod2[a], s.gVavnadsFlode2, q);
    const float g3 = VavnadAndel(s.gVavnadsVolym3, s.gGasVavnadBlod3[a], s.gVavnadsFlode3, q);
    s.gGasVavnadAndel1[a] = g1;
    s.gGasVavnadAndel2[a] = g2;
    s.gGasVavnadAndel3[a] = g3;

    const float pa = s.gGasAlveolar[a];
    float art = MinstNoll((1.0f - s.gShunt) * pa + s.gShunt * s.gGasVenos[a]);
    float t1 = MinstNoll(s.gGasVavnad1[a] + (art - s.gGasVavnad1[a]) * g1);
    float t2 = MinstNoll(s.gGasVavnad2[a] + (art - s.gGasVavnad2[a]) * g2);
    float t3 = MinstNoll(s.gGasVavnad3[a] + (art - s.gGasVavnad3[a]) * g3);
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
