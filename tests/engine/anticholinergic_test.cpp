// Atropine, pancuronium, ephedrine and the glycopyrronium-neostigmine mixture where a class gives them: in
// the resting adult and during surgery under sevoflurane, with and without an opioid at
// induction, in the adult of case 15 and the infant of case 13. Each dose goes in through the bolus dialog's logic as the trainee types it, and each
// figure is the median over spread random bases of the treated patient against its untreated
// twin, which carries the same surgery and the same random reflexes. The same pair shows the
// rate's way back from a vagal reflex.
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

constexpr int16_t kFentanyl = 5, kPankuron = 7, kAtropin = 14, kEfedrin = 16, kGlykopyrroniumNeostigmin = 12, kRokuronium = 38;
constexpr int kVuxen = 15, kSpadbarn = 13, kLopare = 4;


struct Givning {
  int fall = kVuxen;
  int16_t lm = kAtropin;  // 0: no drug, the model's own vagal reflex set off at the dose's second
  double dos = 0.5;     // as typed: mg (ml for the mixture), or µg/kg with `ugPerKg`
  bool ugPerKg = false;
  bool kirurgi = true;  // under sevoflurane, given 10 min into surgery; else awake at rest
  bool fentanyl = false; // fentanyl 2 µg/kg at induction, to both twins
};

// Second by second from the dose (index 0: just before it): the heart rate of the treated twin
// above the untreated one, %; the treated twin's distance below its case's highest rate, /min;
// the untreated twin's rate and its left ventricle's O2 supply/demand ratio; the treated twin's ratio.
struct Forlopp {
  std::vector<double> okning, underTaket, obehandladPuls, obehandladKvot, behandladKvot;
};

Forlopp PulsOkning(const Givning& g, uint32_t bas) {
  Forlopp f;
  std::unique_ptr<LMInput> dialog;
  SidaVidSidaVal v{.fall = g.fall, .bas = bas, .vilaS = g.kirurgi ? 1800 : 180, .foljS = 1800};
  if (g.kirurgi) {
    // Asleep on sevoflurane 2 % in 6 l/min of oxygen and air for half an hour, relaxed and
    // ventilated, with or without fentanyl; the surgeon starts 10 min before the dose.
    v.varjeSekund = [&v, &g](Simulation& s, int t) {
      if (t == 1 - v.vilaS) {
        Anestesiapparat m(s);
        m.SattFlik(kFlikCirkel);
        m.SattGasVal(kGasValO2Luft);
        VridFloden(m, s, 3.0, 3.0);
        StallVaporisator(m, 3, 10);
        KontrolleradVentilation(s, s.gVikt < 20.0f ? 30.0f : 12.0f, 7.0f * s.gVikt / 1000.0f);
        if (g.fentanyl) s.gLMCentral[kFentanyl] += 0.002f * s.gVikt * s.gStorleksFaktor;
      }
      if ((t - 1 + v.vilaS) % 1200 == 0) s.gLMCentral[kRokuronium] += 0.6f * s.gVikt * s.gStorleksFaktor;
      if (t == -600) Starta(s);
    };
  }
  v.behandla = [&](Simulation& s, int t) {
    if (g.lm == 0) {
      if (t == 1) s.gVagusHandelse = 4.0f;
      return;
    }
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
    f.okning.push_back(100.0 * (static_cast<double>(b.gPuls) / o.gPuls - 1.0));
    f.underTaket.push_back(static_cast<double>(b.gMaxPuls) - b.gPuls);
    f.obehandladPuls.push_back(o.gPuls);
    f.obehandladKvot.push_back(o.gVKSyrgasKvot);
    f.behandladKvot.push_back(b.gVKSyrgasKvot);
  };
  SidaVidSida(v);
  return f;
}

struct Figurer {
  double vid2Min, topp, vid30Min;
  double vidTaket;  // seconds of the half hour after the dose within 3/min of the case's highest rate
  double obehandladPuls30Min, obehandladKvot30Min;
  double minstaKvot;  // the treated twin's lowest LV O2 supply/demand ratio in the half hour
};

