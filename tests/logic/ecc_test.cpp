/*
 * Tests ECCKontroll, the heart-lung machine panel, against a Simulation. Each test turns controls
 * — pump, suction, venous clamp, gas slider, oxygen, isoflurane, temperature — and checks both the
 * panel's display strings and the simulation fields they drive. Record lines come from three
 * places only in these tests: Timer3 for changed settings, GasReglageVilar when the slider rests,
 * and BegarStang on close. Refusals arrive as messages through the scripted asker f.
 */
#include "equipment/ecc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text.h"
#include "engine/simulation.h"
#include "fake_dialogs.h"

namespace qv {
namespace {

struct HeartLungMachine : ::testing::Test {
  Simulation s;
  test::SkriptadeFragor f;
  // ecc is built from s at construction, before SetUp runs, so Ladda is called only after texter
  // is set.
  ECCKontroll ecc{s};
  void SetUp() override {
    s.texter = &test::Texter();
    s.gStorleksFaktor = 1;
    ecc.Ladda();
  }
  std::vector<std::string> Rader() const {
    std::vector<std::string> r;
    // substr(16) strips the time prefix of each record line.
    for (int i = 1; i <= s.gJournalAntal; ++i) r.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]).substr(16));
    return r;
  }
};

TEST_F(HeartLungMachine, LoadSetsTheMachineUp) {
  EXPECT_EQ(s.gECCOppen, -1);
  EXPECT_FLOAT_EQ(s.gECCTemp, 37);
  EXPECT_FLOAT_EQ(s.gECCO2, 50);
  EXPECT_FLOAT_EQ(s.ECCReservoarNiva, 780);
  // A reservoir level of 780 maps to 1110 ml.
  EXPECT_FLOAT_EQ(ECCReservoarVolym(s.ECCReservoarNiva), 1110);
  EXPECT_EQ(ecc.temperatur, "37.0");
  EXPECT_EQ(ecc.syrgas, "50%");
  EXPECT_EQ(s.ECCText6, "0%");
  EXPECT_EQ(ecc.reservoarTips, "Venous reservoir - Hematocrit:0%");
}

TEST_F(HeartLungMachine, MainPumpStepsStayExactAndInRange) {
  ecc.HuvudPump(0.1);
  EXPECT_EQ(s.ECCText1, "0.1");
  // The timer interval follows 500 / flow: 0.1 l/min gives 5000 ms, and 10 gives 50.
  EXPECT_EQ(s.ECCTimer1Intervall, 5000);
  // Up and down by tenths many times: back at exactly 0, shown stopped and closable.
  for (int i = 0; i < 36; ++i) ecc.HuvudPump(0.1);
  for (int i = 0; i < 37; ++i) ecc.HuvudPump(-0.1);
  // This is exact equality, not FLOAT_EQ: 37 tenths up and 37 down must land exactly on 0, or the
  // pump would read as running and block closing.
  EXPECT_EQ(s.gECCFlode, 0.0f);
  EXPECT_EQ(s.ECCText1, "0.0");
  EXPECT_EQ(s.ECCTimer1Intervall, 0);
  EXPECT_FALSE(ecc.IAnvandning());

  // Eleven steps of 1 stop at 10 l/min, and -11 stops at 0.
  for (int i = 0; i < 11; ++i) ecc.HuvudPump(1);
  EXPECT_FLOAT_EQ(s.gECCFlode, 10);
  EXPECT_EQ(s.ECCText1, "10.0");
  EXPECT_EQ(s.ECCTimer1Intervall, 50);
  ecc.HuvudPump(-11);
  EXPECT_EQ(s.gECCFlode, 0.0f);
}

TEST_F(HeartLungMachine, SuctionWaitsForHeparin) {
  // Without Heparin, suction shows one message and leaves every field untouched.
  ecc.Sug(10, f);
  EXPECT_EQ(f.Senaste(), "You have to give Heparin first!");
  EXPECT_EQ(f.visade.back().title, "Heparin");
  EXPECT_EQ(s.gECCSug, 0.0f);
  EXPECT_EQ(ecc.sugFarg, kECCSugStilla);
  EXPECT_EQ(ecc.sugBlinkIntervall, 0);

  s.gHeparin = -1;
  ecc.Sug(10, f);
  EXPECT_FLOAT_EQ(s.gECCSug, 10);
  EXPECT_EQ(ecc.sug, "10");
  EXPECT_EQ(ecc.sugFarg, kECCSugAktiv);
  // The blink interval follows 50000 / suction: 10 gives 5000, and 1000 gives 50.
  EXPECT_EQ(ecc.sugBlinkIntervall, 5000);
  for (int i = 0; i < 12; ++i) ecc.Sug(100, f);
  // Twelve steps of 100 from 10 stop at 1000.
  EXPECT_FLOAT_EQ(s.gECCSug, 1000);
  EXPECT_EQ(ecc.sugBlinkIntervall, 50);
  ecc.Sug(-1000, f);
  ecc.Sug(10, f);
  ecc.Sug(-100, f);
  EXPECT_EQ(s.gECCSug, 0.0f);
  EXPECT_EQ(ecc.sugFarg, kECCSugStilla);
  // Only the first, refused call showed a message.
  EXPECT_EQ(f.visade.size(), 1u);
}

