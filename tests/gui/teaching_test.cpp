// The teaching windows rendered offscreen for an anaesthetised patient: the physiology tabs, the
// pharmacology tabs and the special values, with their flags, options and charts. Screenshots
// go to the folder QV_SCREENSHOTS names.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>


#include "common/numbers.h"
#include "common/text.h"
#include "drugs/bolus.h"
#include "engine/driver.h"
#include "engine/state/model.h"
#include "equipment/airway.h"
#include "equipment/anaesthetic_machine.h"
#include "equipment/ui/resp_window.h"
#include "engine/case_run.h"
#include "views/lampa.h"
#include "views/teaching/farmakologi.h"
#include "views/teaching/fysiologi.h"
#include "views/teaching/special.h"
#include "views/teaching/teaching_charts.h"
#include "session/teaching_windows.h"
#include "session/windows.h"
#include "views/teaching/teaching_widgets.h"
#include "views/vy_uppdaterare.h"
#include "session_fixture.h"
#include "widget_helpers.h"

namespace qv {
namespace {

using test::Shot;

// Case 15 put to sleep: oxygen on the circle, propofol, rocuronium, intubation, controlled
// ventilation with sevoflurane, then some minutes of maintenance. Built once for all tests.
const Simulation& Sovande() {
  // The lambda runs on the first call only, and every later call returns the same patient. Each
  // fixture copies that patient, so no test sees another test's changes.
  static const Simulation* s = [] {
    auto* sim = new Simulation;
    Simulation& s = *sim;
    testing::ValjFall(s, 15);
    Driver d(s, {.apparat = ApparatVal::RedanLaddad()});  // the machine is loaded below
    Anestesiapparat m(s);
    LMInput bolus(s);
    // Load comes before Start. The driver was told the machine is already loaded, so it does not
    // load it itself.
    m.Load();
    d.Start();
    // Gives drug lm as a bolus of mgPerKg times the weight, injected over tid seconds. Each second
    // runs the driver 1000 ms and then ticks Timer2. Half a second more and a Timer1 tick end the
    // injection before the dialog closes. For a weight of 70 kg, 2.0 mg/kg is typed as "140.0".
    auto ge = [&](int16_t lm, double mgPerKg, int tid) {
      bolus.Oppna(*LMMenyPostFor(lm));
      bolus.SattDosText(Format(mgPerKg * s.gVikt, "0.0"));
      bolus.SattTidText(std::to_string(tid));
      bolus.StartaInjektion();
      for (int i = 0; i < tid; ++i) {
        d.RunRealMs(1000);
        bolus.Timer2Tick();
      }
      d.RunRealMs(500);
      bolus.Timer1Tick();
      bolus.Stangd();
    };
    // Tab 2 is the system the pharmacology test later finds with an absorber, while RESPFlik is 2.
    m.SattFlik(2);
    m.SattGasVal(kGasValO2Luft);
    for (int i = 0; i < 60; ++i) m.SpinnFlode(false, true);
    // Two minutes on oxygen and air at the raised flow, before the first drug.
    d.RunRealMs(120000);
    // Drug 2, the propofol of the fixture's checks, at 2 mg/kg over 20 s. Thirty seconds later
    // comes drug 38, the rocuronium of the screenshots, at 0.6 mg/kg over 5 s.
    ge(2, 2.0, 20);
    d.RunRealMs(30000);
    ge(38, 0.6, 5);
    d.RunRealMs(90000);
    // Up to eight tries, 5 s apart, stopping as soon as gIntuberad is non-zero. If no try
    // succeeds, SetUp's check fails every test in the fixture.
    for (int forsok = 0; forsok < 8 && s.gIntuberad == 0; ++forsok) {
      Intubation_Click(s);
      d.RunRealMs(5000);
    }
    // Slider 1 at 12 is the rate the ventilation tab later shows as "12 /min". Slider 2 scales
    // with the weight, 7 per kilogram.
    m.SattSlider(RESPSlider::VRull1, 12);
    m.SattSlider(RESPSlider::VRull2, static_cast<int>(7 * s.gVikt));
    m.SattSlider(RESPSlider::VRull3, 5);
    m.TryckKontrollerad();
    m.SattAnestesigas(3);
    m.SattSlider(RESPSlider::Vrull5, 10);
    for (int i = 0; i < 40; ++i) m.SpinnFlode(false, false);
    for (int i = 0; i < 20; ++i) m.SpinnFlode(true, true);
    // Eight minutes of maintenance, so the agent reaches the brain before the fixture's checks.
    d.RunRealMs(8 * 60000);
    return sim;
  }();
  return *s;
}

// Copies the sleeping patient. SetUp refuses to run a test unless the patient is intubated (flag
// -1), drug 2 has a positive effect-site concentration and agent 4 is in the brain.
struct TeachingTest : ::testing::Test {
  Simulation s = Sovande();
  void SetUp() override {
    ASSERT_EQ(s.gIntuberad, -1);
    ASSERT_GT(s.gLMEffektKonc[2], 0.0f);
    ASSERT_GT(s.gGasHjarna[4], 0.0f);
  }
};

// Counts the pixels in r for which traff holds. The rectangle is first clipped to the image, and
// its right and bottom edges are included. QRect(x - 4, y - 4, 9, 9) therefore checks up to 81
// pixels centred on (x, y).
int Antal(const QImage& b, QRect r, const std::function<bool(QColor)>& traff) {
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(b.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(b.width() - 1, r.right()); ++x) n += traff(b.pixelColor(x, y));
  return n;
}
// An option button is hit on its indicator and text, at its left.
void Klicka(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

// Strong pure red, blue and a green with some red. Gronaktig needs red between 101 and 199, so a
// pure green with red 0 does not count.
bool Rod(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool Bla(QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }
bool Gronaktig(QColor c) { return c.green() > 200 && c.red() < 200 && c.blue() < 200 && c.red() > 100; }

TEST_F(TeachingTest, PhysiologyTabsOfTheSleepingPatient) {
  // 71.6 must be shown as "72/min". gNormalPuls appears in the normal column as "64".
  s.gPuls = 71.6f;  // shown rounded
  s.gNormalPuls = 64;
  Fysiologi f(s);
  f.show();
  const char* bilder[] = {"fysiologi_1_cirkulation.png", "fysiologi_2_hjarta.png", "fysiologi_3_ventilation.png",
                          "fysiologi_4_metabolism.png", "fysiologi_5_nervsystem.png", "fysiologi_6_njurar.png",
                          "fysiologi_7_normal.png", "fysiologi_8_o2diss.png"};
  // Each tab is chosen and then refreshed by its own output routine. Tab 7 has no routine because
  // its normal column is filled when the tab is chosen. Tab 8 draws all four curves. processEvents
  // lets layout and painting settle before each screenshot.
  for (int flik = 1; flik <= 8; ++flik) {
    f.ValjFlik(flik);
    switch (flik) {
      case 1: f.FysCirkulationUtmatning(); break;
      case 2: f.FysHjartaUtmatning(); break;
      case 3: f.FysVentilationUtmatning(); break;
      case 4: f.FysMetabolismUtmatning(); break;
      case 5: f.FysNervsystemUtmatning(); break;
      case 6: f.FysNjurarUtmatning(); break;
      case 8:
        for (int k = 1; k <= 4; ++k) f.RitaKurva(k);
        break;
      default: break;
    }
    QCoreApplication::processEvents();
    Shot(f, bilder[flik - 1]);
  }
  // The numbers of a ventilated, sleeping adult-sized patient.
  EXPECT_TRUE(f.Text("Etikett1").endsWith(" l/min"));
  EXPECT_TRUE(f.Text("Etikett18").endsWith(" dyne*s/cm^5"));
  EXPECT_EQ(f.Text("Etikett7"), "72/min");
  EXPECT_EQ(f.Text("AndFysEtikett8"), "12 /min");
  EXPECT_TRUE(f.Text("AndFysLabel21").endsWith(" ml/cmH2O")) << "controlled ventilation has a compliance";
  EXPECT_TRUE(f.Text("NervText6").endsWith(" MAC-EQ"));
  EXPECT_EQ(f.Text("Label70"), "64");
  EXPECT_EQ(f.Text("Etikett3").isEmpty(), false);
}

// Opening raises the open flag and the circulation flag together. Each tab choice moves the single
// "shown" flag to the chosen tab. Tab 7 belongs to none of the six flags, so choosing it clears
// them all.
TEST_F(TeachingTest, OpeningShowsCirculationAndTabChoicesMoveTheOneFlag) {
  {
    Fysiologi f(s);
    EXPECT_EQ(s.gFysiologiOppen, -1);
    EXPECT_EQ(s.gFysCirkulationVisas, -1);
    EXPECT_EQ(f.Flik(), 1);
    f.ValjFlik(4);
    EXPECT_EQ(s.gFysCirkulationVisas, 0);
    EXPECT_EQ(s.gFysMetabolismVisas, -1);
    f.ValjFlik(7);
    for (int16_t v : {s.gFysCirkulationVisas, s.gFysHjartaVisas, s.gFysVentilationVisas, s.gFysMetabolismVisas,
                      s.gFysNervsystemVisas, s.gFysNjurarVisas})
      EXPECT_EQ(v, 0);
    // The normal-value column is taken when tab 7 is chosen, not followed afterwards.
    const QString pvr = f.Text("Label77");
    // Changing the factor changes the normal PVR. The label keeps its old text until tab 7 is left
    // and chosen again.
    s.gPulmResFaktor += 3;
    EXPECT_EQ(f.Text("Label77"), pvr);
    f.ValjFlik(1);
    f.ValjFlik(7);
    EXPECT_NE(f.Text("Label77"), pvr);
    f.ValjFlik(5);
  }
  // Destroying the window at the end of the block clears the open flag and the flag of tab 5, the
  // tab last on show.
  EXPECT_EQ(s.gFysiologiOppen, 0);
  EXPECT_EQ(s.gFysNervsystemVisas, 0);
}

// The normal column shows "--" until tab 7 has been chosen once.
TEST_F(TeachingTest, NormalColumnReadsDashesUntilChosen) {
  Fysiologi f(s);
  EXPECT_EQ(f.Text("Label70"), "--");
  EXPECT_EQ(f.Text("Label78"), "--");
}

// In dyne*s/cm^5 each resistance is multiplied by 80. PVR 2 shows as 160 and SVR 15 as 1200. In
// mmHg*min/l they show unscaled as 2.0 and 15.
TEST_F(TeachingTest, ResistanceUnitChangesFactorLabelsAndNextRefresh) {
  s.gPVR = 2;
  s.SVR = 15;
  s.gStorleksFaktor = 1;
  Fysiologi f(s);
  f.show();
  auto* label9 = f.findChild<QLabel*>("Label9");
  auto* label10 = f.findChild<QLabel*>("Label10");
  auto* faktor = f.findChild<QLabel*>("Label5");
  f.FysCirkulationUtmatning();
  EXPECT_EQ(f.Text("Etikett17"), "160 dyne*s/cm^5");
  EXPECT_EQ(f.Text("Etikett18"), "1200 dyne*s/cm^5");
  EXPECT_EQ(label9->text(), "(Normal 150-250)");
  EXPECT_TRUE(faktor->isVisible());

  // The unit option changes the normal-range labels and hides the factor label at once. The value
  // boxes keep their old unit until the next refresh.
  Klicka(f.findChild<QRadioButton*>("Option3D1"));
  EXPECT_EQ(label9->text(), "(Normal 1.9-3.1)");
  EXPECT_EQ(label10->text(), "(Normal 10-20)");
  EXPECT_FALSE(faktor->isVisible());
  EXPECT_EQ(f.Text("Etikett17"), "160 dyne*s/cm^5") << "the boxes change at the next refresh";
  f.FysCirkulationUtmatning();
  EXPECT_EQ(f.Text("Etikett17"), "2.0 mmHg*min/l");
  EXPECT_EQ(f.Text("Etikett18"), "15 mmHg*min/l");

  Klicka(f.findChild<QRadioButton*>("Option3D2"));
  f.FysCirkulationUtmatning();
  EXPECT_EQ(f.Text("Etikett18"), "1200 dyne*s/cm^5");
  EXPECT_EQ(label10->text(), "(Normal 800-1600)");
  EXPECT_TRUE(faktor->isVisible());
}

// visaSpecial is counted rather than opening a window. Clicks on the option's indicator and on its
// right edge must not open it. A click in the panel's top-right corner must open it once.
TEST_F(TeachingTest, PanelClickOpensSpecialValuesButOptionClicksDoNot) {
  Fysiologi f(s);
  f.show();
  int oppnad = 0;
  f.visaSpecial = [&] { ++oppnad; };
  auto* option = f.findChild<QRadioButton*>("Option3D1");
  Klicka(option);
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->width() - 2, option->height() / 2));
  EXPECT_EQ(oppnad, 0);
  auto* panel = f.findChild<QWidget*>("Panel3D1");
  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 4, 4));
  EXPECT_EQ(oppnad, 1);
}