Figurer Mat(const Givning& g) {
  std::vector<double> vid2, topp, vid30, taket, puls30, kvot30, minstaKvot;
  for (uint32_t bas : kSpridaBaser) {
    const Forlopp f = PulsOkning(g, bas);
    vid2.push_back(f.okning[120]);
    topp.push_back(*std::max_element(f.okning.begin() + 1, f.okning.begin() + 601));
    vid30.push_back(f.okning[1800]);
    taket.push_back(static_cast<double>(
        std::count_if(f.underTaket.begin() + 1, f.underTaket.end(), [](double d) { return d <= 3.0; })));
    puls30.push_back(f.obehandladPuls[1800]);
    kvot30.push_back(f.obehandladKvot[1800]);
    minstaKvot.push_back(*std::min_element(f.behandladKvot.begin() + 1, f.behandladKvot.end()));
  }
  return {Median(vid2), Median(topp), Median(vid30), Median(taket), Median(puls30), Median(kvot30), Median(minstaKvot)};
}

// Published: atropine 0.5 mg raises the resting adult's rate by 15-25 % within 1-2 min; during
// surgery it adds about 20-40 % at its peak (here 20-45 %), waning over about an hour (here at
// most 20 % left at 30 min), in the adult and in the infant at 20 µg/kg alike, and whether or
// not an opioid was given at induction (fentanyl 2 µg/kg, ordinary practice). Atropine only
// lifts the vagal brake, so the rise is a share of the sinus rate, and not a multiple of the
// surgical stimulation: a sympathetic weight drove the stimulated heart to its ceiling (adult
// with fentanyl +69 % at the peak and +54 % at 30 min, infant +52 %). Pancuronium 0.1 mg/kg
// carries its rise through the same channel: published about 10-20 % (here 10-25 % without an
// opioid, 5-30 % with one). Ephedrine 0.1 mg/kg under surgery: published about 5-15 % (here
// 0-25 % at 2 min). The glycopyrronium in the reversal mixture only cancels the neostigmine's
// slowing: the rate stays within a few per cent of the untreated twin's.
// None of them holds a healthy heart at its highest rate (168/min in the adult, 198 in the
// infant): their coronary reserve covers the rates the surgery and the drug reach, so the
// untreated adult stays near 120/min with his ventricle's supply meeting its demand. (With the
// reserve of a narrowed coronary bed the supply fell short from about 120/min on, the flow
// reflex drove the rate on, and atropine, ephedrine and pancuronium each held the adult within
// 3/min of his ceiling for 1,500-1,770 of the 1,800 s; the infant after atropine 1,380 s.)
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
  const Givning fentanylVuxen{.fentanyl = true};
  const Givning fentanylSpadbarn{.fall = kSpadbarn, .dos = 20.0, .ugPerKg = true, .fentanyl = true};
  const Givning pankuron{.lm = kPankuron, .dos = 100.0, .ugPerKg = true};
  const Givning pankuronFentanyl{.lm = kPankuron, .dos = 100.0, .ugPerKg = true, .fentanyl = true};
  const Givning efedrin{.lm = kEfedrin, .dos = 100.0, .ugPerKg = true};
  const Givning reversering{.lm = kGlykopyrroniumNeostigmin, .dos = 1.4, .kirurgi = false};
  // The runner of case 4 under his laparotomy: his peritonitis' fluid loss drives his untreated
  // twin's rate up (113 to 150-170/min over the half hour), so the drug's rise meets his
  // ceiling of 174 for some minutes; his heart, healthy, is supplied there.
  const Givning kirurgiLopare{.fall = kLopare};
  // Measured (median of the spread bases) beside each row.
  const Rad rader[] = {
      {"atropine 0.5 mg, adult at rest: HR at 2 min, %", vilaVuxen, &Figurer::vid2Min, 15, 25},  // 23.5
      {"adult 10 min into surgery, untreated: HR at 30 min, /min", kirurgiVuxen, &Figurer::obehandladPuls30Min, 0, 135},
      {"adult 10 min into surgery, untreated: LV O2 supply/demand at 30 min", kirurgiVuxen,
       &Figurer::obehandladKvot30Min, 0.98, 1},  // 1.00
      {"atropine 0.5 mg, adult 10 min into surgery: peak HR, %", kirurgiVuxen, &Figurer::topp, 20, 45},  // 24.2
      {"atropine 0.5 mg, adult 10 min into surgery: HR at 30 min, %", kirurgiVuxen, &Figurer::vid30Min, -5, 20},  // 9.2
      {"atropine 0.5 mg, adult 10 min into surgery: s at the ceiling", kirurgiVuxen, &Figurer::vidTaket, 0, 0},
      {"atropine 20 ug/kg, infant 10 min into surgery: peak HR, %", kirurgiSpadbarn, &Figurer::topp, 20, 45},  // 27.7
      {"atropine 20 ug/kg, infant 10 min into surgery: HR at 30 min, %", kirurgiSpadbarn, &Figurer::vid30Min, -5, 20},
      {"atropine 20 ug/kg, infant 10 min into surgery: s at the ceiling", kirurgiSpadbarn, &Figurer::vidTaket, 0, 0},
      {"atropine 0.5 mg, adult, fentanyl at induction: peak HR, %", fentanylVuxen, &Figurer::topp, 10, 45},  // 29.6
      {"atropine 0.5 mg, adult, fentanyl at induction: HR at 30 min, %", fentanylVuxen, &Figurer::vid30Min, -5, 20},
      {"atropine 20 ug/kg, infant, fentanyl at induction: peak HR, %", fentanylSpadbarn, &Figurer::topp, 20, 45},  // 31.0
      {"atropine 20 ug/kg, infant, fentanyl at induction: HR at 30 min, %", fentanylSpadbarn, &Figurer::vid30Min, -5,
       20},
      {"atropine 20 ug/kg, infant, fentanyl at induction: s at the ceiling", fentanylSpadbarn, &Figurer::vidTaket, 0, 0},
      {"pancuronium 0.1 mg/kg, adult 10 min into surgery: peak HR, %", pankuron, &Figurer::topp, 10, 25},  // 13.6
      {"pancuronium 0.1 mg/kg, adult 10 min into surgery: s at the ceiling", pankuron, &Figurer::vidTaket, 0, 0},
      {"pancuronium 0.1 mg/kg, adult, fentanyl at induction: peak HR, %", pankuronFentanyl, &Figurer::topp, 5, 30},
      {"ephedrine 0.1 mg/kg, adult 10 min into surgery: HR at 2 min, %", efedrin, &Figurer::vid2Min, 0, 25},  // 6.7
      {"ephedrine 0.1 mg/kg, adult 10 min into surgery: s at the ceiling", efedrin, &Figurer::vidTaket, 0, 0},
      {"glycopyrronium-neostigmine 1.4 ml, adult at rest: peak HR, %", reversering, &Figurer::topp, -10, 10},  // 1.7
      {"atropine 0.5 mg, case 4 10 min into surgery: s at the ceiling", kirurgiLopare, &Figurer::vidTaket, 0, 600},
      {"atropine 0.5 mg, case 4 10 min into surgery: lowest LV O2 supply/demand", kirurgiLopare, &Figurer::minstaKvot,
       0.95, 1},
  };
  for (const Rad& r : rader) {
    const double v = Mat(r.givning).*r.varde;
    std::printf("%-70s %6.2f  [%g, %g]\n", r.figur, v, r.min, r.max);
    EXPECT_GE(v, r.min) << r.figur;
    EXPECT_LE(v, r.max) << r.figur;
  }
}

// A vagal reflex under surgery (the model's random one, its vagal tone four times its own) takes
// the rate into the thirties for half a minute; once it passes, the sympathetic tone it held
// back and the pressure reflex bring the rate back to where the untreated twin's is, and no
// higher: a healthy heart is supplied at the rate it comes back to, so nothing drives it on.
// (New atrial fibrillation, which the model starts at random, runs at 1.5 times the sinus
// rate up to the case's ceiling; that is a rhythm on the ECG, not a rebound.)
TEST(Vagusreflex, TheRateComesBackToTheTwinsAndNoHigher) {
  for (int fall : {kLopare, kVuxen, kSpadbarn}) {
    const Givning reflex{.fall = fall, .lm = 0};
    const Figurer f = Mat(reflex);
    std::printf("case %d, a vagal reflex 10 min into surgery: peak HR above the twin %.1f %%, s at the ceiling %.0f\n", fall,
                f.topp, f.vidTaket);
    EXPECT_LE(f.topp, 2.0) << "case " << fall;  // measured 0.0 in each
    EXPECT_EQ(f.vidTaket, 0.0) << "case " << fall;
  }
}

}  // namespace
}  // namespace qv::testing
