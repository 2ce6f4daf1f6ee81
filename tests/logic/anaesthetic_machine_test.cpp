/*
 * Tests of Anestesiapparat, the anaesthetic machine window logic, driven through its handlers:
 * Load, tab, gas and agent choices, sliders, flow spin buttons, ventilation buttons, the manual
 * bag and Unload, plus saving and restoring controls through FonsterPost. The fixture builds one
 * machine over one Simulation, with scripted dialogs f and a Kopplingar k that records what the
 * machine asks of the windows around it. Choices write their record lines at once. Slider moves
 * leave a pending line in RESPVantandeRad that TappaFokus writes. Rader, Sista and Vantande read
 * these texts without their 16-character clock column.
 */
#include "equipment/anaesthetic_machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/numbers.h"
#include "common/text.h"
#include "engine/simulation.h"
#include "fake_dialogs.h"
#include "engine/journal.h"
#include "record/savedsim.h"
#include "views/logic/ansikte.h"

namespace qv {
namespace {

// The windows around the machine, remembering what the machine asked of them.
struct Kopplingar : ApparatKopplingar {
  // Counts FarmakologiFlik calls; a tab change makes one only while the pharmacology window is
  // open.
  int farmakologi = 0;
  // The on/off argument of each Andningstimer call in order, e.g. {false} while the bag is
  // squeezed and {false, true} once it is returned.
  std::vector<bool> timer;
  int faser = 0;  // breathing phases the bag ran directly
  void FarmakologiFlik() override { ++farmakologi; }
  void Andningstimer(bool pa) override { timer.push_back(pa); }
  void AndningsfasKord() override { ++faser; }
};

struct Machine : ::testing::Test {
  Simulation s;
  test::SkriptadeFragor f;
  Kopplingar k;
  // The machine shares s with the fixture and reports through f and k; tests that build a machine
  // over a bare Simulation pass neither.
  Anestesiapparat m{s, &f, &k};
  void SetUp() override {
    s.texter = &test::Texter();
    // A fixed clock gives every record row the same known prefix.
    s.JournalKlocka = "00:10:00";
  }
  // The event texts of the record, without the clock.
  std::vector<std::string> Rader() const {
    std::vector<std::string> r;
    for (int i = 1; i <= s.gJournalAntal; ++i) r.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]).substr(16));
    return r;
  }
  // Empty when the record has no lines, so tests can compare before anything was written.
  std::string Sista() const { auto r = Rader(); return r.empty() ? std::string() : r.back(); }
  std::string Vantande(RESPSlider r) const {
    const std::string& rad = s.RESPVantandeRad[static_cast<std::size_t>(r)];
    // Lines of 16 characters or fewer, such as an empty slot, come back whole.
    return rad.size() > 16 ? rad.substr(16) : rad;
  }
  // A patient asleep and relaxed enough for the ventilator.
  void Sover() {
    s.gAnestesiDjup = 1.2f;
    s.gMuskelstyrka = 0.1f;
    s.CardiacOutput = 5.0f;
  }
  void Kontrollerad() {
    // O2/N2O first, because under air TryckKontrollerad refuses with a dialog.
    m.SattGasVal(kGasValO2N2O);
    Sover();
    m.TryckKontrollerad();
  }
};

// The stale values set here show that Load resets gas, vaporiser, PEEP and ventilation rather than
// keeping them.
TEST_F(Machine, LoadChoosesIsofluraneThenSwitchesOnWithAirAndSpontaneousBreathing) {
  s.gFarskgasO2 = 50;
  s.gVaporSevofluran = 3;
  s.gPEEP = 5;
  s.gKontrolleradVentilation = -1;
  m.Load();
  EXPECT_EQ(Rader(), (std::vector<std::string>{"Anaesthetic gas: Isoflurane", "Anaesthetic machine is on."}));
  EXPECT_EQ(s.gRESPOppen, -1);
  EXPECT_EQ(s.RESP.Etikett4, "Isoflurane concentration");
  EXPECT_EQ(s.RESP.Etikett13, "Isoflurane");
  EXPECT_EQ(s.RESP.Anestesigas, 1);
  EXPECT_FLOAT_EQ(s.gFarskgasO2, 21);
  EXPECT_FLOAT_EQ(s.gFarskgasN2, 79);
  EXPECT_FLOAT_EQ(s.gVaporSevofluran, 0);
  EXPECT_FLOAT_EQ(s.gPEEP, 0);
  EXPECT_EQ(s.gKontrolleradVentilation, 0);
  EXPECT_EQ(s.RESPGasVal, kGasValLuft);
  EXPECT_EQ(s.RESPFlik, 1);
  EXPECT_EQ(s.RESP.Image2, "mask.ico");
  // Load turns ventilation off without the AIR dialog that SattGasVal shows.
  EXPECT_TRUE(f.visade.empty());

  s.gIntuberad = -1;
  // The airway picture at Load follows gIntuberad: mask.ico open, tub.ico intubated.
  m.Load();
  EXPECT_EQ(s.RESP.Image2, "tub.ico");
}

