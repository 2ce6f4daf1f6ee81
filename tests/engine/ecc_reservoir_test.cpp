#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_run.h"
#include "engine/simulation.h"
#include "engine/submodels.h"
#include "equipment/ecc.h"

namespace qv {
namespace {

using qv::testing::JournalTexter;

// The machine's window just loaded (1110 ml at haematocrit 0), heparin given, cannulas in.
struct ReservoarFixture : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s = Simulation{};  // the table tests start each row afresh
    s.texter = &qv::testing::Texter();
    s.gECCOppen = -1;
    s.ECCReservoarNiva = 780.0f;
    s.gECCReservoarEVF = 0.0f;
    s.gHeparin = -1;
    s.gKanylerad = -1;
    s.gEVF = 0.35f;
    s.gECCVenosOppning = 100.0f;
    s.ECCText1 = "4.0";
    s.ECCText6 = "50%";
    s.ECCProgressBar1 = 4.0f;
    s.ECCTimer1Intervall = 125;
    s.ECCSSPanel17Bredd = 280;
  }
  void ExpectPumpStopped() {
    EXPECT_FLOAT_EQ(s.gECCFlode, 0.0f);
    EXPECT_FLOAT_EQ(s.ECCProgressBar1, 0.0f);
    EXPECT_EQ(s.ECCText1, "0.0");
    EXPECT_EQ(s.ECCTimer1Intervall, 0);
    EXPECT_FLOAT_EQ(s.gECCVenosOppning, 100.0f);
    EXPECT_EQ(s.ECCText6, "0%");
    EXPECT_EQ(s.ECCSSPanel17Bredd, 330);
  }
};

TEST_F(ReservoarFixture, DrainageAbovePumpFlowFillsTheReservoir) {
  s.gECCDranage = 4.0f;
  s.gECCFlode = 3.0f;
  BeraknaECCReservoar(s);
  EXPECT_NEAR(s.ECCReservoarNiva, 780.0f - 8.335f, 1e-3);
  EXPECT_FLOAT_EQ(s.gECCFlode, 3.0f);
  EXPECT_TRUE(s.ut.messages.empty());
  EXPECT_EQ(s.gJournalAntal, 0);
}

TEST_F(ReservoarFixture, DrainedBloodMixesAtThePatientsHaematocrit) {
  s.gECCDranage = 4.0f;
  s.gECCFlode = 4.0f;
  BeraknaECCReservoar(s);
  EXPECT_NEAR(s.gECCReservoarEVF, 4 * 16.67 * 0.35 / 1110, 1e-6);  // about 0.021
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 780.0f);

  // The pump takes blood out at the reservoir's own haematocrit: with no drainage it stays.
  s.gECCReservoarEVF = 0.3f;
  s.gECCDranage = 0.0f;
  s.gECCFlode = 2.0f;
  BeraknaECCReservoar(s);
  EXPECT_NEAR(s.gECCReservoarEVF, 0.3f, 1e-6);
}

TEST_F(ReservoarFixture, EmptyReservoirStopsThePumpOnceWithARecordLineAndAMessage) {
  s.ECCReservoarNiva = 1330.0f;  // 10 ml left
  s.gECCReservoarEVF = 0.25f;
  s.gECCFlode = 5.0f;
  s.gECCVenosOppning = 50.0f;
  s.gECCDranage = 0.0f;
  BeraknaECCReservoar(s);
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 1335.0f);
  ExpectPumpStopped();
  EXPECT_FLOAT_EQ(s.gECCReservoarEVF, 0.25f);  // 10 ml minus 83 ml: nothing left to mix
  EXPECT_EQ(JournalTexter(s), (std::vector<std::string>{"ECC - The venous reservoir is empty."}));
  // The trainee must see that the circulation has stopped, not only find it in the record.
  ASSERT_EQ(s.ut.messages.size(), 1u);
  EXPECT_EQ(s.ut.messages[0].title, "Extra corporeal circulation");
  EXPECT_TRUE(s.ut.messages[0].text.starts_with("The venous reservoir is empty! The pump has stopped"));
  s.ut = {};

  // The seconds after: empty, nothing in or out (V + f = 0): nothing changes, nothing divides.
  for (int i = 0; i < 3; ++i) BeraknaECCReservoar(s);
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 1335.0f);
  EXPECT_FLOAT_EQ(s.gECCReservoarEVF, 0.25f);
  EXPECT_EQ(s.gJournalAntal, 1);
  EXPECT_TRUE(s.ut.messages.empty());
}

