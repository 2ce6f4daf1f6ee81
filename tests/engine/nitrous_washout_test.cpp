// The end of a nitrous-oxide anaesthetic: the nitrous oxide the blood gives back takes room in
// the lungs, so the alveolar mixture stays one atmosphere (every record saved through the
// washout opens again), and a patient turned straight to air meets diffusion hypoxia, which
// oxygen prevents. Measured the trainee's way: the machine's flowmeters and vaporiser, the
// bolus dialog, the ventilator's settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "course.h"
#include "courses/courses.h"
#include "record/savedsim.h"
#include "savedsim_check.h"
#include "side_by_side.h"

namespace qv::testing {
namespace {

constexpr std::size_t kLustgas = 5;

// The lung gas as one atmosphere holds it: oxygen, the agents, and the nitrous oxide's share of
// what the agents leave (the machine puts the agents on top of the carrier gas, whose share the
// nitrous oxide level is).
double LungansSumma(const Simulation& s) {
  double medel = 0;
  for (std::size_t a = 1; a <= 4; ++a) medel += s.gGasAlveolar[a];
  return s.gAlveolarPO2 + medel + s.gGasAlveolar[kLustgas] * std::max(0.0, 1.0 - medel / 100.0);
}

// Fentanyl, propofol and rocuronium, the tube, and the ventilator at 8 ml/kg (20/min for a child,
// 12 for an adult, PEEP 5); then `minuter` on the circle at the given flows with sevoflurane 1 %.
void Narkos(Kurs& k, int16_t gasVal, double o2, double andra, int minuter) {
  k.Farskgas(Flik::Cirkel, gasVal, o2, andra);
  k.BolusUg(lm::kFentanyl, 2.0);
  k.Bolus(lm::kPropofol, 2.0, 15);
  k.Bolus(lm::kRokuronium, 0.6);
  k.Sekunder(60);
  ASSERT_TRUE(k.Intubera());
  k.Kontrollerad(k.s.gVikt < 30.0f ? 20 : 12, 8.0);
  k.Vaporisator(Agens::Sevofluran, 1.0);
  k.Minuter(minuter);
}

// Every second of ten minutes after case 15's nitrous oxide (4 + 2 l/min of O2, sevoflurane 1 %,
// 30 min) is turned to oxygen 6 l/min: the lung gas stays one atmosphere, and the record the
// save dialog would write opens again holding the session. The returning gas came on top of the
// lung's oxygen: 108.6 % at its height, and 265-266 of the 600 seconds' records refused.
TEST(NitrousWashout, TurnedToOxygenTheLungStaysOneAtmosphereAndEverySaveOpens) {
  for (uint32_t bas : {1u, 7u}) {
    Kurs k(15, bas);
    Narkos(k, kGasValO2N2O, 2.0, 4.0, 30);
    ASSERT_GT(k.s.gGasAlveolar[kLustgas], 50.0f) << "the lung holds the nitrous oxide before the switch";
    k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0, 0.0);
    double hogst = 0;
    int refuserade = 0;
    std::string forsta;
    for (int t = 1; t <= 600; ++t) {
      k.Sekund();
      hogst = std::max(hogst, LungansSumma(k.s));
      if (const std::string fel = SparadSomSessionen(k.s); !fel.empty()) {
        if (forsta.empty()) forsta = "second " + std::to_string(t) + ": " + fel;
        ++refuserade;
      }
    }
    std::printf("base %u: lung gas at most %.3f %%, %d of 600 records refused\n", bas, hogst, refuserade);
    EXPECT_LE(hogst, 100.5) << "base " << bas;
    EXPECT_EQ(refuserade, 0) << "base " << bas << ", first " << forsta;
    EXPECT_LT(k.s.gGasAlveolar[kLustgas], 5.0f) << "the nitrous oxide washes out within minutes";
  }
}

// Turned from nitrous oxide (2 + 4 l/min, 30 min) straight to air 6 l/min, beside the twin that
// breathed oxygen and air at the same inspired oxygen (0.9 + 5.1 l/min, a little less oxygen) and
// is turned to air too: the nitrous oxide leaving the blood (some 0.4-0.6 l/min in the first
// minutes) dilutes the alveolar oxygen, so where the end-tidal oxygen is at its lowest (about two
// minutes in) it lies a point or more below the twin's breath at that moment: diffusion hypoxia,
// which oxygen prevents. By ten minutes both breathe air's. (The twin, without the nitrous
// oxide's depth, takes up some 25 ml/min more oxygen, which narrows the gap by about half a
// point.) The returning gas used to come on top of the oxygen, and the end-tidal oxygen stayed
// above the twin's.
TEST(NitrousWashout, TurnedToAirTheReturningNitrousOxideDilutesTheLungsOxygen) {
  struct Arm {
    std::vector<double> et, sat;  // each second from the switch (index 0: the first second)
  };
  // The lung is refilled once a breath (12 a minute) and gives up its oxygen every second, so the
  // read-out saws up and down within a breath: the end-tidal oxygen of a breath is the lowest of
  // its five seconds.
  auto kor = [](uint32_t bas, int16_t gasVal, double o2, double andra) {
    Kurs k(15, bas);
    Narkos(k, gasVal, o2, andra, 30);
    k.Farskgas(Flik::Cirkel, kGasValO2Luft, 0.0, 6.0);
    Arm a;
    std::vector<double> sekunder;
    for (int t = 1; t <= 600; ++t) {
      k.Sekund();
      sekunder.push_back(k.s.gExpO2);
      a.et.push_back(*std::min_element(sekunder.end() - std::min<long>(5, t), sekunder.end()));
      a.sat.push_back(k.s.SyrgasMattnad);
    }
    return a;
  };
  std::vector<double> under, vid10, satUnder;
  for (uint32_t bas : kFemBaser) {
    const Arm n2o = kor(bas, kGasValO2N2O, 2.0, 4.0), tvilling = kor(bas, kGasValO2Luft, 0.9, 5.1);
    const auto lagst = std::min_element(n2o.et.begin(), n2o.et.begin() + 180) - n2o.et.begin();
    const auto idx = static_cast<std::size_t>(lagst);
    const double satN2O = *std::min_element(n2o.sat.begin(), n2o.sat.begin() + 180);
    const double satTvilling = *std::min_element(tvilling.sat.begin(), tvilling.sat.begin() + 180);
    std::printf("base %#x: end-tidal O2 at its lowest %.2f %% at %ld s, the twin then %.2f (its own lowest in 3 min "
                "%.2f); at 10 min %.2f (%.2f); lowest SaO2 in 3 min %.1f (%.1f), in 10 min %.1f (%.1f)\n",
                bas, n2o.et[idx], lagst + 1, tvilling.et[idx],
                *std::min_element(tvilling.et.begin(), tvilling.et.begin() + 180), n2o.et.back(), tvilling.et.back(),
                satN2O, satTvilling, *std::min_element(n2o.sat.begin(), n2o.sat.end()),
                *std::min_element(tvilling.sat.begin(), tvilling.sat.end()));
    under.push_back(tvilling.et[idx] - n2o.et[idx]);
    vid10.push_back(tvilling.et.back() - n2o.et.back());
    satUnder.push_back(satTvilling - satN2O);
    if (bas == 1u || bas == 7u) {
      EXPECT_GE(under.back(), 1.0) << "base " << bas;
      EXPECT_LE(std::abs(vid10.back()), 1.0) << "base " << bas;
    }
  }
  std::printf("median: %.2f points below the twin at its lowest, %.2f at 10 min; lowest saturation %.2f below\n",
              Median(under), Median(vid10), Median(satUnder));
  EXPECT_GE(Median(under), 1.0);
  EXPECT_LE(std::abs(Median(vid10)), 1.0);
  // The saturation lies on the flat of its curve at these levels; what shows of the dilution is
  // a lower lowest saturation than the twin's over the bases.
  EXPECT_GE(Median(satUnder), 0.0);
}

// Every case woken from nitrous oxide (3 + 3 l/min with sevoflurane 1 % for 20 min, then the
// wake-up on oxygen 6 l/min: agent off, the block reversed, the tube out once he breathes),
// saved every second for ten minutes from the switch (but for the seconds he spends injecting
// the reversal), and each record opened: the lung gas stays one atmosphere throughout. (16,139 of 431,069 such saves were refused when the
// returning nitrous oxide came on top of the lung gas.)
TEST(NitrousWashout, EveryCaseWokenFromNitrousOxideSavesEverySecondARecordThatOpens) {
  auto oppnad = std::make_unique<Simulation>();
  int vidLiv = 0, oppnade = 0;
  for (int fall = 1; fall <= kAntalFall; ++fall) {
    Kurs k(fall, kSpridaBaser[fall % 7]);
    Narkos(k, kGasValO2N2O, 3.0, 3.0, 20);
    if (k.Dod()) continue;
    ++vidLiv;
    const int byte = k.Tid();
    double hogst = 0;
    std::string fel;
    k.Vakt([&](Kurs& x) {
      if (x.Tid() > byte + 600 || !fel.empty()) return;
      hogst = std::max(hogst, LungansSumma(x.s));
      oppnad->texter = x.s.texter;
      if (!OppnaSparadSimulering(*oppnad, ByggSparadPost(x.s, "", nullptr), TomtInstallningslager{}, nullptr, &fel))
        fel = "second " + std::to_string(x.Tid() - byte) + ": " + fel;
      else
        ++oppnade;
    });
    k.Vaknar(true, 6.0, 600);
    k.Till(static_cast<float>(byte + 600));
    EXPECT_EQ(fel, "") << "case " << fall;
    EXPECT_LE(hogst, 100.5) << "case " << fall;
  }
  std::printf("%d cases woken, %d records opened\n", vidLiv, oppnade);
  EXPECT_GE(vidLiv, kAntalFall - 2) << "nearly every case reaches the wake-up";
}

// Case 3's model course breathes O2/N2O 50 % by the mask and wakes on oxygen; at 5 and 10 times
// real time the breaths fall differently on the clock's seconds. Saved every second the
// trainee can save, from the start to the end of her wake-up, every record opens and holds the
// session. Its records from the wake-up were refused at both speeds.
TEST(NitrousWashout, CaseThreesCourseAtFiveAndTenTimesRealTimeSavesEverySecondARecordThatOpens) {
  for (float fart : {5.0f, 10.0f}) {
    Kurs k(3, 1u);
    k.driver().SetSpeed(fart);
    int sparade = 0;
    std::string fel;
    k.Vakt([&](Kurs& x) {
      ++sparade;
      if (!fel.empty()) return;
      if (const std::string f = SparadSomSessionen(x.s); !f.empty()) fel = "second " + std::to_string(x.Tid()) + ": " + f;
    });
    kKurs03.modell(k);
    ASSERT_TRUE(k.r.VidLiv());
    EXPECT_EQ(fel, "") << "speed " << fart;
    EXPECT_GT(sparade, 600) << "speed " << fart;
  }
}

// A record the earlier version saved in such a washout holds the returning nitrous oxide on top
// of the lung gas, 108.6 % at the height, and was refused. It opens, its lung holding the same
// gases in the same proportions within one atmosphere, and the patient goes on inside it; a
// record whose lung gas is whole opens with it exactly as saved.
TEST(NitrousWashout, ARecordSavedWithTheNitrousOxideOnTopOpensWithItsLungGasWhole) {
  Kurs k(15, 7u);
  Narkos(k, kGasValO2N2O, 2.0, 4.0, 30);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0, 0.0);
  k.Sekunder(20);
  auto sparad = std::make_unique<Simulation>(k.s);
  double medel = 0;
  for (std::size_t a = 1; a <= 4; ++a) medel += sparad->gGasAlveolar[a];
  sparad->gGasAlveolar[kLustgas] += static_cast<float>((108.6 - LungansSumma(*sparad)) / (1.0 - medel / 100.0));
  ASSERT_NEAR(LungansSumma(*sparad), 108.6, 1e-3);

