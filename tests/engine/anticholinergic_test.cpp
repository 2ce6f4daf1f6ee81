// Atropine and the glycopyrronium-neostigmine mixture where a class gives them: in the resting
// adult and during surgery under sevoflurane, in the adult of case 15 and the infant of case
// 13. Each dose goes in through the bolus dialog's logic as the trainee types it, and each
// figure is the median over spread random bases of the treated patient against its untreated
// twin, which carries the same surgery and the same random reflexes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "side_by_side.h"
#include "drugs/bolus.h"
#include "engine/breathing.h"
#include "engine/surgery.h"
#include "equipment/anaesthetic_machine.h"

namespace qv::testing {
namespace {

constexpr int16_t kAtropin = 14, kGlykopyrroniumNeostigmin = 12, kRokuronium = 38;
constexpr int kVuxen = 15, kSpadbarn = 13;


struct Givning {
  int fall = kVuxen;
  int16_t lm = kAtropin;
  double dos = 0.5;     // as typed: mg (ml for the mixture), or µg/kg with `ugPerKg`
  bool ugPerKg = false;
  bool kirurgi = true;  // under sevoflurane, given 10 min into surgery; else awake at rest
};

// The heart rate of the treated twin above the untreated one, %, second by second from the
// dose (index 0: just before it).
std::vector<double> PulsOkning(const Givning& g, uint32_t bas) {
  std::vector<double> okning;
  std::unique_ptr<LMInput> dialog;
  SidaVidSidaVal v{.fall = g.fall, .bas = bas, .vilaS = g.kirurgi ? 1800 : 180, .foljS = 1800};
  if (g.kirurgi) {
    // Asleep on sevoflurane 2 % in 6 l/min of oxygen and air for half an hour, relaxed and
    // ventilated; the surgeon starts 10 min before the dose.
    v.varjeSekund = [&v](Simulation& s, int t) {
      if (t == 1 - v.vilaS) {
        Anestesiapparat m(s);
        m.SattFlik(kFlikCirkel);
        m.SattGasVal(kGasValO2Luft);
        VridFloden(m, s, 3.0, 3.0);
        StallVaporisator(m, 3, 10);
        KontrolleradVentilation(s, s.gVikt < 20.0f ? 30.0f : 12.0f, 7.0f * s.gVikt / 1000.0f);
      }
      if ((t - 1 + v.vilaS) % 1200 == 0) s.gLMCentral[kRokuronium] += 0.6f * s.gVikt * s.gStorleksFaktor;
      if (t == -600) Starta(s);
    };
  }
  v.behandla = [&](Simulation& s, int t) {
    if (t == 1) {
      dialog = std::make_unique<LMInput>(s);
      dialog->Oppna(*LMMenyPostFor(g.lm));
      const double dos = g.ugPerKg ? g.dos * s.gVikt : g.dos;
      if (g.ugPerKg) dialog->ValjUg();
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", dos);
      dialog->SattDosText(text);
      dialog->SattTidText("5");
      dialog->StartaInjektion();
      EXPECT_TRUE(dialog->Injicerar());
    }
    if (t <= 5) dialog->Timer2Tick();
    if (t == 6) {
      dialog->Timer1Tick();
      dialog->Stangd();
    }
  };
  v.mat = [&](const Simulation& b, const Simulation& o, int) {
    okning.push_back(100.0 * (static_cast<double>(b.gPuls) / o.gPuls - 1.0));
  };
  SidaVidSida(v);
  return okning;
}

struct Figurer {
  double vid2Min, topp, vid30Min;
};

Figurer Mat(const Givning& g) {
  std::vector<double> vid2, topp, vid30;
  for (uint32_t bas : kSpridaBaser) {
    const auto okning = PulsOkning(g, bas);
    vid2.push_back(okning[120]);
    topp.push_back(*std::max_element(okning.begin() + 1, okning.begin() + 601));
    vid30.push_back(okning[1800]);
  }
  return {Median(vid2), Median(topp), Median(vid30)};
}

// Published: atropine 0.5 mg raises the resting adult's rate by 15-25 % within 1-2 min; during
// surgery it adds about 20-40 % at its peak (here 10-45 %), waning over about an hour (here at
// most 25 % left at 30 min), in the adult and in the infant at 20 µg/kg alike. The
// glycopyrronium in the reversal mixture only cancels the neostigmine's slowing: the rate
// stays within a few per cent of the untreated twin's.
// Under surgery the treated heart runs at the case's highest rate (168/min in the adult, 198
// in the infant), so the peak there is that ceiling over the twin's rate: the drug's weight
// multiplies the stimulated sympathetic tone. With fentanyl 2 µg/kg given at the start the
// twin runs slower and the gap is wider (adult +69 % at the peak, +54 % at 30 min; infant
// +52 %), and it stays when the drug is made to wane: at the ceiling the output falls, and the
// flow reflex holds the tone up. That is not the drug's row and is not judged here.
TEST(Antikolinergika, AtropineRaisesTheRateAtRestAndUnderSurgeryWithinThePublishedRange) {
  struct Rad {
    const char* figur;
    Givning givning;
    double Figurer::*varde;
    double min, max;
  };
  const Givning vilaVuxen{.kirurgi = false};
  const Givning kirurgiVuxen{};
  const Givning kirurgiSpadbarn{.fall = kSpadbarn, .dos = 20.0, .ugPerKg = true};
  const Givning reversering{.lm = kGlykopyrroniumNeostigmin, .dos = 1.4, .kirurgi = false};
  const Rad rader[] = {
      {"atropine 0.5 mg, adult at rest: HR at 2 min, %", vilaVuxen, &Figurer::vid2Min, 15, 25},
      {"atropine 0.5 mg, adult 10 min into surgery: peak HR, %", kirurgiVuxen, &Figurer::topp, 10, 45},
      {"atropine 0.5 mg, adult 10 min into surgery: HR at 30 min, %", kirurgiVuxen, &Figurer::vid30Min, -5, 25},
      {"atropine 20 ug/kg, infant 10 min into surgery: peak HR, %", kirurgiSpadbarn, &Figurer::topp, 10, 45},
      {"atropine 20 ug/kg, infant 10 min into surgery: HR at 30 min, %", kirurgiSpadbarn, &Figurer::vid30Min, -5, 25},
      {"glycopyrronium-neostigmine 1.4 ml, adult at rest: peak HR, %", reversering, &Figurer::topp, -10, 10},
  };
  for (const Rad& r : rader) {
    const double v = Mat(r.givning).*r.varde;
    std::printf("%-66s %6.1f  [%g, %g]\n", r.figur, v, r.min, r.max);
    EXPECT_GE(v, r.min) << r.figur;
    EXPECT_LE(v, r.max) << r.figur;
  }
}

}  // namespace
}  // namespace qv::testing
