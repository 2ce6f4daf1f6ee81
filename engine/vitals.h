#pragma once
// The patient's figures that the monitors, the teaching views and the record show. Whatever
// state a session starts from, each of them has to stay a number: one that is not would read
// "NaN" on the screen for the rest of the run.
#include <array>
#include <cmath>
#include <string>

#include "engine/simulation.h"

namespace qv {

struct VitaltVarde {
  const char* namn;
  float ModelState::*falt;
};

inline constexpr std::array<VitaltVarde, 22> kVitalaVarden{{
    {"gPuls", &ModelState::gPuls},
    {"gSystolisktTryck", &ModelState::gSystolisktTryck},
    {"gDiastolisktTryck", &ModelState::gDiastolisktTryck},
    {"gMedelartartryck", &ModelState::gMedelartartryck},
    {"gCVP", &ModelState::gCVP},
    {"gPAMP", &ModelState::gPAMP},
    {"gPCWP", &ModelState::gPCWP},
    {"CardiacOutput", &ModelState::CardiacOutput},
    {"SyrgasMattnad", &ModelState::SyrgasMattnad},
    {"gSvO2", &ModelState::gSvO2},
    {"gEtCO2", &ModelState::gEtCO2},
    {"ArteriellpCO2", &ModelState::ArteriellpCO2},
    {"gAndningsfrekvens", &ModelState::gAndningsfrekvens},
    {"gTidalvolym", &ModelState::gTidalvolym},
    {"gMinutvolym", &ModelState::gMinutvolym},
    {"gToppTryck", &ModelState::gToppTryck},
    {"gInspO2", &ModelState::gInspO2},
    {"gPH", &ModelState::gPH},
    {"BE", &ModelState::BE},
    {"gTemperatur", &ModelState::gTemperatur},
    {"gTimdiures", &ModelState::gTimdiures},
    {"gAnestesiDjup", &ModelState::gAnestesiDjup},
}};

// The name of the first figure that is not a finite number, or "" when all are.
inline std::string ForstaIckeAndligaVarde(const Simulation& s) {
  for (const VitaltVarde& v : kVitalaVarden)
    if (!std::isfinite(s.*(v.falt))) return v.namn;
  return {};
}

}  // namespace qv
