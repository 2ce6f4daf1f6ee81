// The shipped relaxant rows against the published onset and recovery of the twitch and of the
// train-of-four ratio, and neostigmine's reversal of a moderate block in a whole patient, all
// read as the trainee reads the nerve stimulator: the ratio is the fourth bar over the first,
// the twitch the first bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pharmacology_step.h"
#include "side_by_side.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "engine/tables.h"
#include "views/logic/nibp.h"

namespace qv {
namespace {

using testing::KontrolleradVentilation;
using testing::SidaVidSida;
using testing::SidaVidSidaVal;

// The pharmacology step alone on the 70 kg adult: a relaxant's kinetics and its block do not
// depend on the circulation or on a random draw, so one run stands for every base.
using Farmakologi = testing::FarmakologiSteg;

struct Intervall {
  double lo, hi;
};

// What the nerve stimulator's bars show of the block.
struct Staplar {
  double kvot, twitch;
};
Staplar Visat(const Simulation& s) {
  const auto h = TOFHojder(s);
  return {h[0] > 0.0 ? h[3] / h[0] : 0.0, h[0] / 1035.0};
}

// Landmarks of one intubating dose, in seconds from the dose (-1: never reached).
struct Forlopp {
  int tofUnder01 = -1;     // train-of-four ratio first below 0.1
  int twitchUnder01 = -1;  // twitch first below 10 %
  int twitch25 = -1;       // twitch back at 25 % after the block
  int tof025 = -1;         // ratio back at 0.25 after the block
  int tof09 = -1;          // ratio back above 0.9 after the block
  double twitchVidTof025 = 0.0, twitchVidTof09 = 0.0;
};

Forlopp Kor(std::size_t n, float mgPerKg, int sekunder) {
  Farmakologi f;
  f.Bolus(n, mgPerKg * 70.0f);
  Forlopp r;
  for (int t = 1; t <= sekunder; ++t) {
    f.Sekund();
    const Staplar v = Visat(f.s);
    if (r.tofUnder01 < 0 && v.kvot < 0.1) r.tofUnder01 = t;
    if (r.twitchUnder01 < 0 && v.twitch < 0.1) r.twitchUnder01 = t;
    if (r.twitchUnder01 > 0 && r.twitch25 < 0 && v.twitch >= 0.25) r.twitch25 = t;
    if (r.tofUnder01 > 0 && r.tof025 < 0 && v.kvot >= 0.25) {
      r.tof025 = t;
      r.twitchVidTof025 = v.twitch;
    }
    if (r.tofUnder01 > 0 && r.tof09 < 0 && v.kvot > 0.9) {
      r.tof09 = t;
      r.twitchVidTof09 = v.twitch;
    }
  }
  return r;
}

TEST(Relaxants, IntubatingDoseOfEachNonDepolarisingRelaxantBlocksAndRecoversOnThePublishedTimes) {
  // Published figures (textbook; adductor pollicis, no volatile agent): onset to a train of
  // four below 0.1 and spontaneous recovery to a ratio of 0.9. In patients the twitch is near
  // 25 % when the ratio is back at 0.25 and near full when it passes 0.9; the effect has no
  // steepness term, so with the twitch in that order its 25 % comes with the ratio's 0.25,
  // before the published clinical duration (the known limits, docs/teacher.md).
  struct Fall {
    const char* namn;
    std::size_t n;
    float mgPerKg;
    Intervall debutS, tof09Min;
  };
  const Fall fall[] = {
      {"rocuronium", 38, 0.6f, {60, 120}, {40, 75}},
      {"vecuronium", 9, 0.1f, {120, 180}, {45, 80}},
      {"atracurium", 8, 0.5f, {120, 180}, {55, 80}},
      {"cisatracurium", 36, 0.15f, {180, 300}, {70, 95}},
      {"pancuronium", 7, 0.1f, {180, 300}, {120, 200}},
      {"mivacurium", 35, 0.2f, {120, 180}, {25, 40}},
  };
  for (const Fall& f : fall) {
    const Forlopp r = Kor(f.n, f.mgPerKg, 4 * 3600);
    std::printf("%s: TOF < 0.1 at %d s, twitch < 0.1 at %d s, twitch 25 %% at %.1f min, TOF 0.25 at %.1f min "
                "(twitch then %.2f), TOF > 0.9 at %.1f min (twitch then %.2f)\n",
                f.namn, r.tofUnder01, r.twitchUnder01, r.twitch25 / 60.0, r.tof025 / 60.0, r.twitchVidTof025,
                r.tof09 / 60.0, r.twitchVidTof09);
    EXPECT_GE(r.tofUnder01, f.debutS.lo) << f.namn;
    EXPECT_LE(r.tofUnder01, f.debutS.hi) << f.namn;
    EXPECT_GE(r.tof09 / 60.0, f.tof09Min.lo) << f.namn;
    EXPECT_LE(r.tof09 / 60.0, f.tof09Min.hi) << f.namn;
    // The first bar is worth reading while the ratio recovers: a quarter or more at a ratio
    // of 0.25, nearly full at 0.9, and the twitch never back later than the ratio.
    EXPECT_GE(r.twitchVidTof025, 0.2) << f.namn;
    EXPECT_LE(r.twitchVidTof025, 0.5) << f.namn;
    EXPECT_GE(r.twitchVidTof09, 0.88) << f.namn;
    EXPECT_LE(r.twitch25, r.tof025 + 30) << f.namn;
    // Faster than suxamethonium would be wrong: no relaxant abolishes the twitch in under 30 s.
    EXPECT_GE(r.twitchUnder01, 30) << f.namn;
  }
}

TEST(Relaxants, SuxamethoniumAbolishesTheTwitchWithLittleFade) {
  Farmakologi f;
  f.Bolus(10, 70.0f);
  float minsta = 1.0f, tofDa = 0.0f;
  int tid = -1, under = -1, ater = -1;
  for (int t = 1; t <= 900; ++t) {
    f.Sekund();
    const Simulation& s = f.s;
    if (under < 0 && s.gMuskelstyrka <= 0.1f) under = t;
    if (under > 0 && ater < 0 && s.gMuskelstyrka >= 0.25f) ater = t;
    if (s.gMuskelstyrka < minsta) {
      minsta = s.gMuskelstyrka;
      tofDa = s.gTOFKvot;
      tid = t;
    }
  }
  std::printf("suxamethonium: twitch 0.1 at %d s, %.3f at %d s, TOF ratio then %.2f, 25 %% at %d s\n", under, minsta, tid, tofDa, ater);
  EXPECT_LE(minsta, 0.1f);
  EXPECT_LE(under, 90);  // near 0 within 1 to 1.5 min
  EXPECT_GE(tofDa, 0.9f);
  EXPECT_GT(ater, 240);  // 25 % back after some 5 to 8 min
  EXPECT_LT(ater, 540);
}

// Case 15 ventilated after rocuronium 0.6 mg/kg; the treated twin gets `dosPerKg` of
// reversal drug `lm` (neostigmine mg/kg, the glycopyrronium mixture ml/kg) the second its
// ratio has come back to `vid`. Figures in minutes from that dose.
struct Reversering {
  double tillTof09Min = -1;      // treated: ratio above 0.9
  double tillStyrka09Min = -1;   // treated: twitch above 0.9
  double obehandladTof09Min = -1;
  double storstaSteg = 0;        // treated: largest rise of the ratio in one second
  double styrkaVidTof09 = 0;     // treated: twitch x ratio when the ratio passes 0.9
};

Reversering Reversera(uint32_t bas, std::size_t lm, float dosPerKg, float vid) {
  Reversering r;
  int given = -1;
  double forra = 1.0;
  SidaVidSidaVal v;
  v.bas = bas;
  v.vilaS = 300;  // the block is full by then
  v.foljS = 120 * 60;
  // Once the machine has been loaded at the first tick: the ventilator on, and the dose.
  v.varjeSekund = [&v](Simulation& s, int t) {
    if (t != 1 - v.vilaS) return;
    KontrolleradVentilation(s, 12.0f, 0.5f);
    s.gLMCentral[38] += 0.6f * s.gVikt * s.gStorleksFaktor;
    s.gLMPlasmaKonc[38] = s.gLMCentral[38] / s.gLMV1[38];
  };
  v.behandla = [&](Simulation& s, int t) {
    if (given < 0 && Visat(s).kvot >= vid) {
      given = t;
      s.gLMCentral[lm] += dosPerKg * s.gVikt * s.gStorleksFaktor;
      s.gLMPlasmaKonc[lm] = s.gLMCentral[lm] / s.gLMV1[lm];
    }
  };
  v.mat = [&](const Simulation& b, const Simulation& o, int t) {
    if (given < 0) return;
    const double min = (t - given) / 60.0;
    const Staplar vb = Visat(b), vo = Visat(o);
    if (t > given) r.storstaSteg = std::max(r.storstaSteg, vb.kvot - forra);
    forra = vb.kvot;
    if (r.tillTof09Min < 0 && vb.kvot > 0.9) {
      r.tillTof09Min = min;
      r.styrkaVidTof09 = vb.kvot * vb.twitch;
    }
    if (r.tillStyrka09Min < 0 && vb.twitch > 0.9) r.tillStyrka09Min = min;
    if (r.obehandladTof09Min < 0 && vo.kvot > 0.9) r.obehandladTof09Min = min;
  };
  SidaVidSida(v);
  EXPECT_GT(given, 0) << "the ratio never came back to " << vid;
  return r;
}

// Neostigmine acts over minutes, not at once: its effect site fills slowly (peak after
// about 12 minutes), so from a quarter the ratio takes the published 5-15 minutes, and even
// from a moderate block (ratio about a half) several minutes, with the twitch no quicker.
TEST(Relaxants, NeostigmineReversesRocuroniumOverMinutesFromAQuarterAndFromAHalf) {
  constexpr std::size_t kNeostigmin = 13, kBlandning = 12;
  struct Fall {
    std::size_t lm;
    float dosPerKg;
    float vid;               // ratio when it is given
    Intervall tillTof09Min;  // ratio above 0.9, minutes after the dose
    const char* vad;
  };
  const Fall fall[] = {
      {kNeostigmin, 0.05f, 0.25f, {5, 15}, "neostigmine 50 ug/kg at a ratio of 0.25 (published 5-15 min)"},
      {kNeostigmin, 0.07f, 0.25f, {3, 12}, "neostigmine 70 ug/kg at 0.25"},
      {kNeostigmin, 0.05f, 0.48f, {3, 10}, "neostigmine 50 ug/kg at a moderate block, 0.48 (several minutes)"},
      {kBlandning, 0.029f, 0.48f, {2, 10}, "the mixture, 2 ml in 69 kg (neostigmine 72 ug/kg), at 0.48"},
  };
  for (const Fall& f : fall) {
    std::vector<double> till, styrka09, obehandlad, steg, styrka;
    for (uint32_t bas : testing::kSpridaBaser) {
      const Reversering r = Reversera(bas, f.lm, f.dosPerKg, f.vid);
      till.push_back(r.tillTof09Min);
      styrka09.push_back(r.tillStyrka09Min);
      obehandlad.push_back(r.obehandladTof09Min);
      steg.push_back(r.storstaSteg);
      styrka.push_back(r.styrkaVidTof09);
    }
    const double m = testing::Median(till), ms = testing::Median(styrka09), mo = testing::Median(obehandlad);
    std::printf("%s: TOF > 0.9 after %.1f min, twitch > 0.9 after %.1f min (untreated twin %.1f min), "
                "largest rise %.3f/s, twitch x TOF then %.2f\n",
                f.vad, m, ms, mo, *std::max_element(steg.begin(), steg.end()),
                *std::min_element(styrka.begin(), styrka.end()));
    EXPECT_GE(m, f.tillTof09Min.lo) << f.vad;
    EXPECT_LE(m, f.tillTof09Min.hi) << f.vad;
    EXPECT_GE(ms, 0.7 * f.tillTof09Min.lo) << f.vad << ": the twitch comes back over minutes too";
    EXPECT_GT(mo, m + 20.0) << f.vad;
    for (std::size_t i = 0; i < steg.size(); ++i) {
      EXPECT_LT(steg[i], 0.02) << "the ratio must climb, not jump; base " << i;
      EXPECT_GE(styrka[i], 0.8) << "a ratio of 0.9 after reversal means a strong patient; base " << i;
    }
  }
}

}  // namespace
}  // namespace qv
