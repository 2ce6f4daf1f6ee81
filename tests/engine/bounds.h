#pragma once
// The one table of the ranges the patient's values must keep, for every checker of a run.
// `min`..`max` hold in any run, a dying patient's too: a value outside is a fault of the
// model. `lugnMin`..`lugnMax` is the narrower range of an untouched patient whose lungs are
// held at their start gases for an hour; it lies inside the first.
#include <cmath>
#include <limits>
#include <string>

#include "engine/simulation.h"

namespace qv::testing {

struct Grans {
  const char* namn;
  double (*varde)(const Simulation&);
  double min, max;
  double lugnMin, lugnMax;
};

inline constexpr double kInf = std::numeric_limits<double>::infinity();

#define QV_G(x) #x, [](const Simulation& s) { return static_cast<double>(s.x); }
inline const Grans kGranser[] = {
    // ---- circulation ----
    {QV_G(gPuls), 0, 400, 0, 400},  // the untouched patient's rate is checked against his own maximum
    {QV_G(MAP), 0, 400, 0.1, 205},
    {QV_G(gMedelartartryck), -6, 500, 0, 500},  // gCVP + MAP + gECCTryck, and gCVP goes down to -6
    {QV_G(CardiacOutput), 0, 100, 0.1, 100},
    {QV_G(gPVR), 0, 12.5, 0, 12.5},
    {QV_G(gCVP), -6, 1e3, -6, 1e3},
    {QV_G(PreloadFaktor), 0, 1, 0, 1},
    {QV_G(gVKSyrgasKvot), 0.17, 1, 0.17, 1},
    {QV_G(gHKSyrgasKvot), 0.32, 1, 0.32, 1},
    {QV_G(gVKArbetsKvot), 0.05, 1, 0.05, 1},
    {QV_G(gHKArbetsKvot), 0.21, 1, 0.21, 1},
    {QV_G(gSTII), -10, 0, -10, 0},
    {QV_G(gSTV5), -10, 0, -10, 0},
    {QV_G(gSystolisktTryck), -kInf, kInf, -kInf, kInf},  // finite is all they promise
    {QV_G(gPAMP), -kInf, kInf, -kInf, kInf},
    {QV_G(gLVEDP), -kInf, kInf, -kInf, kInf},
    // ---- reflexes ----
    {QV_G(KirTrauma), 0, 20, 1, 10},
    {QV_G(Sympaticus), 1, 11, 1, 11},
    {QV_G(gVagusDivisor), 1, 10, 1, 10},
    {QV_G(BTSymp), 0.8, 1e4, 0.8, 1e4},
    {QV_G(COSymp), 1, 1e4, 1, 1e4},
    {QV_G(CO2Symp), 1, 1e3, 1, 1e3},
    {QV_G(O2Symp), 1, 50, 1, 50},
    {QV_G(pHSymp), 1, 10, 1, 10},
    // ---- breathing and gas exchange ----
    {QV_G(gAndningsfrekvens), 0, 200, 0, 200},
    {QV_G(gInspFraktion), 0, 1, 0.33, 0.8},
    {QV_G(gTidalvolym), 0, 10, 0, 10},
    {QV_G(gAlveolarVentilation), 0, 200, 0.01, 200},
    {QV_G(gShunt), 0, 0.66, 0, 0.66},
    {QV_G(gAlveolarPO2), 0, 100, 0, 100},
    {QV_G(gInspO2), 0, 100, 0, 100},
    {QV_G(gExpO2), 0, 100, 0, 100},
    {QV_G(gInspN2), 0, 100, 0, 100},
    {QV_G(gExpN2), 0, 100, 0, 100},
    {QV_G(gInspN2O), 0, 100, 0, 100},
    {QV_G(gExpN2O), 0, 100, 0, 100},
    {QV_G(gInspCO2), 0, 100, 0, 100},
    {QV_G(gSystemO2), 0, 100, 0, 100},
    {QV_G(gSystemN2), 0, 100, 0, 100},
    {QV_G(gSystemGas[5]), 0, 100, 0, 100},  // the reservoir's nitrous oxide
    {QV_G(gAterandning), 0, 1, 0, 1},
    {QV_G(gAutoPEEP), 0, 20, 0, 20},
    {QV_G(RESPGauge1), 0, 80, 0, 80},
    {QV_G(SyrgasMattnad), 0, 100, 1, 100},
    {QV_G(gEtCO2), 0, 100, 0, 100},
    {QV_G(ArteriellpCO2), 0, 100, 0, 100},
    {QV_G(gCO2Forrad), 0, 1e6, 0, 1e6},
    // ---- oxygen and acid-base ----
    {QV_G(gRQ), 0.77, 0.87, 0.77, 0.87},
    {QV_G(gSvO2), 0, 100, 0, 100},
    {QV_G(BE), -100, 100, -100, 100},
    {QV_G(gPH), 5, 8.5, 6.8, 7.8},
    // ---- blood, fluids, temperature ----
    {QV_G(gBlodvolym), 0, 2e4, 0, 2e4},
    {QV_G(gErytrocytvolym), 0, 2e4, 0, 2e4},
    {QV_G(gEVF), 0, 1, 0.01, 1},
    {QV_G(gTimdiures), 0, 1e4, 0, 1e4},
    {QV_G(gDiuresTotal), 0, 1e5, 0, 1e5},
    {QV_G(gTemperatur), 10, 45, 30, 40},
    // ---- the heart-lung machine ----
    {QV_G(gECCDranage), 0, 20, 0, 20},
    {QV_G(gECCTryck), 0, 500, 0, 500},
    {QV_G(gECCReservoarEVF), 0, 1, 0, 1},
    {QV_G(ECCReservoarNiva), 0, 1335, 0, 1335},
    {QV_G(gECCVolymBalans[1]), -1e5, 1e5, -1e5, 1e5},
};
#undef QV_G

// The first value that is not finite or has left its range, as "name = value"; "" when all
// are in order. `lugn` takes the untouched patient's ranges.
inline std::string UtanforGranser(const Simulation& s, bool lugn = false) {
  for (const Grans& g : kGranser) {
    // The values are floats: a bound is compared as the float it names, so that a value
    // clamped to 0.32f is inside a bound of 0.32.
    const double v = g.varde(s);
    const auto lo = static_cast<float>(lugn ? g.lugnMin : g.min), hi = static_cast<float>(lugn ? g.lugnMax : g.max);
    if (!std::isfinite(v) || v < lo || v > hi) return std::string(g.namn) + " = " + std::to_string(v);
  }
  return "";
}

}  // namespace qv::testing
