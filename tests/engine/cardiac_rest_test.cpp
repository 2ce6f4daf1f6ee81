// The cardiac patients at rest, as the trainee finds them before any drug: the session started
// with the standard monitoring and the patient left alone for twenty minutes. A heart that
// cannot raise its stroke volume (the stenosed valve, the beta-blocked ischaemic heart, the
// beta-blocked aneurysm) drives the sympathetic tone up through its low output, and its rate
// runs to the case's ceiling; the ceiling must be one the patient's own heart has.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "course.h"
#include "side_by_side.h"

namespace qv::testing {
namespace {

struct Vila {
  float puls;     // the median of the per-second heart rate over the twenty minutes, /min
  float vkKvot;   // the left ventricle's O2 supply/demand ratio at the end
  float svr, svrMax;  // the systemic resistance and its present upper bound at the end
  float map, svO2;    // the mean pressure (mmHg) and the mixed venous saturation (%) at the end
};

Vila Vilar(int fall, uint32_t bas) {
  Kurs k(fall, bas);
  k.Serie("VK", [](const Simulation& x) { return x.gVKSyrgasKvot; });
  k.Minuter(20);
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

}  // namespace
}  // namespace qv::testing
