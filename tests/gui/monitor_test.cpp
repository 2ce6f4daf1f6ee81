// The patient monitor, mini monitor and face rendered offscreen: traces land where the
// picture's scale puts them, alarms and read-outs reach their controls, and the refresh runs
// each open view.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/string_table.h"
#include "engine/simulation.h"
#include "views/ansikte_fonster.h"
#include "views/maxi_monitor.h"
#include "views/mini_monitor.h"
#include "views/trace_view.h"
#include "views/vy_uppdaterare.h"
#include "widget_helpers.h"
#include "common/says_why.h"

namespace qv {
namespace {

// A patient in sinus rhythm with every line in; values set by hand.
struct MonitorTest : ::testing::Test {
  Simulation s;
  StringTable texter;
  void SetUp() override {
    ASSERT_TRUE(test::Lyckas([&](std::string* e) { return texter.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", e); }));
    s.texter = &texter;
    s.gPuls = 72;
    s.Rytm = "SR";
    s.Sympaticus = 0;
    s.CardiacOutput = 5;
    s.gTotaltFlode = 5;
    s.MAP = 90;
    s.gMedelartartryck = 96;
    s.gSystolisktTryck = 122;
    s.gDiastolisktTryck = 74;
    s.gCVP = 6;
    s.gSvO2 = 75;
    s.SyrgasMattnad = 98;
    s.gEtCO2 = 5;
    s.gTimdiures = 60;
    s.gGrundMonitorering = s.gArtKatInlagd = s.gCVKInlagd = s.gGasanalysAnslutet = -1;
    s.TimerHjartslagIntervall = 833;
  }
  void Slag(MaxiMonitor& m, int n) {
    for (int i = 0; i < n; ++i) m.RitaHjartslag();
    m.VisaAllaKurvor();
  }
};

// Rows of an image whose pixels are near a colour (the traces are smoothed, so "near" allows
// for the blended edge pixels).
struct Rader {
  const QImage& bild;
  std::function<bool(QColor)> traff;
  int Antal(int r0, int r1) const {
    int n = 0;
    for (int y = std::max(0, r0); y <= std::min(bild.height() - 1, r1); ++y)
      for (int x = 0; x < bild.width(); ++x) n += traff(bild.pixelColor(x, y));
    return n;
  }
  // The image row of a user y on a 0..400 scale.
  int Rad(double y) const { return static_cast<int>((400 - y) / 400 * bild.height()); }
};
bool Gron(QColor c) { return c.green() > 150 && c.red() < 90 && c.blue() < 90; }
bool Rod(QColor c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }
bool Vit(QColor c) { return c.red() > 150 && c.green() > 150 && c.blue() > 150; }

TEST_F(MonitorTest, SinusRhythmTracesSitOnTheirBaselinesAndScale) {
  MaxiMonitor m(s);
  m.show();
  Slag(m, 12);
  const QImage p2 = m.Picture2().Visat();
  Rader g{p2, Gron}, w{p2, Vit};
  // ECG II: a baseline at 300 and R waves 22 units above it; V5 at 200 with 32-unit R waves.
  EXPECT_GT(g.Antal(g.Rad(300) - 1, g.Rad(300) + 1), 400);
  EXPECT_GT(g.Antal(g.Rad(322) - 1, g.Rad(322) + 1), 4);
  EXPECT_EQ(g.Antal(g.Rad(335), g.Rad(335) + 2), 0);
  EXPECT_GT(g.Antal(g.Rad(200) - 1, g.Rad(200) + 1), 400);
  EXPECT_GT(g.Antal(g.Rad(232) - 1, g.Rad(232) + 1), 4);
  EXPECT_GT(w.Antal(w.Rad(108), w.Rad(99)), 400);  // pulse oximeter above its baseline at 100
  EXPECT_EQ(w.Antal(w.Rad(160), w.Rad(120)), 0);

  // Circulation picture: arterial pressure between diastolic and systolic, one unit per mmHg.
  const QImage p4 = m.Picture4().Visat();
  Rader r{p4, Rod};
  EXPECT_GT(r.Antal(r.Rad(50 + 122 + 25), r.Rad(50 + 74 - 6)), 500);
  EXPECT_EQ(r.Antal(r.Rad(50 + 122 + 45), r.Rad(50 + 122 + 30)), 0);
  EXPECT_EQ(r.Antal(r.Rad(50 + 60), r.Rad(50 + 20)), 0);
  // The read-outs the beats wrote.
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel1")->text(), "122 / 74");
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel3")->text(), "6");
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel2")->text(), "---");
}

TEST_F(MonitorTest, FibrillationScribblesRoundTheBaselineWithoutComplexes) {
  s.Rytm = "VF";
  s.gPuls = 200;
  s.MAP = 6;
  s.CardiacOutput = 0.1f;
  MaxiMonitor m(s);
  m.show();
  Slag(m, 40);
  const QImage p2 = m.Picture2().Visat();
  Rader g{p2, Gron};
  // Lead II wanders round its baseline by random strokes (each at most 5 units) and comes
  // back to it at the end of every beat; it never makes the tall, narrow R waves.
  EXPECT_GT(g.Antal(g.Rad(310), g.Rad(290)), 600);
  EXPECT_EQ(g.Antal(g.Rad(375), g.Rad(345)), 0);
  EXPECT_EQ(g.Antal(g.Rad(255), g.Rad(240)), 0);
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel54")->text(), "---");
  m.Refresh();
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel54")->text(), "---");
  EXPECT_EQ(m.findChild<QLabel*>("STLabel3")->text(), "ST 0.0");
}

TEST_F(MonitorTest, AsystoleIsFlatAndPressuresFallToTheirZeroLine) {
  s.Rytm = "Asystoli";
  s.gPuls = 0;  // the beats keep coming at the last interval
  s.MAP = 0;
  s.gSystolisktTryck = s.gDiastolisktTryck = 0;
  s.CardiacOutput = 0.1f;
  s.gCVP = 8;
  MaxiMonitor m(s);
  m.show();
  Slag(m, 40);
  const QImage p2 = m.Picture2().Visat();
  Rader g{p2, Gron};
  const int bas = g.Rad(300);
  EXPECT_GT(g.Antal(bas - 1, bas + 1), 500);
  EXPECT_EQ(g.Antal(g.Rad(390), bas - 3), 0);
  EXPECT_EQ(g.Antal(bas + 3, g.Rad(250)), 0);
  const QImage p4 = m.Picture4().Visat();
  Rader r{p4, Rod};
  EXPECT_GT(r.Antal(r.Rad(50 + 3), r.Rad(50 - 1)), 200);  // the arterial line at 0 mmHg
  EXPECT_EQ(r.Antal(r.Rad(50 + 60), r.Rad(50 + 10)), 0);
}

TEST_F(MonitorTest, DefibrillatorStripIsDrawnWhileItsWindowIsOpen) {
  QWidget huvud;
  auto* m = new MaxiMonitor(s, &huvud);
  auto* remsa = new TraceView(Skala{0, 400, 0, 100}, farg::Svart, QSize(400, 100), &huvud);
  m->SattDefRemsa(remsa);
  huvud.show();
  s.gDEFOppen = -1;
  s.gPuls = 250;  // above 200 the strip must still wrap
  for (int i = 0; i < 60; ++i) m->RitaHjartslag();
  EXPECT_LE(remsa->Canvas().X(), 440);
  remsa->VisaAllt();
  Rader g{remsa->Visat(), Gron};
  const int bas = static_cast<int>((100 - 30) / 100.0 * 100);
  EXPECT_GT(g.Antal(bas - 1, bas + 1), 100);
}

TEST_F(MonitorTest, AlarmsReachLampsCaptionAndSound) {
  int ljud = 0;
  MaxiMonitor m(s);
  m.SattLarmLjud([&] { ++ljud; });
  m.Refresh();
  EXPECT_EQ(m.windowTitle(), " 0   A L A R M");
  EXPECT_EQ(ljud, 0);
  s.gPuls = 30;
  m.Refresh();
  EXPECT_EQ(m.windowTitle(), "Monitor  1   A L A R M ");
  EXPECT_EQ(m.findChild<QWidget*>("LarmBild1")->property("lampa").toInt(), static_cast<int>(Lampa::Utanfor));
  EXPECT_EQ(m.findChild<QWidget*>("LarmBild3")->property("lampa").toInt(), static_cast<int>(Lampa::Inom));
  EXPECT_EQ(m.findChild<QWidget*>("LarmBild5")->property("lampa").toInt(), static_cast<int>(Lampa::EjOvervakad));
  EXPECT_EQ(ljud, 1);
  // An edited limit takes effect at the next check; the switch silences the sound.
  m.findChild<QLineEdit*>("LarmText1")->setText("25");
  m.SattLarmLjudPa(false);
  EXPECT_EQ(s.gAlarmSound, 0);
  m.Refresh();
  EXPECT_EQ(m.windowTitle(), " 0   A L A R M");
  s.gPuls = 20;
  m.Refresh();
  EXPECT_EQ(ljud, 1);
  // Limits show only when asked.
  m.show();
  EXPECT_TRUE(m.findChild<QLineEdit*>("LarmText1")->isHidden());
  m.SattVisaGranser(true);
  EXPECT_FALSE(m.findChild<QLineEdit*>("LarmText1")->isHidden());
}

TEST_F(MonitorTest, NumbersRefreshEverySecond) {
  s.gKADInlagd = -1;
  s.gTemperatur = 36.46f;
  s.gTryckEnhet = "mmHg ";
  MaxiMonitor m(s);
  m.Refresh();
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel54")->text(), "72");
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel4")->text(), "98");
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel68")->text(), QString::fromUtf8("36.5 \u00BAC"));
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel50")->text(), "37.5");
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel51")->text(), "mmHg");
  EXPECT_EQ(m.findChild<QLabel*>("SSPanel13")->text(), "5.0%");
}

TEST_F(MonitorTest, NIBPStartsAtFiveMinutesAndSpinsWithReadings) {
  MaxiMonitor m(s);
  EXPECT_EQ(m.NIBPLabel(), "5min");
  EXPECT_TRUE(m.NIBPTimer().isActive());
  EXPECT_EQ(m.NIBPTimer().interval(), 30000);
  EXPECT_EQ(m.findChild<QLabel*>("Label15")->text(), "--- / --");
  s.gSimTid = 465;
  m.findChild<QToolButton*>("Spin1Ned")->click();
  EXPECT_EQ(m.NIBPLabel(), "2min");
  EXPECT_EQ(m.NIBPTimer().interval(), 12000);
  EXPECT_EQ(m.findChild<QLabel*>("Label15")->text(), "122 / 74");
  EXPECT_EQ(m.findChild<QLabel*>("Label16")->text(), "07:45");
  m.NIBPSpinn(false);
  m.NIBPSpinn(false);
  EXPECT_EQ(m.NIBPLabel(), "---");
  EXPECT_FALSE(m.NIBPTimer().isActive());
  // A speed change re-times a running unit.
  m.NIBPSpinn(true);
  s.TimerKlockaIntervall = 100;
  m.OmskalaNIBPTimer();
  EXPECT_EQ(m.NIBPTimer().interval(), 3000);
}

TEST_F(MonitorTest, CloseOnlyHidesAndTheFlagFollowsTheWindowsLife) {
  QMdiArea mdi;
  auto* m = new MaxiMonitor(s);
  QMdiSubWindow* ram = mdi.addSubWindow(m);
  mdi.show();
  ram->show();
  EXPECT_EQ(s.gMaxiMonitorOppen, -1);
  ram->close();
  EXPECT_FALSE(ram->isVisible());
  EXPECT_EQ(s.gMaxiMonitorOppen, -1);
  m->TillatStang();
  delete ram;
  EXPECT_EQ(s.gMaxiMonitorOppen, 0);
}

TEST_F(MonitorTest, TabsSwitchAndTheEchoTabTellsWhetherAProbeIsIn) {
  MaxiMonitor m(s);
  m.show();
  m.ValjFlik(4);
  EXPECT_EQ(m.ValdFlik(), 4);
  EXPECT_TRUE(m.findChild<QLabel*>("SSPanel70")->isVisible());
  EXPECT_EQ(m.EkoKlipp(), "");
  s.gTEEInlagd = -1;
  m.ValjFlik(2);
  m.ValjFlik(4);
  EXPECT_FALSE(m.findChild<QLabel*>("SSPanel70")->isVisible());
  EXPECT_EQ(m.EkoKlipp(), "TEE_VK.avi");
}

TEST_F(MonitorTest, BreathingCurvesAreDrawnInTheirPhaseColours) {
  MaxiMonitor m(s);
  m.show();
  AndningsKurva in;
  in.fas = AndningsFasTyp::Inandning;
  in.tryck = {{0, 210}, {1, 240}, {2, 240}};
  AndningsKurva ut;
  ut.fas = AndningsFasTyp::Utandning;
  ut.co2 = {{2, 0}, {3, 45}, {5, 50}};
  s.AndningsBild = {in, ut};
  m.RitaAndning();
  m.VisaAllaKurvor();
  const QImage& b = m.Picture1().Visat();
  auto rad = [&](double y) { return static_cast<int>((300 - y) / 301 * b.height()); };
  auto kol = [&](double x) { return static_cast<int>(x / 20 * b.width()); };
  EXPECT_TRUE(Rod(b.pixelColor(kol(1.5), rad(240))));
  const QColor bla = b.pixelColor(kol(4), rad(47.5));
  EXPECT_GT(bla.blue(), 150);
  EXPECT_LT(bla.red(), 100);
  // The picture cleared by the engine is cleared on screen too.
  s.AndningsBild.clear();
  ++s.AndningsBildRensad;
  m.RitaAndning();
  m.VisaAllaKurvor();
  EXPECT_EQ(m.Picture1().Visat().pixelColor(kol(1.5), rad(240)), QColor(128, 128, 128));
}

TEST_F(MonitorTest, RefreshRunsEachOpenViewAndForgetsClosedOnes) {
  VyUppdaterare u(s);
  int maxi = 0, mini = 0, ordning = 0;
  auto* m = new MaxiMonitor(s);
  auto* mm = new MiniMonitor(s);
  u.Registrera(VySteg::MaxiMonitor, m, [&] {
    m->Refresh();
    maxi = ++ordning;
  });
  u.Registrera(VySteg::MiniMonitor, mm, [&] {
    mm->Refresh();
    mini = ++ordning;
  });
  u.UppdateraFonster();
  EXPECT_EQ(maxi, 1);
  EXPECT_EQ(mini, 2);
  EXPECT_EQ(mm->Varde(1), "122/74");
  mm->close();  // closing unloads it: its flag goes to 0 and its refresher drops out
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(s.gMiniMonitorOppen, 0);
  s.gMiniMonitorOppen = -1;  // even with a stray flag nothing runs for a window that is gone
  u.UppdateraFonster();
  EXPECT_EQ(maxi, 3);
  EXPECT_EQ(mini, 2);
  m->TillatStang();
  delete m;
}

TEST_F(MonitorTest, FaceShowsPupilsPictureAndIndex) {
  s.gPatientNr = 14;
  s.gEVF = 0.35f;
  s.Sympaticus = 1;
  s.gAnestesiDjup = 1.5f;
  s.gSovnDjup = 1;
  Ansikte a(s);
  a.setAttribute(Qt::WA_DeleteOnClose, false);  // on the stack here
  EXPECT_EQ(s.gAnsikteOppen, -1);
  EXPECT_EQ(a.BildNamn(), "Ansikte14_1.gif");
  a.show();
  a.Refresh();
  EXPECT_EQ(a.BildNamn(), "Ansikte14_1b.gif");
  EXPECT_FALSE(a.Visning().pupillerSynliga);
  EXPECT_EQ(a.findChild<QLabel*>("Label9")->text(), "67");
  // A click on the left eye opens it for a look at the pupil.
  QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(60, 185));
  EXPECT_EQ(s.gOgonkontroll, -1);
  a.Refresh();
  EXPECT_TRUE(a.Visning().pupillerSynliga);
  EXPECT_EQ(a.BildNamn(), "Ansikte14_1.gif");
  const QImage bild = a.grab().toImage();
  // The pupil is a dark disc at the eye's centre (x 620, y 1862 twips).
  EXPECT_LT(bild.pixelColor(62, 186).lightness(), 40);
}

TEST_F(MonitorTest, FaceOfAnAwakePatientGoesOutInVentricularFibrillation) {
  s.gEVF = 0.35f;
  s.Sympaticus = 1;
  Ansikte a(s);
  a.setAttribute(Qt::WA_DeleteOnClose, false);  // on the stack here
  a.show();
  a.Refresh();
  EXPECT_EQ(a.BildNamn(), "AnsikteVit1.gif");
  EXPECT_EQ(a.findChild<QLabel*>("Label9")->text(), "100");
  s.Rytm = "VF";
  s.MAP = 4;
  s.gTotaltFlode = 0.1f;
  for (int t = 0; t < 30; ++t) {
    s.gSimTid += 1;
    a.Refresh();
  }
  EXPECT_EQ(a.BildNamn(), "AnsikteVit1b.gif");
  EXPECT_FALSE(a.Visning().pupillerSynliga);
  EXPECT_EQ(a.findChild<QLabel*>("Label9")->text(), "0");
  test::Shot(a, "face_vf.png");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(TraceCanvasBild, HighDensityImageKeepsTheScaleInDevicePixels) {
  ImageCanvas c(Skala{}, farg::Svart, QSize(300, 200), 2);
  ASSERT_EQ(c.Bild().size(), QSize(600, 400));
  c.Borja();
  c.Flytta(0, 300);
  c.LinjeTill(600, 300, farg::Gron);  // a quarter of the way down: device row 100
  c.Flytta(0, 100);
  c.LinjeTill(600, 100, farg::Vit);   // three quarters down: device row 300
  c.FylldRektangel(300, 0, 360, 400, farg::Svart);  // the right half's first tenth erased
  c.Avsluta(0);
  EXPECT_TRUE(Gron(c.Bild().pixelColor(100, 100)));
  EXPECT_TRUE(Vit(c.Bild().pixelColor(100, 300)));
  EXPECT_FALSE(Gron(c.Bild().pixelColor(100, 160)));
  EXPECT_EQ(c.Bild().pixelColor(330, 100), QColor(0, 0, 0));  // inside the erased gap
  EXPECT_TRUE(Gron(c.Bild().pixelColor(365, 100)));            // just past it
}

}  // namespace
}  // namespace qv
