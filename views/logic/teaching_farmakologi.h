#pragma once
// What the pharmacology teaching window shows, computed from the state: every drug's effect and
// every agent's brain level as a multiple of its MAC, the grey levels and bars of one drug's
// three compartments and effect site, one agent's levels through lung, blood and tissues, and
// which parts of the breathing-system sketch the machine's tab shows.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/trace_canvas.h"
#include "engine/table_layout.h"  // kAntalLM, kAntalGaser
#include "engine/state/platser.h"

namespace qv {

struct Simulation;

// The drug-table places of the five agents, agent 1..5 (halothane, isoflurane, desflurane,
// sevoflurane, nitrous oxide); they are listed with the drugs but have no effect of their own.
inline constexpr std::array<int, 6> kGasLMNr = {0, 31, 32, 33, 34, 40};
bool ArAnestesigas(int lm);

inline constexpr Rgb kFarmMorkrod{192, 0, 0};  // a drug or agent that acts

// ---- tab 1: the drug effects, in three columns under eight headings ----
struct FarmRubrik {
  int text;                 // string number of the heading
  std::vector<int> lm;      // drug numbers, top to bottom
};
// Each column is a run of headings; a group that continues in the next column repeats nothing
// but goes on at its top (its heading text 0 there).
extern const std::array<std::vector<FarmRubrik>, 3> kFarmKolumner;

struct FarmEffekter {
  std::array<std::string, kLMPlatser> effekt{};   // Label1 item lm - 1, "" for the agents' places
  std::array<Rgb, kLMPlatser> effektFarg{};
  // GasLabel 1..5; unset where the agent has no MAC (the label keeps its text).
  std::array<std::optional<std::string>, 6> gas{};
  std::array<Rgb, 6> gasFarg{};
  std::string aterandning;                // rebreathing, %, on tab 3
};
FarmEffekter FarmakologiEffekter(const Simulation& s, char dec = '.');

// ---- tab 2: one drug's kinetics ----
struct Kompartment {
  double niva = 0;        // 0..255: 255 at about 1.6 x EC50
  int gra = 0;            // fill of the box, RGB (g, g, g)
  double stapelTopp = 0;  // top of the bar in its 1605-twip panel; the bar shows below it
};
inline constexpr double kStapelPanelHojd = 1605;
struct FarmKinetik {
  Kompartment central, v2, v3, effekt;
  std::string effektProcent;  // the drug's effect, % of its maximum
};
FarmKinetik FarmakologiKinetik(const Simulation& s, int lm, char dec = '.');

// ---- tab 3: one agent's inhalation kinetics ----
struct FarmGasKinetik {
  std::string alveolar, arteriell;
  std::string vavnad1, vavnad2, vavnad3;  // high perfusion, muscle, fat
  std::string venos;
  std::string mac, hjarnNiva;
  std::optional<std::string> hjarnaPerMac;  // unset without a MAC
  std::string aterandning, farskgas;        // rebreathing %, fresh-gas flow l/min
  int muskel = 0, fett = 0, hogPerfusion = 0, lunga = 0, hjarna = 0;  // grey levels
};
FarmGasKinetik FarmakologiGasKinetik(const Simulation& s, int agent, char dec = '.');

// The grey of a level: rounded halves to even and kept inside 0..255.
int GraNiva(double niva);

// ---- tab 3: the breathing-system sketch ----
struct SkissDelar {
  bool absorber = false;                    // the circle's absorber canister
  bool bainSlang = false;                   // the Bain's coaxial tube
  bool inspSlang = true, expSlang = false;  // inspiratory and expiratory limbs
  bool farskgas = true;                     // the fresh-gas flow box
  bool backventiler = true;                 // the circle's one-way valves
  bool bainInlopp = true;                   // the Bain's fresh-gas inlet
  bool farskgasEnhet = true;                // the fresh-gas flow's "l/min"
  friend bool operator==(const SkissDelar&, const SkissDelar&) = default;
};
// The parts for machine tab 1..4; unset for any other tab (the sketch stays as it is).
std::optional<SkissDelar> SkissFor(int resp_flik);

// ---- tab 2: the drug lists ----
// The drug numbers of the visible list: every drug but the agents, sorted by name without
// regard to letter case (ties keep drug order).
std::vector<int> SorteradLista(const std::array<std::string, kLMPlatser>& namn);
// The drug chosen from the visible list by its text: the last drug of that name, 0 for none.
int LMForNamn(const std::array<std::string, kLMPlatser>& namn, const std::string& text);

}  // namespace qv