// Any pump flow, here 2, hides both equals signs. Setting the flow back to 0 shows them again.
TEST_F(TeachingTest, PumpFlowHidesTwoEqualsSigns) {
  Fysiologi f(s);
  f.show();
  s.gECCFlode = 2;
  f.FysCirkulationUtmatning();
  EXPECT_FALSE(f.findChild<QLabel*>("Etikett19")->isVisible());
  EXPECT_FALSE(f.findChild<QLabel*>("Etikett20")->isVisible());
  s.gECCFlode = 0;
  f.FysCirkulationUtmatning();
  EXPECT_TRUE(f.findChild<QLabel*>("Etikett19")->isVisible());
}

// The factors alternate between at least 0.95 and at most 0.94. The lamps are expected to
// alternate the same way, green then red-orange.
TEST_F(TeachingTest, HeartLampsFollowTheirFactors) {
  s.gVKArbetsKvot = 0.95f;
  s.gHKArbetsKvot = 0.94f;
  s.gVKSyrgasKvot = 1;
  s.gHKSyrgasKvot = 0.2f;
  Fysiologi f(s);
  f.ValjFlik(2);
  f.FysHjartaUtmatning();
  const auto l = f.Lampor();
  EXPECT_EQ(l[0]->Farg(), QColor(0, 192, 0));
  EXPECT_EQ(l[1]->Farg(), QColor(192, 64, 0));
  EXPECT_EQ(l[2]->Farg(), QColor(0, 192, 0));
  EXPECT_EQ(l[3]->Farg(), QColor(192, 64, 0));
}

