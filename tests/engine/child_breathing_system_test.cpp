// A child breathing from the circle and the Bain system, set on the machine as the trainee sets
// it (tab, gas supply, the flowmeters' clicks), against the textbook's flows: a T-piece needs
// two to three times the child's minute volume breathing on his own and rebreathes below it;
// a circle above the alveolar ventilation rebreathes nothing. The fresh gas is the child's own
// litres and the model's ventilation an adult's, so these runs catch every place where the two
// meet unconverted: such a child breathed from the machine as an adult at the same flow.
// Breathing on their own: awake, no drug, by the mask; ventilated: intubated, volume control,
// PEEP 5. Each figure holds at bases 1 and 7; the printed figure is the median of five spread
// bases with 1 and 7 among them.
#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <cstdio>
#include <map>
#include <vector>

#include "case_run.h"
#include "side_by_side.h"
#include "engine/breathing.h"
#include "engine/driver.h"
#include "engine/size_factor.h"
#include "equipment/anaesthetic_machine.h"

namespace qv::testing {
namespace {

// A flow of the patient's own litres and one of the model's neither compare, add nor divide
// without a conversion, and no number becomes either unnamed: the build finds the place that
// forgot to convert.
template <class A, class B>
concept Blandbara = requires(A a, B b) {
  a < b;
} || requires(A a, B b) { a + b; } || requires(A a, B b) { a / b; };
static_assert(!Blandbara<EgetFlode, ModellFlode> && !Blandbara<ModellFlode, EgetFlode>);
static_assert(!Blandbara<EgetFlode, ModellVolym> && !Blandbara<ModellFlode, EgenVolym>);
static_assert(Blandbara<EgetFlode, EgetFlode> && Blandbara<EgetFlode, EgenVolym>);
static_assert(!std::convertible_to<double, EgetFlode> && !std::convertible_to<ModellFlode, EgetFlode>);

constexpr int kSpadbarn = 13, kSmabarn = 1, kSkolbarn = 2;  // 8 kg, 13 kg, 21 kg
constexpr int kVuxen = 15, kStorVuxen = 4;                   // size factors 1.1 and 1

struct Uppstallning {
  int fall = kSpadbarn;
  int16_t flik = kFlikBain;
  int16_t gasVal = kGasValO2Luft;
  double o2 = 0.0, luft = 0.0;  // the flowmeters, l/min
  bool ventilerad = false;
  float frekvens = 25.0f, mlPerKg = 8.0f;  // ventilated: rate and tidal volume
  int sevofluranSteg = 0;                  // the vaporiser's slider (5 steps a percent)
  int sekunder = 1200;
};

struct Avlasning {
  double paco2 = 0.0, minutvolym = 0.0, fiO2 = 0.0, aterandning = 0.0, fiSevo = 0.0;
  int tillDjup08 = -1, tillDjup06 = -1;  // seconds to the face's closed eyes and to a depth of 0.6
};

Avlasning Kor(const Uppstallning& u, uint32_t bas) {
  Simulation s;
  ValjFall(s, u.fall);
  Driver d(s, MedApparat(bas));
  d.Start();
  Anestesiapparat m(s);
  m.SattFlik(u.flik);
  m.SattGasVal(u.gasVal);
  VridFloden(m, s, u.o2, u.luft);
  if (u.sevofluranSteg > 0) StallVaporisator(m, 3, u.sevofluranSteg);
  if (u.ventilerad) {
    KontrolleradVentilation(s, u.frekvens, s.gVikt * u.mlPerKg / 1000.0f);
    s.gPEEP = 5.0f;
  }
  Avlasning a;
  for (int t = 1; t <= u.sekunder; ++t) {
    d.RunSeconds(1);
    if (a.tillDjup08 < 0 && s.gAnestesiDjup > 0.8f) a.tillDjup08 = t;
    if (a.tillDjup06 < 0 && s.gAnestesiDjup > 0.6f) a.tillDjup06 = t;
  }
  a.paco2 = s.ArteriellpCO2;
  a.minutvolym = s.gMinutvolym;
  a.fiO2 = s.gInspO2;
  a.aterandning = s.gAterandning;
  a.fiSevo = s.gInspGas[4];
  return a;
}

// Each of the five bases' readings of one set-up, and their median.
struct OverBaser {
  std::map<uint32_t, Avlasning> bas;
  double Median(double Avlasning::*falt) const {
    std::vector<double> v;
    for (const auto& [b, a] : bas) v.push_back(a.*falt);
    return testing::Median(v);
  }
  double MedianTid(int Avlasning::*falt) const {
    std::vector<double> v;
    for (const auto& [b, a] : bas) v.push_back(a.*falt);
    return testing::Median(v);
  }
};

OverBaser KorFem(const Uppstallning& u) {
  OverBaser o;
  for (uint32_t b : kFemBaser) o.bas[b] = Kor(u, b);
  return o;
}

constexpr uint32_t kNamnda[] = {1u, 7u};

// The flowmeter's click (a tenth of a litre) nearest to `flode`.
double Klick(double flode) { return std::round(flode * 10.0) / 10.0; }

struct Barn {
  int fall;
  double minutvolym;  // l/min breathing on his own, awake by the mask (the circle's, base 1)
};
constexpr Barn kBarn[] = {{kSpadbarn, 2.16}, {kSmabarn, 2.48}, {kSkolbarn, 4.0}};

// Breathing on their own from the Bain at 1.0-2.5 times their minute volume, against the same
// child on the circle at the same flow, after 20 min: at 2.5 times (the textbook's 2-3 for a
// T-piece) the Bain does what the circle does, with nearly pure oxygen; at his minute volume
// he rebreathes, and the CO2 only rises as the flow falls.
TEST(BarnetsAndningssystem, BainBreathingOnHisOwnNeedsTwoToThreeTimesTheMinuteVolume) {
  for (const Barn& barn : kBarn) {
    SCOPED_TRACE(barn.fall);
    std::map<double, OverBaser> bain, cirkel;
    for (double ganger : {1.0, 1.5, 2.0, 2.5}) {
      const double flode = Klick(ganger * barn.minutvolym);
      bain[ganger] = KorFem({.fall = barn.fall, .flik = kFlikBain, .o2 = flode});
      cirkel[ganger] = KorFem({.fall = barn.fall, .flik = kFlikCirkel, .o2 = flode});
      std::printf("case %d, %.1f x MV (%.1f l/min O2), 20 min: Bain PaCO2 %.2f kPa (bases 1, 7: %.2f, %.2f), MV %.2f "
                  "l/min, FiO2 %.1f %%, rebreathed %.2f; circle PaCO2 %.2f (%.2f, %.2f), MV %.2f, FiO2 %.1f %%\n",
                  barn.fall, ganger, flode, bain[ganger].Median(&Avlasning::paco2), bain[ganger].bas[1u].paco2,
                  bain[ganger].bas[7u].paco2, bain[ganger].Median(&Avlasning::minutvolym),
                  bain[ganger].Median(&Avlasning::fiO2), bain[ganger].Median(&Avlasning::aterandning),
                  cirkel[ganger].Median(&Avlasning::paco2), cirkel[ganger].bas[1u].paco2, cirkel[ganger].bas[7u].paco2,
                  cirkel[ganger].Median(&Avlasning::minutvolym), cirkel[ganger].Median(&Avlasning::fiO2));
    }
    for (uint32_t b : kNamnda) {
      SCOPED_TRACE(b);
      const Avlasning& hog = bain[2.5].bas[b];
      const Avlasning& hogC = cirkel[2.5].bas[b];
      EXPECT_GE(hog.fiO2, 90.0);
      EXPECT_NEAR(hog.paco2, hogC.paco2, 1.0);
      EXPECT_LE(hog.minutvolym, 1.5 * hogC.minutvolym);
      EXPECT_GE(bain[1.0].bas[b].paco2, cirkel[1.0].bas[b].paco2 + 0.5);
      EXPECT_GE(bain[1.0].bas[b].paco2, bain[1.5].bas[b].paco2);
      EXPECT_GE(bain[1.5].bas[b].paco2, bain[2.0].bas[b].paco2);
      EXPECT_GE(bain[2.0].bas[b].paco2, bain[2.5].bas[b].paco2);
    }
  }
}

// Ventilated at 25/min of 8 ml/kg (PEEP 5) from the Bain at the usual 1,000 ml + 100 ml/kg a
// minute: the fresh gas then exceeds the child's alveolar ventilation, and the CO2 is the
// circle's at the same flow.
TEST(BarnetsAndningssystem, VentilatedBainAtAThousandAndAHundredPerKiloIsTheCircles) {
  for (const Barn& barn : kBarn) {
    SCOPED_TRACE(barn.fall);
    Simulation fall;
    ValjFall(fall, barn.fall);
    const double flode = Klick(1.0 + 0.1 * fall.gVikt);
    const Uppstallning u{.fall = barn.fall, .flik = kFlikBain, .o2 = flode, .ventilerad = true, .sevofluranSteg = 10};
    Uppstallning uc = u;
    uc.flik = kFlikCirkel;
    const OverBaser bain = KorFem(u), cirkel = KorFem(uc);
    std::printf("case %d ventilated 25 x 8 ml/kg at %.1f l/min O2, 20 min: PaCO2 %.2f kPa on the Bain (bases 1, 7: "
                "%.2f, %.2f), %.2f on the circle (%.2f, %.2f)\n",
                barn.fall, flode, bain.Median(&Avlasning::paco2), bain.bas.at(1u).paco2, bain.bas.at(7u).paco2,
                cirkel.Median(&Avlasning::paco2), cirkel.bas.at(1u).paco2, cirkel.bas.at(7u).paco2);
    for (uint32_t b : kNamnda) {
      SCOPED_TRACE(b);
      EXPECT_NEAR(bain.bas.at(b).paco2, cirkel.bas.at(b).paco2, 1.0);
    }
  }
}

// On the circle after 5 min by the mask: air at 3 l/min, above the child's minute volume,
// leaves nothing to rebreathe (he rebreathed 62-66 % of an adult's reservoir, at 17 % oxygen),
// and oxygen at 200 ml/kg/min fills him with oxygen.
TEST(BarnetsAndningssystem, CircleAboveTheChildsVentilationRebreathesNothing) {
  struct Fall {
    int fall;
    double o2, luft;
    double fiO2Minst;
  };
  const Fall fallen[] = {{kSpadbarn, 0.0, 3.0, 20.3}, {kSmabarn, 0.0, 3.0, 20.3},
                         {kSpadbarn, 1.6, 0.0, 90.0}, {kSmabarn, 2.6, 0.0, 90.0}, {kSkolbarn, 4.2, 0.0, 90.0}};
  for (const Fall& f : fallen) {
    SCOPED_TRACE(::testing::Message() << "case " << f.fall << ", O2 " << f.o2 << ", air " << f.luft);
    const OverBaser o = KorFem({.fall = f.fall, .flik = kFlikCirkel, .o2 = f.o2, .luft = f.luft, .sekunder = 300});
    std::printf("case %d on the circle, O2 %.1f + air %.1f l/min, 5 min: FiO2 %.1f %% (bases 1, 7: %.1f, %.1f), "
                "rebreathed %.2f\n",
                f.fall, f.o2, f.luft, o.Median(&Avlasning::fiO2), o.bas.at(1u).fiO2, o.bas.at(7u).fiO2,
                o.Median(&Avlasning::aterandning));
    for (uint32_t b : kNamnda) EXPECT_GE(o.bas.at(b).fiO2, f.fiO2Minst) << "base " << b;
  }
}

// The adults' landmarks: a size factor near 1 moves them only by that much. Case 15 (1.1) and
// case 4 (1) by the mask on the circle after 5 min at air and oxygen flows below their
// ventilation, on the Bain breathing on his own at 10 l/min after 20 min, and ventilated
// 12 x 8 ml/kg from the Bain at 72 ml/kg/min after 20 min.
TEST(BarnetsAndningssystem, AdultsLandmarksMoveOnlyByTheirOwnSizeFactor) {
  struct Fall {
    const char* namn;
    Uppstallning u;
    double Avlasning::*falt;
    double mal, tolerans;
  };
  const Fall fallen[] = {
      {"case 15, circle, air 3 l/min: FiO2", {.fall = kVuxen, .flik = kFlikCirkel, .luft = 3.0, .sekunder = 300},
       &Avlasning::fiO2, 18.6, 1.0},
      {"case 15, circle, air 1 l/min: FiO2", {.fall = kVuxen, .flik = kFlikCirkel, .luft = 1.0, .sekunder = 300},
       &Avlasning::fiO2, 14.1, 1.0},
      {"case 15, circle, O2 1 l/min: FiO2", {.fall = kVuxen, .flik = kFlikCirkel, .o2 = 1.0, .sekunder = 300},
       &Avlasning::fiO2, 51.9, 3.5},
      {"case 4, circle, air 3 l/min: FiO2", {.fall = kStorVuxen, .flik = kFlikCirkel, .luft = 3.0, .sekunder = 300},
       &Avlasning::fiO2, 17.55, 1.0},
      {"case 15, Bain on his own, O2 10 l/min: PaCO2", {.fall = kVuxen, .flik = kFlikBain, .o2 = 10.0},
       &Avlasning::paco2, 6.95, 0.4},
      {"case 15, Bain ventilated 12 x 8 ml/kg, O2 5 l/min: PaCO2",
       {.fall = kVuxen, .flik = kFlikBain, .o2 = 5.0, .ventilerad = true, .frekvens = 12.0f, .sevofluranSteg = 10}, &Avlasning::paco2,
       5.02, 0.5},
  };
  for (const Fall& f : fallen) {
    SCOPED_TRACE(f.namn);
    const OverBaser o = KorFem(f.u);
    std::printf("%s %.2f (bases 1 and 7: %.2f, %.2f)\n", f.namn, o.Median(f.falt), o.bas.at(1u).*f.falt,
                o.bas.at(7u).*f.falt);
    for (uint32_t b : kNamnda) EXPECT_NEAR(o.bas.at(b).*f.falt, f.mal, f.tolerans) << "base " << b;
  }
}

// A sevoflurane induction by the mask in case 13 (8 months), 8 % in 6 l/min of oxygen: the time
// to the face's closed eyes (a depth of 0.8) and to 0.6, on the circle and on the Bain.
// Published times to the loss of consciousness or of the eyelash reflex with 8 % sevoflurane:
// 72 +- 18 s (40-104) at 3 months to 3 years (Br J Anaesth 1997;78:362), 48 +- 8 s at 3-10
// years in nitrous oxide (Acta Anaesthesiol Sin 2000;38:73), 34-38 s after a single vital
// capacity breath at 5-12 years (Anesthesiology 1998;89:379).
TEST(BarnetsAndningssystem, SevofluraneByTheMaskPutsTheInfantToSleepWithinAMinuteOrSo) {
  for (int16_t flik : {kFlikCirkel, kFlikBain}) {
    SCOPED_TRACE(flik);
    const OverBaser o = KorFem({.fall = kSpadbarn, .flik = flik, .o2 = 6.0, .sevofluranSteg = 40, .sekunder = 180});
    std::printf("case 13, sevoflurane 8 %% in 6 l/min O2 on the %s: depth 0.8 at %.0f s (bases 1, 7: %d, %d), 0.6 at "
                "%.0f s (%d, %d), inspired sevoflurane %.1f %% at 3 min\n",
                flik == kFlikBain ? "Bain" : "circle", o.MedianTid(&Avlasning::tillDjup08), o.bas.at(1u).tillDjup08,
                o.bas.at(7u).tillDjup08, o.MedianTid(&Avlasning::tillDjup06), o.bas.at(1u).tillDjup06,
                o.bas.at(7u).tillDjup06, o.Median(&Avlasning::fiSevo));
    for (uint32_t b : kNamnda) {
      SCOPED_TRACE(b);
      EXPECT_GT(o.bas.at(b).tillDjup06, 0);
      EXPECT_LE(o.bas.at(b).tillDjup06, o.bas.at(b).tillDjup08);
      EXPECT_GE(o.bas.at(b).tillDjup08, 30);
      EXPECT_LE(o.bas.at(b).tillDjup08, 105);
    }
  }
}

}  // namespace
}  // namespace qv::testing
