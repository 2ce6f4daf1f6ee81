// The trainee's road into a session as the program shows it: case choice, premedication and
// equipment choice driven through their controls, up to a running engine with the theatre,
// monitor, face and machine open; the ways back and out of the chain; the theatre view, the
// evaluation and the about window.
#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTextBrowser>
#include <QUrl>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "common/text.h"
#include "common/twips.h"
#include "drugs/bolus.h"
#include "drugs/drips.h"
#include "engine/driver.h"
#include "engine/simulation.h"
#include "engine/vitals.h"
#include "equipment/anaesthetic_machine.h"
#include "equipment/lines.h"
#include "equipment/ui/ecc_window.h"
#include "equipment/ui/resp_window.h"
#include "engine/journal.h"
#include "engine/qt/datadir.h"
#include "logic/fake_dialogs.h"
#include "record/readouts.h"
#include "session/about_window.h"
#include "session/case_choice.h"
#include "session/message_window.h"
#include "session/pause_window.h"
#include "session/evaluation.h"
#include "session/help_window.h"
#include "session/install.h"
#include "session/monitor_choice.h"
#include "session/premed.h"
#include "session/road.h"
#include "session/theatre_view.h"
#include "views/logic/vagen.h"
#include "session/windows.h"
#include "session_fixture.h"
#include "views/ansikte_fonster.h"
#include "views/maxi_monitor.h"
#include "widget_helpers.h"

namespace qv::test {
namespace {

class RoadTest : public SessionTest {
 protected:
  void StartaVagen() {
    Starta([](Program& pr) { InstalleraVagen(pr); });
  }
  template <class T>
  T* Synlig() {
    for (T* w : W().findChildren<T*>())
      if (w->isVisible()) return w;
    return nullptr;
  }
  template <class T>
  T* Barn(QWidget* w, const char* namn) {
    T* c = w ? w->findChild<T*>(QString::fromLatin1(namn)) : nullptr;
    EXPECT_NE(c, nullptr) << namn;
    return c;
  }
  void Klicka(QWidget* w, const char* namn) {
    auto* b = Barn<QAbstractButton>(w, namn);
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
    Pumpa();
  }
  // The machine's window has no meta-object of its own: found by its C++ type.
  QWidget* Apparaten() {
    for (QWidget* w : W().findChildren<QWidget*>())
      if (dynamic_cast<RESPWindow*>(w)) return w;
    return nullptr;
  }
  std::string Rad(int n) { return RTrim(S().gJournalRader[static_cast<std::size_t>(n)]); }
  // Case `fall` from the case choice to a running engine: no premedication, the standard or
  // the advanced equipment.
  void GaTillMotor(int fall, bool avancerad = false) {
    Synlig<Intro3>()->Lista()->setCurrentRow(fall);
    Klicka(Synlig<Intro3>(), "Command1");
    Klicka(Synlig<Premed>(), "Command3D1");
    if (avancerad) Klicka(Synlig<MonitorVal>(), "Option3D1_1");
    Klicka(Synlig<MonitorVal>(), "SSCommand3");
  }
  void Skott(QWidget* w, const char* namn) { test::Shot(*w, namn); }
};

TEST_F(RoadTest, AnAdultAndAChildWalkTheWholeRoadToARunningEngine) {
  struct Fall {
    int nr;
    const char* premedKnapp;
    const char* dos;
    int alternativ;  // 0 standard, 1 advanced
    std::string forstaRad;
    std::vector<int> linjer;  // record texts of the lines in place
  };
  const std::vector<Fall> fall = {
      {4, "Option3D2", "7,5", 1, "", {1557, 1558, 1559}},
      {13, "Option3D4", "4", 0, "", {}},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.nr);
    StartaVagen();
    Intro3* intro = Synlig<Intro3>();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->isModal());
    intro->Lista()->setCurrentRow(f.nr);
    EXPECT_EQ(S().gPatientNr, f.nr);
    EXPECT_TRUE(intro->Beskrivning()->isVisible());
    EXPECT_TRUE(intro->Beskrivning()->toPlainText().contains(T(1963)));
    EXPECT_TRUE(intro->Beskrivning()->toPlainText().contains(QString::fromStdString(RTrim(S().gOperation)), Qt::CaseInsensitive))
        << "the case's own description follows the body data";
    EXPECT_FALSE(intro->Bild()->pixmap().isNull()) << "the case picture";
    Skott(intro, ("road_case_choice_" + std::to_string(f.nr) + ".png").c_str());
    Klicka(intro, "Command1");

    Premed* premed = Synlig<Premed>();
    ASSERT_TRUE(premed);
    EXPECT_FALSE(Synlig<Intro3>());
    Klicka(premed, f.premedKnapp);
    EXPECT_TRUE(premed->DosRam()->isVisible());
    QTest::keyClicks(premed->Dos(), f.dos);
    Skott(premed, ("road_premed_" + std::to_string(f.nr) + ".png").c_str());
    QTest::keyClick(premed->Dos(), Qt::Key_Return);
    Pumpa();
    EXPECT_EQ(rutor.Texter().back(), T(208));
    EXPECT_EQ(S().gJournalAntal, 1);
    EXPECT_EQ(Rad(1).substr(0, 16), "-00:30:00       ");

    MonitorVal* mv = Synlig<MonitorVal>();
    ASSERT_TRUE(mv);
    if (f.alternativ == 1) Klicka(mv, "Option3D1_1");
    Skott(mv, ("road_equipment_" + std::to_string(f.nr) + ".png").c_str());
    ASSERT_FALSE(M().IsLoaded());
    QTest::keyClick(mv, Qt::Key_Return);
    Pumpa();

    EXPECT_FALSE(Synlig<MonitorVal>());
    EXPECT_TRUE(M().IsLoaded());
    EXPECT_TRUE(AllaTimrar());
    EXPECT_EQ(F().AktuellFas(), Fas::Igang);
    // The four working windows, tiled inside the theatre (their places at each screen size:
    // FonsterTest.TheFourWindowsTileInsideTheTheatre).
    const std::vector<QWidget*> fyra = {Teatervy(*p), W().findChild<MaxiMonitor*>(), W().findChild<Ansikte*>(),
                                        Apparaten()};
    const QRect yta(QPoint(0, 0), W().Yta()->viewport()->size());
    for (QWidget* w : fyra) {
      ASSERT_TRUE(w);
      EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
      EXPECT_TRUE(yta.contains(Ram(w)->geometry())) << w->objectName().toStdString();
    }
    EXPECT_EQ(Ram(fyra[0])->pos(), QPoint(0, 0));
    EXPECT_EQ(S().gGrundMonitorering, -1);
    for (std::size_t i = 0; i < f.linjer.size(); ++i)
      EXPECT_EQ(Rad(static_cast<int>(i) + 2).substr(16), S().Text(f.linjer[i]) + S().Text(1567));
    EXPECT_GT(S().gJournalAntal, static_cast<int>(f.linjer.size()) + 1) << "the machine's own line follows";

