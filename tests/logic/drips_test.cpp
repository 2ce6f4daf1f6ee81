/*
 * Drives DroppDialog the way a user would and checks what it leaves in the Simulation: the bag
 * tables, the patient's drip drawing, record lines and questions shown through the scripted asker
 * f. The usual path is to open the dialog for the drip in gDroppNr, pick a fluid row in list mode,
 * press OK, set a rate in rate mode, and press OK again. Each drip points at a bag number in the
 * gVatska tables, and bags are numbered from 1. StoppaTommaDropp and KontrolleraInfusionstakt are
 * tested as free functions on the simulation, without a dialog.
 */
#include "drugs/drips.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "drugs/infusion_limit.h"
#include "engine/simulation.h"
#include "fake_dialogs.h"

namespace qv {
namespace {

// texter must be set before any dialog reads its texts. A size factor of 1 leaves volumes
// unscaled, and each test starts from AterstallDroppPaPatient.
struct Drips : ::testing::Test {
  Simulation s;
  test::SkriptadeFragor f;
  void SetUp() override {
    s.texter = &test::Texter();
    s.gStorleksFaktor = 1;
    AterstallDroppPaPatient(s);
  }
  // The first OK hangs the chosen fluid and keeps the window open in rate mode; the second OK
  // closes it. A rate of 0 skips the spin buttons.
  void Hang(int drip, int row, int rate) {
    s.gDroppNr = static_cast<int16_t>(drip);
    DroppDialog d(s, f);
    d.Oppna();
    d.ValjVatska(row);
    d.BekraftaInfusion();
    if (rate > 0) d.SpinUpp(rate);
    d.BekraftaInfusion();
  }
};

TEST_F(Drips, HangingSalineOnAnEmptyDrip) {
  s.gDroppNr = 2;
  DroppDialog d(s, f);
  d.Oppna();
  EXPECT_TRUE(d.listlage);
  EXPECT_EQ(d.instruktion, "Choose an infusion from the list above, then click OK! ");
  EXPECT_EQ(d.caption, "Infusion no. 2");
  EXPECT_TRUE(f.visade.empty());  // nothing hangs: no question
  d.ValjVatska(0);
  EXPECT_EQ(d.caption, "Infusion no. 2") << "the title it opened with";
  EXPECT_FALSE(d.BekraftaInfusion());  // stays open
  EXPECT_EQ(s.gAntalInfusioner, 1);
  // Drip 2 now points at bag 1, the first bag ever hung.
  EXPECT_EQ(s.gDroppVatska[2], 1);
  EXPECT_FLOAT_EQ(s.gVatskaVolym[1], 1000);
  EXPECT_FLOAT_EQ(s.gVatskaKvar[1], 1000);
  EXPECT_FLOAT_EQ(s.gVatskaVolymEffekt[1], 0.5f);
  EXPECT_FLOAT_EQ(s.gVatskaErytro[1], 0);
  EXPECT_EQ(s.gVatskaNamn[1], Fixed("Saline", 20));
  // A 1000 ml bag is drawn 1250 high, on a scale of 1000.
  EXPECT_EQ(s.PatientDropp[2].hojd, 1250);
  EXPECT_EQ(s.PatientDropp[2].skalHojd, 1000);
  EXPECT_EQ(s.PatientDropp[2].farg, 0xFFFFFFu);
  EXPECT_EQ(d.instruktion, "Choose speed of infusion and then click OK!");
  // substr(16) drops the time prefix: a space, the eight-character clock and seven spaces.
  EXPECT_EQ(RTrim(s.gJournalRader[1]).substr(16), "Saline - infusion started.");
  EXPECT_TRUE(d.BekraftaInfusion());  // the next OK closes
  EXPECT_EQ(s.gINFInputOppen, 0);
}

// Cancel closes the window without hanging the fluid chosen in the list: no bag, no record
// line; on a bag that ran empty it leaves that bag where it is.
TEST_F(Drips, CancelHangsNothing) {
  s.gDroppNr = 3;
  {
    DroppDialog d(s, f);
    d.Oppna();
    d.ValjVatska(0);
    d.Avbryt();
    EXPECT_TRUE(d.stangd);
  }
  EXPECT_EQ(s.gINFInputOppen, 0);
  EXPECT_EQ(s.gNyVatskaVald, 0);
  EXPECT_EQ(s.gAntalInfusioner, 0);
  EXPECT_EQ(s.gDroppVatska[3], 0);
  EXPECT_EQ(s.gJournalAntal, 0);

  Hang(3, 10, 100);
  s.gVatskaKvar[1] = 0.0f;
  DroppDialog d(s, f);
  d.Oppna();
  // An emptied bag opens straight into rate mode with text 57, not the fluid list.
  EXPECT_EQ(d.instruktion, s.Text(57));
  d.Avbryt();
  EXPECT_EQ(s.gDroppVatska[3], 1);
  EXPECT_EQ(s.gDroppTakt[3], 0);
  EXPECT_EQ(s.gAntalInfusioner, 1);
  EXPECT_EQ(s.gINFInputOppen, 0);
}

TEST_F(Drips, PackedCellsScaleWithTheChild) {
  s.gStorleksFaktor = 5;
  Hang(1, 10, 0);
  // Packed cells (row 10) scale volume effect and erythrocytes with gStorleksFaktor: 5 gives 5 and
  // 4, while the drawing shrinks to 500.
  EXPECT_FLOAT_EQ(s.gVatskaVolymEffekt[1], 5);
  EXPECT_FLOAT_EQ(s.gVatskaErytro[1], 4);
  EXPECT_EQ(s.PatientDropp[1].hojd, 500);
  EXPECT_EQ(s.PatientDropp[1].farg, 0x0000C0u);
}

TEST_F(Drips, DextranNeedsTheHaptenFirst) {
  s.gDroppNr = 1;
  DroppDialog d(s, f);
  d.Oppna();
  d.ValjVatska(5);
  EXPECT_EQ(f.Senaste(), "You have to give Promit first");
  // The OK after the refusal closes the window and shows a second message, so two have been shown
  // in all; nothing is hung or recorded.
  EXPECT_TRUE(d.BekraftaInfusion());
  EXPECT_EQ(f.visade.size(), 2u);
  EXPECT_EQ(s.gAntalInfusioner, 0);
  EXPECT_EQ(s.gJournalAntal, 0);
  s.gPromit = -1;
  Hang(1, 5, 0);
  EXPECT_EQ(s.gAntalInfusioner, 1);
}

TEST_F(Drips, ReplacingARunningBagKeepsTheOldOne) {
  Hang(1, 0, 100);
  EXPECT_FLOAT_EQ(s.gVatskaTakt[1], 100);
  s.gDroppNr = 1;
  DroppDialog d(s, f);
  d.Oppna();
  EXPECT_FALSE(d.listlage);
  EXPECT_EQ(d.taktText, " 100 ml/h");
  // The first question is answered No, so the running bag and its rate stay.
  f.svar = {false};
  d.PaborjaNyInfusion();
  EXPECT_FALSE(d.listlage);
  EXPECT_EQ(s.gDroppTakt[1], 100);
  d.PaborjaNyInfusion();  // Yes
  EXPECT_EQ(s.gDroppTakt[1], 0);
  EXPECT_FLOAT_EQ(s.gVatskaTakt[1], 0);
  // The new fluid becomes bag 2, while bag 1 keeps its 1000 ml. There are two record lines, one
  // for each bag started.
  d.ValjVatska(6);
  d.BekraftaInfusion();
  EXPECT_EQ(s.gDroppVatska[1], 2);
  EXPECT_FLOAT_EQ(s.gVatskaKvar[1], 1000);
  EXPECT_EQ(s.gJournalAntal, 2);
}

TEST_F(Drips, RateButtonsAndEmptyBags) {
  Hang(1, 0, 5);
  s.gDroppNr = 1;
  DroppDialog d(s, f);
  d.Oppna();
  // Stepping down 10 from 5 stops at 0 and never goes negative.
  d.SpinNed(10);
  EXPECT_EQ(s.gDroppTakt[1], 0);
  EXPECT_EQ(d.taktText, " 0 ml/h");
  d.SpinUpp(100);
  s.gVatskaKvar[1] = 0;  // the engine ran it empty
  s.gVatskaTakt[1] = 0;
  d.SpinUpp(100);
  EXPECT_EQ(s.gDroppTakt[1], 100);  // an empty bag ignores the buttons
  // Uppdatera is where the dialog notices the empty bag and sets the drip's rate to 0.
  d.Uppdatera();
  EXPECT_EQ(s.gDroppTakt[1], 0);
  EXPECT_EQ(d.kvarText, "0 ml");
  EXPECT_EQ(d.instruktion, "The bag is empty. Choose NEW INFUSION or CANCEL.");
  d.BekraftaInfusion();
  // Reopening an empty bag: stopped, and New infusion asks nothing.
  DroppDialog again(s, f);
  again.Oppna();
  EXPECT_EQ(again.instruktion, "The bag is empty. Choose NEW INFUSION or CANCEL.");
  f.visade.clear();
  again.PaborjaNyInfusion();
  EXPECT_TRUE(f.visade.empty());
}

TEST_F(Drips, EmptyBagStopsItsDripEvenWithTheDialogClosed) {
  Hang(3, 2, 200);
  s.gVatskaKvar[1] = 0;
  s.gVatskaTakt[1] = 0;
  // Empty bags are stopped even with no dialog open.
  StoppaTommaDropp(s);
  EXPECT_EQ(s.gDroppTakt[3], 0);
}

TEST_F(Drips, AFiftyFirstBagIsRefused) {
  for (int i = 0; i < 50; ++i) Hang(1, 0, 0);
  EXPECT_EQ(s.gAntalInfusioner, 50);
  int lines = s.gJournalAntal;
  s.gDroppNr = 2;
  DroppDialog d(s, f);
  d.Oppna();
  d.ValjVatska(0);
  // The 51st bag is refused on its first OK: the window stays open, and the table, the drip and
  // the record are unchanged.
  EXPECT_FALSE(d.BekraftaInfusion());
  EXPECT_NE(f.Senaste().find("50 bags"), std::string::npos);
  EXPECT_EQ(s.gAntalInfusioner, 50);
  EXPECT_EQ(s.gDroppVatska[2], 0);
  EXPECT_EQ(s.gJournalAntal, lines);
}

TEST_F(Drips, DropAnimation) {
  Hang(1, 0, 100);
  s.gDroppNr = 1;
  DroppDialog d(s, f);
  d.Oppna();
  s.DroppFas = 0;
  // The drop's top moves by doubling steps of 160, 320 and 640, 30 ms apart, then jumps back to
  // 1600 and waits 1800 ms.
  const int tops[] = {1680, 1840, 2160, 2800, 1600};
  for (int i = 0; i < 5; ++i) {
    int next = d.AnimationSteg();
    EXPECT_EQ(d.droppTopp, tops[i]);
    EXPECT_EQ(next, i < 4 ? 30 : 1800);
  }
  EXPECT_TRUE(d.droppSynlig);
  // From phase 4 the wait follows 180000 / rate ms, capped at 9000: 21 ml/h gives 8571, 20 gives
  // 9000, and 7 is capped at 9000.
  struct Case { int rate, ms; } cases[] = {{21, 8571}, {7, 9000}, {20, 9000}};
  for (auto c : cases) {
    s.gDroppTakt[1] = static_cast<int16_t>(c.rate);
    s.DroppFas = 4;
    EXPECT_EQ(d.AnimationSteg(), c.ms) << c.rate;
  }
  s.gDroppTakt[1] = 0;
  d.AnimationSteg();
  EXPECT_FALSE(d.droppSynlig);
}

TEST_F(Drips, TotalRateLimit) {
  // Over gMaxInfusion, every drip is scaled by max / total and rounded. For example, 1600 + 1000 =
  // 2600 gives factor 0.615, so the rates become 985 and 615. A max of 0 stops everything.
  struct Case { float max; int d1, d2, d3; int e1, e2, e3; bool message; } cases[] = {
      {1600, 1000, 600, 0, 1000, 600, 0, false},
      {1600, 1000, 1000, 0, 800, 800, 0, true},
      {1600, 1600, 1000, 0, 985, 615, 0, true},
      {1600, 1001, 1003, 1196, 500, 502, 598, true},
      {1600, 1003, 1003, 1194, 502, 502, 597, true},
      {0, 10, 0, 0, 0, 0, 0, true},
  };
  for (auto c : cases) {
    Simulation t;
    t.texter = &test::Texter();
    t.gMaxInfusion = c.max;
    t.gDroppTakt[1] = static_cast<int16_t>(c.d1);
    t.gDroppTakt[2] = static_cast<int16_t>(c.d2);
    t.gDroppTakt[3] = static_cast<int16_t>(c.d3);
    // Drip 1 feeds bag 3, so bag 3's rate must follow drip 1's new rate.
    t.gDroppVatska[1] = 3;
    test::SkriptadeFragor g;
    KontrolleraInfusionstakt(t, g);
    EXPECT_EQ(t.gDroppTakt[1], c.e1);
    EXPECT_EQ(t.gDroppTakt[2], c.e2);
    EXPECT_EQ(t.gDroppTakt[3], c.e3);
    EXPECT_EQ(!g.visade.empty(), c.message);
    if (c.message) {
      EXPECT_FLOAT_EQ(t.gVatskaTakt[3], static_cast<float>(c.e1));
      EXPECT_EQ(g.visade[0].title, "Infusions");
    }
  }
  // gMaxInfusion is left unset, and the message shows a limit of 1600.
  Simulation t;
  t.texter = &test::Texter();
  t.gDroppTakt[1] = 2000;
  test::SkriptadeFragor g;
  KontrolleraInfusionstakt(t, g);
  EXPECT_EQ(g.Senaste(), "The total rate of your infusions cannot exceed  1600 ml/h!");
}

}  // namespace
}  // namespace qv
