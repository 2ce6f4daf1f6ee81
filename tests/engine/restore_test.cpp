// What the opener of a saved simulation rebuilds (engine/restore.h): each value made by its
// forward formula in a running session, then rebuilt by the inverse from what a record holds,
// comes back as the session had it; and every value of the model's state is either held by
// the record, rebuilt, set by the settling steps or part of the loaded tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "course.h"
#include "engine/breathing.h"
#include "engine/clock.h"
#include "engine/ecc_flows.h"
#include "engine/restore.h"
#include "engine/submodels.h"
#include "engine/surgery.h"
#include "equipment/anaesthetic_machine.h"
#include "record/savedsim.h"
#include "side_by_side.h"
#include "state_digest.h"

namespace qv::testing {
namespace {

// A cardiac case on the machine for a minute under surgery: the pump at 4 l/min with the
// venous line 70 % open, the suction at 300 ml/min, a bag of Ringer's running.
std::unique_ptr<Simulation> PaMaskinen(int fall, int sekunder = 60) {
  Kurs k(fall, kSpridaBaser[2]);
  k.Dropp(1, Vatska::Ringer, 1000);
  k.Sekunder(30);
  k.Heparin();
  k.s.gKanylerad = -1;  // as the surgeon's cannulation leaves it
  k.StartaKirurgi();
  k.ECCSug(300);
  k.ECCVenos(70);
  k.ECCPump(4.0);
  k.Sekunder(sekunder);
  return std::make_unique<Simulation>(k.s);
}

TEST(Restore, TheBloodVolumeAndHaematocritComeBackFromTheChangeAndTheRedCells) {
  auto s = PaMaskinen(18);
  const float volym = s->gBlodvolym, evf = s->gEVF;
  s->gBlodvolym = 0.0f;
  s->gEVF = 0.5f;
  BlodvolymOchEVF(*s);
  EXPECT_EQ(s->gBlodvolym, volym);
  EXPECT_EQ(s->gEVF, evf);
}

// The machine's net volume is what the blood volume holds beyond the bags and the losses,
// within the tolerance the second's urine and the rounding need; a volume the balance
// stopped at nothing, or a case without the machine, holds none.
TEST(Restore, TheMachinesNetVolumeComesBackFromTheFluidBalance) {
  for (int fall : {18, 19, 20}) {
    auto s = PaMaskinen(fall);
    ASSERT_GT(std::abs(s->gECCVolymBalans[1]), 10.0f) << fall;
    EXPECT_NEAR(MaskinensNettovolym(*s), s->gECCVolymBalans[1], kMaskinBalansTolerans) << fall;
    EXPECT_TRUE(MaskinenHarFlyttatBlod(*s));
    s->gBlodvolymAndring = -kNormalBlodvolym;
    EXPECT_EQ(MaskinensNettovolym(*s), 0.0) << "an emptied volume keeps no account of the machine";
  }
  Kurs k(15, kSpridaBaser[2]);
  k.Sekunder(30);
  k.s.gBlodvolymAndring += 500.0f;
  EXPECT_EQ(MaskinensNettovolym(k.s), 0.0) << "case 15 has no machine";
}

TEST(Restore, TheSuctionsBloodComesBackFromTheBleedingItTook) {
  auto s = PaMaskinen(18, 300);
  ASSERT_GT(s->gECCVolymBalans[2], 20.0f);
  EXPECT_NEAR(SugensBlod(*s), s->gECCVolymBalans[2], 0.5);
  s->gBlodningsFaktor = 0.2f;  // a controlled source of bleeding, as its event sets it
  EXPECT_EQ(SugensBlod(*s), 0.0) << "with a bleeding tendency the suction's share cannot be told";
}

// A machine only opened has moved no blood, however the rebuilt balance rounds; once its pump
// has run, it has, also after the pump and the venous line are shut again.
TEST(Restore, WhetherTheMachineHasMovedBloodComesFromWhatTheRecordHolds) {
  Kurs k(18, kSpridaBaser[2]);
  k.Sekunder(60);
  k.ECC();
  k.Sekunder(30);
  EXPECT_FALSE(MaskinenHarFlyttatBlod(k.s));
  auto s = PaMaskinen(18);
  s->gECCFlode = 0.0f;
  s->gECCVenosOppning = 100.0f;
  EXPECT_TRUE(MaskinenHarFlyttatBlod(*s));
}

// The drainage's top is the most the circulation's drainage makes of a blood volume: the line
// fully open and the table tilted to its end.
TEST(Restore, TheDrainagesTopIsTheCirculationsMost) {
  for (double blod : {3000.0, 6080.0, 9000.0}) {
    double mest = 0.0;
    for (int venos = 0; venos <= 100; venos += 5)
      for (double lage = -4.0; lage <= 4.0; lage += 0.5) mest = std::max(mest, ECCDranageFlode(blod, venos, lage));
    EXPECT_EQ(StorstaDranage(blod), mest) << blod;
  }
  Kurs k(18, kSpridaBaser[2]);
  k.Sekunder(5);
  EXPECT_EQ(k.s.gECCDranage, static_cast<float>(ECCDranageFlode(k.s.gBlodvolym, k.s.gECCVenosOppning, k.s.gLageEffekt)));
}

// The flowmeters' two flows to a tenth, mixed by the machine's own model, come back from the
// total and the second gas's share of the mixture.
TEST(Restore, TheFlowmetersComeBackFromTheirMixture) {
  int provade = 0;
  for (int16_t val : {kGasValO2Luft, kGasValO2N2O})
    for (int o2 = 0; o2 <= 100; o2 += 7)
      for (int andra = 0; andra <= 100; andra += 9) {
        Simulation s;
        s.RESPGasVal = val;
        s.FlodeO2 = static_cast<float>(o2 * 0.1);
        s.FlodeBlandgas = static_cast<float>(andra * 0.1);
        s.gFarskgasflode = s.FlodeO2 + s.FlodeBlandgas;
        const auto blandning = FlodesmatarnasBlandning(val, s.FlodeO2, s.FlodeBlandgas, s.gFarskgasflode);
        ASSERT_TRUE(blandning.has_value());
        const auto floden = FlodesmatareUrBlandningen(val, s.gFarskgasflode, blandning->n2o, blandning->n2);
        ASSERT_TRUE(floden.has_value()) << val << " " << o2 << " " << andra;
        EXPECT_EQ(floden->first, s.FlodeO2) << val << " " << o2 << " " << andra;
        EXPECT_EQ(floden->second, s.FlodeBlandgas) << val << " " << o2 << " " << andra;
        ++provade;
      }
  EXPECT_EQ(provade, 2 * 15 * 12);
  EXPECT_FALSE(FlodesmatareUrBlandningen(kGasValLuft, 4.0f, 0.0f, 79.0f).has_value());
}

// Off the circle and the Bain system the machine's mixture slider sets the fresh gas, and the
// opening rebuilds its oxygen from the nitrous oxide and nitrogen saved: to the bit, at every
// place of the slider, under either gas option.
TEST(Restore, TheSlidersOxygenComesBackFromItsNitrousOxideAndNitrogen) {
  for (int16_t val : {kGasValO2Luft, kGasValO2N2O})
    for (int v = 0; v <= 100; ++v) {
      Simulation s;
      Anestesiapparat m(s);
      m.SattFlik(kFlikIckeAterandning);
      m.SattGasVal(val);
      m.SattSlider(RESPSlider::VRull6, v);
      const float satt = s.gFarskgasO2;
      s.gFarskgasO2 = -1.0f;
      FarskgasensSyre(s);
      EXPECT_EQ(s.gFarskgasO2, satt) << "gas option " << val << ", slider at " << v;
    }
}

// The stimulation's target through an operation: at rest, after the tube, under the knife and
// once the surgery is finished, rebuilt from the record's lines as the session set it.
TEST(Restore, TheStimulationsTargetComesBackFromThePhaseOfTheOperation) {
  Kurs k(15, kSpridaBaser[2]);
  auto likadant = [&](const char* nar) {
    auto b = std::make_unique<Simulation>(k.s);
    b->gKirTraumaMal = -1.0f;
    KirTraumaMalUrPosten(*b);
    EXPECT_EQ(b->gKirTraumaMal, k.s.gKirTraumaMal) << nar;
  };
  k.Sekunder(30);
  likadant("at rest");
  k.Bolus(lm::kPropofol, 2.5, 10);
  k.Bolus(lm::kRokuronium, 0.6);
  k.Sekunder(90);
  ASSERT_TRUE(k.Intubera());
  k.Sekunder(10);
  likadant("after the tube");
  k.StartaKirurgi();
  k.Sekunder(10);
  likadant("under the knife");
  k.KorTillOpKlar();
  likadant("after the surgery");
}

// The opening's last steps: the flow the body gets comes back as the circulation made it from
// the saved output and the pump, and a catheter in the pulmonary artery lies at its 46 cm.
TEST(Restore, TheOpeningRebuildsTheBodysFlowAndTheCathetersDepth) {
  for (bool kateter : {true, false}) {
    auto a = PaMaskinen(18);
    a->gPAKatInlagd = kateter ? int16_t{-1} : int16_t{0};
    a->gPAKatPosition = kateter ? 46.0f : 0.0f;
    auto b = std::make_unique<Simulation>();
    b->texter = a->texter;
    std::string fel;
    ASSERT_TRUE(OppnaSparadSimulering(*b, ByggSparadPost(*a, "", nullptr), TomtInstallningslager{}, nullptr, &fel))
        << fel;
    EXPECT_EQ(b->gTotaltFlode, a->gTotaltFlode);
    EXPECT_EQ(b->gPAKatPosition, a->gPAKatPosition) << (kateter ? "in" : "out");
  }
}

// Every value of the model's state has its place: held by the record, rebuilt above, set by
// the settling steps or loaded with the drug and gas tables. A value added to the state and
// to none of these is named here.
TEST(Restore, EveryValueOfTheModelHasItsPlaceInTheOpening) {
  std::ifstream in(std::filesystem::path(QV_SOURCE_DIR) / "engine/state/model.h");
  std::stringstream text;
  text << in.rdbuf();
  const auto deklarerade = StructFalt(text.str());
  ASSERT_TRUE(deklarerade.contains("ModelState"));
  std::set<std::string> platser;
  for (const SparFalt& f : SparadeFalt()) {
    std::string n = f.namn;
    platser.insert(n);
  }
  for (const SattVarde& v : SattningsVarden()) platser.insert(v.namn);
  for (std::string_view n : AterbyggdaVarden()) platser.insert(std::string(n));
  // The drug and gas tables, loaded at start-up, which no step changes.
  for (const char* n : {"gLMNamn", "gLMV1", "gLMV2", "gLMV3", "gLMk10", "gLMk12", "gLMk13", "gLMk21", "gLMk31",
                        "gLMke0", "gLMEC50", "gLMHypnosKoeff", "gLMAnalgesiKoeff", "gLMAndningKoeff",
                        "gLMKontraktilKoeff", "gLMSympatikusKoeff", "gLMVagusKoeff", "gLMVasodilKoeff",
                        "gLMVasokonstrKoeff", "gLMDiuresKoeff", "gLMMuskelKoeff", "gLMTOFKoeff", "gGasMAC",
                        "gGasBlodGas", "gGasVavnadGas1", "gGasVavnadGas2", "gGasVavnadGas3", "gGasVavnadBlod1",
                        "gGasVavnadBlod2", "gGasVavnadBlod3", "gGasHypnosKoeff", "gGasAnalgesiKoeff",
                        "gGasAndningKoeff", "gGasKontraktilKoeff", "gGasSympatikusKoeff", "gGasVagusKoeff",
                        "gGasVasodilKoeff", "gGasVasokonstrKoeff", "gGasDiuresKoeff", "gGasMuskelKoeff",
                        "gGasTOFKoeff"})
    platser.insert(n);
  std::string utan;
  for (const std::string& f : deklarerade.at("ModelState"))
    if (!platser.contains(f)) utan += " " + f;
  EXPECT_EQ(utan, "") << "values of the model with no place in the opening";
}


// The settling steps from the values a fresh session leaves: each step takes the listed
// values nearer to what the saved values make of them, and after kSattningsSteg steps one more
// step moves none of them. QV_SATTNING=1 prints, for each step, the value that still moved
// most (its change as a share of its size).
TEST(Restore, TheSettlingStepsSettleEveryListedValue) {
  for (int fall : {15, 18}) {
    auto levande = fall == 18 ? PaMaskinen(18, 120) : [] {
      Kurs k(15, kSpridaBaser[2]);
      k.Sekunder(300);
      return std::make_unique<Simulation>(k.s);
    }();
    auto b = std::make_unique<Simulation>();
    b->texter = levande->texter;
    std::string fel;
    ASSERT_TRUE(OppnaSparadSimulering(*b, ByggSparadPost(*levande, "", nullptr), TomtInstallningslager{}, nullptr, &fel))
        << fel;
    Simulation ny;
    ValjFall(ny, fall);
    auto c = std::make_unique<Simulation>(*b);
    for (const SattVarde& v : SattningsVarden()) {
      if (v.tal) (*c).*v.tal = ny.*v.tal;
      if (v.lm) (*c).*v.lm = ny.*v.lm;
      if (v.gas) (*c).*v.gas = ny.*v.gas;
      if (v.lokal) (*c).*v.lokal = ny.*v.lokal;
    }
    LuftvagsTryckUrMedel(*c);
    std::vector<double> rorelse;
    for (int steg = 1; steg <= kSattningsSteg + 2; ++steg) {
      auto fore = std::make_unique<Simulation>(*c);
      Sattning(*c, 1);
      double mest = 0.0;
      std::string vilket;
      for (const SattVarde& v : SattningsVarden()) {
        if (!v.tal) continue;
        const double f = (*fore).*v.tal, e = (*c).*v.tal;
        const double andel = std::abs(e - f) / std::max(std::abs(e), 1.0);
        if (andel > mest) {
          mest = andel;
          vilket = v.namn;
        }
      }
      rorelse.push_back(mest);
      if (std::getenv("QV_SATTNING"))
        std::printf("  case %d, step %d: the most a listed value moved %.6f of itself (%s)\n", fall, steg, mest,
                    vilket.c_str());
    }
    EXPECT_LT(rorelse[kSattningsSteg], 1e-4) << "case " << fall << ": a step after the settling still moves a value";
  }
}

}  // namespace
}  // namespace qv::testing