    // The engine runs: the clock advances on its timer.
    const float t0 = S().gSimTid;
    M().SetSpeed(10);
    EXPECT_TRUE(Tills([&] { return S().gSimTid > t0; }));
    p.reset();
    Pumpa();
    rutor.visade.clear();
  }
}


// Every way back or out of the chain leaves no session behind: nothing changed, no engine.
TEST_F(RoadTest, BackAndCancelReturnWithNothingChangedAndCancelYesEndsTheProgram) {
  StartaVagen();
  Intro3* intro = Synlig<Intro3>();
  ASSERT_TRUE(intro);
  // Enter before any row: the error box, and nothing else.
  QTest::keyClick(intro->Lista(), Qt::Key_Return);
  ASSERT_EQ(rutor.visade.size(), 1u);
  EXPECT_EQ(rutor.visade[0].text, T(38));
  EXPECT_EQ(rutor.visade[0].ikon, Ikon::Fel);
  EXPECT_TRUE(intro->isVisible());

  // Cancel then No keeps the chosen row and its data.
  intro->Lista()->setCurrentRow(5);
  intro->Lista()->setCurrentRow(2);
  const float vikt = S().gVikt;
  rutor.svar = {Svar::Nej};
  Klicka(intro, "Command2");
  EXPECT_EQ(rutor.visade.back().text, T(12));
  EXPECT_EQ(rutor.visade.back().knappar, Knappar::JaNej);
  EXPECT_TRUE(intro->isVisible());
  EXPECT_EQ(S().gPatientNr, 2);
  EXPECT_EQ(S().gVikt, vikt);
  EXPECT_FALSE(avslutad);
  Klicka(intro, "Command1");

  // Back from the premedication: a fresh case choice; the record and the drugs untouched.
  Premed* premed = Synlig<Premed>();
  ASSERT_TRUE(premed);
  Klicka(premed, "Option3D2");
  QTest::keyClicks(premed->Dos(), "5");
  Klicka(premed, "SSCommand1");
  intro = Synlig<Intro3>();
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->ValdRad(), -1) << "the list is built anew";
  EXPECT_FALSE(intro->Beskrivning()->isVisible());
  EXPECT_EQ(S().gJournalAntal, 0);
  EXPECT_EQ(S().gLMCentral[4], 0.0f);
  EXPECT_EQ(F().AktuellFas(), Fas::Fallval);
  intro->Lista()->setCurrentRow(2);
  QTest::keyClick(intro->Lista(), Qt::Key_Return);
  Pumpa();
  EXPECT_EQ(S().gPatientNr, 2);
  premed = Synlig<Premed>();
  ASSERT_TRUE(premed);
  QTest::keyClick(premed, Qt::Key_Return);  // at once: no premedication
  Pumpa();
  EXPECT_EQ(rutor.visade.back().text, T(207));

  // Cancel then No in the equipment choice: still waiting, no engine, the record as it was.
  MonitorVal* mv = Synlig<MonitorVal>();
  ASSERT_TRUE(mv);
  rutor.svar = {Svar::Nej};
  Klicka(mv, "SSCommand2");
  EXPECT_TRUE(mv->isVisible());
  EXPECT_FALSE(M().IsLoaded());
  EXPECT_EQ(S().gJournalAntal, 1);
  EXPECT_EQ(S().gMaxiMonitorOppen, 0);
  EXPECT_EQ(S().gPatientOppen, 0);
  EXPECT_FALSE(avslutad);

  // Cancel then Yes ends the program at once, with no closing routine.
  rutor.visade.clear();
  rutor.svar = {Svar::Ja};
  Klicka(mv, "SSCommand2");
  EXPECT_TRUE(avslutad);
  EXPECT_TRUE(F().Slut());
  EXPECT_EQ(rutor.visade.size(), 1u);
  EXPECT_FALSE(M().IsLoaded());
}

TEST_F(RoadTest, CancelYesInTheCaseChoiceEndsTheProgramAlsoForANewSimulation) {
  for (const bool nySimulering : {false, true}) {
    SCOPED_TRACE(nySimulering ? "new simulation" : "start-up");
    avslutad = false;
    StartaVagen();
    if (nySimulering) {
      GaTillMotor(15);
      ASSERT_TRUE(M().IsLoaded());
      rutor.svar = {Svar::Ok};  // finish the running session
      W().Post("MenyNySimulering")->trigger();
      Pumpa();
      EXPECT_FALSE(M().IsLoaded());
    }
    rutor.svar = {Svar::Ja};
    Klicka(Synlig<Intro3>(), "Command2");
    EXPECT_TRUE(avslutad);
    EXPECT_TRUE(F().Slut());
    p.reset();
    Pumpa();
    rutor.visade.clear();
  }
}

// A new simulation's record clock starts at its own start: the set-up lines of the next case
// read 00:00:00, not the clock at which the last session ended.
TEST_F(RoadTest, ANewSimulationsSetUpLinesCarryItsOwnClock) {
  StartaVagen();
  GaTillMotor(15);
  ASSERT_TRUE(M().IsLoaded());
  S().gSimTid = 110 * 60 + 28;  // as the refresh last showed it
  S().gSimMinuter = S().gSimTid / 60;
  JournalTidUtmatning(S());
  ASSERT_EQ(S().JournalKlocka, "01:50:28");
  rutor.svar = {Svar::Ok};  // finish the running session
  W().Post("MenyNySimulering")->trigger();
  Pumpa();
  ASSERT_TRUE(Synlig<Intro3>());
  GaTillMotor(5, true);  // the advanced choice: its lines are in place at once
  ASSERT_TRUE(M().IsLoaded());
  ASSERT_GE(S().gJournalAntal, 4);
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(Rad(n).substr(0, 16), " 00:00:00       ") << Rad(n);
  for (int n = 2; n <= S().gJournalAntal; ++n) EXPECT_EQ(Rad(n).substr(0, 7), " 00:00:") << Rad(n);
}