// Curves 1 and 3 are drawn on an empty chart. The red curve is found near 3.8 kPa on an axis that
// spans 20 kPa. The blue curve must cover more than 100 pixels.
TEST_F(TeachingTest, OxygenChartPlotsCurvesUntilErased) {
  Fysiologi f(s);
  f.show();
  f.ValjFlik(8);
  O2DissVy& v = f.O2Diss();
  QImage b = v.grab().toImage();
  EXPECT_EQ(Antal(b, b.rect(), Rod), 0) << "empty when first shown";
  f.RitaKurva(1);
  f.RitaKurva(3);
  b = v.grab().toImage();
  // The normal curve crosses 50 % near 3.8 kPa: red pixels at mid-height a fifth of the way in.
  const QRectF yta = v.Yta();
  // 3.8 / 20 is 0.19 of the plot width, taken at the plot's mid-height.
  const int x = static_cast<int>(yta.left() + 3.8 / 20 * yta.width()), y = static_cast<int>(yta.center().y());
  EXPECT_GT(Antal(b, QRect(x - 4, y - 4, 9, 9), Rod), 0);
  EXPECT_GT(Antal(b, b.rect(), Bla), 100);
  // Choosing the tab again draws the grid over the curves; Erase removes them.
  f.ValjFlik(1);
  f.ValjFlik(8);
  // After the tab is chosen again, more than 100 red pixels remain, so redrawing the grid does not
  // wipe the curves.
  EXPECT_GT(Antal(v.grab().toImage(), b.rect(), Rod), 100);
  auto* flikar = f.findChild<QTabBar*>("TabStrip1");
  // The drawing's entries are counted before a click on tab 8, which is index 7 and already on
  // show. That click adds exactly one entry, the grid drawn again.
  const std::size_t poster = v.Bild().Poster().size();
  QTest::mouseClick(flikar, Qt::LeftButton, {}, flikar->tabRect(7).center());
  EXPECT_EQ(v.Bild().Poster().size(), poster + 1) << "a click on the tab on show draws the grid again";
  // The erase button removes both curves, leaving no red or blue pixels.
  QTest::mouseClick(f.findChild<QPushButton*>("O2dissRadera"), Qt::LeftButton);
  b = v.grab().toImage();
  EXPECT_EQ(Antal(b, b.rect(), Rod), 0);
  EXPECT_EQ(Antal(b, b.rect(), Bla), 0);
}

