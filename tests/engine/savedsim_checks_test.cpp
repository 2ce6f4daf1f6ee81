// What no field of a saved simulation says alone: one fixture per whole-record check, each a
// record of a running session with the one thing changed that the check is about, refused with
// the clause in the teacher's words, and at its bound still opened.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "course.h"
#include "engine/cases.h"
#include "engine/events.h"
#include "engine/restore.h"
#include "engine/submodels.h"
#include "record/savedsim.h"
#include "record/savedsim_detail.h"
#include "side_by_side.h"

namespace qv::testing {
namespace {

// Case `fall` half a minute in with a bag of Ringer's on drip 1, changed by `andra`: "" when its
// record opens, else the reason, with the clause's string number in `orsak`.
std::string Post(int fall, const std::function<void(Simulation&)>& andra, int* orsak = nullptr) {
  Kurs k(fall, kSpridaBaser[3]);
  k.Dropp(1, Vatska::Ringer, 500);
  k.Sekunder(30);
  auto s = std::make_unique<Simulation>(k.s);
  andra(*s);
  std::string fel;
  int o = 0;
  const bool oppnas = KontrolleraSparadPost(ByggSparadPost(*s, "", nullptr), &fel, &o);
  if (orsak) *orsak = o;
  return oppnas ? "" : fel;
}

TEST(SavedSimWhole, ABagHoldingMoreThanItWasHungWithIsRefused) {
  int orsak = 0;
  EXPECT_NE(Post(15, [](Simulation& s) { s.gVatskaKvar[1] = s.gVatskaVolym[1] + 1.0f; }, &orsak), "");
  EXPECT_EQ(orsak, sparfil::kOrsakPasar);
}

TEST(SavedSimWhole, ABagWithMoreRedCellsThanVolumeIsRefused) {
  int orsak = 0;
  EXPECT_NE(Post(15, [](Simulation& s) { s.gVatskaErytro[1] = s.gVatskaVolymEffekt[1] * 1.5f; }, &orsak), "");
  EXPECT_EQ(orsak, sparfil::kOrsakPasar);
}

// The lung's best PEEP is drawn up to the top of the case's range: the top itself opens.
TEST(SavedSimWhole, ThePEEPAtTheTopOfTheCasesRangeOpensAndAboveItDoesNot) {
  for (int fall : {1, 15, 18}) {
    const float topp = FallVarde(fall, FallTal::PEEPSpann);
    EXPECT_EQ(Post(fall, [&](Simulation& s) { s.gOptimalPEEP = topp; }), "") << fall;
    int orsak = 0;
    EXPECT_NE(Post(fall, [&](Simulation& s) { s.gOptimalPEEP = topp + 0.5f; }, &orsak), "") << fall;
    EXPECT_EQ(orsak, sparfil::kOrsakAndning);
  }
}

TEST(SavedSimWhole, TheBloodAndTheRedCellsAreNoMoreThanTheCaseCanHold) {
  for (int fall : {12, 15, 18}) {
    Kurs k(fall, kSpridaBaser[3]);
    k.Dropp(1, Vatska::Ringer, 500);
    k.Sekunder(5);
    const double mest = sparfil::MestBlod(k.s);
    EXPECT_EQ(Post(fall, [&](Simulation& s) { s.gBlodvolymAndring = static_cast<float>(mest - kNormalBlodvolym - 1); }),
              "")
        << fall;
    int orsak = 0;
    EXPECT_NE(Post(fall, [&](Simulation& s) { s.gBlodvolymAndring = static_cast<float>(mest - kNormalBlodvolym + 10); },
                   &orsak),
              "")
        << fall;
    EXPECT_EQ(orsak, sparfil::kOrsakBlodvolym);
    EXPECT_NE(Post(fall, [&](Simulation& s) { s.gErytrocytvolym = static_cast<float>(mest + 10); }), "") << fall;
  }
}

// The aortic clamp of case 12 gives back 1500 ml of the fluid lost, which the balance counts
// into the blood volume: a session whose only change is that return opens.
TEST(SavedSimWhole, TheFluidTheClampGivesBackCountsInTheBloodTheCaseCanHold) {
  EXPECT_EQ(Post(12,
                 [](Simulation& s) {
                   HandelseAAAKlamPa(s);
                   s.gVatskeForlust = -kKlamVatskaTillbaka;
                   s.gBlodforlust = 0.0f;
                   s.gDiuresTotal = 0.0f;
                   for (std::size_t b = 1; b <= 50; ++b) s.gVatskaKvar[b] = 0.0f;
                   s.gBlodvolymAndring = static_cast<float>(
                       BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))));
                 }),
            "");
}

// The venous line drains the most the circulation makes of the most blood the patient can
// hold: a record of the heart-lung machine draining that opens.
TEST(SavedSimWhole, TheDrainageOfTheMostBloodOpens) {
  EXPECT_EQ(Post(18,
                 [](Simulation& s) {
                   const double blod = sparfil::MestBlod(s) - 1.0;
                   s.gBlodvolymAndring = static_cast<float>(blod - kNormalBlodvolym);
                   s.gECCOppen = -1;
                   s.gECCDranage = static_cast<float>(StorstaDranage(blod));
                 }),
            "");
}

TEST(SavedSimWhole, GasesOfOneMixtureShareOneAtmosphere) {
  int orsak = 0;
  EXPECT_NE(Post(15, [](Simulation& s) { s.gInspGas[6] = 60.0f; s.gInspGas[7] = 60.0f; }, &orsak), "");
  EXPECT_EQ(orsak, sparfil::kOrsakGaser);
  EXPECT_NE(Post(15, [](Simulation& s) { s.gFarskgasN2O = 60.0f; s.gFarskgasN2 = 60.0f; }), "");
}

TEST(SavedSimWhole, TheCarbonDioxideStoreFollowsTheArterialLevel) {
  int orsak = 0;
  EXPECT_NE(Post(15, [](Simulation& s) { s.gCO2Forrad = s.ArteriellpCO2 * 950.0f * 3.0f; }, &orsak), "");
  EXPECT_EQ(orsak, sparfil::kOrsakAndning);
}

TEST(SavedSimWhole, TheCaseValuesAreTheCasesOwn) {
  int orsak = 0;
  EXPECT_NE(Post(15, [](Simulation& s) { s.gVikt = FallVarde(14, FallTal::Vikt); }, &orsak), "");
  EXPECT_EQ(orsak, sparfil::kOrsakKropp);
}

}  // namespace
}  // namespace qv::testing
