// The line dialogs, the catheter window, the heart-lung machine and the defibrillator
// rendered offscreen: their controls reach the controllers, the shared state and the
// patient monitor, and they show what the state holds.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

#include "common/string_table.h"
#include "common/text.h"
#include "engine/cases.h"
#include "engine/clock.h"
#include "engine/init.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "equipment/ui/def_window.h"
#include "equipment/ui/ecc_window.h"
#include "equipment/ui/line_dialogs.h"
#include "equipment/ui/pakat_window.h"
#include "equipment/ui/bild.h"
#include "equipment/ui/utrustning_ui.h"
#include "views/logic/hjartslag.h"
#include "views/maxi_monitor.h"
#include "views/trace_view.h"
#include "widget_helpers.h"
#include "common/says_why.h"

namespace qv {
namespace {

using test::Barn;
using test::Shot;

struct EquipmentWindows : ::testing::Test {
  Simulation s;
  StringTable texter;
  void SetUp() override {
    qputenv("QUORVANE_DATA", QV_TEST_DATA_DIR);
    ASSERT_TRUE(test::Lyckas([&](std::string* e) { return texter.load(std::string(QV_TEST_DATA_DIR) + "/strings.tsv", e); }));
    s.texter = &texter;
    s.gVenflon10 = -1;
    s.gMaxInfusion = 1600;
    s.gStorleksFaktor = 1;
  }
};

TEST_F(EquipmentWindows, EveryPictureTheWindowsNameCanBeDrawn) {
  for (const char* namn : {"Venarm.gif", "Venflon13.gif", "Venflon20.gif", "CVK.gif", "CVKhals.gif", "CVKHals.gif",
                           "ArtKat.gif", "TEE.gif", "PAHeart0.gif", "PAHeart5.gif", "PAHeart25.gif", "PAHeart50.gif"})
    EXPECT_FALSE(LaddaBild(namn, QSize(120, 90)).isNull()) << namn;
  EXPECT_TRUE(LaddaBild("NoSuchPicture.gif", QSize(10, 10)).isNull());
}

TEST_F(EquipmentWindows, VenousAccessDialogCommitsWhatItShows) {
  VenInfartDialog d(s);
  d.show();
  auto* text1 = Barn<QLineEdit>(d, "Text1");
  EXPECT_EQ(text1->text(), " 1600 ml/h");
  EXPECT_FALSE(Barn<QCheckBox>(d, "Check1")->isEnabled());
  Barn<QCheckBox>(d, "Check2")->click();
  EXPECT_EQ(text1->text(), " 4400 ml/h");
  Shot(d, "veninfart.png");
  Barn<QPushButton>(d, "SSCommand1")->click();
  EXPECT_FLOAT_EQ(s.gMaxInfusion, 4400);
  EXPECT_EQ(s.gVenflon14, -1);

  VenInfartDialog igen(s);
  EXPECT_TRUE(Barn<QCheckBox>(igen, "Check2")->isChecked());
  Barn<QCheckBox>(igen, "Check3")->click();
  igen.close();  // the window's close is Cancel
  EXPECT_EQ(s.gVenflon20, 0);
  EXPECT_FLOAT_EQ(s.gMaxInfusion, 4400);
}

TEST_F(EquipmentWindows, CentralLineDialog) {
  CVKDialog d(s);
  d.show();
  Barn<QCheckBox>(d, "Check4")->click();
  EXPECT_EQ(Barn<QLineEdit>(d, "Text1")->text(), " 4200 ml/h");
  Shot(d, "cvk.png");
  Barn<QPushButton>(d, "SSCommand1")->click();
  EXPECT_EQ(s.gCVKInlagd, -1);
  EXPECT_EQ(s.gJournalAntal, 1);
}

TEST_F(EquipmentWindows, ArterialLineRemovalEmptiesTheMonitorsPressure) {
  QWidget huvud;
  auto* m = new MaxiMonitor(s, &huvud);
  huvud.show();
  s.gArtKatInlagd = -1;
  m->findChild<QLabel*>("SSPanel1")->setText("120 / 80");
  m->findChild<QLabel*>("SSPanel74")->setText("120 / 80");
  ArtKatDialog d(s, &huvud);
  d.monitor = MonitorKopplingTill(m);
  d.show();
  EXPECT_TRUE(Barn<QCheckBox>(d, "Check1")->isChecked());
  Shot(d, "artkat.png");
  Barn<QCheckBox>(d, "Check1")->click();
  Barn<QPushButton>(d, "SSCommand1")->click();
  EXPECT_EQ(s.gArtKatInlagd, 0);
  EXPECT_EQ(m->findChild<QLabel*>("SSPanel1")->text(), "");
  EXPECT_EQ(m->findChild<QLabel*>("SSPanel74")->text(), "");
}

TEST_F(EquipmentWindows, EchoProbeSetsTheMonitorsClip) {
  QWidget huvud;
  auto* m = new MaxiMonitor(s, &huvud);
  huvud.show();
  TEEDialog d(s, &huvud);
  d.monitor = MonitorKopplingTill(m);
  d.show();
  Barn<QCheckBox>(d, "Check1")->click();
  Shot(d, "tee.png");
  Barn<QPushButton>(d, "SSCommand1")->click();
  EXPECT_EQ(s.gTEEInlagd, -1);
  EXPECT_EQ(m->EkoKlipp(), "TEE_VK.avi");
}

TEST_F(EquipmentWindows, CatheterWindowFollowsTheTrainee) {
  auto* w = new PAKatWindow(s);
  w->show();
  EXPECT_EQ(Barn<QLineEdit>(*w, "Text2")->text(), " 1600 ml/h");
  EXPECT_FALSE(Barn<QWidget>(*w, "SSPanel1")->isVisibleTo(w));
  Shot(*w, "pakat_out.png");
  Barn<QCheckBox>(*w, "Check1")->click();
  EXPECT_EQ(s.gPAKatInlagd, -1);
  EXPECT_TRUE(Barn<QWidget>(*w, "SSPanel1")->isVisibleTo(w));
  Barn<QScrollBar>(*w, "HScroll1")->setValue(38);
  EXPECT_FLOAT_EQ(s.gPAKatPosition, 38);
  EXPECT_EQ(w->Kontroll().bild, "PAHeart40.gif");
  Shot(*w, "pakat_in.png");
  Barn<QToolButton>(*w, "SSRibbon1")->click();
  EXPECT_EQ(s.gPABallong, -1);
  w->Stang();
  EXPECT_EQ(s.gPABallong, 0);
  EXPECT_EQ(s.gPAKatInlagd, -1);
  EXPECT_FLOAT_EQ(s.gMaxInfusion, 4800);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(EquipmentWindows, DefibrillatorChargesShocksAndCarriesTheMonitorsStrip) {
  QWidget huvud;
  auto* m = new MaxiMonitor(s, &huvud);
  auto* d = new DEFWindow(s, &huvud);
  m->SattDefRemsa(&d->Remsa());
  huvud.show();
  d->show();
  EXPECT_EQ(s.gDEFOppen, -1);
  s.gPuls = 200;
  s.Rytm = "VF";
  s.TimerHjartslagIntervall = 300;
  s.gMaxiMonitorOppen = -1;
  for (int i = 0; i < 30; ++i) m->RitaHjartslag();
  d->VisaPuls();
  EXPECT_EQ(Barn<QLabel>(*d, "Panel3D1")->text().toStdString(), DEFUtmatning(s));
  auto* stot = Barn<QPushButton>(*d, "Command2");
  EXPECT_FALSE(stot->isEnabled());
  Barn<QToolButton>(*d, "SSRibbon1")->click();
  EXPECT_EQ(s.DEFSynk, -1);
  // The slider itself ends at 50 and 300 J.
  d->SattEnergi(10);
  EXPECT_EQ(d->Energi(), 50);
  d->SattEnergi(400);
  EXPECT_EQ(d->Energi(), 300);
  d->SattEnergi(300);
  EXPECT_EQ(Barn<QLabel>(*d, "SSPanel2")->text(), " 300 J");
  Barn<QPushButton>(*d, "Command1")->click();
  // Charging takes 25 steps of 100 ms of real time.
  EXPECT_TRUE(QTest::qWaitFor([&] { return stot->isEnabled(); }, 5000));
  EXPECT_FALSE(Barn<QPushButton>(*d, "Command1")->isEnabled());
  d->Remsa().VisaAllt();
  Shot(*d, "def_charged.png");
  s.slump.Script({0.0, 0.0, 0.9});
  stot->click();
  EXPECT_EQ(s.Rytm, "SR");
  EXPECT_EQ(s.DEFSynk, 0);
  EXPECT_FALSE(Barn<QToolButton>(*d, "SSRibbon1")->isChecked());
  d->Remsa().VisaAllt();
  Shot(*d, "def_after_shock.png");
  d->close();
  EXPECT_EQ(s.gDEFOppen, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The oxygenator's gas-flow slider moved by the keys or the wheel: each step sets the gas at
// once, and the record gets one line, the flow the slider rests at.
TEST_F(EquipmentWindows, OneMoveOfTheGasSliderIsOneRecordLine) {
  auto* w = new ECCWindow(s);
  w->show();
  auto* gas = Barn<QSlider>(*w, "Slider1");
  ASSERT_NE(gas, nullptr);
  auto rader = [&] {
    std::vector<std::string> r;
    for (int i = 1; i <= s.gJournalAntal; ++i) r.push_back(RTrim(s.gJournalRader[static_cast<std::size_t>(i)]).substr(16));
    return r;
  };
  auto vila = [&](std::size_t antal) {
    for (int ms = 0; ms < 5 * ECCWindow::kGasVilaMs && rader().size() < antal; ms += 20) QTest::qWait(20);
    QTest::qWait(ECCWindow::kGasVilaMs / 2);  // and nothing more comes after it
  };

  auto flode = [](int tiondelar) {
    std::string v = QString::number(tiondelar * 0.1, 'f', 1).toStdString();
    std::replace(v.begin(), v.end(), '.', Decimaltecken());
    return "ECC-gasflow is " + v + " l/min.";
  };

  gas->setFocus();
  for (int i = 0; i < 16; ++i) QTest::keyClick(gas, Qt::Key_Right);  // 16 steps of 0.2 l/min
  EXPECT_FLOAT_EQ(s.gECCGasflode, 3.2f);
  EXPECT_TRUE(rader().empty()) << "no line while the slider moves";
  vila(1);
  EXPECT_EQ(rader(), (std::vector<std::string>{flode(32)}));

  // A turn of the wheel: three notches down, then a touchpad's small steps up.
  const QPointF mitt(gas->width() / 2.0, gas->height() / 2.0);
  auto hjul = [&](int vinkel) {
    QWheelEvent e(mitt, gas->mapToGlobal(mitt), QPoint(), QPoint(0, vinkel), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(gas, &e);
  };
  int andringar = 0;
  const auto koppling = QObject::connect(gas, &QSlider::valueChanged, [&] { ++andringar; });
  for (int i = 0; i < 3; ++i) hjul(-120);
  for (int i = 0; i < 16; ++i) hjul(15);
  QObject::disconnect(koppling);
  EXPECT_GE(andringar, 4) << "the wheel moves it step by step";
  const int vid = gas->value();
  EXPECT_NE(vid, 32);
  EXPECT_FLOAT_EQ(s.gECCGasflode, static_cast<float>(vid * 0.1));
  vila(2);
  EXPECT_EQ(rader(), (std::vector<std::string>{flode(32), flode(vid)}));

  // A pause (or the save dialog) takes a line that is still waiting at once.
  QTest::keyClick(gas, Qt::Key_Left);
  w->SattTimrar(false);
  EXPECT_EQ(rader().back(), flode(vid - 2));
  w->SattTimrar(true);
  QTest::qWait(ECCWindow::kGasVilaMs + 200);
  EXPECT_EQ(rader().size(), 3u);
  w->StangFranKod();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Case 18 on bypass: the machine's window shows the pump, the drained blood in the reservoir
// and the colours of the blood.
TEST_F(EquipmentWindows, HeartLungMachineRunning) {
  std::string fel;
  ASSERT_TRUE(LasFarmakologiData(s, QV_TEST_DATA_DIR, &fel)) << fel;
  s.gPatientNr = 18;
  PatData(s, 18);
  InitSimulering(s, TomtInstallningslager{});
  s.gHeparin = -1;
  s.gKanylerad = -1;
  auto* w = new ECCWindow(s);
  w->show();
  auto& ctl = w->Kontroll();
  for (int i = 0; i < 4; ++i) ctl.HuvudPump(1);
  ctl.HuvudPump(0.5);
  for (int i = 0; i < 14; ++i) ctl.VenosKlamma(true);
  ctl.GasReglage(25);
  ctl.Isofluran(true);
  ctl.Isofluran(true);
  ctl.Temperatur(false);
  ctl.Temperatur(false);
  for (int i = 0; i < 30; ++i) {
    KlockTimerSteg(s);
    s.ut = {};
  }
  w->Uppdatera();
  EXPECT_EQ(Barn<QLineEdit>(*w, "Text1")->text(), QString("4") + QChar(Decimaltecken()) + "5");
  EXPECT_EQ(Barn<QLineEdit>(*w, "Text6")->text(), "70%");
  EXPECT_GT(w->PumpBlink(), 0);
  EXPECT_FALSE(Barn<QLineEdit>(*w, "Text8")->text().isEmpty());
  Shot(*w, "ecc_running.png");
  // In use: the refusal's message box comes up (closed here as the trainee would).
  QTimer::singleShot(50, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  EXPECT_FALSE(w->close());
  EXPECT_EQ(s.gECCOppen, -1);
  w->SattTimrar(false);
  EXPECT_EQ(w->PumpBlink(), 0);
  w->SattTimrar(true);
  EXPECT_GT(w->PumpBlink(), 0);
  w->StangFranKod();
  EXPECT_EQ(s.gECCOppen, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace qv
