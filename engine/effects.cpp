#include <cmath>

#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/tables.h"

namespace qv {

namespace {

// The eleven effect channels, in the order of their coefficients in the tables.
enum Kanal : std::size_t {
  kHypnos, kAnalgesi, kTOF, kMuskel, kVasodil, kVasokonstr, kSympatikus, kVagus, kKontraktil,
  kDiures, kAndning, kAntalKanaler
};

using Summor = std::array<float, kAntalKanaler>;

// Adds one drug's or agent's effect to every channel. Block and breathing depression are
// subtracted, so a positive coefficient there means more block, less drive.
template <std::size_t N>
void LaggTill(Summor& sum, float e, std::size_t i, const std::array<const std::array<float, N>*, kAntalKanaler>& koeff) {
  for (std::size_t k = 0; k < kAntalKanaler; ++k) {
    const float c = (*koeff[k])[i];
    if (k == kTOF || k == kMuskel || k == kAndning)
      sum[k] = sum[k] - e * c;
    else
      sum[k] = sum[k] + e * c;
  }
}

float Klamma(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Golv(float v, float lo) { return v < lo ? lo : v; }
float Tak(float v, float hi) { return v > hi ? hi : v; }

// Surgical stimulation's divisor of the depth of anaesthesia and of sleep. Stimulation is at
// least 1 during a session, so the divisor is at least 0.525; a level that would make it 0 or
// negative counts as the least stimulation.
float Stimulering(const Simulation& s) {
  const float stimulering = s.KirTrauma / 8.0f + 0.4f;
  return stimulering > 0.0f ? stimulering : 1.0f / 8.0f + 0.4f;
}

}  // namespace

// Hypnosis and analgesia multiply into the depth of anaesthesia, which surgical stimulation
// lightens, and into the analgesia the stimulation is felt through.
void BeraknaDjupOchAnalgesi(Simulation& s) {
  s.gAnalgesiFaktor = static_cast<float>(std::pow(0.85, static_cast<double>(s.gHypnosAnalgesi)));
  s.gAnestesiDjup = (s.gHypnosAnalgesi - 1.0f) / 4.0f;
  s.gAnestesiDjup = s.gAnestesiDjup / Stimulering(s);
}

void BeraknaLakemedelseffekter(Simulation& s) {
  BeraknaEffektkanaler(s);
  BeraknaDjupOchAnalgesi(s);
}

// Turns the effects of the drugs and the brain levels of the agents into the factors through
// which the physiology feels them: each channel is a weighted sum, then shaped into its range.
void BeraknaEffektkanaler(Simulation& s) {
  Summor sum{};
  const std::array<const std::array<float, kLMPlatser>*, kAntalKanaler> lm = {
      &s.gLMHypnosKoeff, &s.gLMAnalgesiKoeff, &s.gLMTOFKoeff, &s.gLMMuskelKoeff,
      &s.gLMVasodilKoeff, &s.gLMVasokonstrKoeff, &s.gLMSympatikusKoeff, &s.gLMVagusKoeff,
      &s.gLMKontraktilKoeff, &s.gLMDiuresKoeff, &s.gLMAndningKoeff};
  // Most drugs are not in the body at any one time; a drug without effect adds nothing to any
  // channel (its coefficients are finite), so the sums are the same without it.
  for (std::size_t n = 1; n <= static_cast<std::size_t>(kAntalLM); ++n)
    if (s.gLMEffekt[n] != 0.0f) LaggTill(sum, s.gLMEffekt[n], n, lm);

  const std::array<const std::array<float, kGasPlatser>*, kAntalKanaler> gas = {
      &s.gGasHypnosKoeff, &s.gGasAnalgesiKoeff, &s.gGasTOFKoeff, &s.gGasMuskelKoeff,
      &s.gGasVasodilKoeff, &s.gGasVasokonstrKoeff, &s.gGasSympatikusKoeff, &s.gGasVagusKoeff,
      &s.gGasKontraktilKoeff, &s.gGasDiuresKoeff, &s.gGasAndningKoeff};
  for (std::size_t a = 1; a <= static_cast<std::size_t>(kAntalGaser); ++a) {
    const float hjarna = s.gGasHjarna[a];
    const float namnare = 2.0f * s.gGasMAC[a] + hjarna;
    // An agent without a MAC in the table (or without any agent in the brain) has no effect.
    s.gGasEffekt[a] = namnare > 0.0f && s.gGasMAC[a] > 0.0f ? hjarna / namnare : 0.0f;
    if (s.gGasEffekt[a] != 0.0f) LaggTill(sum, s.gGasEffekt[a], a, gas);
  }

  s.gKontraktilitet = Klamma(1.0f + sum[kKontraktil], 0.1f, 2.0f);
  s.gLMSympatikusFaktor = 1.0f + sum[kSympatikus];
  s.gLMVagusFaktor = Klamma(1.0f + sum[kVagus], 0.1f, 2.0f);
  const float tof = Golv(1.2f + 1.2f * sum[kTOF], 0.01f);
  const float muskel = Golv(1.2f + 1.2f * sum[kMuskel], 0.01f);
  s.gAndningsdriv = Klamma(1.0f + sum[kAndning], 0.1f, 1.4f);
  s.gDiuretikaFaktor = Golv(1.0f + sum[kDiures], 0.1f);
  const float h = Golv(1.0f + 0.8f * sum[kHypnos], 1.0f);
  const float an = Golv(1.0f + 0.8f * sum[kAnalgesi], 1.0f);
  s.gHypnosAnalgesi = an * h;
  s.gTOFKvot = Tak(tof, 1.0f);
  s.gSovnDjup = (h * h - 1.0f) / 4.0f / Stimulering(s);
  s.gMuskelstyrka = Tak(muskel, 1.0f);
  s.gSVRTakSankning = sum[kVasodil];
  s.gSVRGolvHojning = sum[kVasokonstr];
}

}  // namespace qv