TEST_F(Machine, TabsChooseTheBreathingSystem) {
  m.Load();
  struct Fall {
    int16_t flik;
    int16_t flodesmatare;
    float aterandning;
    int16_t hojd;
    const char* rad;
  };
  // The two rebreathing systems show the flowmeter panel (-1) and set rebreathing to 1; the ICU
  // ventilator tab makes the window 4710 high.
  const Fall fall[] = {
      {2, -1, 1, 2790, "Anaesthetic machine-Circle system"},
      {3, -1, 1, 2790, "Anaesthetic machine-Bain - Mapleson D"},
      {4, 0, 0, 4710, "Anaesthetic machine-ICU ventilator"},
      {1, 0, 0, 2790, "Anaesthetic machine-Non-rebreathing"},
  };
  for (const Fall& c : fall) {
    m.SattFlik(c.flik);
    EXPECT_EQ(s.RESPFlik, c.flik);
    EXPECT_EQ(s.RESP.SSPanel6Synlig, c.flodesmatare) << c.flik;
    EXPECT_FLOAT_EQ(s.gAterandning, c.aterandning) << c.flik;
    EXPECT_EQ(s.RESP.Hojd, c.hojd) << c.flik;
    EXPECT_EQ(Sista(), c.rad);
  }
  const auto n = s.gJournalAntal;
  m.SattFlik(1);  // already chosen: nothing runs
  EXPECT_EQ(s.gJournalAntal, n);
  EXPECT_EQ(k.farmakologi, 0);
  s.gFarmakologiOppen = -1;
  m.SattFlik(2);
  // The same call from tab 1 now reaches the pharmacology window because it is open.
  EXPECT_EQ(k.farmakologi, 1);
}

TEST_F(Machine, TabsOneAndFourPutTheMixBackInForce) {
  m.Load();
  m.SattGasVal(kGasValO2N2O);
  m.SattSlider(RESPSlider::VRull6, 30);
  m.SattFlik(2);
  // A changed value stands in for what the circle system computed, so the test can see tab 4
  // overwrite it.
  s.gFarskgasO2 = 55;  // what the circle model made of the flows
  m.SattFlik(4);
  // The mix slider at 30 is applied again: 70 % O2 and 30 % N2O.
  EXPECT_FLOAT_EQ(s.gFarskgasO2, 70);
  EXPECT_FLOAT_EQ(s.gFarskgasN2O, 30);
}

TEST_F(Machine, AirTurnsControlledVentilationOffAfterItsMessage) {
  m.Load();
  m.SattGasVal(kGasValO2N2O);
  m.SattAnestesigas(3);
  // Sevoflurane at slider 10, so air must clear gVaporSevofluran.
  m.SattSlider(RESPSlider::Vrull5, 10);
  m.SpinnFlode(false, true);
  m.SattFlik(2);
  Kontrollerad();
  ASSERT_EQ(s.gKontrolleradVentilation, -1);
  f.visade.clear();

  // Under controlled ventilation air first asks through a dialog, then switches ventilation off
  // and writes that line before the gas line.
  m.SattGasVal(kGasValLuft);
  ASSERT_EQ(f.visade.size(), 1u);
  EXPECT_EQ(f.visade[0].title, "Gas mixture - AIR?");
  EXPECT_EQ(f.visade[0].text, "If you choose AIR controlled ventilation is turned off!");
  EXPECT_EQ(s.gKontrolleradVentilation, 0);
  EXPECT_EQ(s.RESP.GroupPush3D1, -1);
  const auto r = Rader();
  EXPECT_EQ(r[r.size() - 2], "Ventilation: Spontaneous");
  EXPECT_EQ(r.back(), "Gas mixture: Air only");
  EXPECT_TRUE(s.JournalText.ends_with("Gas mixture: Air only "));  // its trailing blank included
  EXPECT_FLOAT_EQ(s.gFarskgasO2, 21);
  EXPECT_FLOAT_EQ(s.gFarskgasN2, 79);
  EXPECT_FLOAT_EQ(s.gVaporSevofluran, 0);
  // Air gives no fresh gas flow and hides the vaporiser and mix controls.
  EXPECT_FLOAT_EQ(s.gFarskgasflode, 0);
  EXPECT_EQ(s.RESP.Vrull5, 0);
  EXPECT_EQ(s.RESP.Vrull5Pa, 0);
  EXPECT_EQ(s.RESP.VRull6Pa, 0);
  EXPECT_EQ(s.RESP.SSPanel2Synlig, 0);
  EXPECT_EQ(s.RESP.Image3, "air.ICO");
  EXPECT_EQ(s.PatientBild, "Pat");
  EXPECT_EQ(s.RESP.Etikett40, "0 %");

  // Without controlled ventilation no message.
  m.SattGasVal(kGasValO2Luft);
  f.visade.clear();
  m.SattGasVal(kGasValLuft);
  EXPECT_TRUE(f.visade.empty());
}