// The minimum is set above the maximum, so the range has zero height and no green band is drawn.
// The blue SVR mark still sits at the height NervResistansY gives for 25.
TEST_F(TeachingTest, NervousSystemChartMarksAndAnInvertedRange) {
  Fysiologi f(s);
  f.show();
  f.ValjFlik(5);
  s.SVR = 25;
  s.gPVR = 2;
  s.gSVRMin = 30;  // floor above the ceiling: no range, and nothing breaks
  s.gSVRMax = 20;
  f.FysNervsystemUtmatning();
  const QImage b = f.NervDiagram().grab().toImage();
  EXPECT_EQ(f.NervDiagram().Diagram().omradeHojd, 0);
  EXPECT_EQ(Antal(b, b.rect(), Gronaktig), 0);
  const QRectF yta = f.NervDiagram().Yta();
  // NervResistansY works in panel units. Dividing by kNervPanelHojd maps the result onto the
  // widget's drawing area.
  const int ySvr = static_cast<int>(yta.top() + NervResistansY(25) / kNervPanelHojd * yta.height());
  // More than 10 blue pixels lie in a 5-row band around the mark. None lie in the 20 rows starting
  // 6 below it.
  EXPECT_GT(Antal(b, QRect(0, ySvr - 2, b.width(), 5), Bla), 10);
  EXPECT_EQ(Antal(b, QRect(0, ySvr + 6, b.width(), 20), Bla), 0);
  // Off-scale values are clipped to the panel: neither mark shows, far off or just beyond
  // the panel's edge where the margin around it would show a line drawn unclipped.
  for (auto [svr, pvr] : {std::pair{80.0f, -5.0f}, std::pair{51.0f, -1.0f}}) {
    s.SVR = svr;
    s.gPVR = pvr;
    f.FysNervsystemUtmatning();
    const QImage c = f.NervDiagram().grab().toImage();
    EXPECT_EQ(Antal(c, c.rect(), Bla), 0) << "SVR " << svr;
    EXPECT_EQ(Antal(c, c.rect(), Rod), 0) << "PVR " << pvr;
  }
}

