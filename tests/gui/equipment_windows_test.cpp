#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>


#include "common/string_table.h"
#include "common/text.h"
#include "drugs/ui/lminput_dialog.h"
#include "engine/simulation.h"
#include "equipment/ui/bild.h"
#include "equipment/ui/resp_window.h"
#include "logic/fake_dialogs.h"
#include "widget_helpers.h"

namespace qv {
namespace {

using test::Barn;
using test::Shot;
using test::Texts;
using test::Tills;

TEST(RESPWindow, ControlsReachTheMachineAndTheWindowFollowsIt) {
  Simulation s;
  s.texter = &Texts();
  s.gAnestesiDjup = 1.2f;
  s.gMuskelstyrka = 0.05f;
  s.CardiacOutput = 5;
  s.gAnsikteOppen = -1;
  auto w = std::make_unique<RESPWindow>(s);
  EXPECT_EQ(s.gRESPOppen, -1);
  EXPECT_EQ(w->windowTitle(), "Anaesthetic machine");
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  const int kort = w->height();
  Shot(*w, "resp_air.png");

  Barn<QRadioButton>(*w, "Option3D4")->click();
  EXPECT_EQ(s.RESPGasVal, 3);
  auto* mix = Barn<QSlider>(*w, "VRull6");
  EXPECT_TRUE(mix->isEnabled());
  mix->setFocus();
  mix->setValue(30);
  EXPECT_FLOAT_EQ(s.gFarskgasN2O, 30);
  const auto n = s.gJournalAntal;
  Barn<QComboBox>(*w, "Anestesigas")->setFocus();  // the mix slider loses focus: its line goes in
  EXPECT_EQ(s.gJournalAntal, n + 1);
  Barn<QSlider>(*w, "Vrull5")->setValue(20);
  EXPECT_FLOAT_EQ(s.gVaporIsofluran, 2.0f);

  Barn<QTabBar>(*w, "TabStrip1")->setCurrentIndex(3);
  EXPECT_EQ(s.RESPFlik, 4);
  EXPECT_GT(w->height(), kort);
  Barn<QPushButton>(*w, "GroupPush3D2")->click();
  EXPECT_EQ(s.gKontrolleradVentilation, -1);
  EXPECT_FALSE(Barn<QPushButton>(*w, "Command1")->isEnabled());
  Barn<QSlider>(*w, "VRull1")->setValue(12);
  Barn<QSlider>(*w, "VRull2")->setValue(500);
  Barn<QSlider>(*w, "VRull3")->setValue(5);
  s.RESP.Etikett6 = "12 /min";  // as the refresher writes them
  s.RESP.Etikett7 = " 500 ml";
  s.RESP.Etikett8 = " 6.0 l/min";
  s.RESP.Etikett9 = " 18 cmH2O";
  s.RESPGauge1 = 18;
  w->Visa();
  Shot(*w, "resp_icu_controlled.png");

  Barn<QTabBar>(*w, "TabStrip1")->setCurrentIndex(1);
  Barn<QPushButton>(*w, "GroupPush3D1")->click();
  w->Kontroll().SpinnFlode(false, true);
  w->Visa();
  EXPECT_EQ(w->height(), kort);
  Shot(*w, "resp_circle.png");

  // The bag: pressing starts the filling timer, the release gives the breath.
  QString ansikte;
  w->ansiktsStatus = [&](const QString& t) { ansikte = t; };
  auto* bag = Barn<QPushButton>(*w, "Command1");
  ASSERT_TRUE(bag->isEnabled());
  QTest::mousePress(bag, Qt::LeftButton);
  EXPECT_EQ(s.RESP.Timer2Pa, -1);
  EXPECT_TRUE(Tills([&] { return s.BlasVolym > 0.0f; })) << "the filling timer runs";
  EXPECT_TRUE(ansikte.startsWith("Manual ventilation   ")) << ansikte.toStdString();
  w->Visa();
  Shot(*w, "resp_bag.png");
  QTest::mouseRelease(bag, Qt::LeftButton);
  EXPECT_EQ(s.RESP.Timer1Pa, -1);
  EXPECT_GT(s.gTidalvolym, 0.0f);
  EXPECT_FALSE(bag->isEnabled());

  // The close box only hides the machine.
  w->close();
  EXPECT_EQ(s.gRESPOppen, -1);
  w.reset();
  EXPECT_EQ(s.gRESPOppen, 0);
}

TEST(RESPWindow, EveryPictureTheMachineNamesIsThere) {
  for (const char* namn : {"tub.ico", "mask.ico", "Tub48.gif", "Mask48.gif", "Spontan.ICO", "Resp.ICO", "air.ICO",
                           "O2N2O.ICO", "O2air.ICO", "lskoptub.gif", "MASK.bmp"}) {
    QPixmap p = LaddaBild(namn, QSize(48, 48));
    EXPECT_FALSE(p.isNull()) << namn;
  }
}

TEST(LMInputDialog, InjectsTheDoseAndClosesWithItsRecordLine) {
  Simulation s;
  s.texter = &Texts();
  s.gLMNamn[2] = Fixed("Propofol", 30);
  s.gLMV1[2] = 16;
  LMInputDialog d(s);
  // The dialog is modal: drive it from the event loop while Ge() waits.
  QTimer::singleShot(50, &d, [&] {
    auto* dos = Barn<QLineEdit>(d, "dos");
    auto* tid = Barn<QLineEdit>(d, "tid");
    QTest::keyClicks(dos, "14,5");
    EXPECT_EQ(dos->text(), "14.5");
    tid->selectAll();
    QTest::keyClicks(tid, "2");
    Shot(d, "lminput_ready.png");
    QTest::keyClick(dos, Qt::Key_Return);
    EXPECT_TRUE(dos->isReadOnly());
    EXPECT_FALSE(Barn<QPushButton>(d, "Command3D1")->isEnabled());
    QTimer::singleShot(1100, &d, [&] { Shot(d, "lminput_running.png"); });
  });
  d.Ge(*LMMenyPostFor(2));
  EXPECT_FALSE(d.isVisible());
  EXPECT_FLOAT_EQ(s.gLMCentral[2], 14.5f);
  EXPECT_EQ(RTrim(s.gJournalRader[static_cast<std::size_t>(s.gJournalAntal)]).substr(16), "Propofol 14.5 mg i.v.");
}

// A volume-dosed drug's dialog offers its millilitre where the others offer milligrams, and
// no microgram; Escape leaves the dialog as Cancel does, with the dose given so far (none).
TEST(LMInputDialog, AVolumeDoseOffersMillilitresAndEscapeCancels) {
  Simulation s;
  s.texter = &Texts();
  s.gLMNamn[12] = Fixed("Glycopyrrolate-Neostigmine", 30);
  LMInputDialog d(s);
  bool sett = false;
  QTimer::singleShot(50, &d, [&] {
    auto* mg = Barn<QRadioButton>(d, "Option1");
    auto* ug = Barn<QRadioButton>(d, "Option2");
    EXPECT_EQ(mg->text(), "ml");
    EXPECT_TRUE(mg->isChecked());
    EXPECT_FALSE(ug->isEnabled());
    mg->click();
    QTest::keyClicks(Barn<QLineEdit>(d, "dos"), "2");
    Shot(d, "lminput_ml.png");
    sett = true;
    QTest::keyClick(Barn<QLineEdit>(d, "dos"), Qt::Key_Escape);
  });
  QTimer::singleShot(3000, &d, [&] { d.done(0); });  // a dialog that ignores Escape stays open
  d.Ge(*LMMenyPostFor(12));
  ASSERT_TRUE(sett);
  EXPECT_EQ(RTrim(s.gJournalRader[static_cast<std::size_t>(s.gJournalAntal)]).substr(16),
            "Glycopyrrolate-Neostigmine 0.0 ml i.v.");
  EXPECT_FLOAT_EQ(s.gLMCentral[12], 0.0f);

  // The milligram drugs keep both options.
  QTimer::singleShot(50, &d, [&] {
    EXPECT_EQ(Barn<QRadioButton>(d, "Option1")->text(), "mg");
    EXPECT_TRUE(Barn<QRadioButton>(d, "Option2")->isEnabled());
    QTest::keyClick(Barn<QLineEdit>(d, "dos"), Qt::Key_Escape);
  });
  QTimer::singleShot(3000, &d, [&] { d.done(0); });
  d.Ge(*LMMenyPostFor(2));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(BolusMeny, GroupsAndDrugItemsWithTheirNames) {
  Simulation s;
  s.texter = &Texts();
  s.gLMNamn[2] = Fixed("Propofol", 30);
  s.gLMNamn[37] = Fixed("Ondansetron", 30);
  QMenu topp;
  std::vector<int16_t> klickade;
  BolusMeny m = ByggBolusMeny(&topp, s, [&](const LMMenyPost& p) { klickade.push_back(p.lm); });
  EXPECT_EQ(topp.title(), "Drugs-&Bolus");
  ASSERT_EQ(topp.actions().size(), 7);
  EXPECT_EQ(m.grupper[0]->title(), "&Anesthetics");
  EXPECT_EQ(m.grupper[6]->actions().size(), 2);  // Dridol and Zofran; the special items come from elsewhere
  EXPECT_EQ(m.poster[1]->text(), "Propofol");
  EXPECT_EQ(m.poster[1]->objectName(), "Diprivan");
  m.poster[28]->trigger();
  m.poster[1]->trigger();
  EXPECT_EQ(klickade, (std::vector<int16_t>{37, 2}));
  s.gLMNamn[2] = Fixed("Diprivan", 30);  // a rename
  UppdateraBolusMeny(m, s);
  EXPECT_EQ(m.poster[1]->text(), "Diprivan");
}

}  // namespace
}  // namespace qv
