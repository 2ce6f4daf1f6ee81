// What no field of a saved simulation says alone: one fixture per whole-record check, each a
// record of a running session with the one thing changed that the check is about, refused with
// the clause in the teacher's words, and at its bound still opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "course.h"
#include "engine/cases.h"
#include "engine/circulation_limits.h"
#include "engine/ecc_flows.h"
#include "engine/events.h"
#include "engine/restore.h"
#include "engine/rytm.h"
#include "engine/submodels.h"
#include "engine/ventilation_limits.h"
#include "equipment/defib.h"
#include "equipment/ecc.h"
#include "record/savedsim.h"
#include "record/savedsim_detail.h"
#include "savedsim_check.h"
#include "side_by_side.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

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

// The most blood a case can hold bounds every record, and within it the balance: in the
// heart-lung machine's cases it holds the change to the bags, the losses and what the machine
// can have moved (its prime and the suction's blood in, its reservoir's room out), so a blood
// volume near the most that neither gives is refused there too.
TEST(SavedSimWhole, TheBloodAndTheRedCellsAreNoMoreThanTheCaseCanHold) {
  for (int fall : {12, 15, 18}) {
    Kurs k(fall, kSpridaBaser[3]);
    k.Dropp(1, Vatska::Ringer, 500);
    k.Sekunder(5);
    const double mest = sparfil::MestBlod(k.s);
    int orsak = 0;
    const std::string fel = Post(
        fall, [&](Simulation& s) { s.gBlodvolymAndring = static_cast<float>(mest - kNormalBlodvolym - 1); }, &orsak);
    EXPECT_NE(fel, "") << fall;
    EXPECT_EQ(orsak, sparfil::kOrsakBalans) << fall;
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
                   s.gBlodvolymAndring = static_cast<float>(
                       BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))));
                 }),
            "");
}

// The venous line drains the most the circulation makes of the blood the patient holds once
// the pump has moved the machine's whole prime into him: a record of the heart-lung machine
// draining that opens.
TEST(SavedSimWhole, TheDrainageOfTheMostBloodOpens) {
  EXPECT_EQ(Post(18,
                 [](Simulation& s) {
                   s.gBlodvolymAndring = static_cast<float>(
                       BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))) +
                       TillModell(s, ECCReservoarVolym(kECCReservoarStart)));
                   const double blod = kNormalBlodvolym + static_cast<double>(s.gBlodvolymAndring);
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
  // One field at a time: the bag's own fluid by the neighbouring case's size (Hartmann's 0.4 ml
  // a ml by case 14's factor of 1.3, just past case 15's own 1.1; an infant's 5, which the
  // check caught before, is 4.5 times past), a bag of no fluid's size, red cells in a bag that
  // is not blood.
  const float sf = k.s.gStorleksFaktor;
  ASSERT_EQ(FallVarde(14, FallTal::StorleksFaktor), 1.3f);
  ASSERT_EQ(sf, 1.1f);
  for (const auto& [off, v] : {std::pair{2450u, static_cast<float>(0.4 * 1.3)}, std::pair{2250u, 750.0f},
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
    const std::string klamp = Post(
        fall,
        [](Simulation& s) {
          s.gVatskeForlust = -kKlamVatskaTillbaka;
          if (!FalletHarHjartlungmaskin(s.gPatientNr))
            s.gBlodvolymAndring = static_cast<float>(
                BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))));
        },
        &orsak);
    EXPECT_EQ(klamp.empty(), FalletHarAortaklamp(fall)) << fall << ": " << klamp;
    // A litre of the machine's prime pumped into the patient.
    const std::string blod = Post(fall, [](Simulation& s) {
      s.gBlodvolymAndring = static_cast<float>(BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))) +
                                               TillModell(s, 1000.0));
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
    EXPECT_EQ(*topp, 120.0f) << fall;  // the valve is what holds it
    EXPECT_LE(*medel, 120.0f) << fall;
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
  EXPECT_GT(*hogst, 198.0f - 3.0f);  // his ceiling of 198, drawn within 3 of it
  EXPECT_LE(*hogst, 198.0f + 3.0f);
  EXPECT_EQ(SparadSomSessionen(k.s), "");
}

