// Breathing-system gas models: what the patient inspires and expires each second, given the
// delivered fresh gas, the lung gas and (circle system) the reservoir. All gases in % of one
// atmosphere, flows in l/min, volumes in l.
#include <algorithm>
#include <cmath>

#include "engine/breathing.h"
#include "engine/breathing_flows.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/table_layout.h"

namespace qv {

namespace {

float SummaMedel(const std::array<float, kGasPlatser>& g) { return g[1] + g[2] + g[3] + g[4]; }

// Air's nitrogen and oxygen and a gas on its own, % of the fresh gas. The flowmeters' sum
// gets a hundredth of a litre so that the shares stay defined at zero flow, where every share
// becomes 0.
constexpr float kLuftensN2 = 79.0f, kLuftensO2 = 21.0f, kHelGas = 100.0f;
constexpr float kFlodetsSkydd = 0.01f;

// The fresh gas the two flowmeters make up. Room air leaves what the machine set (21 / 0 / 79).
void FarskgasFranFlodesmatare(Simulation& s) {
  if (const auto b = FlodesmatarnasBlandning(s.RESPGasVal, s.FlodeO2, s.FlodeBlandgas, s.gFarskgasflode)) {
    s.gFarskgasO2 = b->o2;
    s.gFarskgasN2O = b->n2o;
    s.gFarskgasN2 = b->n2;
  }
}

// N2O inspired share once the agents and CO2 have taken their room.
float InspireradN2O(const Simulation& s) {
  return s.gInspGas[5] - (SummaMedel(s.gInspGas) + s.gInspCO2) * s.gInspGas[5] / 100.0f;
}

// Rescales O2, N2O and N2 of one side to fill what the agents and CO2 leave of 100 %. With
// none of the three left (zero fresh-gas flow, or apnoea on pure oxygen once the lungs have
// used their oxygen up) there is nothing to rescale: the side keeps its values instead of
// dividing by zero.
//
// Each gas is its share of the three times the room: a share of a sum of gases that are not
// negative is at most 1 in single precision as well, so a gas that fills the room alone gets
// exactly the room. Multiplied by the room over the sum instead, the rounding of that quotient
// left pure oxygen at 100.000008 %.
void Skala(float& o2, float& n2o, float& n2, float ovrigt) {
  const float summa = o2 + n2o + n2;
  if (!(summa > 1e-6f)) return;
  const float rum = 100.0f - ovrigt;
  o2 = rum * (o2 / summa);
  n2o = rum * (n2o / summa);
  n2 = rum * (n2 / summa);
}

// A reservoir gas level can only lie between 0 and 100 %.
float Procent(float v) { return std::clamp(v, 0.0f, 100.0f); }

// The circle's reservoir keeps its volume: the oxygen and nitrous oxide the patient takes up
// from it are made good by that much less gas leaving through the overflow valve, so what
// stays is a whole mixture of the three carrier gases (the agents come on top, as in the fresh
// gas). Left short of 100 %, the gap was filled only when the inspired gas was rescaled, and
// in proportion: the lung then drew more oxygen than the reservoir gave up, the circle made
// oxygen out of the patient's nitrous oxide uptake, and a 1:2 mixture at 1 l/min grew richer
// in oxygen instead of poorer.
void FyllReservoaren(Simulation& s) {
  Skala(s.gSystemO2, s.gSystemGas[5], s.gSystemN2, 0.0f);
}

// Nitrogen is what the lung gas holds besides O2, the inhaled gases and CO2. Expired gas is
// lung gas, so its N2 washes out only as fast as the breaths wash the lung: equal to the
// inspired N2 it would vanish within seconds of pure oxygen, and the rescaling would then
// show an end-tidal O2 near 95 % long before the lung held it.
float LungansN2(const Simulation& s) {
  const float annat = std::max(s.gAlveolarPO2, 0.0f) + SummaMedel(s.gGasAlveolar) + s.gGasAlveolar[5] + s.gEtCO2;
  return Procent(100.0f - annat);
}

}  // namespace

std::optional<FarskgasBlandning> FlodesmatarnasBlandning(int16_t gasVal, float flodeO2, float flodeBlandgas,
                                                         float farskgasflode) {
  const float fo = flodeO2;
  const float fx = flodeBlandgas;
  const float fgf = farskgasflode + kFlodetsSkydd;
  if (gasVal == kGasValO2Luft) return FarskgasBlandning{(fx * kLuftensO2 + fo * kHelGas) / fgf, 0.0f, fx * kLuftensN2 / fgf};
  if (gasVal == kGasValO2N2O) return FarskgasBlandning{fo * kHelGas / fgf, fx * kHelGas / fgf, 0.0f};
  return std::nullopt;
}

std::optional<std::pair<float, float>> FlodesmatareUrBlandningen(int16_t gasVal, float fgf, float farskgasN2O,
                                                                  float farskgasN2) {
  // The mix's share of the second gas, times the guarded sum, is its flow; the oxygen's is
  // what is left of the total.
  double andel = 0.0;
  if (gasVal == kGasValO2Luft) andel = farskgasN2 / static_cast<double>(kLuftensN2);
  else if (gasVal == kGasValO2N2O) andel = farskgasN2O / static_cast<double>(kHelGas);
  else return std::nullopt;
  const double andra = std::round(andel * (static_cast<double>(fgf) + static_cast<double>(kFlodetsSkydd)) * 10.0) / 10.0;
  const double syre = std::round((fgf - andra) * 10.0) / 10.0;
  if (syre < 0.0) return std::nullopt;
  return std::pair{static_cast<float>(syre), static_cast<float>(andra)};
}

float ReglagensSyre(float farskgasN2O, float farskgasN2) {
  return static_cast<float>(std::clamp(static_cast<double>(kHelGas) - farskgasN2O - farskgasN2, 0.0,
                                       static_cast<double>(kHelGas)));
}

bool FlodesmatarnaBlandar(const Simulation& s) { return s.RESPFlik == kFlikCirkel || s.RESPFlik == kFlikBain; }

float LevereradGas(const Simulation& s, int i) {
  switch (i) {
    case 1: return s.gLevereradHalotan;
    case 2: return s.gLevereradIsofluran;
    case 3: return s.gLevereradDesfluran;
    case 4: return s.gLevereradSevofluran;
    default: return s.gLevereradN2O;
  }
}

void BeraknaGasIckeAterandning(Simulation& s) {
  s.gAterandning = 0.0f;
  for (int i = 1; i <= kAntalGaser; ++i) s.gInspGas[i] = LevereradGas(s, i);
  s.gInspCO2 = 0.0f;
  const float a = s.gLevereradHalotan + s.gLevereradIsofluran + s.gLevereradDesfluran + s.gLevereradSevofluran;
  s.gInspO2 = s.gLevereradO2 - a * s.gLevereradO2 / 100.0f;
  s.gInspN2O = s.gLevereradN2O - a * s.gLevereradN2O / 100.0f;
  s.gExpO2 = std::max(s.gAlveolarPO2, 0.0f);
  s.gExpN2O = s.gGasAlveolar[5];
  // Pure oxygen leaves no nitrogen; the float shares that sum to 100 must not leave less.
  s.gInspN2 = std::max(100.0f - s.gInspO2 - s.gInspN2O - a, 0.0f);
  s.gExpN2 = LungansN2(s);
  NormaliseraGaser(s);
}

void BeraknaGasCirkel(Simulation& s) {
  FarskgasFranFlodesmatare(s);
  // The machine's side in the patient's own litres (engine/breathing_flows.h).
  const EgetFlode fgf = FarskgasflodeEget(s);
  const EgetFlode va = AlveolarVentilationEgen(s);
  const auto r = static_cast<float>(CirkelnsAterandning(fgf, va));
  s.gAterandning = r;
  const auto k = static_cast<float>(OverflodetsUtandadeAndel(fgf, va));
  // The shares of the reservoir that the fresh gas fills and the patient draws in a minute.
  const double fylls = fgf / CirkelnsVolym(s), dras = va / CirkelnsVolym(s);

  s.gInspO2 = (1.0f - r) * s.gLevereradO2 + r * s.gSystemO2;
  s.gSystemO2 = Procent(static_cast<float>(
      s.gSystemO2 + (fylls * (s.gLevereradO2 - ((1.0f - k) * s.gSystemO2 + k * s.gAlveolarPO2)) -
                     dras * (s.gInspO2 - s.gAlveolarPO2)) / 60.0));
  // The expired gas is the lung's, refreshed by a second's breathing: both the model's litres.
  const double frisk = AlveolarVentilationModell(s) / LungansVolym(s) / 60.0;
  s.gExpO2 = static_cast<float>((s.gAlveolarPO2 + frisk * s.gInspO2) / (frisk + 1.0));

  // The absorber lets a twentieth of the rebreathed CO2 through.
  s.gInspCO2 = s.gEtCO2 * r * 0.05f;
  for (int i = 1; i <= kAntalGaser; ++i) {
    s.gInspGas[i] = (1.0f - r) * LevereradGas(s, i) + r * s.gSystemGas[i];
  }
  s.gInspN2O = InspireradN2O(s);
  s.gExpN2O = s.gGasAlveolar[5];

  // Nitrogen is inert: the reservoir counts the patient as returning what he breathes in.
  s.gInspN2 = (1.0f - r) * s.gLevereradN2 + r * s.gSystemN2;
  s.gSystemN2 = Procent(
      static_cast<float>(s.gSystemN2 + fylls * (s.gLevereradN2 - ((1.0f - k) * s.gSystemN2 + k * s.gInspN2)) / 60.0));
  FyllReservoaren(s);
  s.gExpN2 = LungansN2(s);
  NormaliseraGaser(s);
}

void BeraknaGasBain(Simulation& s) {
  FarskgasFranFlodesmatare(s);
  // The rebreathed share is set once a breath from the flows (at the pause).
  const float r = s.gAterandning;
  s.gInspCO2 = r * s.gEtCO2;
  for (int i = 1; i <= kAntalGaser; ++i) {
    s.gInspGas[i] = (1.0f - r) * LevereradGas(s, i) + r * s.gGasAlveolar[i];
  }
  s.gInspO2 = (1.0f - r) * s.gLevereradO2 + r * s.gExpO2;
  s.gExpO2 = std::max(s.gAlveolarPO2, 0.0f);
  s.gInspO2 = s.gInspO2 - (SummaMedel(s.gInspGas) + s.gInspCO2) * s.gInspO2 / 100.0f;
  s.gInspN2O = InspireradN2O(s);
  s.gExpN2O = s.gGasAlveolar[5];
  s.gInspN2 = std::max((1.0f - r) * s.gLevereradN2 + r * s.gExpN2, 0.0f);
  s.gExpN2 = LungansN2(s);
  NormaliseraGaser(s);
}

void NormaliseraGaser(Simulation& s) {
  Skala(s.gInspO2, s.gInspN2O, s.gInspN2, SummaMedel(s.gInspGas) + s.gInspCO2);
  Skala(s.gExpO2, s.gExpN2O, s.gExpN2, SummaMedel(s.gGasAlveolar) + s.gEtCO2);
}

void CirkelnsReservoarUrPosten(Simulation& s) {
  s.gSystemO2 = Procent(s.gSystemO2);
  s.gSystemN2 = Procent(s.gSystemN2);
  for (int i = 1; i <= kAntalGaser; ++i) s.gSystemGas[i] = Procent(s.gSystemGas[i]);
}

void BeraknaGasForValtSystem(Simulation& s) {
  switch (s.RESPFlik) {
    case kFlikCirkel: BeraknaGasCirkel(s); break;
    case kFlikBain: BeraknaGasBain(s); break;
    case kFlikIckeAterandning:
    case kFlikIVA: BeraknaGasIckeAterandning(s); break;
    default: break;  // no breathing system of that number: nothing runs
  }
}

}  // namespace qv
