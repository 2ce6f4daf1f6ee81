// The cardiac patients at rest, as the trainee finds them before any drug: the session started
// with the standard monitoring and the patient left alone for twenty minutes. A heart that
// cannot raise its stroke volume (the stenosed valve, the beta-blocked ischaemic heart, the
// beta-blocked aneurysm) drives the sympathetic tone up through its low output, and its rate
// runs to the case's ceiling; the ceiling must be one the patient's own heart has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "course.h"
#include "courses/vakter.h"
#include "side_by_side.h"
#include "views/logic/siffror.h"

namespace qv::testing {
namespace {

struct Vila {
  float puls;     // the median of the per-second heart rate over the twenty minutes, /min
  float vkKvot;   // the left ventricle's O2 supply/demand ratio at the end
  float svr, svrMax;  // the systemic resistance and its present upper bound at the end
  float map, svO2;    // the mean pressure (mmHg) and the mixed venous saturation (%) at the end
};

// The ruptured aneurysm of case 12 bleeds on (1,200 ml lost, his bleeding factor 2): left
// alone he is in asystole within half an hour, and a dead heart's oxygen ratio says nothing
// of its coronaries. He gets what his course gives him before the induction: oxygen by mask,
// the two large cannulas and the central line, and blood and colloid on all four drips to a
// full volume. The other patients are left alone.
void ForstaHjalpen(Kurs& k) {
  if (k.r.fall != 12) return;
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  k.Venflon(true, true);
  k.CentralLinje();
  Volymvakt(k, 6080.0f, 0.35f, {1, 2, 3, 4});
}

// A heart is judged only while it beats: a perfusing rhythm and a mean pressure of at least
// kSlarMAP, as the course test asks of a patient brought through.
constexpr float kSlarMAP = 40.0f;
::testing::AssertionResult Slar(const Simulation& s) {
  if ((s.Rytm == "SR" || s.Rytm == "FF") && s.MAP >= kSlarMAP) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "case " << s.gPatientNr << " is in " << s.Rytm << " with a MAP of " << s.MAP
                                       << " mmHg at " << s.gSimTid << " s";
}

Vila Vilar(int fall, uint32_t bas) {
  Kurs k(fall, bas);
  k.Serie("VK", [](const Simulation& x) { return x.gVKSyrgasKvot; });
  ForstaHjalpen(k);
  k.Minuter(20);
  EXPECT_TRUE(Slar(k.s)) << "base " << std::hex << bas;
  std::vector<double> hr;
  for (int t = 1; t <= 1200; ++t) hr.push_back(k.r.Varde("HR", t));
  return {static_cast<float>(Median(hr)), k.r.Varde("VK", 1200), k.s.SVR, k.s.gSVRMax, k.s.MAP, k.s.gSvO2};
}

struct VilaRad {
  int fall;
  float minst, mest;  // the resting rate the case's text and lesson support, /min
};

// Cases 12 (ruptured aneurysm on beta-blockers), 18 (aortic stenosis) and 20 (left main stem
// on full anti-anginal treatment) rest at a rate their texts give (65/min) and a cardiac
// anaesthetist expects; case 19's collapsing pulmonary embolus keeps its tachycardia.
TEST(HjartpatienterIVila, RestAtTheRateTheirTextsSupport) {
  constexpr VilaRad kRader[] = {{12, 55.0f, 90.0f}, {18, 55.0f, 90.0f}, {19, 100.0f, 140.0f}, {20, 55.0f, 90.0f}};
  for (const VilaRad& rad : kRader) {
    for (uint32_t bas : {kSpridaBaser[0], kSpridaBaser[2], kSpridaBaser[4], kSpridaBaser[5], kSpridaBaser[6]}) {
      const Vila v = Vilar(rad.fall, bas);
      std::printf("case %d, base %08x: rest rate %.1f/min, LV O2 supply/demand %.2f\n", rad.fall, bas, v.puls, v.vkKvot);
      EXPECT_GE(v.puls, rad.minst) << "case " << rad.fall << ", base " << std::hex << bas;
      EXPECT_LE(v.puls, rad.mest) << "case " << rad.fall << ", base " << std::hex << bas;
    }
  }
}

// The left main stem of case 20 lives on the time her coronaries fill in diastole: at rest,
// before any drug, her left ventricle's oxygen supply meets most of its demand, and her
// resistance is held by the baroreflex below its ceiling (at the ceiling no pressor moves it).
TEST(HjartpatienterIVila, TheLeftMainStemAtRestMeetsMostOfItsDemand) {
  std::vector<double> kvot;
  for (uint32_t bas : kSpridaBaser) {
    const Vila v = Vilar(20, bas);
    kvot.push_back(v.vkKvot);
    std::printf("case 20, base %08x: SVR %.1f, its ceiling %.1f\n", bas, v.svr, v.svrMax);
    EXPECT_LT(v.svr, 0.97f * v.svrMax) << "base " << std::hex << bas;
  }
  std::printf("case 20: LV O2 supply/demand at rest %.2f (median)\n", Median(kvot));
  EXPECT_GE(Median(kvot), 0.7);
}

// The pulmonary embolus of case 19 has collapsed on the ward: her right ventricle passes what
// the clot lets through, so her tone is at its top and her resistance at its
// ceiling of 20 in every base, as a patient in obstructive shock is maximally constricted.
// Unlike case 20's old ceiling this one is her text's: it gives her 95/60 (a mean near 72);
// a ceiling of 30 would hold her at 98 mmHg, and no ceiling moves her mixed venous saturation
// (26 % at 20 and at 30), which her output sets.
TEST(HjartpatienterIVila, TheEmbolusRestsAtItsTextsPressureWithItsResistanceAtItsCeiling) {
  std::vector<double> map;
  for (uint32_t bas : kSpridaBaser) {
    const Vila v = Vilar(19, bas);
    map.push_back(v.map);
    std::printf("case 19, base %08x: HR %.1f/min, SVR %.1f of %.1f, MAP %.0f mmHg, SvO2 %.0f %%\n", bas, v.puls, v.svr,
                v.svrMax, v.map, v.svO2);
  }
  EXPECT_GE(Median(map), 60.0);
  EXPECT_LE(Median(map), 80.0);
}

// A heart whose coronaries cannot carry a faster rate shows it: the cardiac patients rested as
// above, then with their sinus node faster (its base rate and ceiling raised) for ten minutes,
// fall short of their oxygen demand with ST depression in V5; every heart whose case text
// names no heart disease and that is not in shock (the children of cases 1, 2 and 13, the
// adults of cases 3, 4, 9, 10, 11, 15 and 16, and the fibrillating but otherwise healthy heart
// of case 6), driven so to its case's highest rate, is still supplied there.
TEST(HjartpatienterIVila, AFasterRateStarvesThePoorHeartAndNotTheHealthyOne) {
  struct Rad {
    int fall;
    bool frisk;          // driven to its case's highest rate and supplied there
    float faktor = 0.0f;  // else driven to this multiple of its resting rate and short there
  };
  // The stiff ventricle of case 18 ejects so small a stroke that his demand stays low: his
  // narrowed coronaries carry up to about 1.7 times his resting rate (128/min, a ratio of 0.99),
  // and twice it (150/min) starves him.
  constexpr Rad kRader[] = {{8, false, 1.3f}, {12, false, 1.3f}, {17, false, 1.3f}, {18, false, 2.0f},
                            {20, false, 1.3f}, {1, true},  {2, true},  {3, true},  {4, true},  {6, true},
                            {9, true},         {10, true}, {11, true}, {13, true}, {15, true}, {16, true}};
  for (const Rad& rad : kRader) {
    std::vector<double> puls, kvot, st;
    for (uint32_t bas : {kSpridaBaser[0], kSpridaBaser[2], kSpridaBaser[4], kSpridaBaser[5], kSpridaBaser[6]}) {
      Kurs k(rad.fall, bas);
      k.Serie("VK", [](const Simulation& x) { return x.gVKSyrgasKvot; });
      k.Serie("STV5", [](const Simulation& x) { return x.gSTV5; });
      ForstaHjalpen(k);
      k.Minuter(20);
      EXPECT_TRUE(Slar(k.s)) << "base " << std::hex << bas << ", at rest";
      const float vila = k.r.Varde("HR", 1200);
      const float mal = rad.frisk ? k.s.gMaxPuls : rad.faktor * vila;
      k.s.gNormalPuls += mal - vila;
      k.s.gMaxPuls = std::max(k.s.gMaxPuls, mal);
      k.Minuter(10);
      EXPECT_TRUE(Slar(k.s)) << "base " << std::hex << bas << ", driven";
      std::vector<double> hr;
      for (int t = 1500; t <= 1800; ++t) hr.push_back(k.r.Varde("HR", t));
      puls.push_back(Median(hr));
      kvot.push_back(k.r.Varde("VK", 1800));
      st.push_back(STMillimeter(k.r.Varde("STV5", 1800)));
    }
    std::printf("case %d driven to %.0f/min: LV O2 supply/demand %.2f, ST V5 %.1f mm (medians)\n", rad.fall,
                Median(puls), Median(kvot), Median(st));
    if (rad.frisk) {
      EXPECT_GE(Median(kvot), 0.98) << "case " << rad.fall;
      EXPECT_GT(Median(st), -0.1) << "case " << rad.fall;
    } else {
      EXPECT_LT(Median(kvot), 0.95) << "case " << rad.fall;
      EXPECT_LE(Median(st), -0.1) << "case " << rad.fall;
    }
  }
}

}  // namespace
}  // namespace qv::testing