TEST_F(ReservoarFixture, FullReservoirStopsThePump) {
  s.ECCReservoarNiva = 10.0f;
  s.gECCDranage = 5.0f;
  s.gECCFlode = 1.0f;
  s.gECCVenosOppning = 0.0f;
  BeraknaECCReservoar(s);
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 0.0f);
  ExpectPumpStopped();
  EXPECT_EQ(JournalTexter(s), (std::vector<std::string>{"ECC - The venous reservoir is full."}));
  ASSERT_EQ(s.ut.messages.size(), 1u);
  EXPECT_TRUE(s.ut.messages[0].text.starts_with("The venous reservoir is full! The pump has stopped"));
  EXPECT_GE(s.gECCReservoarEVF, 0.0f);
  EXPECT_LE(s.gECCReservoarEVF, 1.0f);
}

// The suction returns shed blood into the reservoir after its pump has stopped: each second
// it pushes a full column past the mark again. The record and the message tell of each
// filling once, as of an emptying; a column that left the mark and fills again tells again.
TEST_F(ReservoarFixture, AFullReservoirIsRecordedOnceEachTimeItFills) {
  auto fullRader = [&] {
    int n = 0;
    for (const std::string& t : JournalTexter(s)) n += t == "ECC - The venous reservoir is full." ? 1 : 0;
    return n;
  };
  s.ECCReservoarNiva = 4.0f;
  s.gECCFlode = 3.0f;
  s.gECCVenosOppning = 0.0f;
  s.gECCDranage = 4.0f;
  BeraknaECCReservoar(s);  // the drainage fills it: the pump stops
  ExpectPumpStopped();
  for (int sekund = 0; sekund < 360; ++sekund) {
    s.ECCReservoarNiva -= 5.0f;  // the suction's 10 ml of the second
    s.gECCDranage = 0.0f;
    BeraknaECCReservoar(s);
  }
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 0.0f);
  EXPECT_EQ(fullRader(), 1);
  EXPECT_EQ(s.ut.messages.size(), 1u);

  // The pump started again takes the column below the mark; the drainage fills it again.
  s.gECCFlode = 2.0f;
  BeraknaECCReservoar(s);
  EXPECT_GT(s.ECCReservoarNiva, 0.0f);
  s.gECCVenosOppning = 0.0f;
  s.gECCDranage = 6.0f;
  BeraknaECCReservoar(s);
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 0.0f);
  EXPECT_EQ(fullRader(), 2);
  EXPECT_EQ(s.ut.messages.size(), 2u);
}

TEST_F(ReservoarFixture, NoHeparinOrNoCannulasStopsWithAMessage) {
  struct Rad {
    int16_t heparin, kanylerad;
    float flode, oppning;
    const char* titel;
    const char* text;
  } rader[] = {
      {0, -1, 3.0f, 100.0f, "Heparin", "You have to give Heparin first!"},
      {0, 0, 3.0f, 100.0f, "Heparin", "You have to give Heparin first!"},  // one stop a second
      {-1, 0, 0.0f, 60.0f, "Extra corporeal circulation", "The patient is not connected to the heart-lung machine!"},
  };
  for (const auto& r : rader) {
    SetUp();
    s.gHeparin = r.heparin;
    s.gKanylerad = r.kanylerad;
    s.gECCFlode = r.flode;
    s.gECCVenosOppning = r.oppning;
    s.gECCDranage = 0.0f;
    BeraknaECCReservoar(s);
    ExpectPumpStopped();
    ASSERT_EQ(s.ut.messages.size(), 1u) << r.heparin << " " << r.kanylerad;
    EXPECT_EQ(s.ut.messages[0].title, r.titel);
    EXPECT_EQ(s.ut.messages[0].text, r.text);
    EXPECT_EQ(s.gJournalAntal, 0);
  }
}