// Whatever a session leaves behind, New simulation and case 5 start the patient a newly
// started program starts. The session before: case 15 ventilated 12 x 600 ml, switched to
// Spontaneous on the machine just after an inspiration (the ventilator's peak in her airways),
// then a heart ratio of 0 (as a damaged record once let through) that made her figures "NaN"
// and so ended that session.
// Case 5 of that program and case 5 of a fresh one, each taken at the equipment choice and run
// headless at the same random base, give the same figures second by second.
TEST_F(RoadTest, ANewSimulationStartsThePatientAFreshProgramStarts) {
  auto tillUtrustning = [this](int fall) {
    ASSERT_TRUE(Synlig<Intro3>());
    Synlig<Intro3>()->Lista()->setCurrentRow(fall);
    Klicka(Synlig<Intro3>(), "Command1");
    Klicka(Synlig<Premed>(), "Command3D1");
    ASSERT_TRUE(Synlig<MonitorVal>());
  };
  StartaVagen();
  tillUtrustning(5);
  auto farsk = std::make_unique<Simulation>(S());
  // The copy outlives the program that owns its string table: until the next program starts
  // it has none, then it reads that one's (the same file).
  farsk->texter = nullptr;
  p.reset();
  Pumpa();

  StartaVagen();
  GaTillMotor(15);
  ASSERT_TRUE(M().IsLoaded());
  S().gIntuberad = -1;
  S().gKontrolleradVentilation = -1;
  S().gInstFrekvens = 12.0f;
  S().gInstTidalvolym = 0.6f;
  M().SetSpeed(10);
  ASSERT_TRUE(Tills([&] { return S().gSimTid > 20 && S().gAndningsFas == "PAUS" && S().gLuftvagsTryck > 20; }));
  SattSpontanAndning(S());
  S().gHKSyrgasKvot = 0.0f;
  // Her figures go out of numbers: the step ends that session as a death would, saying why,
  // and No to the question starts a new simulation.
  rutor.svar = {Svar::Ok, Svar::Nej};
  ASSERT_TRUE(Tills([&] { return rutor.Texter().contains(T(42)) && Synlig<Intro3>(); }));
  EXPECT_FALSE(rutor.Texter().contains(T(44))) << "not told as a death of the patient";
  Pumpa();
  tillUtrustning(5);
  auto brukad = std::make_unique<Simulation>(S());
  farsk->texter = brukad->texter;

  const DriverVal val{.apparat = ApparatVal::LaddasVidStart(LaddaAnestesiapparat), .slumpBas = 0x9E3779B9u};
  Driver da(*farsk, val), db(*brukad, val);
  for (int t = 1; t <= 60; ++t) {
    da.RunSeconds(1);
    db.RunSeconds(1);
    SCOPED_TRACE(t);
    ASSERT_EQ(ForstaIckeAndligaVarde(*brukad), "");
    ASSERT_EQ(brukad->gPuls, farsk->gPuls);
    ASSERT_EQ(brukad->gSystolisktTryck, farsk->gSystolisktTryck);
    ASSERT_EQ(brukad->gDiastolisktTryck, farsk->gDiastolisktTryck);
    ASSERT_EQ(brukad->gCVP, farsk->gCVP);
    ASSERT_EQ(brukad->SyrgasMattnad, farsk->SyrgasMattnad);
    ASSERT_EQ(brukad->gEtCO2, farsk->gEtCO2);
    ASSERT_EQ(brukad->gAndningsfrekvens, farsk->gAndningsfrekvens);
    ASSERT_EQ(brukad->gTidalvolym, farsk->gTidalvolym);
  }
  EXPECT_GT(farsk->gSystolisktTryck, 100.0f) << "case 5 idles with a normal pressure";
}

// Without a sound device the notice that says so waits for the modal case choice (under which
// it could be neither read nor closed) and then comes over the session's windows.
TEST_F(RoadTest, TheNoSoundDeviceNoticeComesAfterTheCaseChoiceOnTop) {
  StartaVagen();
  if (!p->ljud->Tyst()) GTEST_SKIP() << "this machine has a sound device";
  ASSERT_TRUE(Synlig<Intro3>());
  EXPECT_FALSE(W().MeddelandeRam() && W().MeddelandeRam()->isVisible()) << "not under the case choice";
  Synlig<Intro3>()->Lista()->setCurrentRow(4);
  Klicka(Synlig<Intro3>(), "Command1");
  EXPECT_FALSE(W().MeddelandeRam() && W().MeddelandeRam()->isVisible()) << "not under the premedication";
  Klicka(Synlig<Premed>(), "Command3D1");
  Klicka(Synlig<MonitorVal>(), "SSCommand3");
  ASSERT_TRUE(M().IsLoaded());
  QMdiSubWindow* ram = W().MeddelandeRam();
  ASSERT_TRUE(ram);
  EXPECT_TRUE(ram->isVisible());
  EXPECT_EQ(W().MeddelandeFonster()->Text(), T(64));
  EXPECT_TRUE(W().Yta()->rect().contains(ram->geometry()));
  QList<QMdiSubWindow*> ordning;
  for (QMdiSubWindow* w : W().Yta()->subWindowList(QMdiArea::StackingOrder))
    if (w->isVisible() && !w->isMinimized()) ordning << w;
  ASSERT_FALSE(ordning.isEmpty());
  EXPECT_EQ(ordning.last(), ram) << "over the theatre, monitor, face and machine";
  QTest::mouseClick(W().MeddelandeFonster()->OkKnapp(), Qt::LeftButton);
  Pumpa();
  EXPECT_FALSE(W().MeddelandeRam()) << "its OK closes it";
}

TEST_F(RoadTest, HelpOfThePremedicationAndTheEquipmentChoiceOpensTheirOwnPages) {
  StartaVagen();
  Synlig<Intro3>()->Lista()->setCurrentRow(3);
  Klicka(Synlig<Intro3>(), "Command1");
  QTest::keyClick(Synlig<Premed>(), Qt::Key_F1);
  ASSERT_TRUE(W().Hjalp());
  EXPECT_TRUE(W().Hjalp()->Sida().endsWith("/2.html")) << W().Hjalp()->Sida().toStdString();
  Klicka(Synlig<Premed>(), "Command3D1");
  Klicka(Synlig<MonitorVal>(), "SSCommand1");
  EXPECT_TRUE(W().Hjalp()->Sida().endsWith("/3.html")) << W().Hjalp()->Sida().toStdString();
}

TEST_F(RoadTest, TheSavedSimulationRowStepsCaseFourOnceAndOpensTheDialog) {
  bool oppnad = false;
  float tidVidOppna = -1;
  StartaVagen();
  F().krokar.visaOppnaForm = [&] {
    oppnad = true;
    tidVidOppna = S().gSimTid;
  };
  Intro3* intro = Synlig<Intro3>();
  intro->Lista()->setCurrentRow(0);
  EXPECT_EQ(S().gPatientNr, 0);
  EXPECT_TRUE(intro->Beskrivning()->toPlainText().trimmed().isEmpty()) << "no body data, no description";
  EXPECT_FALSE(intro->Bild()->pixmap().isNull());
  EXPECT_EQ(S().gVikt, 76.0f) << "case 4's data";
  Klicka(intro, "Command1");
  EXPECT_TRUE(oppnad);
  EXPECT_EQ(tidVidOppna, 0.0f);
  EXPECT_GT(S().MAP, 0.0f) << "one model step on case 4";
  // Cancelled: no session; the next new simulation finds the row still chosen.
  EXPECT_FALSE(M().IsLoaded());
  EXPECT_FALSE(Synlig<Premed>());
  F().NySimulering();
  ASSERT_EQ(Synlig<Intro3>(), intro);
  EXPECT_EQ(intro->ValdRad(), 0);
}

