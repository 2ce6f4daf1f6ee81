// What no field of a saved simulation says alone: one fixture per whole-record check, each a
// record of a running session with the one thing changed that the check is about, refused with
// the clause in the teacher's words, and at its bound still opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "course.h"
#include "engine/cases.h"
#include "engine/circulation_limits.h"
#include "engine/events.h"
#include "engine/restore.h"
#include "engine/rytm.h"
#include "engine/submodels.h"
#include "engine/ventilation_limits.h"
#include "record/savedsim.h"
#include "record/savedsim_detail.h"
#include "savedsim_check.h"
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

// The highest value `falt` takes from now on in course `k`, watched every second.
std::shared_ptr<float> Hogsta(Kurs& k, float Simulation::*falt) {
  auto hogst = std::make_shared<float>(0.0f);
  k.Vakt([hogst, falt](Kurs& x) { *hogst = std::max(*hogst, x.s.*falt); });
  return hogst;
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
            "");  // Within the return, above the normal volume and every bag run in: only case 12 holds it.
  for (int fall : {12, 15}) {
    const std::string fel = Post(fall, [](Simulation& s) {
      s.gBlodvolymAndring = static_cast<float>(InfusionsVolymEffekt(s) - s.gVatskaKvar[1] * s.gVatskaVolymEffekt[1] +
                                               s.gVatskaVolym[1] * s.gVatskaVolymEffekt[1] + 1000.0);
    });
    EXPECT_EQ(fel.empty(), fall == 12) << fall << ": " << fel;
  }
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


// Crafted bags the case cannot hold: a case-15 record whose first two bags are emptied, made
// 1000 ml and given a volume effect of 6 opened with a venous pressure of 67 and reached 18 l
// of blood and a mean pressure of 1.8 mmHg within 30 s. Each bag is one of the fluids as the
// drip window hangs it for this patient, by its own size factor.
TEST(SavedSimWhole, ABagTheCaseCannotBeGivenIsRefused) {
  auto sattBytes = [](std::string& post, std::size_t off, float v) { std::memcpy(post.data() + off, &v, 4); };
  Kurs k(15, kSpridaBaser[3]);
  k.Dropp(1, Vatska::Ringer, 500);
  k.Dropp(2, Vatska::Ringer, 500);
  k.Sekunder(30);
  ASSERT_GE(k.s.gAntalInfusioner, 2);
  std::string post = ByggSparadPost(k.s, "", nullptr);
  std::string fel;
  ASSERT_TRUE(KontrolleraSparadPost(post, &fel)) << fel;
  for (std::size_t off : {1850u, 1854u}) sattBytes(post, off, 0.0f);
  for (std::size_t off : {2250u, 2254u}) sattBytes(post, off, 1000.0f);
  for (std::size_t off : {2450u, 2454u}) sattBytes(post, off, 6.0f);
  int orsak = 0;
  EXPECT_FALSE(KontrolleraSparadPost(post, &fel, &orsak));
  EXPECT_EQ(orsak, sparfil::kOrsakPasar) << fel;
  // One field at a time: the volume effect of another case's size, a bag of no fluid's size,
  // red cells in a bag that is not blood.
  const float sf = k.s.gStorleksFaktor;
  for (const auto& [off, v] : {std::pair{2450u, static_cast<float>(0.4 * 5.0)}, std::pair{2250u, 750.0f},
                               std::pair{2650u, static_cast<float>(0.8 * sf)}}) {
    std::string p = ByggSparadPost(k.s, "", nullptr);
    sattBytes(p, off, v);
    EXPECT_FALSE(KontrolleraSparadPost(p, &fel, &orsak)) << off;
    EXPECT_EQ(orsak, sparfil::kOrsakPasar) << off;
  }
}

// The reservoir's blood and the clamp's return belong to the cases that have them.
TEST(SavedSimWhole, OnlyTheCasesWithThemHoldTheReservoirsBloodAndTheClampsReturn) {
  for (int fall : {12, 15, 18}) {
    int orsak = 0;
    const std::string klamp = Post(fall, [](Simulation& s) { s.gVatskeForlust = -kKlamVatskaTillbaka; }, &orsak);
    EXPECT_EQ(klamp.empty(), FalletHarAortaklamp(fall)) << fall << ": " << klamp;
    const std::string blod = Post(fall, [](Simulation& s) {
      s.gBlodvolymAndring = std::max(-s.gPreopBlodforlust, 0.0f) + 2000.0f;
      s.gBlodforlust = s.gDiuresTotal = s.gVatskeForlust = 0.0f;
    });
    EXPECT_EQ(blod.empty(), FalletHarHjartlungmaskin(fall)) << fall << ": " << blod;
  }
}

TEST(SavedSimWhole, NoMoreRedCellsThanBlood) {
  int orsak = 0;
  EXPECT_NE(Post(15, [](Simulation& s) { s.gErytrocytvolym = kNormalBlodvolym + s.gBlodvolymAndring + 10.0f; }, &orsak),
            "");
  EXPECT_EQ(orsak, sparfil::kOrsakBlodvolym);
}


// The circulation redraws an arterial pressure term above its ceiling, so a session never
// holds one past kMAPStorst, however much vasoconstrictor the patient gets; a record holding
// 400 (shown as 472.9 on the pump) is refused, one at the ceiling opens.
TEST(SavedSimWhole, AStoredPressureAboveTheCirculationsCeilingIsRefused) {
  Kurs k(15, kSpridaBaser[3]);
  k.Sekunder(10);
  const auto hogst = Hogsta(k, &Simulation::MAP);
  k.Bolus(lm::kFenylefrin, 1.0);
  k.Sekunder(60);
  EXPECT_LE(*hogst, kMAPStorst);
  int orsak = 0;
  EXPECT_NE(Post(18, [](Simulation& s) { s.MAP = 400.0f; }, &orsak), "");
  EXPECT_EQ(orsak, sparfil::kOrsakHjarta);
  EXPECT_EQ(Post(18, [](Simulation& s) { s.MAP = static_cast<float>(kMAPStorst); }), "");
}

