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

// The compliance falls off on either side of 8 ml/kg: the divisor for a breath of
// `tidal_l` litres of the patient's own (1 at 8 ml/kg, 2 at 0 and at 16).
double VolymStraff(double tidal_l, float vikt) {
  return Kvadrat(tidal_l * 1000.0 - vikt * 8.0) / 64.0 / Kvadrat(vikt) + 1.0;
}

// The one tidal volume, ml/kg of the patient's own, that a pressure-controlled breath gives a
// lung whose compliance depends on that volume: x = a / ((x - 8)^2 / 64 + 1), with `a` what
// the drive gives at the best volume. Taking the compliance at the volume of the second before
// instead let a large breath stiffen the next and a small one soften it, so the volume swung
// between two values each second. x ((x - 8)^2 / 64 + 1) rises steadily with x (its slope
// never falls below 2/3), so the cubic x^3 - 16 x^2 + 128 x - 64 a has one real root.
double TryckstyrdVolymPerKg(double a) {
  // x = y + 16/3 leaves y^3 + p y + q = 0 with p > 0.
  constexpr double p = 128.0 / 3.0;
  const double q = 10240.0 / 27.0 - 64.0 * a;
  const double rot = std::sqrt(q * q / 4.0 + p * p * p / 27.0);
  return std::cbrt(-q / 2.0 + rot) + std::cbrt(-q / 2.0 - rot) + 16.0 / 3.0;
}

}  // namespace

// The lung's effective compliance (better with relaxation, at the best PEEP, with a long
// inspiration and near 8 ml/kg) sets the pressures; spontaneous breathing follows carbon
// dioxide, tone and drive, damped by anaesthesia, block, shock and cold; the ventilator
// imposes its rate and either its pressure or its volume. The case's compliance is the
// model's adult lung (ml/cmH2O of 70 kg), so a breath meets it in the model's volume: the
// infant's lung of 40 ml/cmH2O is his own 8, and his 64 ml breath is 320 ml of the model's.
void BeraknaVentilation(Simulation& s) {
  float c = static_cast<float>(s.LungCompliance / (static_cast<double>(s.gTOFKvot) * 0.4 * s.gMuskelstyrka + 0.8));
  c = static_cast<float>(c / std::sqrt(Kvadrat(static_cast<double>(s.gPEEP) - s.gOptimalPEEP) / 100.0 + 1.0));
  c = static_cast<float>((s.gInspFraktion / 2.0 + 0.8) * c);
  // Every case has a weight; a state without one (no case chosen) skips the 8 ml/kg term.
  const bool medVikt = s.gVikt > 0.0f;

  if (s.gKontrolleradVentilation != 0 && s.gTryckkontroll != 0) {
    // The breath is the volume at which the lung's compliance for it, times the drive, gives
    // it back: the same breath every second at a steady setting.
    s.gToppTryck = static_cast<float>(s.RESPVRull2 / 25.0 + s.gPEEP);
    s.gAndningsfrekvens = s.gInstFrekvens;
    const double egenPerCmH2O = TillEgen(s, c) * 1.1;  // ml/cmH2O of his own at 8 ml/kg
    const double drivtryck = static_cast<double>(s.gToppTryck) - s.gPEEP;
    if (medVikt) {
      const double a = std::max(drivtryck, 0.0) * egenPerCmH2O / s.gVikt;
      s.gTidalvolym = static_cast<float>(TryckstyrdVolymPerKg(a) * s.gVikt / 1000.0);
      c = static_cast<float>(c / VolymStraff(s.gTidalvolym, s.gVikt));
    }
    s.gTidalvolym = static_cast<float>(drivtryck * TillEgen(s, c) / 1000.0 * 1.1);
  } else {
    if (medVikt) {
      // The breath given this second decides the compliance: the set volume under volume
      // control, the patient's last breath while he breathes on his own.
      const float tidal = s.gKontrolleradVentilation != 0 ? s.gInstTidalvolym : s.gTidalvolym;
      c = static_cast<float>(c / VolymStraff(tidal, s.gVikt));
    }
    // Every case has a lung compliance above 0; a state without one (no case chosen) counts
    // as a stiff lung of 1 ml/cmH2O where the pressures divide by it.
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
    } else {
      // The PEEP plus what the breath needs: its volume in the model's litres over the
      // model's compliance.
      s.gAndningsfrekvens = s.gInstFrekvens;
      s.gTidalvolym = s.gInstTidalvolym;
      s.gToppTryck = static_cast<float>(s.gPEEP + TillModell(s, s.gInstTidalvolym) * 1000.0 / cDelare);
    }
  }
  // The compliance falls steeply with a tidal volume far from 8 ml/kg: an infant given a
  // litre came out at hundreds of cmH2O. The safety valve vents first.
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
