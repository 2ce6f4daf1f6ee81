// The heart-lung machine's reservoir of a saved simulation: the record holds neither its level
// nor its haematocrit, so the opener rebuilds them from what the machine has moved. Saved in
// each cardiac case before the pump (the window opened, the pump never run), on it, after
// weaning and after "Surgery is finished", and opened through the windows' restore as the
// program opens it, the reservoir stands beside the live session's, and goes on beside it
// for a minute (onto the pump from the save before it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "courses/courses.h"
#include "engine/driver.h"
#include "engine/ecc_flows.h"
#include "equipment/ecc.h"
#include "kontrollfonster.h"
#include "record/savedsim.h"
#include "side_by_side.h"
#include "sparade_falt.h"

namespace qv::testing {
namespace {

struct Ogonblick {
  std::string namn;
  std::unique_ptr<Simulation> s;
  bool paPumpen = false;  // taken onto the pump after the opening (the save before it)
};

// How far the opened reservoir may stand from the live one. Its volume follows exactly from
// the machine's net volume and the suction's blood (single-precision sums round a little);
// its haematocrit is the clear prime's until blood has passed through the machine, and the
// patient's after, which the reservoir's own stands near on the pump and drifts from once the
// pump stands (see the teacher's guide).
constexpr float kTolVolym = 2.0f;
constexpr float kTolEVFPrime = 0.0f;
constexpr float kTolEVFPaPump = 0.02f;
constexpr float kTolEVFEfter = 0.1f;

std::vector<Ogonblick> Ogonblicken(int fall, uint32_t bas) {
  std::vector<Ogonblick> ut;
  {
    Kurs k(fall, bas);
    k.Sekunder(60);
    k.ECC();  // the window opened, a fresh prime; the pump never runs
    k.Sekunder(30);
    ut.push_back({"before the pump", std::make_unique<Simulation>(k.s), true});
  }
  Kurs k(fall, bas);
  k.Vakt([&ut, paPump = false, avvand = false, pa = 0, av = 0](Kurs& x) mutable {
    const int t = x.Tid();
    if (!paPump && x.s.gECCFlode > 1.0f) paPump = true, pa = t + 120;
    if (paPump && !avvand && x.s.gECCFlode == 0.0f && x.s.gECCVenosOppning >= 100.0f) avvand = true, av = t + 60;
    if (t == pa) ut.push_back({"on the pump", std::make_unique<Simulation>(x.s)});
    if (t == av) ut.push_back({"after weaning", std::make_unique<Simulation>(x.s)});
  });
  AllaKurser()[static_cast<std::size_t>(fall - 1)]->modell(k);
  if (k.r.opKlarVid > 0) ut.push_back({"after \"Surgery is finished\"", std::make_unique<Simulation>(k.s)});
  return ut;
}

float Volym(const Simulation& s) { return ECCReservoarVolym(s.ECCReservoarNiva); }

// Onto the pump through the machine's controls: 70 % of the venous return drained, 4 l/min.
// The surgeon's cannulas and the heparin are put in place as their event and menu leave them.
void PaPumpen(Simulation& s) {
  s.gHeparin = -1;
  s.gKanylerad = -1;
  ECCKontroll ecc(s);
  for (int i = 0; i < 14; ++i) ecc.VenosKlamma(true);
  for (int i = 0; i < 4; ++i) ecc.HuvudPump(1);
}

struct Rad {
  int fall;
};

class Reservoaren : public ::testing::TestWithParam<Rad> {};

TEST_P(Reservoaren, ComesBackAndGoesOnBesideTheLiveSession) {
  const int fall = GetParam().fall;
  const uint32_t bas = kSpridaBaser[1];
  const bool detalj = std::getenv("QV_OPPNA_DETALJ") != nullptr;
  std::vector<Ogonblick> ogonblick = Ogonblicken(fall, bas);
  ASSERT_EQ(ogonblick.size(), 4u) << "the course did not reach every moment";
  for (Ogonblick& o : ogonblick) {
    SCOPED_TRACE("case " + std::to_string(fall) + ", saved " + o.namn);
    Simulation& a = *o.s;
    ASSERT_EQ(a.gECCOppen, -1);
    a.gPatientOppen = -1;
    const Kontrollfonster fore(a);
    const std::string post = ByggSparadPost(a, "", &fore);
    auto b = std::make_unique<Simulation>();
    ValjFall(*b, 15);
    Kontrollfonster efter(*b);
    std::string fel;
    ASSERT_TRUE(OppnaSparadSimulering(*b, post, TomtInstallningslager{}, &efter, &fel)) << fel;
    // The machine's and the pumps' windows set saved values on their way: the record's stand.
    EXPECT_EQ(OlikaSparadeFalt(*b, a), "");
    const float tolEVF = o.namn == "before the pump" ? kTolEVFPrime : o.namn == "on the pump" ? kTolEVFPaPump : kTolEVFEfter;
    if (detalj)
      std::printf("  case %d %-28s live %7.1f ml %.3f, opened %7.1f ml %.3f\n", fall, o.namn.c_str(), Volym(a),
                  a.gECCReservoarEVF, Volym(*b), b->gECCReservoarEVF);
    EXPECT_NEAR(Volym(*b), Volym(a), kTolVolym) << "the reservoir's volume";
    EXPECT_NEAR(b->gECCReservoarEVF, a.gECCReservoarEVF, tolEVF) << "the reservoir's haematocrit";
    EXPECT_NEAR(b->gECCVolymBalans[2], a.gECCVolymBalans[2], kTolVolym) << "the suction's blood";

    if (o.paPumpen) {
      PaPumpen(a);
      PaPumpen(*b);
    }
    Driver da(a, {.apparat = ApparatVal::RedanLaddad(), .slumpBas = bas});
    Driver db(*b, {.apparat = ApparatVal::RedanLaddad(), .slumpBas = bas});
    da.RunSeconds(60);
    db.RunSeconds(60);
    if (detalj)
      std::printf("  case %d %-28s a minute on: live %7.1f ml %.3f, opened %7.1f ml %.3f\n", fall, o.namn.c_str(),
                  Volym(a), a.gECCReservoarEVF, Volym(*b), b->gECCReservoarEVF);
    if (o.paPumpen) {
      EXPECT_GT(a.gECCFlode, 0.0f) << "the pump runs";
    }
    EXPECT_NEAR(Volym(*b), Volym(a), 2 * kTolVolym) << "the reservoir's volume a minute on";
    EXPECT_NEAR(b->gECCReservoarEVF, a.gECCReservoarEVF, tolEVF + 0.005f) << "the reservoir's haematocrit a minute on";
  }
}

int FullaRader(const Simulation& s) {
  int n = 0;
  for (const std::string& t : JournalTexter(s)) n += t == "ECC - The venous reservoir is full." ? 1 : 0;
  return n;
}

// On the pump the suction returns the shed blood into the reservoir. With the pump stopped
// and the venous return drained the reservoir fills, the pump stops, and the suction keeps
// pushing the full column past its mark: the record told of the filling once. Saved so and
// opened, the column is full again and the opened session tells of it no second time, as
// the live session does not.
TEST(ReservoarenFull, AReopenedFullReservoirWritesNoSecondRecordLine) {
  const uint32_t bas = kSpridaBaser[1];
  std::vector<Ogonblick> ogonblick = Ogonblicken(18, bas);
  ASSERT_GE(ogonblick.size(), 2u);
  Simulation& a = *ogonblick[1].s;  // on the pump
  ASSERT_GT(a.gECCSug, 0.0f) << "the suction runs";
  Driver da(a, {.apparat = ApparatVal::RedanLaddad(), .slumpBas = bas});
  {
    ECCKontroll ecc(a);
    for (int i = 0; i < 200 && a.gECCFlode > 0.0f; ++i) ecc.HuvudPump(-1);
  }
  for (int t = 0; t < 600 && FullaRader(a) == 0; ++t) da.RunSeconds(1);
  da.RunSeconds(10);
  ASSERT_EQ(FullaRader(a), 1) << "the drainage fills the reservoir";
  ASSERT_FLOAT_EQ(a.ECCReservoarNiva, 0.0f);
  const std::string post = ByggSparadPost(a, "", nullptr);
  auto b = std::make_unique<Simulation>();
  ValjFall(*b, 15);
  std::string fel;
  ASSERT_TRUE(OppnaSparadSimulering(*b, post, TomtInstallningslager{}, nullptr, &fel)) << fel;
  EXPECT_FLOAT_EQ(b->ECCReservoarNiva, 0.0f) << "full again";
  Driver db(*b, {.apparat = ApparatVal::RedanLaddad(), .slumpBas = bas});
  db.RunSeconds(30);
  da.RunSeconds(30);
  EXPECT_EQ(FullaRader(a), 1);
  EXPECT_EQ(FullaRader(*b), 1) << "the opened session tells of the full reservoir again";
}

INSTANTIATE_TEST_SUITE_P(Hjartfallen, Reservoaren, ::testing::Values(Rad{18}, Rad{19}, Rad{20}),
                         [](const ::testing::TestParamInfo<Rad>& i) { return "Fall" + std::to_string(i.param.fall); });

}  // namespace
}  // namespace qv::testing