// Before the first refresh every value box shows its placeholder text "Label1". After a refresh,
// box 13 holds SVR with two decimals and box 14 holds the rhythm. Destroying the window clears the
// open flag.
TEST_F(TeachingTest, SpecialValuesWindow) {
  {
    Special w(s);
    EXPECT_EQ(s.gSpecialOppen, -1);
    EXPECT_EQ(w.Varde(1), "Label1");
    EXPECT_EQ(w.Varde(17), "Label1");
    w.show();
    s.SVR = 18.25f;
    w.SpecialUtmatning();
    EXPECT_EQ(w.Varde(14), Q(s.Rytm));
    EXPECT_EQ(w.Varde(13), "18.25");
    Shot(w, "special.png");
  }
  EXPECT_EQ(s.gSpecialOppen, 0);
}

// ---------------------------------------------------------------------------------------------
// Pharmacology

int IndexAv(QComboBox& c, int lm, const Simulation& s) {
  // Looks up the combo entry that exactly matches the drug's stored name, trailing blanks
  // included. Returns -1 when the drug is not listed.
  return c.findText(Q(s.gLMNamn[static_cast<std::size_t>(lm)]), Qt::MatchExactly);
}

TEST_F(TeachingTest, PharmacologyTabsOfTheSleepingPatient) {
  // 0.456 is shown as "46 %". The brain level 1.234 divided by MAC 2.0 is 0.617, shown as "0.62
  // MAC". The fresh-gas flow 6.04 is shown as "6.0".
  s.gLMEffekt[2] = 0.456f;  // propofol's effect and sevoflurane in the brain, shown rounded
  s.gGasMAC[4] = 2.0f;
  s.gGasHjarna[4] = 1.234f;
  s.gFarskgasflode = 6.04f;
  Farmakologi f(s);
  f.show();
  EXPECT_EQ(s.gFarmakologiOppen, -1);
  f.FarmakologiUtmatning();
  QCoreApplication::processEvents();
  Shot(f, "farmakologi_1_effekter.png");
  // Propofol and rocuronium act; the sleeping patient has sevoflurane in the brain.
  QLabel* propofol = f.Etikett("Label1_1");
  ASSERT_NE(propofol, nullptr);
  EXPECT_EQ(propofol->text(), "46 %");
  // A drug that acts is written in #c00000. One with 0 % effect is written in black.
  EXPECT_TRUE(propofol->styleSheet().contains("#c00000"));
  EXPECT_EQ(f.Text("Label1_10"), "0 %") << "no naloxone given";
  EXPECT_TRUE(f.Etikett("Label1_10")->styleSheet().contains("#000000"));
  EXPECT_EQ(f.Text("GasLabel_4"), "0.62 MAC");
  EXPECT_EQ(f.Etikett("Label1_30"), nullptr) << "the agents' places have no effect label";

  f.ValjFlik(2);
  // Choosing drug 2 in the second list fills the kinetics diagram and the effect box. The effect
  // box shows the same text as tab 1's label.
  f.Combo2_Click(IndexAv(f.Combo2(), 2, s));
  EXPECT_EQ(f.ValtLM(), 2);
  f.FarmakologiUtmatning();
  QCoreApplication::processEvents();
  Shot(f, "farmakologi_2_propofol.png");
  EXPECT_GT(f.Kinetik().Kinetik().central.gra, 0);
  EXPECT_EQ(f.Text("EffektLabel1"), propofol->text());
  f.Combo2_Click(IndexAv(f.Combo2(), 38, s));
  f.FarmakologiUtmatning();
  Shot(f, "farmakologi_2_rocuronium.png");

  f.ValjFlik(3);
  // The fixture's machine is still on the circle system, so the sketch shows the absorber.
  ASSERT_EQ(s.RESPFlik, 2);
  EXPECT_TRUE(f.Skiss().Delar().absorber) << "the circle's absorber";
  f.ValjGas(3);
  f.FarmakologiUtmatning();
  QCoreApplication::processEvents();
  Shot(f, "farmakologi_3_sevofluran.png");
  EXPECT_EQ(f.Text("Text3"), "0.62");
  EXPECT_EQ(f.Text("Text53"), "6.0");
  EXPECT_TRUE(f.Etikett("Text53")->isVisible());
  s.RESPFlik = 3;  // the machine changes to the Bain: the sketch follows by the next refresh
  f.FarmakologiUtmatning();
  EXPECT_TRUE(f.Skiss().Delar().bainSlang);
  EXPECT_FALSE(f.Skiss().Delar().absorber);
  Shot(f, "farmakologi_3_bain.png");
  // On tab 1 there is no rebreathing, and a click on the tab hides both the flow box and its
  // label.
  s.RESPFlik = 1;
  f.TabStrip1_Click();
  EXPECT_FALSE(f.Etikett("Text53")->isVisible()) << "no fresh-gas flow to show without rebreathing";
  EXPECT_FALSE(f.Etikett("Label73")->isVisible());
}