TEST_F(Machine, AnOxygenMixtureAfterAirDeliversTheFlowsItShows) {
  m.Load();
  m.SattGasVal(kGasValO2Luft);
  // Twenty O2 steps and five blend steps of 0.1 give 2.0 + 0.5 = 2.5 l/min.
  for (int i = 0; i < 20; ++i) m.SpinnFlode(false, true);
  for (int i = 0; i < 5; ++i) m.SpinnFlode(true, true);
  EXPECT_NEAR(s.gFarskgasflode, 2.5f, 1e-5);
  m.SattGasVal(kGasValLuft);
  EXPECT_FLOAT_EQ(s.gFarskgasflode, 0);

  // After air's zero flow, an oxygen mixture delivers again what the flowmeters show; its mix
  // slider starts at 0, i.e. 100 % O2.
  m.SattGasVal(kGasValO2N2O);
  EXPECT_EQ(s.RESP.Vrull5Pa, -1);
  EXPECT_EQ(s.RESP.Vrull5, 0);
  EXPECT_EQ(s.RESP.VRull6, 0);
  EXPECT_FLOAT_EQ(s.gFarskgasO2, 100);
  EXPECT_FLOAT_EQ(s.gFarskgasN2O, 0);
  EXPECT_EQ(s.RESP.Text1, "2.0 l/min");
  EXPECT_EQ(s.RESP.Text2, "0.5 l/min");
  EXPECT_NEAR(s.gFarskgasflode, 2.5f, 1e-5);
  EXPECT_EQ(s.RESP.Label9, "N2O");
  EXPECT_EQ(s.RESP.ProgressBar2Tips, "Nitrous oxide");
  EXPECT_EQ(s.RESP.Image3, "O2N2O.ICO");
  EXPECT_EQ(s.PatientBild, "MaskPat");
  EXPECT_EQ(Sista(), "Fresh gas: Gas mixture O2/N2O");
  // The patient picture follows gIntuberad: MaskPat with the mask, TubPat when intubated.
  s.gIntuberad = -1;
  m.SattGasVal(kGasValO2Luft);
  EXPECT_EQ(s.PatientBild, "TubPat");
  EXPECT_EQ(s.RESP.Etikett29, "O2/Air (%)");
  EXPECT_EQ(Sista(), "Fresh gas: Gas mixture O2/Air");
}

TEST_F(Machine, MixSliderSetsTheFreshGasAndItsPendingLine) {
  m.Load();
  m.SattGasVal(kGasValO2N2O);
  // Under O2/N2O the slider is the N2O share: 30 gives 70 % O2 and 30 % N2O, also placed in
  // gInspGas[5].
  m.SattSlider(RESPSlider::VRull6, 30);
  EXPECT_FLOAT_EQ(s.gFarskgasO2, 70);
  EXPECT_FLOAT_EQ(s.gFarskgasN2O, 30);
  EXPECT_FLOAT_EQ(s.gInspGas[5], 30);
  EXPECT_EQ(Vantande(RESPSlider::VRull6), "Oxygen / Nitric oxide 70% / 30%");
  EXPECT_EQ(s.RESP.Etikett38, "70 %");
  EXPECT_EQ(s.RESP.RESPText3, "70 %");
  EXPECT_EQ(s.RESP.Etikett39, "30 %");

  m.SattGasVal(kGasValO2Luft);  // the slider goes back to 0 and runs under O2/Air
  EXPECT_FLOAT_EQ(s.gInspGas[5], 0);
  m.SattSlider(RESPSlider::VRull6, 50);
  // 60.5 is halfway from air's 21 % O2 to 100 %, with the rest as N2 and no N2O.
  EXPECT_FLOAT_EQ(s.gFarskgasO2, 60.5f);
  EXPECT_FLOAT_EQ(s.gFarskgasN2, 39.5f);
  EXPECT_FLOAT_EQ(s.gFarskgasN2O, 0);
  EXPECT_EQ(Vantande(RESPSlider::VRull6), "Oxygen in O2 / Air  60%");  // 60.5 rounds to even
  EXPECT_EQ(s.RESP.Etikett38, "61 %");                                 // the display rounds away
}

TEST_F(Machine, VaporiserSettingPerAgent) {
  m.Load();
  m.SattGasVal(kGasValO2N2O);
  struct Fall {
    int v;
    float halotan, isofluran, desfluran, sevofluran;
  };
  const char* namn[4] = {"Halothane", "Isoflurane", "Desflurane", "Sevoflurane"};
  // One slider position gives different settings per agent: 50 gives 5.0 % halothane or
  // isoflurane, 20 % desflurane and 10 % sevoflurane, and 13 gives a quarter-tenth of that, i.e.
  // factors 1, 1, 4 and 2 on a tenth of the position.
  for (const Fall& c : {Fall{50, 5.0f, 5.0f, 20.0f, 10.0f}, Fall{13, 1.3f, 1.3f, 5.2f, 2.6f}}) {
    const float forvantat[4] = {c.halotan, c.isofluran, c.desfluran, c.sevofluran};
    for (int16_t i = 0; i < 4; ++i) {
      // Choosing agent i puts the slider back to 0 and clears gInspGas[i + 1].
      m.SattAnestesigas(i);
      EXPECT_EQ(s.RESP.Vrull5, 0);
      EXPECT_FLOAT_EQ(s.gInspGas[static_cast<std::size_t>(i + 1)], 0);
      m.SattSlider(RESPSlider::Vrull5, c.v);
      const float varden[4] = {s.gVaporHalotan, s.gVaporIsofluran, s.gVaporDesfluran, s.gVaporSevofluran};
      // Only the chosen agent's vaporiser has a value; the others stay at 0.
      for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(varden[j], j == i ? forvantat[i] : 0.0f) << c.v << " " << i << " " << j;
      EXPECT_FLOAT_EQ(s.gInspGas[static_cast<std::size_t>(i + 1)], forvantat[i]);
      // The record line tells the setting the vaporiser now delivers.
      EXPECT_EQ(Vantande(RESPSlider::Vrull5), std::string(namn[i]) + " concentration: " + Format(forvantat[i], "#0.0") + " %");
    }
  }
  EXPECT_EQ(Vantande(RESPSlider::Vrull5), "Sevoflurane concentration: 2.6 %");
  EXPECT_EQ(s.RESP.Etikett40, "2.6 %");
  // Sevoflurane's scale label 10 against desflurane's 20 below.
  EXPECT_EQ(s.RESP.Etikett34, "10");
  EXPECT_EQ(s.RESP.HjalpKontext, 86);
  m.SattAnestesigas(2);
  EXPECT_EQ(Sista(), "Anaesthetic gas: Desflurane");
  EXPECT_EQ(s.RESP.Etikett4, "Desflurane concentration");
  EXPECT_EQ(s.RESP.Etikett34, "20");
  EXPECT_FLOAT_EQ(s.gVaporSevofluran, 0);  // the choice set the slider back to 0
}

