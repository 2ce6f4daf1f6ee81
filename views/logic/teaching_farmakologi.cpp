#include "views/logic/teaching_farmakologi.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/numbers.h"
#include "common/text.h"
#include "engine/simulation.h"

namespace qv {

bool ArAnestesigas(int lm) { return std::find(kGasLMNr.begin() + 1, kGasLMNr.end(), lm) != kGasLMNr.end(); }

const std::array<std::vector<FarmRubrik>, 3> kFarmKolumner = {{
    {{870, {1, 2, 3, 21}}, {871, {4, 23, 5, 6, 41, 39}}, {872, {7, 8, 36, 9}}},
    {{0, {35, 38, 10}}, {873, {11, 12, 13}}, {874, {14, 15, 42, 16, 17, 18, 25, 26, 27}}},
    {{0, {28, 29, 30}}, {875, {20, 19}}, {876, {22, 37, 24}}, {877, {31, 32, 33, 34, 40}}},
}};

// ---------------------------------------------------------------------------------------------
// Tab 1: how much of its maximal effect each drug has now, and each agent's brain level in MACs.

FarmEffekter FarmakologiEffekter(const Simulation& s, char dec) {
  FarmEffekter t;
  for (int i = 1; i <= kAntalLM; ++i) {
    if (ArAnestesigas(i)) continue;
    const float e = s.gLMEffekt[static_cast<std::size_t>(i)];
    t.effekt[static_cast<std::size_t>(i)] = Format(e * 100.0f, "##0", dec) + " %";
    t.effektFarg[static_cast<std::size_t>(i)] = e > 0.0f ? kFarmMorkrod : farg::Svart;
  }
  for (std::size_t k = 1; k <= kAntalGaser; ++k) {
    const float mac = s.gGasMAC[k], hjarna = s.gGasHjarna[k];
    // An agent without a MAC has no multiple to show; its label keeps what it had.
    if (mac != 0.0f) t.gas[k] = Format(hjarna / mac, "0.00", dec) + " MAC";
    t.gasFarg[k] = hjarna > 0.0f ? kFarmMorkrod : farg::Svart;
  }
  t.aterandning = Format(s.gAterandning * 100.0f, "#0", dec);
  return t;
}

// ---------------------------------------------------------------------------------------------
// Tab 2: the three compartments and the effect site of one drug as shades of grey, black for
// none and white once the concentration is well above the one of half effect.

int GraNiva(double niva) {
  if (!(niva > 0)) return 0;
  return std::min(255, static_cast<int>(std::nearbyint(niva)));
}

namespace {

// A level is a concentration on the 0..255 scale of its picture; below 0 the compartment is
// empty, above 255 the box is white and the bar full.
Kompartment Niva(double konc, double mattal, double skala) {
  Kompartment k;
  if (mattal > 0) k.niva = std::clamp(konc * skala / mattal, 0.0, 255.0);
  k.gra = GraNiva(k.niva);
  k.stapelTopp = 1600.0 - k.niva * 1600.0 / 255.0;
  return k;
}

}  // namespace

FarmKinetik FarmakologiKinetik(const Simulation& s, int lm, char dec) {
  FarmKinetik t;
  if (lm < 1 || lm > kAntalLM) return t;
  const auto n = static_cast<std::size_t>(lm);
  // A drug with no EC50 has no scale: its boxes stay black and its bars empty.
  const double d = static_cast<double>(s.gLMEC50[n]) * 2.5;
  t.central = Niva(s.gLMPlasmaKonc[n], d, 400);
  t.effekt = Niva(s.gLMEffektKonc[n], d, 400);
  t.v2 = Niva(s.gLMPeriferKonc1[n], d, 400);
  t.v3 = Niva(s.gLMPeriferKonc2[n], d, 400);
  t.effektProcent = Format(s.gLMEffekt[n] * 100.0f, "##0", dec) + " %";
  return t;
}

// ---------------------------------------------------------------------------------------------
// Tab 3: an agent on its way from the lung through the blood to the tissue groups and the
// brain; the shades reach white at 2.5 MAC.

FarmGasKinetik FarmakologiGasKinetik(const Simulation& s, int agent, char dec) {
  FarmGasKinetik t;
  t.aterandning = Format(s.gAterandning * 100.0f, "#0", dec);
  t.farskgas = Format(s.gFarskgasflode, "#0.0", dec);
  if (agent < 1 || agent > kAntalGaser) return t;
  const auto k = static_cast<std::size_t>(agent);
  auto f = [dec](float v) { return Format(v, "#0.00", dec); };
  t.alveolar = f(s.gGasAlveolar[k]);
  t.arteriell = f(s.gGasArteriell[k]);
  t.vavnad1 = f(s.gGasVavnad1[k]);
  t.vavnad2 = f(s.gGasVavnad2[k]);
  t.vavnad3 = f(s.gGasVavnad3[k]);
  t.venos = f(s.gGasVenos[k]);
  t.mac = f(s.gGasMAC[k]);
  t.hjarnNiva = f(s.gGasHjarna[k]);
  const float mac = s.gGasMAC[k];
  if (mac != 0.0f) t.hjarnaPerMac = f(s.gGasHjarna[k] / mac);
  const double d = static_cast<double>(mac) * 2.5;
  t.muskel = Niva(s.gGasVavnad2[k], d, 255).gra;
  t.fett = Niva(s.gGasVavnad3[k], d, 255).gra;
  t.hogPerfusion = Niva(s.gGasVavnad1[k], d, 255).gra;
  t.lunga = Niva(s.gGasAlveolar[k], d, 255).gra;
  t.hjarna = Niva(s.gGasHjarna[k], d, 255).gra;
  return t;
}

// ---------------------------------------------------------------------------------------------
// The sketch: the circle has its absorber and valves, the Bain its coaxial tube; the
// non-rebreathing system and the ICU ventilator show neither, nor a fresh-gas flow.

std::optional<SkissDelar> SkissFor(int resp_flik) {
  SkissDelar d;
  switch (resp_flik) {
    case 1:
    case 4:
      d = {false, false, false, false, false, false, false, false};
      return d;
    case 2:
      d = {true, false, true, true, true, true, false, true};
      return d;
    case 3:
      d = {false, true, false, false, true, false, true, true};
      return d;
    default:
      return std::nullopt;
  }
}

// ---------------------------------------------------------------------------------------------

namespace {
std::string Liten(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::vector<int> SorteradLista(const std::array<std::string, kLMPlatser>& namn) {
  std::vector<int> lm;
  for (int i = 1; i <= kAntalLM; ++i)
    if (!ArAnestesigas(i)) lm.push_back(i);
  std::stable_sort(lm.begin(), lm.end(), [&](int a, int b) {
    return Liten(namn[static_cast<std::size_t>(a)]) < Liten(namn[static_cast<std::size_t>(b)]);
  });
  return lm;
}

int LMForNamn(const std::array<std::string, kLMPlatser>& namn, const std::string& text) {
  int funnen = 0;
  for (int i = 1; i <= kAntalLM; ++i)
    if (namn[static_cast<std::size_t>(i)] == text) funnen = i;
  return funnen;
}

}  // namespace qv