TEST_F(RoadTest, PremedicationRefusesWhatIsNoDoseAndTheLastChoiceCounts) {
  StartaVagen();
  Synlig<Intro3>()->Lista()->setCurrentRow(13);
  Klicka(Synlig<Intro3>(), "Command1");
  Premed* premed = Synlig<Premed>();
  ASSERT_TRUE(premed);
  EXPECT_FALSE(premed->DosRam()->isVisible());
  EXPECT_FALSE(premed->Dos()->isEnabled());

  // A negative dose is emptied when the box loses the focus, and again on Continue.
  Klicka(premed, "Option3D3");
  EXPECT_EQ(premed->Forklaring()->text(), T(213));
  QTest::keyClicks(premed->Dos(), "-1");
  Barn<QWidget>(premed, "Option3D1")->setFocus();
  Pumpa();
  EXPECT_TRUE(premed->Dos()->text().isEmpty());
  Klicka(premed, "Option3D3");
  QTest::keyClicks(premed->Dos(), "-3");
  premed->BekraftaPremed();
  EXPECT_TRUE(premed->isVisible());
  EXPECT_TRUE(premed->Dos()->text().isEmpty());

  // Beyond any dose: refused with its message, nothing given.
  rutor.visade.clear();
  QTest::keyClicks(premed->Dos(), "20000");
  QTest::keyClick(premed->Dos(), Qt::Key_Return);
  ASSERT_EQ(rutor.visade.size(), 1u);
  EXPECT_EQ(rutor.visade[0].text, QString::fromStdString(ForHogDosText(S(), PremedVal::MidazolamIV)));
  EXPECT_TRUE(premed->isVisible());
  EXPECT_EQ(S().gJournalAntal, 0);
  EXPECT_EQ(S().gLMCentral[21], 0.0f);

  // A dose typed and then "none" chosen: none is given.
  premed->Dos()->setText("2");
  Klicka(premed, "Option3D5");
  EXPECT_FALSE(premed->DosRam()->isVisible());
  EXPECT_EQ(premed->Dos()->text(), "2") << "the text stays, unused";
  rutor.visade.clear();
  Klicka(premed, "Command3D1");
  EXPECT_EQ(rutor.Texter(), QStringList{T(207)});
  EXPECT_EQ(S().gLMCentral[21], 0.0f);
  EXPECT_EQ(Rad(1), "-00:30:00       " + S().Text(209));
  EXPECT_TRUE(Synlig<MonitorVal>());
}

TEST_F(RoadTest, PersonalChoiceTicksOnlyWhatIsClickedAndShowsEachItemsPicture) {
  StartaVagen();
  Synlig<Intro3>()->Lista()->setCurrentRow(15);
  Klicka(Synlig<Intro3>(), "Command1");
  Klicka(Synlig<Premed>(), "Command3D1");
  MonitorVal* mv = Synlig<MonitorVal>();
  ASSERT_TRUE(mv);
  EXPECT_EQ(mv->BildNamn(), "MonitorVal1.gif");
  EXPECT_FALSE(mv->Ruta(7)->isVisible());
  Klicka(mv, "Option3D1_2");
  EXPECT_EQ(mv->BildNamn(), "MonitorVal3.gif");
  Klicka(mv, "Check8");
  EXPECT_EQ(mv->BildNamn(), "MonitorVal4.gif");
  EXPECT_FALSE(mv->Bild()->pixmap().isNull());
  Klicka(mv, "Option3D1_2");
  for (int nr = 7; nr <= 11; ++nr) EXPECT_FALSE(mv->Ruta(nr)->isChecked()) << nr;
  Klicka(mv, "Check7");
  Klicka(mv, "Check11");
  Klicka(mv, "SSCommand3");
  EXPECT_TRUE(M().IsLoaded());
  EXPECT_EQ(S().gKADInlagd, -1);
  EXPECT_EQ(S().gTEEInlagd, -1);
  EXPECT_EQ(S().gMaxInfusion, 1600.0f);
  EXPECT_TRUE(W().Post("MenyKAD")->isChecked());
  PatientVy* vy = Teatervy(*p);
  ASSERT_TRUE(vy);
  EXPECT_TRUE(Barn<QWidget>(vy, "Picture8")->isVisible()) << "the urine pictures with the catheter";
  EXPECT_EQ(Rad(2).substr(16), S().Text(1557) + S().Text(1567));
  EXPECT_EQ(Rad(3).substr(16), S().Text(1561) + S().Text(1568));
}