TEST_F(Machine, FlowSpinButtonsStepAndClamp) {
  m.Load();
  m.SattGasVal(kGasValO2Luft);
  // A step down from 0 stays at 0.
  m.SpinnFlode(false, false);
  EXPECT_EQ(s.RESP.Text1, "0.0 l/min");
  EXPECT_FLOAT_EQ(s.FlodeO2, 0);
  // 101 steps of 0.1 would pass 10; the flow stops at 10.0.
  for (int i = 0; i < 101; ++i) m.SpinnFlode(false, true);
  EXPECT_EQ(s.RESP.Text1, "10.0 l/min");
  EXPECT_FLOAT_EQ(s.FlodeO2, 10);
  for (int i = 0; i < 3; ++i) m.SpinnFlode(true, true);
  EXPECT_EQ(s.RESP.Text2, "0.3 l/min");
  EXPECT_NEAR(s.FlodeBlandgas, 0.3f, 1e-6);
  // The total fresh gas flow is the sum of both meters, 10 + 0.3.
  EXPECT_NEAR(s.gFarskgasflode, 10.3f, 1e-5);
  m.SpinnFlode(true, false);
  EXPECT_EQ(s.RESP.Text2, "0.2 l/min");
  // Flows are no slider: no record line, nothing pending.
  for (const auto& rad : s.RESPVantandeRad) EXPECT_TRUE(rad.empty());
}

TEST_F(Machine, OneDragWritesOneLineWhenTheSliderLosesFocus) {
  m.Load();
  const auto n = s.gJournalAntal;
  s.JournalKlocka = "00:10:01";
  // Each move updates the value at once but only replaces the pending line, which takes the latest
  // value and clock.
  m.SattSlider(RESPSlider::VRull3, 3);
  s.JournalKlocka = "00:10:02";
  m.SattSlider(RESPSlider::VRull3, 5);
  EXPECT_EQ(s.gJournalAntal, n);
  EXPECT_FLOAT_EQ(s.gPEEP, 5);
  m.TappaFokus(RESPSlider::VRull3);
  EXPECT_EQ(s.gJournalAntal, n + 1);
  // The written line carries the clock of the last move, 00:10:02, not the first.
  EXPECT_EQ(RTrim(s.gJournalRader[static_cast<std::size_t>(s.gJournalAntal)]), " 00:10:02       PEEP  5 cmH2O");
  m.TappaFokus(RESPSlider::VRull3);  // nothing pending
  m.TappaFokus(RESPSlider::VRull1);
  EXPECT_EQ(s.gJournalAntal, n + 1);
  m.SattSlider(RESPSlider::VRull3, 99);  // the slider keeps to its range
  // 99 is clamped to the slider's maximum of 20.
  EXPECT_EQ(m.SliderVarde(RESPSlider::VRull3), 20);
}

TEST_F(Machine, VentilatorSlidersSetRateVolumeAndIE) {
  m.Load();
  m.SattSlider(RESPSlider::VRull1, 12);
  EXPECT_FLOAT_EQ(s.gInstFrekvens, 12);
  EXPECT_EQ(Vantande(RESPSlider::VRull1), "Ventilator frequency 12 /min");
  m.SattSlider(RESPSlider::VRull2, 550);
  // The volume slider is in ml and gInstTidalvolym is in litres: 550 gives 0.55.
  EXPECT_FLOAT_EQ(s.gInstTidalvolym, 0.55f);
  EXPECT_EQ(s.RESPVRull2, 550);
  EXPECT_EQ(Vantande(RESPSlider::VRull2), "Ventilator tidal volume 550 ml");

  struct Fall {
    int v;
    const char* text;
    double andel;
  };
  // Position v gives an inspiratory share of v/(v+10), e.g. 6/16 = 0.375. Below 10 the text is 1 :
  // 10/v to one decimal (10/6 gives 1.7); above it is v/10 : 1.
  const Fall fall[] = {{5, "1 :  2", 0.333}, {6, "1 :  1.7", 0.375}, {7, "1 :  1.4", 0.412},
                       {8, "1 :  1.2", 0.444}, {9, "1 :  1.1", 0.474}, {10, " 1 : 1", 0.500},
                       {11, " 1.1 : 1", 0.524}, {12, " 1.2 : 1", 0.545}, {13, " 1.3 : 1", 0.565},
                       {14, " 1.4 : 1", 0.583}, {15, " 1.5 : 1", 0.600}, {16, " 1.6 : 1", 0.615},
                       {17, " 1.7 : 1", 0.630}, {18, " 1.8 : 1", 0.643}, {19, " 1.9 : 1", 0.655},
                       {20, " 2 : 1", 0.667}};
  for (auto it = std::rbegin(fall); it != std::rend(fall); ++it) {  // from 20 down: each is a change
    const Fall& c = *it;
    m.SattSlider(RESPSlider::HScroll2, c.v);
    EXPECT_EQ(s.RESP.Panel3D10, c.text) << c.v;
    EXPECT_NEAR(s.gInspFraktion, c.andel, 5e-4) << c.v;  // also while breathing spontaneously
    EXPECT_EQ(Vantande(RESPSlider::HScroll2), std::string("I:E quotient: ") + c.text);
  }
}