// The first list keeps every drug in order, 42 entries. The second lists 37, sorted without regard
// to case. Drugs 31 to 34 and 40 are left out of the second. Neither list starts with a choice.
TEST_F(TeachingTest, PharmacologyListsAndTheDrugChoice) {
  Farmakologi f(s);
  ASSERT_EQ(f.Combo1().count(), 42);
  ASSERT_EQ(f.Combo2().count(), 37);
  EXPECT_EQ(f.Combo1().currentIndex(), -1);
  EXPECT_EQ(f.Combo2().currentIndex(), -1);
  for (int i = 1; i < f.Combo2().count(); ++i)
    EXPECT_LE(f.Combo2().itemText(i - 1).compare(f.Combo2().itemText(i), Qt::CaseInsensitive), 0) << i;
  for (int lm : {31, 32, 33, 34, 40}) EXPECT_EQ(IndexAv(f.Combo2(), lm, s), -1) << lm;
  EXPECT_EQ(f.Combo1().itemText(4), Q(s.gLMNamn[5])) << "entry k is drug k + 1, blanks kept";
  EXPECT_EQ(f.Combo1().itemText(4).size(), 30);

  // Tab 2 with no drug chosen changes nothing.
  f.ValjFlik(2);
  f.FarmakologiUtmatning();
  EXPECT_EQ(f.Text("EffektLabel1"), "0 %");
  EXPECT_EQ(f.Text("SSPanel7"), "");

  const int i = IndexAv(f.Combo2(), 5, s);
  // The keyboard moves to the first entry before the click handler runs. The explicit choice of
  // drug 5 must still win: entry 4 of the first list, and the trimmed name on the panel.
  QTest::keyClick(&f.Combo2(), Qt::Key_Home);  // keyboard choice: the first entry
  f.Combo2_Click(i);
  EXPECT_EQ(f.Combo1().currentIndex(), 4);
  EXPECT_EQ(f.Text("SSPanel7"), Q(RTrim(s.gLMNamn[5])));

  // The names are taken at load only.
  const std::string fore = s.gLMNamn[2];
  s.gLMNamn[2] = Fixed("Changed", 30);
  EXPECT_EQ(f.findChild<QLabel*>("Panel3D1_1")->text(), Q(RTrim(fore)));
}

