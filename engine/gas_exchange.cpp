// Breathing (spontaneous, pressure- or volume-controlled), shunt, alveolar ventilation,
// oxygen uptake into the arterial blood and carbon-dioxide elimination.
#include <algorithm>
#include <cmath>

#include "common/smoothing.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/ventilation_limits.h"

namespace qv {

namespace {

double Kvadrat(double x) { return x * x; }

}  // namespace

// The lung's effective compliance (better with relaxation, at the best PEEP, with a long
// inspiration and near 8 ml/kg) sets the pressures; spontaneous breathing follows carbon
// dioxide, tone and drive, damped by anaesthesia, block, shock and cold; the ventilator
// imposes its rate and either its pressure or its volume.
void BeraknaVentilation(Simulation& s) {
  float c = static_cast<float>(s.LungCompliance / (static_cast<double>(s.gTOFKvot) * 0.4 * s.gMuskelstyrka + 0.8));
  c = static_cast<float>(c / std::sqrt(Kvadrat(static_cast<double>(s.gPEEP) - s.gOptimalPEEP) / 100.0 + 1.0));
  c = static_cast<float>((s.gInspFraktion / 2.0 + 0.8) * c);
  // Every case has a weight; a state without one (no case chosen) skips the 8 ml/kg term.
  if (s.gVikt > 0.0f) {
    c = static_cast<float>(
        c / (Kvadrat(s.gTidalvolym * 1000.0 - s.gVikt * 8.0) / 64.0 / Kvadrat(s.gVikt) + 1.0));
  }

  // Every case has a lung compliance above 0; a state without one (no case chosen) counts as
  // a stiff lung of 1 ml/cmH2O where the pressures divide by it.
  const double cDelare = c > 0.0f ? c : 1.0;

  if (s.gKontrolleradVentilation == 0) {
    const double k = s.MAP < 35.0f ? s.MAP / 35.0 : 1.0;
    const double djup = std::sqrt(s.gAnestesiDjup + 1.0);
    const double kyla = s.gTemperatur / 37.0;
    s.gTidalvolym = static_cast<float>(TillEgen(s, static_cast<double>(s.gMuskelstyrka) * s.gTOFKvot * 0.35 *
                                                       s.ArteriellpCO2 / (djup * 5.3) *
                                                       std::sqrt(std::sqrt(static_cast<double>(s.Sympaticus))) * k) *
                                       kyla);
    s.gAndningsfrekvens = static_cast<float>(
        (2.0 * s.Sympaticus * k * s.ArteriellpCO2 / 5.3 + static_cast<double>(s.gSpontanFrekvens) * s.gAndningsdriv) /
        djup * kyla);
    // A rate of 0 (no drive at all) leaves the longest inspiration.
    s.gInspFraktion = s.gAndningsfrekvens > 0.0f
                          ? std::clamp(static_cast<float>(s.gSpontanFrekvens * 0.33 / s.gAndningsfrekvens), 0.33f, 0.8f)
                          : 0.8f;
    s.gToppTryck = static_cast<float>(s.slump.Rnd() * -2.0 * 18.0 / cDelare + s.gPEEP);
  } else if (s.gTryckkontroll != 0) {
    s.gToppTryck = static_cast<float>(s.RESPVRull2 / 25.0 + s.gPEEP);
    s.gAndningsfrekvens = s.gInstFrekvens;
    s.gTidalvolym = static_cast<float>((static_cast<double>(s.gToppTryck) - s.gPEEP) * c / 1000.0 * 1.1);
  } else {
    s.gAndningsfrekvens = s.gInstFrekvens;
    s.gTidalvolym = s.gInstTidalvolym;
    s.gToppTryck = static_cast<float>((s.gInstTidalvolym * 25.0 / 0.45 * 1.8 / s.gLangd + s.gPEEP) * 18.0 / cDelare);
  }
  // The compliance falls steeply with a tidal volume far from 8 ml/kg, and under volume control
  // takes the volume of the second before: an infant given a litre (or the first breath after a
  // large pressure-controlled one) came out at thousands of cmH2O. The safety valve vents first.
  s.gToppTryck = std::clamp(s.gToppTryck, -kLuftvagsTryckTak, kLuftvagsTryckTak);
  s.gMinutvolym = static_cast<float>(static_cast<double>(s.gAndningsfrekvens) * s.gTidalvolym);
}

// Shunt rises with airway pressure, low output, a PEEP away from the best and hypotension;
// oxygen leaves the alveoli at the body's consumption and saturates the blood on a Hill
// curve, mixed with shunted venous blood and the oxygenator's blood; carbon dioxide leaves
// with alveolar ventilation and the oxygenator's gas flow.
void BeraknaGasutbyte(Simulation& s) {
  BeraknaVentilation(s);

  const float p = static_cast<float>(
      std::sqrt(Kvadrat(static_cast<double>(s.gAutoPEEP) + s.gPEEP - s.gOptimalPEEP) / 25.0 + 1.0));
  // The circulation keeps MAP at 0.1 or above; a state before any circulation step counts so.
  const double map = s.MAP < 0.1f ? 0.1 : s.MAP;
  const double d = map < 45.0 ? 2025.0 / Kvadrat(map) : 1.0;
  s.gShunt = static_cast<float>((Kvadrat(s.gToppTryck) / 1600.0 + 1.0) * (1.0 / (Kvadrat(s.CardiacOutput) + 1.0)) *
                                p * d * s.gShuntFaktor);
  if (s.gShunt > 0.56f) s.gShunt = static_cast<float>(s.slump.Rnd() * 0.1 + 0.56);

  s.gAlveolarVentilation = static_cast<float>(TillModell(s, s.gMinutvolym) -
                                              s.gAndningsfrekvens / std::sqrt(StorleksFaktor(s.gStorleksFaktor)) *
                                                  0.15);
  s.gAlveolarVentilation = static_cast<float>(s.gAlveolarVentilation * (1.0 - s.gShunt));
  if (s.gAlveolarVentilation < 0.01f) s.gAlveolarVentilation = 0.01f;
  s.gCO2EliminFaktor = static_cast<float>(s.gAlveolarVentilation / 6.0);

  // A patient breathing on her own has the end-expiratory pressure in her airways: the
  // ventilator's last peak or plateau, left behind when breathing became spontaneous between
  // its phases (or with no breath at all), must not keep raising the venous pressure.
  if (s.gKontrolleradVentilation == 0) s.gLuftvagsTryck = s.gPEEP;
  Utjamna(s.gMedelLuftvagsTryck, s.gLuftvagsTryck, 0.5f);
  Utjamna(s.gLevereradN2O, s.gFarskgasN2O, 0.5f);
  Utjamna(s.gLevereradO2, s.gFarskgasO2, 0.5f);
  Utjamna(s.gLevereradN2, s.gFarskgasN2, 0.5f);
  Utjamna(s.gLevereradHalotan, s.gVaporHalotan, 0.5f);
  Utjamna(s.gLevereradIsofluran, s.gVaporIsofluran, 0.5f);
  Utjamna(s.gLevereradDesfluran, s.gVaporDesfluran, 0.5f);
  Utjamna(s.gLevereradSevofluran, s.gVaporSevofluran, 0.5f);

  s.gAlveolarPO2 = static_cast<float>(s.gAlveolarPO2 - s.gVO2 * 100.0 / 60.0 / s.gFRC);
  if (s.gAlveolarPO2 < 0.0f) s.gAlveolarPO2 = 0.0f;

  const double po2_4 = Kvadrat(Kvadrat(s.gAlveolarPO2));
  const float kapillar = static_cast<float>(po2_4 * 100.0 / (po2_4 + 625.0));
  double m = (1.0 - s.gShunt) * kapillar + static_cast<double>(s.gShunt) * s.gSvO2;
  // The total flow has the heart's floor of 0.1 l/min in it; a hand-made state without flow
  // keeps the lung's own mixture.
  if (s.gTotaltFlode > 0.0f) {
    m = ((s.gECCO2 / 50.0 + 98.0) * ECCFlodeModell(s) + s.CardiacOutput * m) /
        s.gTotaltFlode;
  }
  Utjamna(s.SyrgasMattnad, static_cast<float>(m), 0.5f);
  if (s.SyrgasMattnad < 2.0f) s.SyrgasMattnad = static_cast<float>(s.slump.Rnd() * 2.0 + 1.0);
  s.O2Symp = s.SyrgasMattnad < 50.0f ? static_cast<float>(50.0 / s.SyrgasMattnad) : 1.0f;

  s.gEtCO2 = static_cast<float>((1.0 - s.gShunt) * s.ArteriellpCO2 * 0.9);
  if (s.gAlveolarVentilation < 0.1f) s.gEtCO2 = static_cast<float>(s.slump.Rnd());
  s.gCO2Forrad = static_cast<float>(s.gCO2Forrad -
                                    (static_cast<double>(s.gEtCO2) - s.gInspCO2) * 2.0 * s.gCO2EliminFaktor *
                                        (1.0 - s.gShunt) -
                                    static_cast<double>(s.gECCGasflode) * s.ArteriellpCO2 * s.gECCFlode / 10.0);
  Utjamna(s.ArteriellpCO2, static_cast<float>(s.gCO2Forrad / 950.0), 0.8f);
  s.CO2Symp = s.ArteriellpCO2 > 7.0f ? static_cast<float>(s.ArteriellpCO2 / 7.0) : 1.0f;
}

}  // namespace qv