TEST_F(Machine, ControlledVentilationIsRefusedWithAirAndForAnAwakePatient) {
  m.Load();
  // Right after Load the gas is air, so the refusal dialog appears; the spontaneous line is still
  // written.
  m.TryckKontrollerad();
  ASSERT_EQ(f.visade.size(), 1u);
  EXPECT_EQ(f.visade[0].text, "Choose another gas mixture than AIR with controlled ventilation!");
  EXPECT_EQ(f.visade[0].title, "Gas mixture - AIR?");
  EXPECT_EQ(s.gKontrolleradVentilation, 0);
  EXPECT_EQ(s.RESP.GroupPush3D1, -1);
  EXPECT_EQ(s.RESP.GroupPush3D2, 0);
  EXPECT_EQ(Sista(), "Ventilation: Spontaneous");

  m.SattGasVal(kGasValO2N2O);
  s.gAnestesiDjup = 0.3f;
  s.gMuskelstyrka = 0.9f;
  s.CardiacOutput = 5.0f;
  m.TryckKontrollerad();
  ASSERT_EQ(s.ut.messages.size(), 1u);
  EXPECT_EQ(s.ut.messages[0].title, "Ventilation");
  EXPECT_EQ(s.ut.messages[0].text, "Controlled ventilation is not suitable for an awake patient!");
  EXPECT_EQ(s.ut.messages[0].picture, "MASK.bmp");
  EXPECT_EQ(s.gKontrolleradVentilation, 0);
  EXPECT_EQ(Sista(), "Ventilation: Spontaneous");

  // Exactly at the bounds the ventilator starts.
  s.CardiacOutput = 2.0f;
  m.TryckKontrollerad();
  EXPECT_EQ(s.gKontrolleradVentilation, -1);
  EXPECT_EQ(Sista(), "Ventilation: Controlled");
}

TEST_F(Machine, ControlledVentilationSelectsVolumeControlAndTheModeControls) {
  m.Load();
  m.SattSlider(RESPSlider::VRull1, 14);
  m.SattSlider(RESPSlider::VRull2, 500);
  // Position 10 gives the 0.5 share checked once ventilation is controlled.
  m.SattSlider(RESPSlider::HScroll2, 10);
  Kontrollerad();
  EXPECT_EQ(s.gKontrolleradVentilation, -1);
  EXPECT_EQ(s.RESP.Command1Pa, 0);
  EXPECT_FLOAT_EQ(s.gInspFraktion, 0.5f);
  EXPECT_EQ(s.RESP.Image1, "Resp.ICO");
  EXPECT_FLOAT_EQ(s.gInstFrekvens, 14);
  EXPECT_EQ(s.RESP.VRull1Pa, -1);
  EXPECT_EQ(s.RESP.Label10Pa, -1);

  // Pressure control relabels the VRull2 scale as 20 and 40 instead of volume's 500 and 1000.
  m.ValjPCV();
  EXPECT_EQ(s.gTryckkontroll, -1);
  EXPECT_EQ(s.RESP.Etikett17, "Pressure above PEEP");
  EXPECT_EQ(s.RESP.Etikett23, "20");
  EXPECT_EQ(s.RESP.Etikett22, "40");
  m.SattSlider(RESPSlider::VRull2, 375);  // 15 cmH2O, still read out as a volume
  EXPECT_FLOAT_EQ(s.gInstTidalvolym, 0.375f);
  EXPECT_EQ(Vantande(RESPSlider::VRull2), "Ventilator tidal volume 375 ml");

  // Spontaneous breathing disables the rate and I:E controls and enables the bag button.
  m.TryckSpontan();
  EXPECT_EQ(s.gKontrolleradVentilation, 0);
  EXPECT_EQ(s.gTryckkontroll, -1);  // spontaneous breathing keeps the choice
  EXPECT_EQ(s.RESP.Option3D2, 0);
  EXPECT_EQ(s.RESP.VRull1Pa, 0);
  EXPECT_EQ(s.RESP.HScroll2Pa, 0);
  EXPECT_EQ(s.RESP.Command1Pa, -1);
  EXPECT_EQ(s.RESP.Image1, "Spontan.ICO");

  m.TryckKontrollerad();  // turning it on again selects volume control
  EXPECT_EQ(s.gTryckkontroll, 0);
  EXPECT_EQ(s.RESP.Option3D2, -1);
  EXPECT_EQ(s.RESP.Option3D3, 0);
  EXPECT_EQ(s.RESP.Etikett17, "Tidal volume");
  EXPECT_EQ(s.RESP.Etikett23, "500");
  EXPECT_EQ(s.RESP.Etikett22, "1000");
}