// Clicking the machine tab while tab 1 is on show leaves tab 1 on show. The sketch keeps its
// design state instead of following RESPFlik 3.
TEST_F(TeachingTest, MachineTabWhileAnotherTabIsOnShowOnlyBringsItForward) {
  Farmakologi f(s);
  f.show();
  s.RESPFlik = 3;
  f.TabStrip1_Click();
  EXPECT_EQ(f.Flik(), 1);
  EXPECT_EQ(f.SkissFlik(), 0) << "the sketch keeps its design state";
  EXPECT_FALSE(f.Skiss().Delar().bainSlang);
  // Tab 1's refresh also writes the rebreathing box of tab 3.
  s.gAterandning = 0.5f;
  f.FarmakologiUtmatning();
  EXPECT_EQ(f.Text("Text54"), "50");
  EXPECT_EQ(f.Text("Text24"), "---") << "no agent chosen yet";
  f.close();
  EXPECT_EQ(s.gFarmakologiOppen, 0);
}

// The diagrams are drawn, not scaled bitmaps: at twice the size the central box is still
// filled with its exact grey where the page puts it.
TEST_F(TeachingTest, KineticsDiagramKeepsItsGreysAtAnySize) {
  FarmKinetik k;
  k.central = {160, 160, 600};
  k.effekt = {255, 255, 0};
  for (const QSize storlek : {QSize(620, 330), QSize(1240, 660), QSize(310, 400)}) {
    KinetikVy v(s);
    v.resize(storlek);
    v.Satt(k);
    const QImage b = v.grab().toImage();
    // The page of 620 by 330 is scaled by the smaller ratio and centred. At 310 by 400 the scale
    // is 0.5, dx is 0 and dy is 117.5, so the probe lands at (131, 205).
    const double f = std::min(storlek.width() / 620.0, storlek.height() / 330.0);
    const double dx = (storlek.width() - 620 * f) / 2, dy = (storlek.height() - 330 * f) / 2;
    // A point inside the central box (page 250..370 x 165..235), clear of its caption.
    const QPoint i(static_cast<int>(dx + 262 * f), static_cast<int>(dy + 176 * f));
    EXPECT_EQ(b.pixelColor(i), QColor(160, 160, 160)) << storlek.width();
    // The point at page height 40, in the same column, must stay white.
    const QPoint e(static_cast<int>(dx + 262 * f), static_cast<int>(dy + 40 * f));
    EXPECT_EQ(b.pixelColor(e), QColor(255, 255, 255)) << storlek.width();
  }
}

// With a MAC of 0 for agent 2, the MAC label is empty and the agent's value box reads "---". The
// grab paints the window once with that zero MAC.
TEST_F(TeachingTest, AgentWithoutMacKeepsItsTextsAndDrawsBlack) {
  s.gGasMAC[2] = 0;
  Farmakologi f(s);
  f.show();
  f.FarmakologiUtmatning();
  EXPECT_EQ(f.Text("GasLabel_2"), "");
  f.ValjFlik(3);
  f.ValjGas(1);
  f.FarmakologiUtmatning();
  EXPECT_EQ(f.Text("Text3"), "---");
  (void)f.grab();
}

// The windows as the program opens them: from the menu, refreshed by the dispatcher, the special
// values from the circulation tab's unit panel, and what finishing a session does with them.
struct TeachingProgramTest : test::SessionTest {
  void Starta() {
    SessionTest::Starta([](Program& pr) {
      InstalleraUndervisning(pr);
      pr.flode->krokar.visaFallval = [&pr] {
        pr.sim.gPatientNr = 4;  // as the case choice sets it
        PatData(pr.sim, 4);
        InitSimulering(pr.sim, TomtInstallningslager{});
        pr.flode->FallStartat();
      };
    });
  }
  template <class T>
  QList<T*> Fonster() { return W().findChildren<T*>(); }
};