// A running case on the theatre view: its clicks, its table, its close, and the end of the session.
TEST_F(RoadTest, TheTheatreViewAnswersItsClicksAndFinishingResetsAndClosesIt) {
  StartaVagen();
  Synlig<Intro3>()->Lista()->setCurrentRow(8);
  Klicka(Synlig<Intro3>(), "Command1");
  Klicka(Synlig<Premed>(), "Command3D1");
  Klicka(Synlig<MonitorVal>(), "SSCommand3");
  PatientVy* vy = Teatervy(*p);
  ASSERT_TRUE(vy);
  EXPECT_EQ(vy->windowTitle(), T(1500));
  EXPECT_EQ(S().gPatientOppen, -1);

  struct Klick {
    const char* namn;
    int titel;
    QString text;
  };
  S().gOpSlut = 0;
  W().StangMeddelande();  // the start's notice (no sound device here): each answer would wait behind it
  const std::vector<Klick> klick = {{"Image2", 1912, T(1913)}, {"Picture3", 1918, {}}, {"Picture9", 1923, {}}};
  for (const Klick& k : klick) {
    vy->Klicka(k.namn);
    ASSERT_TRUE(W().MeddelandeFonster()) << k.namn;
    EXPECT_EQ(W().MeddelandeRam()->windowTitle(), T(k.titel)) << k.namn;
    if (!k.text.isEmpty()) {
      EXPECT_EQ(W().MeddelandeFonster()->Text(), k.text);
    }
    EXPECT_TRUE(W().MeddelandeFonster()->HarBild()) << k.namn;
    QTest::mouseClick(W().MeddelandeFonster()->OkKnapp(), Qt::LeftButton);  // read, as the trainee would
    Pumpa();
  }
  // A click on the surgeon's picture itself, and on the machine.
  QTest::mouseClick(Barn<QWidget>(vy, "Image2"), Qt::LeftButton);
  EXPECT_EQ(W().MeddelandeFonster()->Text(), T(1913));
  Ram(Apparaten())->hide();
  QTest::mouseClick(Barn<QWidget>(vy, "Image3"), Qt::LeftButton);
  EXPECT_TRUE(Ram(Apparaten())->isVisible());

  // The table buttons tilt the table and show the matching picture.
  const char* bilder[] = {"PatientNeutral", "PatientNed", "PatientUpp"};
  const float lage[] = {0, 4, -4};
  for (int b : {2, 3, 1}) {
    Klicka(vy, ("GroupPush3D" + std::to_string(b)).c_str());
    EXPECT_EQ(S().gLage, lage[b - 1]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Barn<QWidget>(vy, bilder[i])->isVisible(), i == b - 1) << b << i;
  }

  // A drip's cover follows the bag; its label the fluid.
  S().gDroppVatska[1] = 1;
  S().gVatskaVolym[1] = 1000;
  S().gVatskaKvar[1] = 750;
  S().PatientDropp[1].caption = "Ringer";
  vy->Refresh();
  EXPECT_EQ(S().PatientDropp[1].tackHojd, 250);
  // The tooltip names the bag's flow when it is asked for; a drip without a bag keeps its own.
  S().gVatskaNamn[1] = Fixed("Ringer", 20);
  S().gVatskaTakt[1] = 62.5f;
  for (const char* d : {"Dropp1", "Dropp2"}) {
    QWidget* w = Barn<QWidget>(vy, d);
    QHelpEvent tips(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &tips);
  }
  EXPECT_EQ(Barn<QWidget>(vy, "Dropp1")->toolTip(), "Ringer 62.5 ml/h");
  EXPECT_EQ(Barn<QWidget>(vy, "Dropp2")->toolTip(), "Infusion 2");
  EXPECT_EQ(Barn<QLabel>(vy, "Label1")->text(), "Ringer");

  // A smaller bag (250 ml of plasma, run empty) is drawn shorter; a click anywhere on the place a
  // full bag takes still opens its drip, through whatever lies there.
  {
    S().gVatskaVolym[1] = 250;
    S().gVatskaKvar[1] = 0;
    VisaDroppPaPatient(S(), 1);
    vy->Refresh();
    QWidget* pase = Barn<QWidget>(vy, "Dropp1");
    ASSERT_TRUE(pase);
    EXPECT_EQ(pase->height(), Px(500));
    std::vector<int> oppnade;
    auto oppna = vy->oppnaDropp;
    vy->oppnaDropp = [&] { oppnade.push_back(S().gDroppNr); };
    for (int twips : {100, 400, 700, 1000, 1200}) {
      for (int d = 1; d <= 4; ++d) {
        const QPoint pt(Px(1000 + (d - 1) * 560 + 250), Px(1160 + twips));
        QWidget* under = vy->childAt(pt);
        ASSERT_NE(under, nullptr) << twips << " twips down drip " << d;
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(vy, pt));
      }
    }
    vy->oppnaDropp = oppna;
    EXPECT_EQ(oppnade, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));
  }

  // The trainee's close only hides it, and the clock on it keeps running.
  M().SetSpeed(10);
  Ram(vy)->close();
  Pumpa();
  ASSERT_EQ(Teatervy(*p), vy);
  EXPECT_FALSE(vy->isVisible());
  EXPECT_EQ(S().gPatientOppen, -1);
  EXPECT_TRUE(Tills([&] { return S().KlockTextVy != "00:00"; }));
  vy->Refresh();
  EXPECT_EQ(Barn<QLabel>(vy, "Etikett53")->text(), QString::fromStdString(S().KlockTextVy));
  EXPECT_NE(S().KlockTextVy, "00:00");
  W().Post("MenyOpsal")->trigger();
  EXPECT_TRUE(vy->isVisible());

  // Finishing: the preparation look, then the window goes; a new case choice follows.
  S().gLage = 4;
  S().PatientFasTextNr = kFasKirurgi;
  S().PatientKirurgSynlig = -1;
  rutor.svar = {Svar::Ok};
  F().MenyNySimulering();
  Pumpa();
  EXPECT_EQ(Teatervy(*p), nullptr);
  EXPECT_EQ(S().gPatientOppen, 0);
  EXPECT_EQ(S().gLage, 0.0f);
  EXPECT_EQ(S().PatientFasTextNr, kFasForberedelse);
  EXPECT_EQ(S().PatientKirurgForberedSynlig, -1);
  EXPECT_EQ(S().PatientDropp[1].caption, "Infusion 1");
  EXPECT_FALSE(M().IsLoaded());
  EXPECT_TRUE(Synlig<Intro3>());
}

TEST_F(RoadTest, EvaluationOpensFromItsItemCountsWithTheClockAndClosesByItsButton) {
  StartaVagen();
  Synlig<Intro3>()->Lista()->setCurrentRow(4);
  Klicka(Synlig<Intro3>(), "Command1");
  Klicka(Synlig<Premed>(), "Command3D1");
  Klicka(Synlig<MonitorVal>(), "SSCommand3");
  ASSERT_TRUE(W().Post(QString::fromUtf8("Utvärdering"))->isEnabled());
  EXPECT_EQ(W().Post(QString::fromUtf8("Utvärdering"))->shortcut(), QKeySequence(Qt::Key_F4));
  W().Post(QString::fromUtf8("Utvärdering"))->trigger();
  auto* form = dynamic_cast<PoangForm*>(Utvardering(*p));
  ASSERT_TRUE(form);
  EXPECT_EQ(S().gPoangFormOppen, -1);
  // Filled as it opens once simulated time has passed; before that the boxes stay empty.
  EXPECT_EQ(form->Procent(1).endsWith("%"), S().gSimTid > 0) << S().gSimTid;
  // Centred in the theatre.
  const QSize yta = W().Yta()->contentsRect().size();
  EXPECT_NEAR(Ram(form)->x(), (yta.width() - Ram(form)->width()) / 2, 1);

  M().SetSpeed(10);
  auto summa = [&] { return S().gPoangRaknare[1] + S().gPoangRaknare[5] + S().gPoang; };
  EXPECT_TRUE(Tills([&] { return summa() != 0; })) << "the clock judges each second";
  EXPECT_TRUE(Tills([&] { return form->Procent(1).endsWith("%"); })) << "the view refresh fills the form";
  EXPECT_TRUE(form->Totalt().startsWith(T(1961)));
  Skott(Ram(form), "road_evaluation.png");

  // Again from the item: the same window, in front.
  W().Post(QString::fromUtf8("Utvärdering"))->trigger();
  EXPECT_EQ(Utvardering(*p), form);
  Klicka(form, "Command3D1");
  EXPECT_EQ(S().gPoangFormOppen, 0);
  EXPECT_EQ(Utvardering(*p), nullptr);

  // Opened during a pause: the figures as they stand, though no refresh comes until the
  // simulation goes on.
  F().Paus();
  ASSERT_GT(S().gSimTid, 0.0f);
  W().Post(QString::fromUtf8("Utvärdering"))->trigger();
  form = dynamic_cast<PoangForm*>(Utvardering(*p));
  ASSERT_TRUE(form);
  EXPECT_TRUE(IngaTimrar()) << "no timer of the paused engine fills the form";
  EXPECT_TRUE(form->Tid().startsWith(T(1960))) << form->Tid().toStdString();
  EXPECT_EQ(form->Totalt(), T(1961) + QString::number(S().gPoang));
  for (int i = 1; i <= 12; ++i) EXPECT_TRUE(form->Procent(i).endsWith("%")) << i;
  EXPECT_FALSE(form->PerMinut().isEmpty());
  Skott(Ram(form), "road_evaluation_paused.png");
  F().Fortsatt();
  Klicka(form, "Command3D1");

  // Left open, the end of the session closes it.
  W().Post(QString::fromUtf8("Utvärdering"))->trigger();
  ASSERT_TRUE(Utvardering(*p));
  rutor.svar = {Svar::Ok};
  F().MenyNySimulering();
  Pumpa();
  EXPECT_EQ(Utvardering(*p), nullptr);
  EXPECT_EQ(S().gPoangFormOppen, 0);
}