// The compliance falls steeply with a tidal volume far from 8 ml/kg: an infant of 8 kg (case
// 13) or 13 kg (case 1) given the ventilator's whole litre at a PEEP of 20 had peaks of 24,860
// and 6,625 cmH2O, a mean airway pressure of 12,597 and 3,948 and a CVP of 2,893 and 1,258.
// The safety valve holds every breath, and the record of that session opens as it is.
TEST(SavedSimWhole, TheAirwayPressureASessionReachesIsHeldAtTheValveAndOpens) {
  for (int fall : {1, 13}) {
    Kurs k(fall, kSpridaBaser[3]);
    k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
    k.BolusUg(lm::kFentanyl, 2.0);
    k.Bolus(lm::kPropofol, 3.0, 15);
    k.Bolus(lm::kRokuronium, 1.0);
    k.Sekunder(60);
    ASSERT_TRUE(k.Intubera());
    const auto topp = Hogsta(k, &Simulation::gToppTryck), medel = Hogsta(k, &Simulation::gMedelLuftvagsTryck);
    k.Kontrollerad(12, 1000.0 / k.s.gVikt, 20);
    k.Sekunder(60);
    EXPECT_EQ(*topp, kLuftvagsTryckTak) << fall;  // the valve is what holds it
    EXPECT_LE(*medel, kLuftvagsTryckTak) << fall;
    EXPECT_EQ(SparadSomSessionen(k.s), "") << fall;
  }
}

// The heart rate the rhythm holds: atropine and adrenaline drive an infant's rate to his
// ceiling, which a session's record holds and opens with.
TEST(SavedSimWhole, TheHighestRateASessionReachesOpens) {
  Kurs k(13, kSpridaBaser[3]);
  k.Sekunder(10);
  const auto hogst = Hogsta(k, &Simulation::gPuls);
  k.BolusUg(lm::kAtropin, 20.0);
  k.BolusUg(lm::kAdrenalin, 10.0);
  k.Sekunder(30);
  EXPECT_GT(*hogst, k.s.gMaxPuls - 3.0f);
  EXPECT_LE(*hogst, HogstaPuls(k.s.gMaxPuls));
  EXPECT_EQ(SparadSomSessionen(k.s), "");
}

// A stored state value the model never reaches made an impossible read-out on opening: a mean
// airway pressure of 500 a CVP of 105-112, a heart rate of 400 the monitor's 400. Beyond the
// model's ceiling (the ventilator's safety valve either way; the case's maximum rate, or the
// fibrillation's 200; the clamped aorta's resistance at a haematocrit of 1, where 200 was
// allowed) the record is refused with the clause of its system, at the ceiling it opens.
TEST(SavedSimWhole, AStoredStateValueBeyondWhatTheModelReachesIsRefused) {
  const auto medel = [](float v) { return [v](Simulation& s) { s.gMedelLuftvagsTryck = v; }; };
  const auto puls = [](float v) { return [v](Simulation& s) { s.gPuls = v; }; };
  const auto svr = [](double v) { return [v](Simulation& s) { s.SVR = static_cast<float>(v); }; };
  const double svrTopp = kKlamSVRTak * Viskositet(1.0);
  const double topp13 = HogstaPuls(FallVarde(13, FallTal::MaxPuls)), topp15 = HogstaPuls(FallVarde(15, FallTal::MaxPuls));
  const struct {
    int fall;
    std::function<void(Simulation&)> andra;
    bool oppnas;
    int orsak;
  } rader[] = {
      {15, medel(500.0f), false, sparfil::kOrsakAndning},
      {15, medel(kLuftvagsTryckTak + 0.5f), false, sparfil::kOrsakAndning},
      {15, medel(-kLuftvagsTryckTak - 0.5f), false, sparfil::kOrsakAndning},
      {15, medel(kLuftvagsTryckTak), true, 0},
      {15, medel(-kLuftvagsTryckTak), true, 0},
      {15, puls(400.0f), false, sparfil::kOrsakHjarta},
      {15, puls(static_cast<float>(topp15)), true, 0},  // the fibrillation's 200, above his 168 + 3
      {15, puls(static_cast<float>(topp15) + 0.5f), false, sparfil::kOrsakHjarta},
      {15, puls(static_cast<float>(topp13)), false, sparfil::kOrsakHjarta},  // the infant's ceiling
      {13, puls(static_cast<float>(topp13)), true, 0},
      {13, puls(static_cast<float>(topp13) + 0.5f), false, sparfil::kOrsakHjarta},
      {13, puls(0.0f), true, 0},  // before the first second
      {15, svr(200.0), false, sparfil::kOrsakMotstand},
      {15, svr(svrTopp * 1.01), false, sparfil::kOrsakMotstand},
      {15, svr(svrTopp), true, 0},
  };
  for (const auto& r : rader) {
    int orsak = 0;
    const std::string fel = Post(r.fall, r.andra, &orsak);
    EXPECT_EQ(fel.empty(), r.oppnas) << "case " << r.fall << ": " << fel;
    EXPECT_EQ(orsak, r.orsak) << "case " << r.fall << ": " << fel;
  }
}

}  // namespace
}  // namespace qv::testing