TEST_F(HeartLungMachine, VenousClampAndGasAndLimits) {
  std::vector<std::string> visat;
  // The clamp opens in steps of 5%; the 21st call stays at 100%.
  for (int i = 0; i < 21; ++i) {
    ecc.VenosKlamma(true);
    visat.push_back(s.ECCText6);
  }
  EXPECT_EQ(visat.front(), "5%");
  EXPECT_EQ(visat[1], "10%");
  EXPECT_EQ(visat.back(), "100%");
  // The panel width drops by 1 per percent: 230 at 100% and 235 at 95%.
  EXPECT_EQ(s.ECCSSPanel17Bredd, 230);
  ecc.VenosKlamma(false);
  EXPECT_EQ(s.ECCText6, "95%");
  EXPECT_EQ(s.ECCSSPanel17Bredd, 235);

  s.gStorleksFaktor = 2;
  ecc.GasReglage(23);
  EXPECT_EQ(ecc.gasflode, "2.3");
  // The slider value 23 shows as 2.3 l/min, but the gas flow is scaled by gStorleksFaktor 2,
  // giving 4.6.
  EXPECT_FLOAT_EQ(s.gECCGasflode, 4.6f);
  ecc.GasReglage(23);  // no change, no line
  ecc.GasReglageVilar();
  EXPECT_EQ(Rader(), (std::vector<std::string>{"ECC-gasflow is 2.3 l/min."}));

  for (int i = 0; i < 20; ++i) ecc.Syrgas(false);
  // Oxygen stops at 25% going down and 100% going up. Isoflurane moves in 0.1% steps up to 4.0%,
  // and temperature stays between 20 and 40.
  EXPECT_FLOAT_EQ(s.gECCO2, 25);
  for (int i = 0; i < 20; ++i) ecc.Syrgas(true);
  EXPECT_EQ(ecc.syrgas, "100%");
  for (int i = 0; i < 50; ++i) ecc.Isofluran(true);
  EXPECT_EQ(ecc.isofluran, "4.0%");
  for (int i = 0; i < 41; ++i) ecc.Isofluran(false);
  EXPECT_EQ(s.gECCIsofluran, 0.0f);
  EXPECT_EQ(ecc.isofluran, "0.0%");
  for (int i = 0; i < 50; ++i) ecc.Temperatur(false);
  EXPECT_EQ(ecc.temperatur, "20.0");
  for (int i = 0; i < 50; ++i) ecc.Temperatur(true);
  EXPECT_FLOAT_EQ(s.gECCTemp, 40);
}

// A move of the gas-flow slider passes many steps (a held arrow key, a turn of the wheel);
// the record gets the flow it rests at, with the time of the last step, once.
TEST_F(HeartLungMachine, TheGasSliderRecordsTheFlowItRestsAt) {
  struct Fall {
    const char* namn;
    std::vector<int> steg;  // the slider's values in one move
    // sista is the index of the last value that changed the flow; values past 50 change nothing.
    std::size_t sista;      // the last step that moved it
    std::vector<std::string> rader;
  };
  const Fall fall[] = {
      {"up in 0.2 steps", {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32}, 15, {"ECC-gasflow is 3.2 l/min."}},
      {"up and back down again", {10, 20, 30, 20, 10}, 4, {"ECC-gasflow is 1.0 l/min."}},
      {"past the end", {46, 48, 50, 52, 54}, 2, {"ECC-gasflow is 5.0 l/min."}},
      {"back to where it was", {10, 20, 0}, 2, {}},
  };
  for (const Fall& c : fall) {
    SCOPED_TRACE(c.namn);
    Simulation sim;
    sim.texter = &test::Texter();
    sim.gStorleksFaktor = 1;
    ECCKontroll m(sim);
    m.Ladda();
    for (std::size_t i = 0; i < c.steg.size(); ++i) {
      // Each step gets its own clock, so the record line shows which step's time it kept.
      sim.JournalKlocka = "00:10:0" + std::to_string(i % 10);
      m.GasReglage(c.steg[i]);
      EXPECT_EQ(sim.gJournalAntal, 0) << "nothing while it moves";
    }
    EXPECT_FLOAT_EQ(sim.gECCGasflode, static_cast<float>(std::min(c.steg.back(), 50)) * 0.1f) << "the gas follows at once";
    sim.JournalKlocka = "00:11:00";
    m.GasReglageVilar();
    m.GasReglageVilar();  // resting longer writes nothing more
    std::vector<std::string> rader;
    for (int i = 1; i <= sim.gJournalAntal; ++i) rader.push_back(RTrim(sim.gJournalRader[static_cast<std::size_t>(i)]));
    ASSERT_EQ(rader.size(), c.rader.size());
    if (!rader.empty()) {
      // The line keeps the time of the step the slider came to rest on.
      const std::string tid = "00:10:0" + std::to_string(c.sista % 10);
      // The line carries the time of the last moving step, not 00:11:00, the time of rest.
      EXPECT_EQ(rader[0], " " + tid + "       " + c.rader[0]);
    }
  }

  // A move left waiting when the window closes is recorded by the close.
  ecc.GasReglage(15);
  // These two steps are never followed by GasReglageVilar.
  ecc.GasReglage(17);
  ASSERT_TRUE(ecc.BegarStang(f));
  EXPECT_EQ(Rader(), (std::vector<std::string>{"ECC-gasflow is 1.7 l/min."}));
}