TEST_F(RoadTest, AboutWindowSoundsOnceSitsAFifthDownAndReportsItsFailures) {
  StartaVagen();
  rutor.svar = {Svar::Ja};
  Synlig<Intro3>()->Lista()->setCurrentRow(4);
  Klicka(Synlig<Intro3>(), "Command1");
  Klicka(Synlig<Premed>(), "Command3D1");
  Klicka(Synlig<MonitorVal>(), "SSCommand3");
  S().gAllSound = -1;
  const int fore = p->ljud->Spelade().count("mb.wav");
  W().Post("MenyOmProg")->trigger();
  Pumpa();
  auto* om = dynamic_cast<FrmAbout*>(OmProgrammet(*p));
  ASSERT_TRUE(om);
  EXPECT_EQ(p->ljud->Spelade().count("mb.wav"), fore + 1);
  EXPECT_EQ(om->windowTitle(), T(505));
  EXPECT_FALSE(om->OmText()->toPlainText().isEmpty()) << "INFO.rtf";
  for (const char* n : {"FXImageML", "lblTitle", "lblVersion", "FXImage1"})
    EXPECT_TRUE(Barn<QWidget>(om, n)->isVisible()) << n;
  const QSize yta = W().Yta()->contentsRect().size();
  EXPECT_NEAR(Ram(om)->y(), (yta.height() - Ram(om)->height()) / 5, 1);
  EXPECT_NEAR(Ram(om)->x(), (yta.width() - Ram(om)->width()) / 2, 1);
  Skott(Ram(om), "road_about.png");

  // The item again only brings it forward: no second load, no sound.
  W().Post("MenyOmProg")->trigger();
  EXPECT_EQ(OmProgrammet(*p), om);
  EXPECT_EQ(p->ljud->Spelade().count("mb.wav"), fore + 1);

  // Our own system information; the home page that cannot be opened says so.
  rutor.visade.clear();
  Klicka(om, "cmdSysInfo");
  ASSERT_EQ(rutor.visade.size(), 1u);
  EXPECT_TRUE(rutor.visade[0].text.contains("Operating system"));
  EXPECT_TRUE(rutor.visade[0].text.contains(ProgramVersion()));
  QUrl oppnad;
  W().SattOppnare([&](const QUrl& u) {
    oppnad = u;
    return false;
  });
  QTest::mouseClick(Barn<QWidget>(om, "Label1"), Qt::LeftButton);
  EXPECT_EQ(oppnad, MDIOpSal::Hemsida());
  EXPECT_EQ(rutor.visade.back().text, T(691));
  Klicka(om, "cmdOK");
  EXPECT_EQ(OmProgrammet(*p), nullptr);

  // With the sound off, none plays.
  S().gAllSound = 0;
  W().Post("MenyOmProg")->trigger();
  EXPECT_EQ(p->ljud->Spelade().count("mb.wav"), fore + 1);
}

