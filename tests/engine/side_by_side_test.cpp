// The side-by-side harness: without a treatment the two arms are the same patient second by
// second, and a treatment shows only in the arm it was given to.
#include <gtest/gtest.h>

#include "side_by_side.h"

namespace qv::testing {
namespace {

TEST(SidaVidSida, TwinsStayTheSamePatientUntilOneIsTreated) {
  int olika = 0, fore = 0;
  float hogstBehandlad = 0.0f, hogstObehandlad = 0.0f;
  SidaVidSida({.fall = 15, .bas = kSpridaBaser[3], .vilaS = 120, .foljS = 240,
               .behandla = [](Simulation& s, int t) { if (t == 60) s.gLMCentral[2] += 140.0f; },
               .mat = [&](const Simulation& b, const Simulation& o, int t) {
                 if (t < 60 && (b.MAP != o.MAP || b.gPuls != o.gPuls)) ++fore;
                 if (t >= 60 && b.MAP != o.MAP) ++olika;
                 hogstBehandlad = std::max(hogstBehandlad, b.gAnestesiDjup);
                 hogstObehandlad = std::max(hogstObehandlad, o.gAnestesiDjup);
               }});
  EXPECT_EQ(fore, 0);
  EXPECT_GT(olika, 100);
  EXPECT_GE(hogstBehandlad, 0.5f);
  EXPECT_LT(hogstObehandlad, 0.5f);
}

TEST(SidaVidSida, MedianOfOddAndEvenCounts) {
  EXPECT_DOUBLE_EQ(Median({3.0, 1.0, 2.0}), 2.0);
  EXPECT_DOUBLE_EQ(Median({4.0, 1.0, 3.0, 2.0}), 2.5);
}

}  // namespace
}  // namespace qv::testing