TEST_F(HeartLungMachine, CloseIsRefusedWhileBloodRunsThroughTheMachine) {
  for (int i = 0; i < 25; ++i) ecc.HuvudPump(0.1);
  // 25 tenths of pump flow block the close and leave gECCOppen at -1.
  EXPECT_FALSE(ecc.BegarStang(f));
  EXPECT_EQ(f.Senaste(), "The heart-lung machine is in use!");
  EXPECT_EQ(f.visade.back().title, "Extra corporeal circulation");
  EXPECT_EQ(s.gECCOppen, -1);
  for (int i = 0; i < 25; ++i) ecc.HuvudPump(-0.1);
  ecc.VenosKlamma(true);  // the venous line open, pump stopped: still refused
  EXPECT_FALSE(ecc.BegarStang(f));
  ecc.VenosKlamma(false);
  EXPECT_TRUE(ecc.BegarStang(f));
  EXPECT_EQ(s.gECCOppen, 0);
  EXPECT_EQ(f.visade.size(), 2u);
}

TEST_F(HeartLungMachine, TheRecordFollowsChangedSettingsEveryFiveSeconds) {
  // Timer3 writes one line for each setting that differs from its last check.
  ecc.Timer3();  // the first check after the program's first load: the temperature
  ecc.Timer3();  // nothing changed
  // The pump goes 3 up and 0.5 down, giving 2.5; two clamp steps give 10%.
  for (int i = 0; i < 3; ++i) ecc.HuvudPump(1);
  ecc.HuvudPump(-0.5);
  ecc.VenosKlamma(true);
  ecc.VenosKlamma(true);
  ecc.Temperatur(true);
  ecc.Temperatur(false);  // undone within the period: no line
  ecc.Timer3();
  // A change made by the engine, not the panel, is recorded too.
  s.gECCFlode = 0;  // the engine stops the pump
  ecc.Timer3();
  EXPECT_EQ(Rader(), (std::vector<std::string>{"ECC - The blood temperature is set at 37.0",
                                              "ECC-pumpflow is 2.5 l/min.", "ECC - Venous flow is 10%",
                                              "ECC-pumpflow is 0.0 l/min."}));
}

TEST_F(HeartLungMachine, ADecimalCommaLosesNothingInTheRecord) {
  // The second argument is the decimal separator, used both on the panel and in record lines.
  ECCKontroll komma(s, ',');
  komma.Ladda();
  komma.Timer3();
  komma.HuvudPump(2.5);
  komma.Timer3();
  komma.HuvudPump(0.1);
  komma.Timer3();
  EXPECT_EQ(s.ECCText1, "2,6");
  EXPECT_EQ(Rader(), (std::vector<std::string>{"ECC - The blood temperature is set at 37,0",
                                              "ECC-pumpflow is 2,5 l/min.", "ECC-pumpflow is 2,6 l/min."}));
}

TEST_F(HeartLungMachine, ReopeningShowsTheKeptSettingsAndResetsOxygenAndTemperature) {
  s.gHeparin = -1;
  ecc.Sug(100, f);
  ecc.GasReglage(30);
  ecc.Isofluran(true);
  ecc.Syrgas(true);
  ecc.Temperatur(false);
  ASSERT_TRUE(ecc.BegarStang(f));
  // Suction, the gas slider and isoflurane survive the close, kept in the simulation.
  const int rader = s.gJournalAntal;
  ECCKontroll igen(s);
  igen.Ladda();
  EXPECT_EQ(igen.sug, "100");
  EXPECT_EQ(igen.sugFarg, kECCSugAktiv);
  EXPECT_EQ(igen.gasReglage, 30);
  EXPECT_EQ(igen.gasflode, "3.0");
  EXPECT_EQ(igen.isofluran, "0.1%");
  EXPECT_EQ(igen.syrgas, "50%");
  EXPECT_EQ(igen.temperatur, "37.0");
  EXPECT_EQ(s.gJournalAntal, rader);  // showing them writes nothing
}

}  // namespace
}  // namespace qv