TEST_F(Machine, SpontaneousBreathingSetsTheInspiratoryShareAndNeverDividesByZero) {
  m.Load();
  Kontrollerad();
  s.gSpontanFrekvens = 12;
  s.gAndningsfrekvens = 18;
  m.TryckSpontan();
  // With the ventilator off the share is 0.33 scaled by the spontaneous over the total rate: 0.33
  // × 12 / 18 = 0.22.
  EXPECT_NEAR(s.gInspFraktion, 0.22f, 1e-6);
  Kontrollerad();
  s.gAndningsfrekvens = 0;
  m.TryckSpontan();
  // A total rate of 0 falls back to the plain 0.33.
  EXPECT_FLOAT_EQ(s.gInspFraktion, 0.33f);
}

TEST_F(Machine, ManualBagGivesOneBreathOfTheSqueezedVolume) {
  m.Load();
  m.SattSlider(RESPSlider::VRull1, 10);
  m.SattSlider(RESPSlider::VRull2, 600);
  s.gAnsikteOppen = -1;
  s.TimerAndningPa = -1;
  // Squeezing hands breathing to the bag: controlled on, the breathing timer and face window off,
  // and the fill timer and volume panel on.
  m.BlasaNed();
  EXPECT_EQ(s.gKontrolleradVentilation, -1);
  EXPECT_EQ(s.RESP.Timer2Pa, -1);
  EXPECT_EQ(s.RESP.SSPanel7Synlig, -1);
  EXPECT_EQ(s.gAnsikteOppen, 0);
  EXPECT_EQ(s.TimerAndningPa, 0);
  EXPECT_EQ(k.timer, std::vector<bool>{false});
  // Each tick adds 25 ml for a normal-sized patient: 20 ticks make 500 ml.
  for (int i = 0; i < 20; ++i) m.BlasaTick();  // 2 s
  EXPECT_EQ(s.RESP.SSPanel7, " 500 ml");
  EXPECT_EQ(s.BlasStatusText, "Manual ventilation    500ml");

  m.BlasaUpp();
  // The rate is 22 × sqrt(0.5 / (litres + 0.001)), so 0.5 l gives a little under 22/min.
  EXPECT_NEAR(s.gAndningsfrekvens, 22.0 * std::sqrt(0.5 / 0.501), 1e-3);
  EXPECT_LT(s.gAndningsfrekvens, 22.0f);
  EXPECT_FLOAT_EQ(s.gInstFrekvens, s.gAndningsfrekvens);
  EXPECT_NEAR(s.gTidalvolym, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(s.gInstTidalvolym, s.gTidalvolym);
  EXPECT_FLOAT_EQ(s.gInspFraktion, 0.33f);
  EXPECT_EQ(k.faser, 3);  // inspiration, pause and expiration at once
  EXPECT_EQ(s.gAndningsFas, "IN");
  EXPECT_EQ(s.gAnsikteOppen, -1);
  EXPECT_TRUE(s.BlasStatusText.empty());
  EXPECT_FLOAT_EQ(s.BlasVolym, 0);
  EXPECT_EQ(s.RESP.Timer2Pa, 0);
  EXPECT_EQ(s.RESP.Timer1Pa, -1);
  EXPECT_EQ(s.RESP.SSPanel7Synlig, 0);
  EXPECT_EQ(s.RESP.Command1Pa, 0);
  // Right after a breath the bag button is disabled, so a new squeeze does not start the fill
  // timer.
  m.BlasaNed();  // disabled for 3 s
  EXPECT_EQ(s.RESP.Timer2Pa, 0);

  // BlasaRetur hands breathing back to the patient and restores the volume and rate the sliders
  // show.
  m.BlasaRetur();
  EXPECT_EQ(s.gKontrolleradVentilation, 0);
  EXPECT_EQ(s.TimerAndningPa, -1);
  EXPECT_EQ(k.timer, (std::vector<bool>{false, true}));
  EXPECT_EQ(s.RESP.Command1Pa, -1);
  EXPECT_EQ(s.RESP.Timer1Pa, 0);
  EXPECT_FLOAT_EQ(s.gInstTidalvolym, 0.6f);
  EXPECT_FLOAT_EQ(s.gInstFrekvens, 10);  // back to the rate the control shows
}

TEST_F(Machine, BagRateFormula) {
  struct Fall {
    int tick;
    float faktor;
    double liter;
    double frekvens;
    const char* panel;
  };
  // Fill per tick is 25 ml divided by gStorleksFaktor and stops at 1 l divided by it: 40 ticks
  // give 1.0 l and 22 × sqrt(0.5/1.001) ≈ 15.55/min, and 60 ticks stop at the same 1.0 l.
  const Fall fall[] = {
      {10, 1, 0.25, 22.0 * std::sqrt(0.5 / 0.251), " 250 ml"},
      {40, 1, 1.0, 15.55, " 1000 ml"},
      {60, 1, 1.0, 15.55, " 1000 ml"},  // the bag is full at 1 l
      {10, 5, 0.05, 22.0 * std::sqrt(0.5 / 0.051), " 50 ml"},
      {60, 5, 0.2, 22.0 * std::sqrt(0.5 / 0.201), " 200 ml"},  // small patient: full at 200 ml
  };
  for (const Fall& c : fall) {
    Simulation t;
    t.texter = &test::Texter();
    t.gStorleksFaktor = c.faktor;
    Anestesiapparat b(t);
    b.Load();
    b.BlasaNed();
    for (int i = 0; i < c.tick; ++i) b.BlasaTick();
    EXPECT_EQ(t.RESP.SSPanel7, c.panel) << c.tick << " " << c.faktor;
    b.BlasaUpp();
    EXPECT_NEAR(t.gTidalvolym, c.liter, 1e-5) << c.tick << " " << c.faktor;
    EXPECT_NEAR(t.gAndningsfrekvens, c.frekvens, 0.1) << c.tick << " " << c.faktor;
  }
}

// A click too short for the bag to fill delivers no gas: it is no breath, so it sets no rate
// (the formula would give 492/min) and the face goes on reading the patient's own breathing.
TEST_F(Machine, ABagReleasedBeforeItFilledGivesNoBreathAndNoRate) {
  m.Load();
  m.SattGasVal(kGasValO2N2O);
  m.SattSlider(RESPSlider::VRull1, 12);
  s.gAndningsfrekvens = 14.0f;
  s.gTidalvolym = 0.45f;
  s.gAnsikteOppen = -1;
  s.TimerAndningPa = -1;
  m.BlasaNed();
  // With 0 l the rate formula gives 22 × sqrt(0.5/0.001) ≈ 492/min, which the test makes sure
  // never shows up.
  m.BlasaUpp();
  EXPECT_FLOAT_EQ(s.gAndningsfrekvens, 14.0f);
  EXPECT_FLOAT_EQ(s.gTidalvolym, 0.45f);
  EXPECT_FLOAT_EQ(s.gInstFrekvens, 12.0f);
  EXPECT_EQ(k.faser, 0) << "no breath drawn";
  EXPECT_EQ(s.gKontrolleradVentilation, 0) << "breathing on its own at once";
  // The release turns the breathing timer back on at once, just as BlasaRetur does after a real
  // breath.
  EXPECT_EQ(k.timer, (std::vector<bool>{false, true}));
  EXPECT_EQ(s.TimerAndningPa, -1);
  EXPECT_EQ(s.RESP.Command1Pa, -1) << "the bag is ready for a real squeeze";
  EXPECT_EQ(s.RESP.Timer1Pa, 0);
  EXPECT_EQ(s.RESP.Timer2Pa, 0);
  EXPECT_EQ(s.RESP.SSPanel7Synlig, 0);
  EXPECT_EQ(s.gAnsikteOppen, -1);
  const std::string status = AnsikteUtmatning(s).status;
  EXPECT_EQ(status.find("492"), std::string::npos) << status;
  EXPECT_NE(status.find(" 14/min"), std::string::npos) << status;
  // One tick of filling is a breath of its own volume and rate.
  m.BlasaNed();
  m.BlasaTick();
  m.BlasaUpp();
  // One tick is 25 ml, giving 22 × sqrt(0.5/0.026).
  EXPECT_NEAR(s.gTidalvolym, 0.025f, 1e-6);
  EXPECT_NEAR(s.gAndningsfrekvens, 22.0 * std::sqrt(0.5 / 0.026), 1e-3);
  EXPECT_EQ(k.faser, 3);
}

TEST_F(Machine, BagLeavesAClosedFaceClosedAndAControlledRibbonControlled) {
  m.Load();
  m.SattGasVal(kGasValO2N2O);
  s.gAnsikteOppen = 0;
  m.BlasaNed();
  m.BlasaTick();
  m.BlasaUpp();
  // The bag reopens the face window only if it was open when the squeeze began.
  EXPECT_EQ(s.gAnsikteOppen, 0);
  // The Controlled ribbon goes down during the 3 s after the breath: the machine stays on.
  Sover();
  m.TryckKontrollerad();
  // Controlled ventilation chosen after the breath is not switched off when the bag timer ends.
  m.BlasaRetur();
  EXPECT_EQ(s.gKontrolleradVentilation, -1);
  EXPECT_EQ(s.RESP.Command1Pa, 0);
}

TEST_F(Machine, UnloadResetsTheGasesAndNothingCarriesIntoTheNextSession) {
  m.Load();
  m.SattGasVal(kGasValO2N2O);
  m.SattSlider(RESPSlider::VRull6, 40);
  m.SattAnestesigas(3);
  m.SattSlider(RESPSlider::Vrull5, 10);
  m.SattSlider(RESPSlider::VRull3, 5);
  for (int i = 0; i < 10; ++i) m.SpinnFlode(false, true);
  Sover();
  m.TryckKontrollerad();
  const auto n = s.gJournalAntal;
  // Unload goes through the same handlers as the user would, so the ventilator is switched off
  // before air and each changed choice writes its line.
  m.Unload();
  EXPECT_EQ(s.gRESPOppen, 0);
  EXPECT_FLOAT_EQ(s.gFarskgasO2, 21);
  EXPECT_FLOAT_EQ(s.gFarskgasN2, 79);
  EXPECT_FLOAT_EQ(s.gFarskgasN2O, 0);
  EXPECT_FLOAT_EQ(s.gVaporSevofluran, 0);
  EXPECT_FLOAT_EQ(s.gPEEP, 0);
  EXPECT_EQ(s.gKontrolleradVentilation, 0);
  EXPECT_FLOAT_EQ(s.gInstFrekvens, 0);
  EXPECT_FLOAT_EQ(s.gInstTidalvolym, 0);
  EXPECT_EQ(s.RESPGasVal, kGasValLuft);
  EXPECT_TRUE(f.visade.size() == 0u);  // the ventilator was switched off before air: no box
  // The handlers of the controls that changed wrote their direct lines.
  const auto r = Rader();
  // Rader is 0-based, so index n is the first line Unload wrote.
  EXPECT_EQ(r[static_cast<std::size_t>(n)], "Anaesthetic gas: Isoflurane");
  EXPECT_EQ(r.back(), "Gas mixture: Air only");
  EXPECT_FLOAT_EQ(s.FlodeO2, 0);
  EXPECT_FLOAT_EQ(s.gFarskgasflode, 0);
  for (const auto& rad : s.RESPVantandeRad) EXPECT_TRUE(rad.empty());

  m.Load();
  m.SattGasVal(kGasValO2N2O);
  // The next session starts with both flowmeters at zero.
  EXPECT_FLOAT_EQ(s.gFarskgasflode, 0);
  EXPECT_EQ(s.RESP.Text1, "0.0 l/min");
  m.SpinnFlode(false, true);
  EXPECT_NEAR(s.FlodeO2, 0.1f, 1e-6);
}

TEST_F(Machine, SavedControlsComeBackThroughTheirHandlers) {
  m.Load();
  m.SattFlik(4);
  m.SattGasVal(kGasValO2Luft);
  m.SattAnestesigas(3);
  m.SattSlider(RESPSlider::Vrull5, 10);
  m.SattSlider(RESPSlider::VRull6, 50);
  m.SattSlider(RESPSlider::VRull1, 12);
  m.SattSlider(RESPSlider::VRull2, 450);
  m.SattSlider(RESPSlider::VRull3, 6);
  m.SattSlider(RESPSlider::HScroll2, 12);
  Sover();
  m.TryckKontrollerad();
  m.ValjPCV();
  FonsterPost post;
  // Slots 0 and 7 hold shared state that LasRESPKontroller does not fill; here they are copied by
  // hand, as the new simulation sets them itself before Load.
  post.slot[0] = s.RESPFlik;
  post.slot[7] = s.RESPVRull2;
  LasRESPKontroller(s, post);
  EXPECT_EQ(post.slot[12], 0);

  Simulation t;
  t.texter = &test::Texter();
  t.gAnestesiDjup = 1.2f;
  t.gMuskelstyrka = 0.1f;
  t.RESPFlik = 4;        // the record's shared state, applied before the controls
  t.RESPVRull2 = 450;
  Anestesiapparat n(t);
  n.Load();
  // Restoring runs each control's handler, so derived values come back too: sevoflurane 2.0 from
  // slider 10, 60.5 % O2 from mix 50 under O2/Air, and a 12/22 share from I:E position 12.
  n.SattKontroller(post);
  EXPECT_EQ(t.RESPFlik, 4);
  EXPECT_EQ(t.RESP.Hojd, 4710);
  EXPECT_EQ(t.RESPGasVal, kGasValO2Luft);
  EXPECT_FLOAT_EQ(t.gVaporSevofluran, 2.0f);
  EXPECT_FLOAT_EQ(t.gFarskgasO2, 60.5f);
  EXPECT_FLOAT_EQ(t.gInstFrekvens, 12);
  EXPECT_FLOAT_EQ(t.gInstTidalvolym, 0.45f);
  EXPECT_FLOAT_EQ(t.gPEEP, 6);
  EXPECT_NEAR(t.gInspFraktion, 12.0 / 22, 1e-6);
  EXPECT_EQ(t.gKontrolleradVentilation, -1);  // saved under controlled ventilation: pressed again
  EXPECT_EQ(t.gTryckkontroll, -1);            // still on pressure control
  FonsterPost igen;
  LasRESPKontroller(t, igen);
  // Reading the restored controls gives the same slots as before saving.
  for (int i : {3, 4, 5, 6, 8, 9, 10, 11, 12}) EXPECT_EQ(igen.slot[static_cast<std::size_t>(i)], post.slot[static_cast<std::size_t>(i)]) << i;

  // The flowmeters come back as the record holds them; the spin buttons step on from there.
  t.FlodeO2 = 3.0f;
  t.FlodeBlandgas = 1.0f;
  // AterstallFloden shows the saved flows and sums them, 3.0 + 1.0 = 4.0, and the next step starts
  // from 3.0.
  n.AterstallFloden();
  EXPECT_EQ(t.RESP.Text1, "3.0 l/min");
  EXPECT_EQ(t.RESP.Text2, "1.0 l/min");
  EXPECT_FLOAT_EQ(t.gFarskgasflode, 4.0f);
  n.SpinnFlode(false, true);
  EXPECT_EQ(t.RESP.Text1, "3.1 l/min");
}

}  // namespace
}  // namespace qv
