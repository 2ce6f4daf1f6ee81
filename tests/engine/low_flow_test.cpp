// Maintenance at a low fresh-gas flow in the circle system, set as the trainee sets it on the
// machine (tab, gas supply, the flowmeters' clicks, the vaporiser's dial), against the figures
// measured in patients and on a test lung. Most of the maintenance a class gives runs at
// 1-2 l/min, so an agent that does not arrive there leaves the patient awake under the block. Each figure is the median over random bases spread through all 32 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bounds.h"
#include "side_by_side.h"
#include "engine/breathing.h"
#include "equipment/anaesthetic_machine.h"

namespace qv::testing {
namespace {

constexpr int kFriskVuxen = 15;  // 32 years, 69 kg, arthroscopy
constexpr std::size_t kIsofluran = 2, kSevofluran = 4, kLustgas = 5;
// Places in the vaporiser's agent list.
constexpr int16_t kListaIsofluran = 1, kListaSevofluran = 3;

struct Underhall {
  int16_t gasVal = kGasValO2Luft;
  int16_t agens = kListaSevofluran;  // -1: the vaporiser stays off
  int slider = 10;                   // sevoflurane 2 % (5 steps a percent), isoflurane 10 a percent
  double o2 = 0.5, andra = 0.5;      // the flowmeters for the maintenance, l/min
  int inledningS = 0;                // this long at the wash-in's flows first
  double inledningO2 = 3.0, inledningAndra = 3.0;
  bool testlunga = false;            // a lung that takes up no agent
  int minuter = 120;
};

// Minute by minute (index 0: the start) of one run.
struct Forlopp {
  std::vector<double> inspirerat, alveolart, djup, fiO2, lustgasInsp, lustgasAlv;
  std::vector<double> vO2, levereradO2;  // the patient's oxygen uptake (ml/min), the fresh gas's O2
};

// The flowmeters at `o2` and `andra` l/min: turned click by click where the flows lie on the
// clicks' tenths, otherwise set as the machine restores its flowmeters (to any value).
void StallFloden(Anestesiapparat& m, Simulation& s, double o2, double andra) {
  auto paKlick = [](double f) { return std::abs(f * 10.0 - std::round(f * 10.0)) < 1e-6; };
  if (paKlick(o2) && paKlick(andra)) {
    VridFloden(m, s, o2, andra);
    return;
  }
  s.FlodeO2 = static_cast<float>(o2);
  s.FlodeBlandgas = static_cast<float>(andra);
  m.AterstallFloden();
  UppdateraFarskgas(s);
}

// Case 15 intubated and ventilated 12 x 0.6 l (7.2 l/min) on the circle, the agent dialled
// from the start.
Forlopp Kor(const Underhall& u, uint32_t bas, std::size_t medel) {
  Simulation s;
  ValjFall(s, kFriskVuxen);
  if (u.testlunga) s.gGasBlodGas[medel] = 0.0f;
  Driver d(s, MedApparat(bas));
  d.Start();
  Anestesiapparat m(s);
  m.SattFlik(kFlikCirkel);
  m.SattGasVal(u.gasVal);
  if (u.inledningS > 0) {
    StallFloden(m, s, u.inledningO2, u.inledningAndra);
  } else {
    StallFloden(m, s, u.o2, u.andra);
  }
  if (u.agens >= 0) StallVaporisator(m, u.agens, u.slider);
  KontrolleradVentilation(s, 12.0f, 0.6f);
  Forlopp f;
  auto notera = [&] {
    f.inspirerat.push_back(s.gInspGas[medel]);
    f.alveolart.push_back(s.gGasAlveolar[medel]);
    f.djup.push_back(s.gAnestesiDjup);
    f.fiO2.push_back(s.gInspO2);
    f.lustgasInsp.push_back(s.gInspGas[kLustgas]);
    f.lustgasAlv.push_back(s.gGasAlveolar[kLustgas]);
    f.vO2.push_back(s.gVO2);
    f.levereradO2.push_back(s.gLevereradO2);
  };
  notera();
  for (int min = 1; min <= u.minuter; ++min) {
    if (u.inledningS > 0 && (min - 1) * 60 == u.inledningS) StallFloden(m, s, u.o2, u.andra);
    d.RunSeconds(60);
    notera();
  }
  return f;
}

std::vector<Forlopp> KorOverBaser(const Underhall& u, std::size_t medel) {
  std::vector<Forlopp> v;
  for (uint32_t bas : kSpridaBaser) v.push_back(Kor(u, bas, medel));
  return v;
}

// The median over the bases of one series at minute `min`, divided by `delare`.
double Vid(const std::vector<Forlopp>& v, std::vector<double> Forlopp::*serie, int min, double delare = 1.0) {
  std::vector<double> x;
  for (const Forlopp& f : v) x.push_back((f.*serie)[static_cast<std::size_t>(min)] / delare);
  return Median(x);
}

// The minute (linear between the whole minutes) at which the median inspired level first
// reaches `niva` %, or -1.
double ForstaMinut(const std::vector<Forlopp>& v, double niva) {
  double fore = Vid(v, &Forlopp::inspirerat, 0);
  for (int min = 1; min < static_cast<int>(v.front().inspirerat.size()); ++min) {
    const double nu = Vid(v, &Forlopp::inspirerat, min);
    if (nu >= niva) return min - 1 + (niva - fore) / (nu - fore);
    fore = nu;
  }
  return -1.0;
}

// Sevoflurane 2 % on the dial from the start, two hours at 1 and at 2 l/min of oxygen and air
// half and half. Published (J Clin Anesth 2002;14:267, the same dial and flows): end-tidal /
// dial 0.64 at 1 l/min and 0.73 at 2 l/min, inspired / dial 0.73 and 0.82, end-tidal /
// inspired 0.88. The bounds allow 0.08 either side of the end-tidal figures, 0.1 above it at
// 2 l/min: this patient's own ventilation is the model's over his size factor of 1.1, so at
// the same flow he rebreathes a little less of the circle than the model's adult (0.80 at
// 2 l/min for the adult, 0.82 for him).
TEST(LagtFlode, SevofluraneAtOneAndTwoLitresReachesThePublishedEndTidalShareOfTheDial) {
  struct Fall {
    double flode;
    double etMin, etMax;  // end-tidal / dial at 120 min
    double publicerat;
  };
  for (const Fall& f : {Fall{1.0, 0.56, 0.72, 0.64}, Fall{2.0, 0.65, 0.83, 0.73}}) {
    SCOPED_TRACE(f.flode);
    const auto v = KorOverBaser({.o2 = f.flode / 2, .andra = f.flode / 2}, kSevofluran);
    const double et120 = Vid(v, &Forlopp::alveolart, 120, 2.0);
    const double fi120 = Vid(v, &Forlopp::inspirerat, 120, 2.0);
    std::printf("sevoflurane 2 %% at %.0f l/min: end-tidal/dial %.2f at 10 min, %.2f at 120 min (published %.2f); "
                "inspired/dial %.2f; depth %.2f at 10 min, %.2f at 120 min\n",
                f.flode, Vid(v, &Forlopp::alveolart, 10, 2.0), et120, f.publicerat, fi120,
                Vid(v, &Forlopp::djup, 10), Vid(v, &Forlopp::djup, 120));
    EXPECT_GE(et120, f.etMin);
    EXPECT_LE(et120, f.etMax);
    // The lung follows what is inspired, a little below it while the body still takes some.
    EXPECT_LT(et120, fi120);
    EXPECT_GT(et120 / fi120, 0.8);
  }
}

// The usual practice: 6 l/min for five minutes, then 1 l/min for the hour; and isoflurane
// 1.5 % at 2 l/min. Neither may lose the agent once the flow is turned down: the end-tidal
// level an hour on stays above half the dial (patients: about 0.6-0.7 of it at 1-2 l/min).
TEST(LagtFlode, TurningTheFlowDownAfterTheWashInKeepsTheAgent) {
  const auto ned = KorOverBaser({.inledningS = 300, .minuter = 60}, kSevofluran);
  const double et60 = Vid(ned, &Forlopp::alveolart, 60);
  std::printf("sevoflurane 2 %%, 6 l/min for 5 min then 1 l/min: end-tidal %.2f %% at 5 min, %.2f %% at 60 min, "
              "depth %.2f\n", Vid(ned, &Forlopp::alveolart, 5), et60, Vid(ned, &Forlopp::djup, 60));
  EXPECT_GT(et60, 0.5 * 2.0);
  EXPECT_LT(et60, 2.0);

  const auto iso = KorOverBaser({.agens = kListaIsofluran, .slider = 15, .o2 = 1.0, .andra = 1.0}, kIsofluran);
  const double iso120 = Vid(iso, &Forlopp::alveolart, 120, 1.5);
  std::printf("isoflurane 1.5 %% at 2 l/min: end-tidal/dial %.2f at 10 min, %.2f at 120 min\n",
              Vid(iso, &Forlopp::alveolart, 10, 1.5), iso120);
  EXPECT_GT(iso120, 0.5);
  EXPECT_LT(iso120, 1.0);
}

// A circle on a test lung, which takes up none of the agent: only the reservoir and the lung
// fill. Published (BMC Anesthesiol 2017): at 1 l/min the inspired gas reaches its target
// within about 9-12 min; here two thirds of the dial within 7.5-12 min.
TEST(LagtFlode, ACircleOnATestLungBringsTheInspiredGasToTwoThirdsOfTheDialWithinMinutes) {
  const auto v = KorOverBaser({.testlunga = true, .minuter = 30}, kSevofluran);
  const double minut = ForstaMinut(v, 2.0 * 2.0 / 3.0);
  std::printf("test lung at 1 l/min, sevoflurane 2 %%: inspired at two thirds of the dial after %.1f min; "
              "inspired %.2f %% at 30 min\n", minut, Vid(v, &Forlopp::inspirerat, 30));
  EXPECT_GE(minut, 7.5);
  EXPECT_LE(minut, 12.0);
  // Nothing is taken up, so the circle comes to the dial and never passes it.
  EXPECT_GT(Vid(v, &Forlopp::inspirerat, 30), 0.9 * 2.0);
  EXPECT_LE(Vid(v, &Forlopp::inspirerat, 30), 2.0 + 1e-3);
}

// Nitrous oxide at a low flow, oxygen and nitrous oxide 0.5 l/min each: the fresh gas's half
// reaches the patient, so within the hour the lung holds most of the inspired nitrous oxide
// (a breath that rebreathed the circle twice left it at a quarter of the fresh gas's share).
// The patient takes up more oxygen than nitrous oxide by then, so the inspired oxygen lies
// below the fresh gas's half and the nitrous oxide a little above it, but a mixture of half
// oxygen keeps him well above 30 %.
TEST(LagtFlode, NitrousOxideAtLowFlowReachesTheLung) {
  const auto v = KorOverBaser({.gasVal = kGasValO2N2O, .agens = -1, .minuter = 60}, kLustgas);
  const double fiO2 = Vid(v, &Forlopp::fiO2, 60), fiN2O = Vid(v, &Forlopp::lustgasInsp, 60),
               faN2O = Vid(v, &Forlopp::lustgasAlv, 60);
  std::printf("O2 0.5 + N2O 0.5 l/min: FiO2 %.1f %% at 10 min, %.1f %% at 60 min; N2O inspired %.1f %%, "
              "alveolar %.1f %% at 10 min, %.1f / %.1f %% at 60 min\n",
              Vid(v, &Forlopp::fiO2, 10), fiO2, Vid(v, &Forlopp::lustgasInsp, 10), Vid(v, &Forlopp::lustgasAlv, 10),
              fiN2O, faN2O);
  EXPECT_GT(faN2O, 30.0);
  EXPECT_LE(faN2O, fiN2O + 1e-3);
  EXPECT_LT(fiN2O, 60.0);
  EXPECT_GT(fiO2, 30.0);
  EXPECT_LT(fiO2, 50.0);
}

// Oxygen and air 0.5 l/min each (60 % oxygen): a circle of fixed volume loses the patient's
// oxygen uptake and makes it good by less overflow, so once settled it holds
// (FGF x FO2 - VO2) / (FGF - VO2) of oxygen, some 48 % for this patient's 230 ml/min of his own
// (the model's 250 over his size factor of 1.1). (The circle used to lose almost none of it:
// 57.9 % at 90 min.)
TEST(LagtFlode, OxygenAndAirAtOneLitreSettleWhereTheUptakeLeavesThem) {
  std::vector<Forlopp> v;
  for (uint32_t bas : kFemBaser) v.push_back(Kor({.agens = -1, .minuter = 90}, bas, kSevofluran));
  // The uptake leaves the circle in the patient's own litres: the model's over his size factor.
  Simulation fall;
  ValjFall(fall, kFriskVuxen);
  const double fiO2 = Vid(v, &Forlopp::fiO2, 90), vo2 = Vid(v, &Forlopp::vO2, 90) / 1000.0 / fall.gStorleksFaktor,
               fo2 = Vid(v, &Forlopp::levereradO2, 90);
  const double balans = (1.0 * fo2 - 100.0 * vo2) / (1.0 - vo2);
  std::printf("O2 0.5 + air 0.5 l/min: FiO2 %.1f %% at 90 min (fresh gas %.1f %%, uptake %.0f ml/min: a fixed "
              "volume holds %.1f %%)\n", fiO2, fo2, 1000.0 * vo2, balans);
  EXPECT_NEAR(fiO2, balans, 1.5);
}

// The lesson of nitrous oxide at low flow: ten minutes at O2 2 + N2O 4 l/min, then a third and
// two thirds of a litre. The patient goes on taking up some 200-250 ml of oxygen a minute while
// his nitrous oxide uptake wanes (to about 100-200 ml/min by an hour: Severinghaus; Bengtson et
// al. 1988), so the circle's reservoir loses oxygen faster than the fresh gas brings it and the
// inspired oxygen falls from the delivered third, further as the hour goes on. (The circle used
// to make oxygen of the nitrous oxide uptake: 39.3 % at 20 min, 35.6 % at 70.) Median over
// five bases spread through all 32 bits.
TEST(LagtFlode, NitrousOxideTwoToOneAtOneLitreTurnsHypoxicWithinTheHour) {
  std::vector<Forlopp> v;
  for (uint32_t bas : kFemBaser)
    v.push_back(Kor({.gasVal = kGasValO2N2O, .agens = -1, .o2 = 1.0 / 3.0, .andra = 2.0 / 3.0, .inledningS = 600,
                     .inledningO2 = 2.0, .inledningAndra = 4.0, .minuter = 70},
                    bas, kLustgas));
  const double vid10 = Vid(v, &Forlopp::fiO2, 10), vid30 = Vid(v, &Forlopp::fiO2, 30), vid70 = Vid(v, &Forlopp::fiO2, 70);
  std::printf("O2 2 + N2O 4 l/min for 10 min, then 0.33 + 0.67: FiO2 %.1f %% at the switch, %.1f %% 20 min and "
              "%.1f %% 60 min after it; lung N2O %.1f %% at 70 min\n",
              vid10, vid30, vid70, Vid(v, &Forlopp::lustgasAlv, 70));
  EXPECT_NEAR(vid10, 100.0 / 3.0, 0.5);  // the high flow delivers its mixture
  EXPECT_LT(vid30, vid10);
  EXPECT_LT(vid70, 30.0);
  EXPECT_LT(vid70, vid30);
}

// An hour on each gas alone through the circle, as the flowmeters give it: oxygen, air and
// nitrous oxide at 6 l/min, and air at 0.5 l/min, which the patient's uptake leaves nearly all
// nitrogen. Every share the breathing system holds stays inside 0..100 % and every value inside
// the bounds table each second. The reservoir used to rescale a gas that filled it alone to
// 100.000008 %: on oxygen from about 2,500-2,800 s on in cases 1, 4 and 15.
TEST(LagtFlode, AnHourOnEachGasAloneKeepsEveryShareWithinItsBounds) {
  struct Gas {
    const char* namn;
    int16_t gasVal;
    double o2, andra;
    // The reservoir's largest share comes to this at least: the run reached the gas alone. The
    // child (case 1) breathes less than 6 l/min of his own, so his circle holds the fresh air
    // itself, and at 0.5 l/min his smaller uptake leaves more oxygen in it than an adult's.
    float narmast, narmastBarn;
  };
  const Gas gaser[] = {{"oxygen 6 l/min", kGasValO2Luft, 6.0, 0.0, 99.99f, 99.99f},
                       {"air 6 l/min", kGasValO2Luft, 0.0, 6.0, 82.0f, 79.0f},
                       {"air 0.5 l/min", kGasValO2Luft, 0.0, 0.5, 94.0f, 90.0f},
                       {"nitrous oxide 6 l/min", kGasValO2N2O, 0.0, 6.0, 99.99f, 99.99f}};
  std::size_t n = 0;
  for (int fall : {1, 4, kFriskVuxen}) {
    for (const Gas& g : gaser) {
      SCOPED_TRACE(std::string("case ") + std::to_string(fall) + ", " + g.namn);
      Simulation s;
      ValjFall(s, fall);
      Driver d(s, MedApparat(kFemBaser[n++ % kFemBaser.size()]));
      d.Start();
      Anestesiapparat m(s);
      m.SattFlik(kFlikCirkel);
      m.SattGasVal(g.gasVal);
      VridFloden(m, s, g.o2, g.andra);
      std::string fel;
      float hogst = 0.0f;
      for (int t = 1; t <= 3600 && fel.empty() && !d.Dead(); ++t) {
        d.RunSeconds(1);
        fel = UtanforGranser(s);
        for (float v : {s.gSystemO2, s.gSystemN2, s.gSystemGas[kLustgas]}) {
          hogst = std::max(hogst, v);
          if (fel.empty() && !(v >= 0.0f && v <= 100.0f)) fel = "a reservoir share of " + std::to_string(v);
        }
        if (!fel.empty()) fel += " at " + std::to_string(t) + " s";
      }
      EXPECT_EQ(fel, "");
      EXPECT_GE(hogst, fall == 1 ? g.narmastBarn : g.narmast);
    }
  }
}

}  // namespace
}  // namespace qv::testing