// With QV_SCREENSHOTS set: the theatre view of a running case and the working windows tiled.
TEST_F(RoadTest, ScreenshotOfTheTheatreWithARunningCase) {
  const char* dir = std::getenv("QV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  StartaVagen();
  W().setGeometry(W().screen()->availableGeometry());
  Synlig<Intro3>()->Lista()->setCurrentRow(12);
  Skott(Synlig<Intro3>(), "road_case_choice_12.png");
  Klicka(Synlig<Intro3>(), "Command1");
  Klicka(Synlig<Premed>(), "Option3D4");
  QTest::qWait(1600);
  Skott(Synlig<Premed>(), "road_premed_picture.png");
  Klicka(Synlig<Premed>(), "Command3D1");
  Klicka(Synlig<MonitorVal>(), "Option3D1_1");
  Klicka(Synlig<MonitorVal>(), "SSCommand3");
  M().SetSpeed(10);
  S().gDroppVatska[1] = 1;
  S().gVatskaVolym[1] = 1000;
  S().gVatskaKvar[1] = 640;
  S().PatientDropp[1] = {"Ringer-Acetat", 1250, 1000, 0xFFF0E0, "Ringer-Acetat", 0};
  S().gSugVolym = 900;
  S().PatientKirurgSynlig = -1;
  S().PatientKirurgForberedSynlig = 0;
  S().PatientImage4Synlig = -1;
  S().PatientFasTextNr = kFasKirurgi;
  QTest::qWait(2500);
  Skott(Teatervy(*p), "road_theatre.png");
  Pumpa();
  W().grab().save(QString(dir) + "/road_theatre_tiled.png");
}

// With QV_SCREENSHOTS set: the first session a newcomer follows, case 15 some minutes into
// the surgery as the trainee's controls leave it: a cannula and a Hartmann's drip, the circle
// with oxygen and air, fentanyl, propofol and rocuronium, the tube, controlled ventilation
// and sevoflurane, ephedrine for the pressure, and the surgeon at work, on the four working
// windows as the equipment choice tiles them (the README's picture, docs/first-session.png).
// The minutes run on the headless driver, so the picture waits seconds, not minutes.
TEST_F(RoadTest, ScreenshotOfTheFirstSessionUnderSurgery) {
  const char* dir = std::getenv("QV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  Starta([](Program& pr) { InstalleraFonster(pr); });
  W().setGeometry(W().screen()->availableGeometry());
  GaTillMotor(15);
  ASSERT_TRUE(M().IsLoaded());
  auto* resp = dynamic_cast<RESPWindow*>(Apparaten());
  ASSERT_TRUE(resp);
  Anestesiapparat& apparat = resp->Kontroll();
  // Every message of the way (the missing sound device, the tube, the knife) is answered.
  auto stang = [this] {
    for (int i = 0; i < 20; ++i) {
      Meddelande* m = W().MeddelandeFonster();
      if (!m || !W().MeddelandeRam()->isVisible()) return;
      m->Ok();
      Pumpa();
    }
  };
  stang();
  M().Pause();
  Driver d(S(), {.apparat = ApparatVal::RedanLaddad(), .slumpBas = 0x9E3779B9u});
  SkriptadeFragor fragor;

  VenInfartKontroll ven(S());
  ven.Visa();
  ven.KlickaCheck2(true);
  ven.OK(fragor);
  S().gDroppNr = 1;
  {
    DroppDialog bag(S(), fragor);
    bag.Oppna();
    bag.ValjVatska(1);  // Hartmann's
    bag.BekraftaInfusion();
  }
  {
    DroppDialog takt(S(), fragor);
    takt.Oppna();
    takt.NollTakt();
    takt.SpinUpp(500);
    takt.BekraftaInfusion();
  }

  apparat.SattFlik(2);  // the circle
  apparat.SattGasVal(kGasValO2Luft);
  for (int i = 0; i < 60; ++i) apparat.SpinnFlode(false, true);
  resp->Visa();
  d.RunSeconds(180);

  LMInput bolus(S());
  auto ge = [&](int16_t lm, const char* dos, bool ug) {
    bolus.Oppna(*LMMenyPostFor(lm));
    if (ug) bolus.ValjUg();
    bolus.SattDosText(dos);
    bolus.SattTidText("10");
    bolus.StartaInjektion();
    ASSERT_TRUE(bolus.Injicerar()) << dos;
    for (int sek = 0; sek < 10; ++sek) {
      bolus.Timer2Tick();
      d.RunSeconds(1);
    }
    bolus.Timer1Tick();
  };
  ge(5, "100", true);    // fentanyl
  d.RunSeconds(60);
  ge(2, "140", false);   // propofol
  ge(38, "40", false);   // rocuronium
  d.RunSeconds(30);
  apparat.TryckKontrollerad();
  apparat.SattSlider(RESPSlider::VRull1, 12);
  apparat.TappaFokus(RESPSlider::VRull1);
  apparat.SattSlider(RESPSlider::VRull2, 475);
  apparat.TappaFokus(RESPSlider::VRull2);
  apparat.SattAnestesigas(3);
  apparat.SattSlider(RESPSlider::Vrull5, 8);  // sevoflurane 1.5 %
  apparat.TappaFokus(RESPSlider::Vrull5);
  resp->Visa();
  ASSERT_TRUE(d.RunUntil([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 180));
  for (int i = 0; i < 3 && S().gIntuberad != -1; ++i) W().Post("Intubation")->trigger();
  ASSERT_EQ(S().gIntuberad, -1);
  stang();
  for (int i = 0; i < 30; ++i) apparat.SpinnFlode(false, false);
  for (int i = 0; i < 30; ++i) apparat.SpinnFlode(true, true);
  resp->Visa();
  d.RunSeconds(120);
  ge(16, "7", false);  // ephedrine for the pressure the agent lowered
  d.RunSeconds(50);
  W().Post("Starta")->trigger();
  stang();
  d.RunSeconds(300);
  ASSERT_FALSE(d.Dead());
  EXPECT_GT(S().gAnestesiDjup, 0.8f) << "asleep under the surgery";
  S().ut = {};  // the driver's minutes raised nothing the picture needs

  M().Continue();
  // The cuff and the nerve stimulator measure when asked, as the trainee asks them.
  auto* monitor = W().findChild<MaxiMonitor*>();
  ASSERT_TRUE(monitor);
  Klicka(monitor, "SSCommand1");
  Klicka(monitor, "SSCommand2");
  for (int i = 0; i < 40; ++i) {  // the sweep crosses the monitor once
    QTest::qWait(200);
    Pumpa();
  }
  stang();
  // The screen down to the working windows' lower right corner: the floor below is empty.
  QRect ut(0, 0, 1, 1);
  for (QWidget* w : {static_cast<QWidget*>(Teatervy(*p)), static_cast<QWidget*>(monitor),
                     static_cast<QWidget*>(W().findChild<Ansikte*>()), Apparaten()}) {
    ASSERT_TRUE(w);
    QMdiSubWindow* ram = Ram(w);
    ut |= QRect(ram->mapToGlobal(QPoint(0, 0)), ram->size());
  }
  const QPixmap skarm = W().screen()->grabWindow(0);
  EXPECT_TRUE(skarm.copy(QRect(0, 0, ut.right() + 5, ut.bottom() + 5) & skarm.rect())
                  .save(QString(dir) + "/first_session_surgery.png"));
}

// The program as `cmake --install` leaves it (ctest installs it first and names the prefix):
// the data folder found from the installed executable's folder, with no variable, holds all
// the program needs from the splash's end to a running case with its four windows.
class InstalledProgram : public RoadTest {};

TEST_F(InstalledProgram, FindsItsDataBesideItselfAndReachesARunningCase) {
  const char* prefix = std::getenv("QV_INSTALL_PREFIX");
  if (!prefix) GTEST_SKIP() << "QV_INSTALL_PREFIX not set (ctest sets it after installing)";
  const QString bin = QString(prefix) + "/bin";
  ASSERT_TRUE(QFileInfo(bin + "/Quorvane").isExecutable());
  const QString data = DataDirFrom(bin);
  ASSERT_EQ(data, QDir::cleanPath(QString(prefix) + "/share/quorvane/data"));
  // The pictures are looked up through the same folder as the installed program would.
  const QByteArray fore = qgetenv("QUORVANE_DATA");
  qputenv("QUORVANE_DATA", data.toUtf8());
  StartVal val = Val();
  val.dataDir = data;
  val.installera = InstalleraFonster;
  StartResultat r = Main(val);
  qputenv("QUORVANE_DATA", fore);
  ASSERT_TRUE(r.program) << r.fel.toStdString();
  p = std::move(r.program);
  ASSERT_TRUE(Synlig<Intro3>());
  EXPECT_FALSE(Synlig<Intro3>()->Bild()->pixmap().isNull());
  GaTillMotor(1);
  for (const QString& t : rutor.Texter()) EXPECT_FALSE(t.contains(data)) << "a file of the data folder named: " << t.toStdString();
  EXPECT_TRUE(M().IsLoaded());
  const std::vector<QWidget*> fyra = {Teatervy(*p), W().findChild<MaxiMonitor*>(), W().findChild<Ansikte*>(),
                                      Apparaten()};
  for (QWidget* w : fyra) {
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
  }
  const float t0 = S().gSimTid;
  M().SetSpeed(10);
  EXPECT_TRUE(Tills([&] { return S().gSimTid > t0; }));
}

// The surgeon talks while the trainee works the heart-lung machine: each message comes in
// front of the machine's window, also after the trainee has clicked the machine again.
TEST_F(RoadTest, TheSurgeonsMessagesComeInFrontOfTheHeartLungMachine) {
  Starta([](Program& pr) { InstalleraFonster(pr); });
  GaTillMotor(18, true);
  // A notice of the start (no sound device here) is answered first: a message stays in front.
  W().StangMeddelande();
  QAction* ecc = W().Post("MenyECC");
  ASSERT_TRUE(ecc);
  ecc->trigger();
  Pumpa();
  auto overst = [&] { return W().Yta()->subWindowList(QMdiArea::StackingOrder).back(); };
  QMdiSubWindow* maskin = overst();
  ASSERT_TRUE(maskin);
  ASSERT_TRUE(dynamic_cast<ECCWindow*>(maskin->widget()));
  for (const char* text : {"I have cannulated both the artery and the vein! Start ECC!",
                           "The aortic clamp is on. Please, give cardioplegia!"}) {
    // The message before is answered; the trainee's hand on the machine: its title bar
    // clicked, it comes to the front.
    if (Meddelande* m = W().MeddelandeFonster()) QTest::mouseClick(m->OkKnapp(), Qt::LeftButton);
    Pumpa();
    W().Yta()->setActiveSubWindow(maskin);
    maskin->raise();
    Pumpa();
    ASSERT_EQ(overst(), maskin);
    S().ut.messages.push_back({S().gOperation, text, "AORTA.bmp"});
    emit M().Stepped();
    Pumpa();
    // A dialog over the main window comes and goes (a drug's question, a drip): the main
    // window is active again afterwards.
    {
      QDialog fraga(&W());
      fraga.show();
      fraga.activateWindow();
      Pumpa();
      fraga.close();
    }
    QApplication::setActiveWindow(&W());
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(W().Yta(), &aktiv);
    Pumpa();
    QMdiSubWindow* fram = overst();
    ASSERT_NE(fram, maskin) << text;
    auto* m = qobject_cast<Meddelande*>(fram->widget());
    ASSERT_TRUE(m) << text;
    EXPECT_TRUE(fram->isVisible());
    EXPECT_TRUE(fram->geometry().intersects(maskin->geometry())) << "the message stands over the machine";
    if (const char* dir = std::getenv("QV_SCREENSHOTS")) W().grab().save(QString(dir) + "/road_ecc_message.png");
  }
}

// The trainee works the machine while a surgeon's message is up: the clicks on its arrows and
// its title, the menu item that brings it forward, and a window opened for the first time all
// leave the message in front, its OK button uncovered, until it is answered; the machine keeps
// the trainee's clicks. After OK the machine comes to the front again as it used to.
TEST_F(RoadTest, TheSurgeonsMessageStaysInFrontWhileTheTraineeWorksTheMachine) {
  Starta([](Program& pr) { InstalleraFonster(pr); });
  GaTillMotor(18, true);
  W().StangMeddelande();  // the start's notice (no sound device here)
  QAction* ecc = W().Post("MenyECC");
  ASSERT_TRUE(ecc);
  ecc->trigger();
  Pumpa();
  auto overst = [&] { return W().Yta()->subWindowList(QMdiArea::StackingOrder).back(); };
  QMdiSubWindow* maskin = overst();
  ASSERT_TRUE(maskin);
  ASSERT_TRUE(dynamic_cast<ECCWindow*>(maskin->widget()));
  S().ut.messages.push_back({S().gOperation, "I have cannulated both the artery and the vein! Start ECC!", "AORTA.bmp"});
  emit M().Stepped();
  Pumpa();
  QMdiSubWindow* meddelande = W().MeddelandeRam();
  ASSERT_TRUE(meddelande);
  ASSERT_EQ(overst(), meddelande);
  // The clock stands while the hands work: a model second between the arrow's click and the
  // look at the flow would stop the pump (no heparin yet) and raise the machine's own message.
  M().Pause();
  const QList<QToolButton*> pilar = maskin->widget()->findChildren<QToolButton*>();
  ASSERT_GE(pilar.size(), 8);
  const std::vector<std::pair<const char*, std::function<void()>>> handgrepp = {
      {"the main pump's arrow", [&] { QTest::mouseClick(pilar[0], Qt::LeftButton); }},
      {"the blood temperature's arrow", [&] { QTest::mouseClick(pilar[pilar.size() - 1], Qt::LeftButton); }},
      {"the machine's title bar", [&] {
         QTest::mouseClick(maskin, Qt::LeftButton, {}, QPoint(maskin->width() / 2, maskin->contentsMargins().top() / 2));
       }},
      {"the machine made active", [&] { W().Yta()->setActiveSubWindow(maskin); }},
      {"the machine raised", [&] { maskin->raise(); }},
      {"its menu item", [&] { ecc->trigger(); }},
      {"a window opened anew", [&] { W().Post("MenyMini")->trigger(); }},
  };
  const float flode = S().gECCFlode;
  for (const auto& [namn, gor] : handgrepp) {
    SCOPED_TRACE(namn);
    gor();
    Pumpa();
    EXPECT_EQ(overst(), meddelande);
    EXPECT_TRUE(meddelande->isVisible());
  }
  EXPECT_GT(S().gECCFlode, flode) << "the machine took the arrow's click (the flow before: " << flode << ")";
  EXPECT_EQ(W().Yta()->activeSubWindow() == meddelande, false) << "the message takes nobody's focus";
  if (const char* dir = std::getenv("QV_SCREENSHOTS")) W().grab().save(QString(dir) + "/road_ecc_message_kept.png");
  // The pause window is no working window: it comes over the message, and goes with the pause.
  W().Post("Paus")->trigger();
  Pumpa();
  ASSERT_TRUE(W().PausFonster());
  EXPECT_EQ(overst(), W().PausFonster()->parentWidget());
  W().Post("Fortsätt")->trigger();
  M().Pause();  // before the event loop runs again: the clock stays where it stood
  Pumpa();
  QMdiSubWindow* synligOverst = nullptr;
  for (QMdiSubWindow* r : W().Yta()->subWindowList(QMdiArea::StackingOrder))
    if (r->isVisible()) synligOverst = r;
  EXPECT_EQ(synligOverst, meddelande);
  // Answered, it goes; the machine comes forward again.
  QTest::mouseClick(W().MeddelandeFonster()->OkKnapp(), Qt::LeftButton);
  Pumpa();
  EXPECT_FALSE(W().MeddelandeRam());
  ecc->trigger();
  Pumpa();
  EXPECT_EQ(overst(), maskin);
}

}  // namespace
}  // namespace qv::test