// A stored state value the model never reaches made an impossible read-out on opening: a mean
// airway pressure of 500 a CVP of 105-112, a heart rate of 400 the monitor's 400. Beyond the
// model's ceiling (the ventilator's safety valve at 120 cmH2O either way; the case's maximum
// rate + 3, or the fibrillation's 200; the clamped aorta's resistance at a haematocrit of 1,
// where 200 was allowed) the record is refused with the clause of its system, at the ceiling
// it opens. The figures are stated here, not read from the code that holds them: a valve or a
// ceiling moved there fails here. A mean beyond the valve is what the earlier version's
// ventilator left in children's records, and the teacher reads that.
TEST(SavedSimWhole, AStoredStateValueBeyondWhatTheModelReachesIsRefused) {
  const auto medel = [](float v) { return [v](Simulation& s) { s.gMedelLuftvagsTryck = v; }; };
  const auto puls = [](float v, const char* rytm = "SR") {
    return [v, rytm](Simulation& s) {
      s.gPuls = v;
      s.Rytm = rytm;
    };
  };
  const auto svr = [](double v) { return [v](Simulation& s) { s.SVR = static_cast<float>(v); }; };
  const double svrTopp = kKlamSVRTak * Viskositet(1.0);
  ASSERT_EQ(FallVarde(15, FallTal::MaxPuls), 168.0f);
  ASSERT_EQ(FallVarde(13, FallTal::MaxPuls), 198.0f);
  const struct {
    int fall;
    std::function<void(Simulation&)> andra;
    bool oppnas;
    int orsak;
  } rader[] = {
      {15, medel(500.0f), false, sparfil::kOrsakAldreVentilator},
      {15, medel(120.5f), false, sparfil::kOrsakAldreVentilator},
      {15, medel(12600.0f), false, sparfil::kOrsakAldreVentilator},  // its highest
      {15, medel(12601.0f), false, sparfil::kOrsakAndning},  // none of its
      {15, medel(1e30f), false, sparfil::kOrsakAndning},
      {15, medel(-120.5f), false, sparfil::kOrsakAndning},
      {15, medel(120.0f), true, 0},
      {15, medel(-120.0f), true, 0},
      {15, puls(400.0f), false, sparfil::kOrsakHjarta},
      {15, puls(171.0f), true, 0},  // his 168 + 3
      {15, puls(171.5f), false, sparfil::kOrsakHjarta},
      {15, puls(200.0f, "VF"), true, 0},  // the fibrillation's count
      {15, puls(200.5f, "VF"), false, sparfil::kOrsakHjarta},
      {15, puls(200.0f), false, sparfil::kOrsakHjarta},
      {15, puls(201.0f), false, sparfil::kOrsakHjarta},  // the infant's ceiling
      {13, puls(201.0f), true, 0},
      {13, puls(201.0f, "VF"), true, 0},
      {13, puls(201.5f), false, sparfil::kOrsakHjarta},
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


// ---- what only a session makes: the bags' run-in, the balance, the heart, the red cells ----

// The teacher's sentence for a record in a file of its own ("" when it is no damaged entry),
// opened as the program opens the entry chosen; the file is read and never written.
std::string SomLararenLaserDen(const std::string& post, int* orsak = nullptr) {
  const fs::path dir = fs::temp_directory_path() /
                       ("qv_savedsim_bounds_" + std::to_string(getpid()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string fil = (dir / kSparfilNamn).string();
  std::ofstream(fil, std::ios::binary) << post;
  std::vector<SparadPostInfo> lista;
  std::string fel;
  EXPECT_TRUE(ListaSparfil(fil, lista, &fel)) << fel;
  std::string text;
  if (lista.size() == 1 && lista[0].skadad) {
    Simulation t;
    t.texter = &Texter();
    text = SkadadText(t, lista[0]);
    if (orsak) *orsak = lista[0].orsakText;
  }
  std::string las;
  EXPECT_TRUE(LasSparadPost(fil, 1, las, &fel)) << fel;
  auto s = std::make_unique<Simulation>();
  ValjFall(*s, 4);
  std::string grund;
  EXPECT_EQ(OppnaSparadSimulering(*s, las, TomtInstallningslager{}, nullptr, &grund), text.empty()) << grund;
  std::ifstream in(fil, std::ios::binary);
  const std::string efter((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(efter == post) << "the file was changed";
  fs::remove_all(dir);
  return text;
}

void SattFloat(std::string& post, std::size_t off, float v) { std::memcpy(post.data() + off, &v, 4); }
void SattInt16(std::string& post, std::size_t off, int16_t v) { std::memcpy(post.data() + off, &v, 2); }

// Case `fall` run for `sekunder` with a bag of Ringer's on drip 1 (its window opened for the
// heart-lung machine's cases, the pump never run).
std::string Sparad(int fall, int sekunder, const std::function<void(Simulation&)>& andra = {}) {
  Kurs k(fall, kSpridaBaser[3]);
  k.Dropp(1, Vatska::Ringer, 500);
  if (FalletHarHjartlungmaskin(fall)) k.ECC();
  k.Sekunder(sekunder);
  if (andra) andra(k.s);
  return ByggSparadPost(k.s, "", nullptr);
}

std::string Klausul(int orsak) {
  return "The saved simulation 1 is damaged: " + Texter().text(orsak) + ".";
}

// The records that opened before, each as its bytes were given: fifty full bags at 14,400 ml/h in a
// case-15 record of 670 s (their rates 720,000 ml/h together where the accesses give 14,400);
// one bag's litre run in within the 90 s of a case-18 record before the pump (the most all
// accesses give is 4 ml/s); the right ventricle's work or supply at its floor alone (case 12,
// a venous pressure of 62 and 70 on opening); no red cells under a beating heart (case 15, a
// mean pressure of 1.5 within five minutes); a rate of 200 in sinus rhythm in case 12, whose
// heart beats at most 75 + 3; a mean airway pressure of 135 that the earlier version's
// ventilator reached in children. Each is refused in the teacher's words and leaves the file
// as it was.
TEST(SavedSimSession, RecordsNoSessionMakesAreRefusedInTheTeachersWords) {
  int orsak = 0;
  {
    std::string post = Sparad(15, 670);
    SattInt16(post, 1848, 50);
    for (std::size_t i = 0; i < 50; ++i) {
      SattFloat(post, 1850 + 4 * i, 1000.0f);
      SattFloat(post, 2050 + 4 * i, 14400.0f);
      SattFloat(post, 2250 + 4 * i, 1000.0f);
      SattFloat(post, 2450 + 4 * i, 0.825f);
      SattFloat(post, 2650 + 4 * i, 0.0f);
    }
    EXPECT_EQ(SomLararenLaserDen(post, &orsak), Klausul(sparfil::kOrsakPasar)) << "fifty bags at 14,400 ml/h";
  }
  {
    std::string post = Sparad(18, 90);
    SattInt16(post, 1848, 1);
    SattFloat(post, 1850, 0.0f);
    SattFloat(post, 2250, 1000.0f);
    SattFloat(post, 2450, 0.525f);
    SattFloat(post, 2650, 0.0f);
    EXPECT_EQ(SomLararenLaserDen(post), Klausul(sparfil::kOrsakPasar)) << "a litre run in within 90 s";
  }
  {
    std::string post = Sparad(12, 60);
    SattFloat(post, 9412, 0.21f);
    EXPECT_EQ(SomLararenLaserDen(post), Klausul(sparfil::kOrsakHjarta)) << "the right ventricle's work at 0.21";
    post = Sparad(12, 60);
    SattFloat(post, 9408, 0.32f);
    SattFloat(post, 9516, 2200.0f);
    EXPECT_EQ(SomLararenLaserDen(post), Klausul(sparfil::kOrsakHjarta)) << "its supply at 0.32 and 2,200 ml more";
    post = Sparad(12, 60);
    SattFloat(post, 9516, 500.0f);
    EXPECT_EQ(SomLararenLaserDen(post), Klausul(sparfil::kOrsakBalans)) << "500 ml no bag gave";
  }
  {
    std::string post = Sparad(15, 60);
    SattFloat(post, 9496, 0.0f);
    EXPECT_EQ(SomLararenLaserDen(post), Klausul(sparfil::kOrsakUtanErytrocyter)) << "no red cells";
  }
  {
    std::string post = Sparad(12, 60);
    SattFloat(post, 9348, 200.0f);
    EXPECT_EQ(SomLararenLaserDen(post), Klausul(sparfil::kOrsakHjarta)) << "200/min in sinus rhythm";
  }
  {
    std::string post = Sparad(13, 60);
    SattFloat(post, 9542, 135.0f);
    const std::string text = SomLararenLaserDen(post);
    EXPECT_EQ(text, Klausul(sparfil::kOrsakAldreVentilator));
    EXPECT_NE(text.find("earlier version"), std::string::npos) << text;
  }
}

// Case 18 on the heart-lung machine a minute: cannulated and heparinised, 70 % of the venous
// return drained and the pump at 4 l/min through the machine's controls.
std::string PaPumpen(const std::function<void(Simulation&)>& andra) {
  Kurs k(18, kSpridaBaser[3]);
  k.Dropp(1, Vatska::Ringer, 500);
  k.ECC();
  k.Sekunder(30);
  k.s.gHeparin = -1;
  k.s.gKanylerad = -1;
  ECCKontroll ecc(k.s);
  for (int i = 0; i < 14; ++i) ecc.VenosKlamma(true);
  for (int i = 0; i < 4; ++i) ecc.HuvudPump(1);
  k.Sekunder(60);
  andra(k.s);
  return ByggSparadPost(k.s, "", nullptr);
}

// The balance's change as the bags and losses give it, plus `ml`.
std::function<void(Simulation&)> Balansen(double ml) {
  return [ml](Simulation& s) {
    s.gBlodvolymAndring = static_cast<float>(
        std::max(BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))), -double{kNormalBlodvolym}) + ml);
  };
}

// Fifty full bags of Ringer's hung, none run in.
void FemtioPasar(Simulation& s) {
  s.gAntalInfusioner = 50;
  for (std::size_t b = 1; b <= 50; ++b) {
    s.gVatskaVolym[b] = s.gVatskaKvar[b] = s.gVatskaVolym[1];
    s.gVatskaVolymEffekt[b] = s.gVatskaVolymEffekt[1];
    s.gVatskaErytro[b] = 0.0f;
    s.gVatskaTakt[b] = 0.0f;
  }
}

// The change of the blood volume just within the most blood the case and its bags can hold,
// which alone bounded it with the heart-lung machine.
void NaraMest(Simulation& s) { s.gBlodvolymAndring = static_cast<float>(sparfil::MestBlod(s) - kNormalBlodvolym - 100.0); }

// The records with the heart-lung machine and the others that opened before, each refused in
// the teacher's words with its file as it was: case 18 before the pump with fifty full bags hung
// and none run in and the blood of all of them, or 5,000 ml more (11 l of blood on opening),
// case 18 on the pump with 1,500 ml more than its bags and losses give (2,143 ml of the
// patient's own, more than the machine's prime: the reservoir rebuilt to 0 ml), case 5 at time 0 with fifty full bags and their blood, the machine's settings in
// tenths outside its controls (a pump at -0.1 or 10.4 l/min, blood at 19.6 or 40.4 degC,
// isoflurane at -0.1 or 4.4 %), red cells of 1 ml or 1e-30 ml under case 15's beating heart, a
// loss of 50,000 ml in 670 s made consistent, and a mean airway pressure of 1e30, which no
// version made.
TEST(SavedSimSession, RecordsTheHeartLungMachineAndTheBalanceNeverMadeAreRefused) {
  const auto med = [](const std::function<void(Simulation&)>& a, const std::function<void(Simulation&)>& b) {
    return [a, b](Simulation& s) { a(s); b(s); };
  };
  const struct {
    const char* vad;
    std::string post;
    int orsak;
  } rader[] = {
      {"case 18 before the pump, fifty bags and all they hold", Sparad(18, 90, med(FemtioPasar, NaraMest)),
       sparfil::kOrsakBalans},
      {"case 18 before the pump, fifty bags and 5,000 ml", Sparad(18, 90, med(FemtioPasar, Balansen(5000))),
       sparfil::kOrsakBalans},
      {"case 18 on the pump, the machine's 1,500 ml beyond the bags and losses", PaPumpen(Balansen(1500)),
       sparfil::kOrsakBalans},
      {"case 5 at time 0, fifty bags and all they hold", Sparad(5, 0, med(FemtioPasar, NaraMest)),
       sparfil::kOrsakBalans},
      {"1 ml of red cells", Sparad(15, 60, [](Simulation& s) { s.gErytrocytvolym = 1.0f; }),
       sparfil::kOrsakUtanErytrocyter},
      {"1e-30 ml of red cells", Sparad(15, 60, [](Simulation& s) { s.gErytrocytvolym = 1e-30f; }),
       sparfil::kOrsakUtanErytrocyter},
      {"50,000 ml bled in 670 s", Sparad(15, 670, med([](Simulation& s) { s.gBlodforlust = 50000.0f; }, Balansen(0))),
       sparfil::kOrsakForluster},
      {"50,000 ml lost in 670 s", Sparad(15, 670, med([](Simulation& s) { s.gVatskeForlust = 50000.0f; }, Balansen(0))),
       sparfil::kOrsakForluster},
      {"a mean airway pressure of 1e30", Sparad(15, 60, [](Simulation& s) { s.gMedelLuftvagsTryck = 1e30f; }),
       sparfil::kOrsakAndning},
  };
  for (const auto& r : rader) EXPECT_EQ(SomLararenLaserDen(r.post), Klausul(r.orsak)) << r.vad;
  // The machine's tenths: slot 8 the blood, 9 the pump, 11 the isoflurane, beside the whole
  // numbers they round to.
  const std::string paPump = PaPumpen([](Simulation&) {});
  const int k = static_cast<int>(Fonster::ECC);
  for (const auto& [slot, hel, tiondel] : {std::tuple{9, 0, -1}, std::tuple{9, 10, 104}, std::tuple{8, 20, 196},
                                           std::tuple{8, 40, 404}, std::tuple{11, 0, -1}, std::tuple{11, 4, 44}}) {
    std::string post = paPump;
    const int32_t h = hel, t = tiondel;
    std::memcpy(&post[9732 + 68 * k + 8 + 4 * (slot == 8 ? 1 : slot == 9 ? 2 : 7)], &h, 4);
    std::memcpy(&post[9732 + 68 * k + 8 + 4 * slot], &t, 4);
    EXPECT_EQ(SomLararenLaserDen(post), Klausul(sparfil::kOrsakFonster)) << "slot " << slot << " = " << tiondel;
  }
  // Their own sessions open: the machine's controls at their ends, the balance as it is.
  for (const auto& [slot, hel, tiondel] : {std::tuple{9, 10, 100}, std::tuple{8, 20, 200}, std::tuple{11, 4, 40}}) {
    std::string post = paPump;
    const int32_t h = hel, t = tiondel;
    std::memcpy(&post[9732 + 68 * k + 8 + 4 * (slot == 8 ? 1 : slot == 9 ? 2 : 7)], &h, 4);
    std::memcpy(&post[9732 + 68 * k + 8 + 4 * slot], &t, 4);
    EXPECT_EQ(SomLararenLaserDen(post), "") << "slot " << slot << " = " << tiondel;
  }
  EXPECT_EQ(SomLararenLaserDen(paPump), "");
  EXPECT_EQ(SomLararenLaserDen(Sparad(18, 90, FemtioPasar)), "");
}

// Each bound holds where a session can stand and no further: the rates of the running bags up
// to the accesses' ceiling (and the half ml/h a drip its scaling rounds by), four bags running
// on the four drips, the run-in up to 4 ml/s over the session and the second being counted,
// the blood volume within a second's run-in and the urine's millilitre of the balance, the
// rate at case 12's 75 + 3.
TEST(SavedSimSession, EachBoundOpensASessionsRecordAtItAndRefusesOnePast) {
  const auto takt = [](double over) {
    return [over](Simulation& s) { s.gVatskaTakt[1] = static_cast<float>(s.gMaxInfusion + over); };
  };
  // Five bags of Ringer's hung, `rinner` of them running at 100 ml/h, none run in.
  const auto pasar = [](int rinner) {
    return [rinner](Simulation& s) {
      s.gAntalInfusioner = 5;
      for (std::size_t b = 1; b <= 5; ++b) {
        s.gVatskaVolym[b] = s.gVatskaKvar[b] = s.gVatskaVolym[1];
        s.gVatskaVolymEffekt[b] = s.gVatskaVolymEffekt[1];
        s.gVatskaErytro[b] = 0.0f;
        s.gVatskaTakt[b] = b <= static_cast<std::size_t>(rinner) ? 100.0f : 0.0f;
      }
      s.gBlodvolymAndring = static_cast<float>(
          std::max(BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))), -double{kNormalBlodvolym}));
    };
  };
  // Bag 1 run in to `ml` beyond 4 ml/s over the session's time and one second more, the blood
  // volume as the balance makes it.
  const auto inlopp = [](double ml) {
    return [ml](Simulation& s) {
      s.gVatskaKvar[1] = static_cast<float>(s.gVatskaVolym[1] - ((s.gSimTid + 1.0) * 4.0 + ml));
      if (!FalletHarHjartlungmaskin(s.gPatientNr))
        s.gBlodvolymAndring = static_cast<float>(BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s))));
    };
  };
  const auto balans = [](double ml) { return [ml](Simulation& s) { s.gBlodvolymAndring += static_cast<float>(ml); }; };
  const auto puls = [](float v, const char* rytm) {
    return [v, rytm](Simulation& s) {
      s.gPuls = v;
      s.Rytm = rytm;
    };
  };
  const struct {
    const char* vad;
    int fall;
    std::function<void(Simulation&)> andra;
    int orsak;  // 0: opens
  } rader[] = {
      {"the bags at the ceiling", 15, takt(0.0), 0},
      {"the ceiling's rounding", 15, takt(2.0), 0},
      {"past it", 15, takt(2.5), sparfil::kOrsakPasar},
      {"four bags running", 15, pasar(4), 0},
      {"five", 15, pasar(5), sparfil::kOrsakPasar},
      {"the run-in at 4 ml/s", 18, inlopp(-0.5), 0},
      {"a millilitre past it", 18, inlopp(1.0), sparfil::kOrsakPasar},
      {"the run-in at 4 ml/s without the machine", 15, inlopp(-0.5), 0},
      {"past it", 15, inlopp(1.0), sparfil::kOrsakPasar},
      {"the blood volume a millilitre off", 15, balans(0.9), 0},
      {"a second's run-in past it", 15, [&](Simulation& s) {
         balans(1.1 + s.gVatskaTakt[1] / 3600.0 * s.gVatskaVolymEffekt[1])(s);
       }, sparfil::kOrsakBalans},
      {"the blood volume below", 5, balans(-3.0), sparfil::kOrsakBalans},
      {"case 12 at 75 + 3", 12, puls(78.0f, "SR"), 0},
      {"half a beat past it", 12, puls(78.5f, "SR"), sparfil::kOrsakHjarta},
      {"in atrial fibrillation", 12, puls(78.5f, "FF"), sparfil::kOrsakHjarta},
      {"in ventricular tachycardia", 12, puls(78.5f, "VT"), sparfil::kOrsakHjarta},
      {"fibrillating, 200", 12, puls(200.0f, "VF"), 0},
      {"fibrillating, 200.5", 12, puls(200.5f, "VF"), sparfil::kOrsakHjarta},
      // A sound heart's right ventricle at the work ratio one second leaves it at, from the
      // lowest a ratio carries, with half its target (0.8 x 0.21 + 0.2 x 0.5 = 0.268).
      {"the right ventricle's work a second above its floor", 12, [](Simulation& s) {
         s.gHKArbetsKvot = 0.27f;
         s.gMyokardFaktor = MyokardFaktor(s);
       }, 0},
      {"at its floor, the factor their product", 12, [](Simulation& s) {
         s.gHKArbetsKvot = 0.21f;
         s.gMyokardFaktor = MyokardFaktor(s);
       }, sparfil::kOrsakHjarta},
      {"red cells under a fibrillating heart", 15, [](Simulation& s) {
         s.gErytrocytvolym = 0.0f;
         s.Rytm = "VF";
         s.gPuls = 200.0f;
       }, 0},
  };
  for (const auto& r : rader) {
    int orsak = 0;
    const std::string fel = Post(r.fall, r.andra, &orsak);
    EXPECT_EQ(orsak, r.orsak) << r.vad << " (case " << r.fall << "): " << fel;
  }
}