  auto oppnad = std::make_unique<Simulation>();
  oppnad->texter = sparad->texter;
  std::string fel;
  ASSERT_TRUE(OppnaSparadSimulering(*oppnad, ByggSparadPost(*sparad, "", nullptr), TomtInstallningslager{}, nullptr, &fel))
      << fel;
  EXPECT_NEAR(LungansSumma(*oppnad), 100.0, 1e-3);
  const float o2 = sparad->gAlveolarPO2;
  EXPECT_NEAR(oppnad->gGasAlveolar[kLustgas] / oppnad->gAlveolarPO2, sparad->gGasAlveolar[kLustgas] / o2, 1e-5);
  EXPECT_NEAR(oppnad->gGasAlveolar[4] / oppnad->gAlveolarPO2, sparad->gGasAlveolar[4] / o2, 1e-5);
  Driver d(*oppnad, MedApparat(7u));
  d.Start();
  double hogst = 0;
  for (int t = 0; t < 60; ++t) {
    d.RunSeconds(1);
    hogst = std::max(hogst, LungansSumma(*oppnad));
  }
  EXPECT_LE(hogst, 100.5);

  auto hel = std::make_unique<Simulation>();
  hel->texter = k.s.texter;
  ASSERT_TRUE(OppnaSparadSimulering(*hel, ByggSparadPost(k.s, "", nullptr), TomtInstallningslager{}, nullptr, &fel)) << fel;
  EXPECT_EQ(hel->gAlveolarPO2, k.s.gAlveolarPO2);
  EXPECT_EQ(hel->gGasAlveolar, k.s.gGasAlveolar);
}

}  // namespace
}  // namespace qv::testing
