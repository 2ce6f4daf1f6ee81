// The bypass of case 18 (tests/engine/bypass_run.h): every second the values must stay
// finite, the reservoir inside its column, and while the machine's window stays loaded the
// blood it holds must be what the patient has lost to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bypass_run.h"

namespace qv {
namespace {

using testing::Bypass;

TEST(Bypass, Case18FromHeparinToProtamine) {
  Simulation s;
  testing::ValjFall(s, 18);
  // The advanced monitoring choice: arterial and central lines.
  s.gGrundMonitorering = s.gGasanalysAnslutet = s.gKADInlagd = s.gArtKatInlagd = s.gCVKInlagd = -1;
  s.gMaxInfusion = 4200;
  Bypass b(s);
  testing::BypassUnderKlamp klamp;
  testing::KorBypass(s, b, klamp);
  ASSERT_FALSE(HasFatalFailure());
  const float flodeUnderKlamp = klamp.flode;
  const float dranageUnderKlamp = klamp.dranage;

  EXPECT_EQ(b.fel, "");
  EXPECT_FALSE(b.d.Dead());
  EXPECT_TRUE(b.balansSatt);
  EXPECT_GE(b.minstaVolym, 0.0f);
  EXPECT_EQ(s.gECCSug, 0.0f);
  EXPECT_NEAR(flodeUnderKlamp, dranageUnderKlamp, 1.0f) << "the pump follows the drainage";

  const std::vector<std::string> rader = testing::JournalTexter(s);
  auto finns = [&](const std::string& text) {
    return std::any_of(rader.begin(), rader.end(), [&](const std::string& r) { return r.starts_with(text); });
  };
  for (const char* text : {"Heparin is injected.", "ECC - Venous flow is 70%", "ECC-pumpflow is ",
                           "ECC - The blood temperature is set at 32.0", "Crystalloid cardioplegia is infused.",
                           "The heart has gone into ventricular fibrillation!",
                           "Rhythm before:Ventricular fibrillation.   Cardioversion:  200J.",
                           "ECC-pumpflow is 0.0 l/min.", "Protamine is given."})
    EXPECT_TRUE(finns(text)) << text;
  // The shock's one line is cut in the store; the record window's text holds it whole.
  EXPECT_NE(s.JournalText.find("Cardioversion:  200J. Rhythm after:Sinus rhythm"), std::string::npos);
  std::printf("bypass: %d s, reservoir at least %.0f ml, pump %.1f l/min against drainage %.1f on the clamp, "
              "end MAP %.0f HR %.0f %s\n",
              b.sekunder, b.minstaVolym, flodeUnderKlamp, dranageUnderKlamp, s.MAP, s.gPuls, s.Rytm.c_str());
}

}  // namespace
}  // namespace qv