// A shock that ends a fibrillation leaves its rate of 200 until the next second: the record
// saved then, in sinus rhythm, opens (case 15 fibrillating, shocked at 300 J until one shock
// converts).
TEST(SavedSimSession, TheRateAShockLeavesOpensUntilTheNextSecond) {
  Kurs k(15, kSpridaBaser[2]);
  k.Sekunder(20);
  bool sinus = false;
  for (int forsok = 0; forsok < 40 && !sinus; ++forsok) {
    k.s.Rytm = "VF";
    k.s.gPuls = kVFPuls;
    DEFKontroll def(k.s);
    def.SattEnergi(300);
    def.Ladda();
    for (int i = 0; i < 40; ++i) def.LaddningsSteg();
    def.Stot(nullptr);
    sinus = k.s.Rytm == "SR";
  }
  ASSERT_TRUE(sinus) << "no shock converted";
  ASSERT_EQ(k.s.gPuls, 200.0f);
  EXPECT_EQ(SparadSomSessionen(k.s), "");
  // The same rate with a line after the shock's is none a session leaves.
  SkrivJournalRad(k.s, "Propofol 20 mg i.v.");
  int orsak = 0;
  std::string fel;
  EXPECT_FALSE(KontrolleraSparadPost(ByggSparadPost(k.s, "", nullptr), &fel, &orsak));
  EXPECT_EQ(orsak, sparfil::kOrsakHjarta) << fel;
}

}  // namespace
}  // namespace qv::testing
