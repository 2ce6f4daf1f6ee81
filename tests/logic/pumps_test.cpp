/*
 * Exercises PumpFonster, the infusion pump window, on a 70 kg patient whose drugs 1..42 have names
 * padded to 30 characters. The window changes Simulation fields directly (gPumpLM, gPumpTakt,
 * gPumpStartad, the open flag) and writes record lines on start and stop. Line(i) reads record
 * line i without its 16-character time column.
 */
#include "drugs/pumps.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "engine/simulation.h"
#include "fake_dialogs.h"

namespace qv {
namespace {

struct Pumps : ::testing::Test {
  Simulation s;
  void SetUp() override {
    s.texter = &test::Texter();
    s.gVikt = 70;
    for (int n = 1; n <= 42; ++n) s.gLMNamn[static_cast<std::size_t>(n)] = Fixed("Drug " + std::to_string(n), 30);
  }
  std::string Line(int i) const { return RTrim(s.gJournalRader[static_cast<std::size_t>(i)]).substr(16); }
};

// Choosing list entry 0 selects drug 15, and the rate is clamped to 0..999.9 ml/h.
TEST_F(Pumps, RateClampsAndDoseLabels) {
  PumpFonster p(s, 1);
  p.Oppna();
  EXPECT_EQ(s.gLMInf1Oppen, -1);
  EXPECT_FALSE(p.startAktiv);
  p.ValjLakemedel(0);
  EXPECT_EQ(p.taktText, "0.0ml/h");
  EXPECT_EQ(p.volymText, "0.0ml");
  EXPECT_EQ(s.gPumpLM[1], 15);
  s.gPumpTakt[1] = 950;
  p.Spin(100);
  EXPECT_FLOAT_EQ(s.gPumpTakt[1], 999.9f);
  p.Spin(0.1);
  EXPECT_FLOAT_EQ(s.gPumpTakt[1], 999.9f);
  s.gPumpTakt[1] = 5;
  p.Spin(-10);
  EXPECT_FLOAT_EQ(s.gPumpTakt[1], 0);
  // 10 ml/h of 0.04 mg/ml is 400 µg/h; divided by 70 kg and 60 min that is 0.095 µg/kg/min, shown
  // as 0.1.
  p.Spin(10);
  EXPECT_EQ(p.dosText, "0.1\xC2\xB5g/kg/min");  // 0.095
  // A new drug resets the rate to 0. Four steps of 1 then take it to 14 ml/h, which gives 2.0
  // mg/kg/h at 70 kg.
  p.ValjLakemedel(2);
  EXPECT_FLOAT_EQ(s.gPumpTakt[1], 0);
  p.Spin(10);
  p.Spin(1);
  p.Spin(1);
  p.Spin(1);
  p.Spin(1);
  EXPECT_EQ(p.dosText, "2.0mg/kg/h");
  p.ValjLakemedel(13);
  p.Spin(1);
  EXPECT_EQ(p.dosText, "0.0\xC2\xB5g/kg/min");
}

// Start does nothing without a drug. Once running, the spin and drug controls are disabled and the
// window cannot close. Stop writes a 0.0 ml/h line but keeps the rate; a second Stop writes no
// line.
TEST_F(Pumps, StartStopLinesAndClosing) {
  PumpFonster p(s, 1);
  p.Oppna();
  p.Start();  // no drug: Start is disabled
  EXPECT_EQ(s.gPumpStartad[1], 0);
  p.ValjLakemedel(0);
  EXPECT_EQ(p.menyText, "Infusor No.1 - " + Fixed("Drug 15", 30) + "0.04 mg/ml - OFF");
  p.Spin(10);
  p.Start();
  EXPECT_EQ(s.gPumpStartad[1], 1);
  EXPECT_FALSE(p.spinAktiv);
  EXPECT_FALSE(p.comboAktiv);
  EXPECT_EQ(Line(1), "Infusor No.1:  " + Fixed("Drug 15", 30) + "0.04 mg/ml    10.0ml/h");
  EXPECT_EQ(p.menyText.substr(p.menyText.size() - 5), " - ON");
  EXPECT_FALSE(p.KanStangas());
  p.Blinka();
  EXPECT_EQ(p.lampa, 0x008000u);
  p.Stopp();
  EXPECT_EQ(Line(2), "Infusor No.1:  " + Fixed("Drug 15", 30) + "0.04 mg/ml    0.0ml/h");
  EXPECT_FLOAT_EQ(s.gPumpTakt[1], 10);  // kept for the next start
  p.Stopp();                            // already down: no second line
  EXPECT_EQ(s.gJournalAntal, 2);
  ASSERT_TRUE(p.KanStangas());
  p.Stang();
  EXPECT_EQ(s.gPumpLM[1], 0);
  EXPECT_EQ(p.menyText, "Infusor No.1");
  EXPECT_EQ(s.gLMInf1Oppen, 0);

  // Pump 3's record line has a single space after its colon.
  PumpFonster p3(s, 3);
  p3.Oppna();
  p3.ValjLakemedel(15);
  p3.Start();
  EXPECT_EQ(Line(3).substr(0, 14), "Infusor No.3: ");
  EXPECT_NE(Line(3).substr(14, 1), " ");
}

}  // namespace
}  // namespace qv