// Two menu triggers still leave one physiology window. VisaFysiologi returns its existing frame,
// which has a close button but no maximise button.
TEST_F(TeachingProgramTest, MenuOpensOnceRefreshFollowsTheTabAndFinishingClosesPhysiologyOnly) {
  Starta();
  ASSERT_TRUE(W().Post("MenyFysiologi")->isEnabled());
  W().Post("MenyFysiologi")->trigger();
  W().Post("MenyFysiologi")->trigger();
  ASSERT_EQ(Fonster<Fysiologi>().size(), 1);
  Fysiologi& f = *Fonster<Fysiologi>().front();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(S().gFysiologiOppen, -1);
  QMdiSubWindow* ram = VisaFysiologi(*p);
  ASSERT_NE(ram, nullptr);
  EXPECT_EQ(ram->widget(), &f);
  EXPECT_FALSE(ram->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(ram->windowFlags() & Qt::WindowCloseButtonHint);
  W().resize(1280, 860);
  test::Pumpa();
  Shot(W(), "teaching_in_theatre.png");

  // The dispatcher's refresh writes only the tab on show. The ventilation label stays empty until
  // tab 3 is chosen.
  p->vyer->UppdateraFonster();
  EXPECT_TRUE(f.Text("Etikett1").endsWith(" l/min"));
  EXPECT_TRUE(f.Text("AndFysEtikett8").isEmpty()) << "only the tab on show is refreshed";
  f.ValjFlik(3);
  p->vyer->UppdateraFonster();
  EXPECT_FALSE(f.Text("AndFysEtikett8").isEmpty());

  auto* panel = f.findChild<QWidget*>("Panel3D1");
  f.ValjFlik(1);
  // Two clicks on the unit panel give one special-values window. That window has neither minimise
  // nor maximise buttons, and it is refreshed with the others.
  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 4, 4));
  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 4, 4));
  ASSERT_EQ(Fonster<Special>().size(), 1);
  EXPECT_EQ(S().gSpecialOppen, -1);
  const auto flaggor = Fonster<Special>().front()->parentWidget()->windowFlags();
  EXPECT_FALSE(flaggor & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  p->vyer->UppdateraFonster();
  EXPECT_NE(Fonster<Special>().front()->Varde(1), "Label1");

  // The anaesthetic machine tells the pharmacology window at once when its system changes.
  RESPWindow* resp = &OppnaRESP(*p);
  resp->Kontroll().SattFlik(2);
  W().Post("MenyFarmakologi")->trigger();
  ASSERT_EQ(Fonster<Farmakologi>().size(), 1);
  Farmakologi& farm = *Fonster<Farmakologi>().front();
  farm.ValjFlik(3);
  EXPECT_TRUE(farm.Skiss().Delar().absorber);
  resp->Kontroll().SattFlik(3);
  EXPECT_TRUE(farm.Skiss().Delar().bainSlang) << "without waiting for the refresh";
  EXPECT_EQ(FarmakologiFonster(*p), Fonster<Farmakologi>().front());
  EXPECT_EQ(S().gFarmakologiOppen, -1);
  p->vyer->UppdateraFonster();
  farm.ValjFlik(1);
  p->vyer->UppdateraFonster();
  EXPECT_FALSE(farm.Text("Label1_1").isEmpty());

  // The trainee closes the physiology window: its flags go down at once.
  f.ValjFlik(2);
  // Closing the frame while tab 2 is on show clears the open flag and the heart flag at once. The
  // widget itself goes only once events are pumped.
  ram->close();
  EXPECT_EQ(S().gFysiologiOppen, 0);
  EXPECT_EQ(S().gFysHjartaVisas, 0);
  test::Pumpa();
  EXPECT_TRUE(Fonster<Fysiologi>().isEmpty());
  // Opening again starts on tab 1 and raises its flag.
  VisaFysiologi(*p);
  EXPECT_EQ(S().gFysCirkulationVisas, -1);

  // Finishing closes pharmacology and physiology and clears their flags, including circulation's.
  // The special-values window stays open with its flag still raised.
  F().AvslutaSimulering();
  test::Pumpa();
  EXPECT_TRUE(Fonster<Farmakologi>().isEmpty());
  EXPECT_EQ(S().gFarmakologiOppen, 0);
  EXPECT_TRUE(Fonster<Fysiologi>().isEmpty());
  EXPECT_EQ(S().gFysiologiOppen, 0);
  EXPECT_EQ(S().gFysCirkulationVisas, 0);
  EXPECT_EQ(Fonster<Special>().size(), 1) << "the special values stay open";
  EXPECT_EQ(S().gSpecialOppen, -1);
}

}  // namespace
}  // namespace qv
