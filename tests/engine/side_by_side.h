#pragma once
// Clinical figures measured the way a trial would: each treated patient beside an untreated
// twin of the same case and random base, so a random event (a vagal reflex, a spike of pain)
// that happens to fall near the dose is in both arms and cancels out; and the figure taken as
// the median over bases spread through all 32 bits, so one base's luck does not decide it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "case_run.h"
#include "engine/driver.h"
#include "engine/simulation.h"

namespace qv::testing {

// Random bases spread through all 32 bits (high, low and mixed bits set).
inline constexpr std::array<uint32_t, 7> kSpridaBaser = {0x00001234u, 0x2545F491u, 0x4F6CDD1Du, 0x7A3B0C55u,
                                                        0x9E3779B9u, 0xC2B2AE35u, 0xE6546B64u};

// Five bases spread through all 32 bits, with 1 and 7 among them.
inline constexpr std::array<uint32_t, 5> kFemBaser = {1u, 7u, 0x4F6CDD1Du, 0x9E3779B9u, 0xE6546B64u};

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// The median of `figur(bas)` over the spread bases.
inline double MedianOverBaser(const std::function<double(uint32_t)>& figur) {
  std::vector<double> v;
  for (uint32_t bas : kSpridaBaser) v.push_back(figur(bas));
  return Median(v);
}

struct SidaVidSidaVal {
  int fall = 15;
  uint32_t bas = kSpridaBaser[0];
  int vilaS = 180;     // settling before the treatment, both arms
  int foljS = 600;     // seconds followed after the treatment starts
  // Both arms, before settling: the set-up the treatment is given in (ventilation, an agent).
  std::function<void(Simulation&)> forbered = {};
  // Both arms, before each clock tick while settling (t from -vilaS+1 to 0) and following
  // (t from 1): what holds the set-up in place, such as an alveolar agent level.
  std::function<void(Simulation&, int t)> varjeSekund = {};
  // The treated arm only, before each clock tick t = 1 .. foljS.
  std::function<void(Simulation&, int t)> behandla = {};
  // Both arms after each tick t = 0 .. foljS (t = 0: the end of settling, before the treatment).
  std::function<void(const Simulation& behandlad, const Simulation& obehandlad, int t)> mat = {};
};

// Runs a treated patient and its untreated twin of one case and base side by side.
inline void SidaVidSida(const SidaVidSidaVal& v) {
  auto behandlad = std::make_unique<Simulation>();
  auto obehandlad = std::make_unique<Simulation>();
  for (Simulation* s : {behandlad.get(), obehandlad.get()}) {
    ValjFall(*s, v.fall);
    if (v.forbered) v.forbered(*s);
  }
  Driver db(*behandlad, MedApparat(v.bas));
  Driver dob(*obehandlad, MedApparat(v.bas));
  int t = -v.vilaS;
  auto fore = [&](Simulation& s) {
    if (v.varjeSekund) v.varjeSekund(s, t + 1);
  };
  db.beforeClock = [&](Simulation& s) {
    fore(s);
    if (t + 1 >= 1 && v.behandla) v.behandla(s, t + 1);
  };
  dob.beforeClock = fore;
  for (; t < v.foljS;) {
    db.RunSeconds(1);
    dob.RunSeconds(1);
    ++t;
    if (t >= 0 && v.mat) v.mat(*behandlad, *obehandlad, t);
  }
}

}  // namespace qv::testing