TEST_F(ReservoarFixture, ClosedWindowChangesNothing) {
  s.gECCOppen = 0;
  s.gHeparin = 0;
  s.gECCFlode = 3.0f;
  s.gECCDranage = 1.0f;
  BeraknaECCReservoar(s);
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 780.0f);
  EXPECT_FLOAT_EQ(s.gECCReservoarEVF, 0.0f);
  EXPECT_FLOAT_EQ(s.gECCFlode, 3.0f);
  EXPECT_TRUE(s.ut.messages.empty());
}

TEST_F(ReservoarFixture, PumpTakingMoreThanTheReservoirHoldsKeepsHaematocritInRange) {
  // 50 ml at 0.3, the pump takes 83 ml and 82 ml come in at 0.05: the literal mix gives -0.12.
  s.ECCReservoarNiva = 1310.0f;
  s.gECCReservoarEVF = 0.3f;
  s.gEVF = 0.05f;
  s.gECCFlode = 5.0f;
  s.gECCDranage = 4.9f;
  BeraknaECCReservoar(s);
  EXPECT_FLOAT_EQ(s.gECCReservoarEVF, 0.0f);
}


// The machine shows the patient's own millilitres and litres a minute; the circulation drains
// in the 70 kg adult's. A large patient (size factor 0.7) drains 4.5 adult l/min, 6.4 of his
// own, which carries his full flow of 5.3 l/min; a small one (1.8) drains only 2.5 of hers.
// Whatever the size, what the reservoir gains the patient loses, in blood and in red cells.
TEST(ECCStorlek, TheReservoirCountsThePatientsOwnFlowsAndKeepsTheBalanceAtEverySize) {
  struct Rad {
    float storlek;
    float pump;     // l/min as shown
    float fyllnad;  // the reservoir's change, ml a second
  };
  for (const Rad r : {Rad{0.7f, 5.3f, (4.5f / 0.7f - 5.3f) * 16.67f}, Rad{1.0f, 4.0f, 0.5f * 16.67f},
                      Rad{1.8f, 3.5f, (4.5f / 1.8f - 3.5f) * 16.67f}}) {
    for (const float sug : {0.0f, 200.0f}) {
      Simulation s;
      s.texter = &qv::testing::Texter();
      s.gStorleksFaktor = r.storlek;
      s.gECCOppen = s.gHeparin = s.gKanylerad = -1;
      s.ECCReservoarNiva = 780.0f;
      s.gECCReservoarEVF = 0.2f;
      s.gErytrocytvolym = 2432.0f;
      s.gEVF = 0.4f;
      s.MAP = 80.0f;
      s.gECCVenosOppning = 0.0f;
      s.gECCDranage = 4.5f;  // the adult's drainage at a normal volume on a level table
      s.gECCFlode = r.pump;
      s.gECCSug = sug;
      s.gKirAktivitet = 0.5f;  // bleeding, which the suction takes back into the reservoir
      const std::string rad = "size factor " + std::to_string(r.storlek) + ", suction " + std::to_string(sug);

      const auto reservoar = [&] { return ECCReservoarVolym(s.ECCReservoarNiva); };
      // In the adult's millilitres: the patient's blood and the reservoir's, and their red cells.
      const auto blod = [&] { return reservoar() * r.storlek + s.gBlodvolymAndring + s.gBlodforlust; };
      const auto roda = [&] {
        return reservoar() * s.gECCReservoarEVF * r.storlek + s.gErytrocytvolym + s.gEVF * s.gBlodforlust;
      };
      const float blodFore = blod(), rodaFore = roda();
      s.slump.Script({0.5, 0.5, 0.9});
      BeraknaVatskaOchBlod(s);
      const float sugen = s.gECCVolymBalans[2];
      BeraknaECCReservoar(s);
      EXPECT_FLOAT_EQ(s.gECCFlode, r.pump) << rad;
      EXPECT_NEAR(reservoar() - 1110.0f - sugen, r.fyllnad, 1e-2) << rad;
      // The shed blood the suction takes (the patient's own ml) is not counted as lost.
      EXPECT_NEAR(blod() + s.gVatskeForlust * 0.4f, blodFore + sugen * r.storlek, 1e-2) << rad;
      // The suction returns shed blood by volume alone; without it the red cells balance too.
      if (sug == 0.0f) EXPECT_NEAR(roda(), rodaFore, 0.5f) << rad;
      else EXPECT_NEAR(sugen, 0.375f / r.storlek, 1e-5) << rad;
    }
  }
}

}  // namespace
}  // namespace qv
