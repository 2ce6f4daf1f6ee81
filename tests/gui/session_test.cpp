// Start-up, the menus through a session, pause and continue, save, exit and the death path.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/journal.h"
#include "session/message_window.h"
#include "session/pause_window.h"
#include "session/program.h"
#include "session/splash.h"
#include "session_fixture.h"
#include "widget_helpers.h"

namespace qv::test {
namespace {

// Every item of the menus, with a handler, so that only the session's rules decide.
void AllaHandlingar(MDIOpSal& w, std::vector<QString>* anropade = nullptr) {
  for (const QString& topp : w.Toppmenyer()) {
    QAction* a = w.Toppmeny(topp);
    auto ge = [&](QAction* x) {
      if (!w.HarHandling(x->objectName()))
        w.SattHandling(x->objectName(), [anropade, n = x->objectName()] {
          if (anropade) anropade->push_back(n);
        });
    };
    if (!a->menu()) {
      ge(a);
      continue;
    }
    for (QAction* x : a->menu()->actions()) {
      if (x->isSeparator()) continue;
      if (x->menu()) {
        for (QAction* y : x->menu()->actions())
          if (!y->isSeparator()) ge(y);
      } else {
        ge(x);
      }
    }
  }
}

std::map<QString, bool> Lage(MDIOpSal& w) {
  std::map<QString, bool> out;
  for (QAction* a : w.findChildren<QAction*>())
    if (!a->objectName().isEmpty()) out[a->objectName()] = a->isEnabled();
  return out;
}

TEST_F(SessionTest, StartUpShowsSplashReadsDataShowsMainWindowThenAsksForTheCase) {
  bool toppAvIFallvalet = false;
  bool fonsterSyntes = false;
  QStringList stegVidFallval;
  StartVal val = Val();
  val.visaIntro = true;
  val.steg = [this](const QString& st) {
    steg << st;
    if (st == "splash") {
      // The splash is modal: a typed key closes it at once.
      QTimer::singleShot(0, [] {
        QWidget* intro = QApplication::activeModalWidget();
        ASSERT_TRUE(intro && intro->objectName() == "Intro1");
        QKeyEvent k(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QApplication::sendEvent(intro, &k);
      });
    }
  };
  val.installera = [&](Program& pr) {
    pr.flode->krokar.visaFallval = [&] {
      stegVidFallval = steg;
      fonsterSyntes = pr.fonster->isVisible();
      toppAvIFallvalet = true;
      for (const QString& t : pr.fonster->Toppmenyer()) toppAvIFallvalet &= !pr.fonster->Toppmeny(t)->isEnabled();
    };
  };
  StartResultat r = Main(val);
  ASSERT_TRUE(r.program) << r.fel.toStdString();
  p = std::move(r.program);

  EXPECT_EQ(stegVidFallval, (QStringList{"splash", "data", "main window", "case choice"}));
  EXPECT_TRUE(fonsterSyntes);
  EXPECT_TRUE(toppAvIFallvalet) << "the menus stay off while the case choice is up";
  EXPECT_EQ(F().AktuellFas(), Fas::Fallval);
  EXPECT_FALSE(p->ljud->Spelade().contains("snap.wav")) << "closed before the laryngoscope";
  EXPECT_EQ(W().windowTitle(), T(1));
  EXPECT_EQ(S().gLMNamn[1].substr(0, 10), "Thiopental");
  EXPECT_EQ(QDir::currentPath(), QDir(QV_TEST_DATA_DIR).absolutePath());

  // The case choice returns (here: a case started); the menus are usable.
  S().gPatientNr = 4;  // as the case choice sets it
  PatData(S(), 4);
  InitSimulering(S(), TomtInstallningslager{});
  F().FallStartat();
  EXPECT_EQ(F().AktuellFas(), Fas::Igang);
  EXPECT_TRUE(M().IsLoaded());
  for (const QString& t : W().Toppmenyer()) {
    if (W().Toppmeny(t)->menu()) {
      EXPECT_TRUE(W().Toppmeny(t)->isEnabled()) << t.toStdString();
    }
  }
}

TEST_F(SessionTest, MissingDrugTableEndsStartUpWithAMessageNamingIt) {
  QDir d(tmp.path());
  ASSERT_TRUE(d.mkdir("data"));
  const QString dir = d.filePath("data");
  for (const char* f : {"strings.tsv", "GasFarm.dat", "LMNamn.dat"})
    ASSERT_TRUE(QFile::copy(QString(QV_TEST_DATA_DIR) + "/" + f, dir + "/" + f));
  StartVal val = Val();
  val.dataDir = dir;
  const StartResultat r = Main(val);
  EXPECT_FALSE(r.program);
  EXPECT_NE(r.kod, 0);
  EXPECT_TRUE(r.fel.contains("LMFarm.dat")) << r.fel.toStdString();
  ASSERT_EQ(rutor.visade.size(), 1u);
  EXPECT_TRUE(rutor.visade[0].text.contains("LMFarm.dat"));
  EXPECT_EQ(steg, (QStringList{"splash", "data"})) << "no main window after the failure";

  // Without the string table nothing can be said in its words; the file is still named.
  QFile::remove(dir + "/strings.tsv");
  rutor.visade.clear();
  const StartResultat r2 = Main(val);
  EXPECT_FALSE(r2.program);
  EXPECT_NE(r2.kod, 0);
  ASSERT_EQ(rutor.visade.size(), 1u);
  EXPECT_TRUE(rutor.visade[0].text.contains("strings.tsv"));
}

TEST_F(SessionTest, MenusFollowTheSession) {
  Starta();  // no case choice window yet: start-up ends with no session
  AllaHandlingar(W());
  const QStringList utanSession = {"MenyNySimulering", "OpenSimulering", "MenyInställningar", "AvslutaProgram",
                                   "MenyHjälp", "MenyInstruktionsbok", "MenyHemsida", "MenyUppdatera",
                                   "MenyOmProg"};
  struct Fall {
    const char* namn;
    std::function<void()> gor;
    QStringList paAv;  // the only items on (for no session), or the items off (otherwise)
    bool baraDessaPa;
    QStringList toppAv;
  };
  const std::vector<Fall> fall = {
      {"no session", [] {}, utanSession, true,
       {"LäkemedelBolus", "LäkemedelInfusion", "MenyPatient", "Utrustning", "MenyLab", "Journal", "Operation",
        "Ventilation", "MenyFysiologi", "MenyFarmakologi"}},
      {"running",
       [this] {
         F().krokar.visaFallval = [this] {
           PatData(S(), 4);
           InitSimulering(S(), TomtInstallningslager{});
           F().FallStartat();
         };
         F().NySimulering();
       },
       {"Fortsätt", "Extubation"}, false, {}},
      {"paused", [this] { F().Paus(); }, {"Paus", "Extubation"}, false, {"LäkemedelBolus", "LäkemedelInfusion"}},
      {"continued", [this] { F().Fortsatt(); }, {"Fortsätt", "Extubation"}, false, {}},
  };
  for (const Fall& f : fall) {
    f.gor();
    SCOPED_TRACE(f.namn);
    for (const QString& t : W().Toppmenyer())
      EXPECT_EQ(W().Toppmeny(t)->isEnabled(), !f.toppAv.contains(t)) << t.toStdString();
    for (const auto& [namn, pa] : Lage(W())) {
      if (W().Toppmeny(namn) && !W().Toppmeny(namn)->menu()) continue;  // single items: above
      if (!W().HarHandling(namn)) continue;                             // submenus
      if (f.toppAv.contains(W().ToppFor(namn))) continue;               // out of reach
      const bool ska = f.baraDessaPa ? f.paAv.contains(namn) : !f.paAv.contains(namn);
      EXPECT_EQ(pa, ska) << namn.toStdString();
    }
  }
  // Intubation and extubation swap; start surgery goes off once surgery has started.
  S().MenyIntubationAktiv = 0;
  S().MenyExtubationAktiv = -1;
  S().MenyStartaAktiv = 0;
  W().UppdateraMenyer();
  EXPECT_FALSE(W().Post("Intubation")->isEnabled());
  EXPECT_TRUE(W().Post("Extubation")->isEnabled());
  EXPECT_FALSE(W().Post("Starta")->isEnabled());
  // A new simulation enables start surgery again; finishing resets the airway items.
  rutor.svar = {Svar::Ok};
  F().MenyNySimulering();
  EXPECT_TRUE(W().Post("Starta")->isEnabled());
  EXPECT_TRUE(W().Post("Intubation")->isEnabled());
  EXPECT_FALSE(W().Post("Extubation")->isEnabled());
}

// The items are worked out again only when something they follow has changed: a handler set
// or taken away, an engine flag changed in a step, a beat or a breath.
TEST_F(SessionTest, MenusFollowANewHandlerAndWhatTheEngineChanged) {
  StartaMedFall();
  ASSERT_EQ(F().AktuellFas(), Fas::Igang);
  EXPECT_FALSE(W().Post("Starta")->isEnabled()) << "no handler yet";
  W().SattHandling("Starta", [] {});
  EXPECT_TRUE(W().Post("Starta")->isEnabled());
  S().MenyStartaAktiv = 0;
  emit M().Stepped();
  EXPECT_FALSE(W().Post("Starta")->isEnabled());
  S().MenyStartaAktiv = -1;
  emit M().Heartbeat();
  EXPECT_TRUE(W().Post("Starta")->isEnabled());
  S().MenyIntubationAktiv = 0;
  emit M().BreathPhaseDone();
  EXPECT_FALSE(W().Post("Intubation")->isEnabled());
  W().SattHandling("Starta", {});
  EXPECT_FALSE(W().Post("Starta")->isEnabled()) << "an empty handler takes the item away";
  S().gKADInlagd = -1;
  emit M().Stepped();
  EXPECT_TRUE(W().Post("MenyKAD")->isChecked());
}

TEST_F(SessionTest, ItemsOfWindowsNotYetBuiltAreVisibleButOff) {
  StartaMedFall();
  ASSERT_EQ(F().AktuellFas(), Fas::Igang);
  for (const char* n : {"MenyMaxi", "Pentothal", "Pump1", "MenyLab", "Utvärdering", "MenyInställningar", "Sparasimulering"}) {
    EXPECT_TRUE(W().Post(n)->isVisible()) << n;
    EXPECT_EQ(W().Post(n)->isEnabled(), W().HarHandling(n)) << n;
  }
  // Save without its dialog says so, and never pretends to have saved.
  EXPECT_FALSE(W().HarHandling("Pentothal"));
  F().Sparasimulering();
  ASSERT_EQ(rutor.visade.size(), 1u);
  EXPECT_EQ(rutor.visade[0].text, T(61));
  EXPECT_TRUE(AllaTimrar());
}

TEST_F(SessionTest, PauseStopsTheEngineAndContinueByTheButtonRestoresEverything) {
  StartaMedFall();
  AllaHandlingar(W());
  ASSERT_TRUE(AllaTimrar());
  const auto fore = Lage(W());
  std::vector<bool> ecc;
  F().krokar.eccTimrar = [&](bool pa) { ecc.push_back(pa); };
  S().gECCOppen = -1;

  W().Post("Paus")->trigger();
  EXPECT_TRUE(IngaTimrar());
  EXPECT_TRUE(M().IsPaused());
  EXPECT_EQ(W().windowTitle(), T(1) + "   " + "P A U S E");
  ASSERT_TRUE(W().PausFonster());
  EXPECT_EQ(W().PausFonster()->parentWidget()->windowTitle(), T(45));
  EXPECT_EQ(W().PausFonster()->Knapp()->text(), T(8));
  EXPECT_EQ(ecc, std::vector<bool>{false});

  // The heart-lung machine's window closes during the pause: continue leaves its timers be.
  S().gECCOppen = 0;
  QTest::mouseClick(W().PausFonster()->Knapp(), Qt::LeftButton);
  Pumpa();
  EXPECT_TRUE(AllaTimrar());
  EXPECT_FALSE(M().IsPaused());
  EXPECT_EQ(W().windowTitle(), T(1));
  EXPECT_EQ(W().PausFonster(), nullptr);
  EXPECT_EQ(ecc, std::vector<bool>{false});
  EXPECT_EQ(Lage(W()), fore);

  // F2 and F3 reach the same commands.
  W().Post("Paus")->trigger();
  W().Post("Fortsätt")->trigger();
  EXPECT_TRUE(AllaTimrar());
  EXPECT_EQ(W().Post("Paus")->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(W().Post("Fortsätt")->shortcut(), QKeySequence(Qt::Key_F3));
}

TEST_F(SessionTest, SaveStopsTheEngineForItsDialogAndLeavesAPauseAPause) {
  StartaMedFall();
  bool stoppadIDialogen = false;
  F().krokar.visaSparaForm = [&] { stoppadIDialogen = IngaTimrar(); };
  F().Sparasimulering();
  EXPECT_TRUE(stoppadIDialogen);
  EXPECT_TRUE(AllaTimrar());

  F().Paus();
  stoppadIDialogen = false;
  F().Sparasimulering();
  EXPECT_TRUE(stoppadIDialogen);
  EXPECT_TRUE(IngaTimrar()) << "closing the save dialog must not run a paused engine";
  EXPECT_EQ(F().AktuellFas(), Fas::Pausad);
  EXPECT_TRUE(W().windowTitle().endsWith("P A U S E"));
  F().Fortsatt();
  EXPECT_TRUE(AllaTimrar());
}

TEST_F(SessionTest, ExitAfterASessionSoundsAsksToPrintAndStoresTheSwitches) {
  StartaMedFall();
  S().gSimTid = 125;
  S().gAllSound = -1;
  S().gHRSound = -1;
  S().gAlarmSound = 0;

  rutor.svar = {Svar::Nej};  // "really finish?" No: nothing happens
  EXPECT_FALSE(F().AvslutaProgram());
  EXPECT_FALSE(avslutad);
  EXPECT_TRUE(AllaTimrar());

  rutor.visade.clear();
  rutor.svar = {Svar::Ja};  // then the print question takes its default
  EXPECT_TRUE(F().AvslutaProgram());
  EXPECT_TRUE(avslutad);
  EXPECT_FALSE(M().IsLoaded());
  ASSERT_EQ(rutor.visade.size(), 2u);  // the question, then the print question
  EXPECT_EQ(rutor.visade[0].text, T(12));
  EXPECT_EQ(rutor.visade[0].ikon, Ikon::Fraga);
  EXPECT_EQ(rutor.visade[1].text, T(43));
  EXPECT_EQ(rutor.visade[1].standard, Svar::Nej);
  EXPECT_TRUE(p->ljud->Spelade().contains("SHUTDOWN.WAV"));
  QSettings ini(tmp.filePath("settings.ini"), QSettings::IniFormat);
  EXPECT_EQ(ini.value("Sound/AllSound").toString(), "True");
  EXPECT_EQ(ini.value("Sound/HRSound").toString(), "True");
  EXPECT_EQ(ini.value("Sound/AlarmSound").toString(), "False");
}

TEST_F(SessionTest, ExitBeforeAnySimulatedSecondAsksOnceAndStoresNothing) {
  Starta();
  rutor.svar = {Svar::Ja};
  EXPECT_TRUE(W().close());
  EXPECT_TRUE(avslutad);
  EXPECT_EQ(rutor.visade.size(), 1u);
  EXPECT_FALSE(p->ljud->Spelade().contains("SHUTDOWN.WAV"));
  EXPECT_FALSE(QFile::exists(tmp.filePath("settings.ini")));
}

TEST_F(SessionTest, ClosingTheWindowAsksAndNoKeepsItOpen) {
  Starta();
  W().show();
  rutor.svar = {Svar::Nej};
  EXPECT_FALSE(W().close());
  EXPECT_TRUE(W().isVisible());
  EXPECT_FALSE(avslutad);
}

// The case choice as the road leaves it to a session test: case 4 at once, each showing counted.
std::function<void(Program&)> Fall4Raknat(int& fallval) {
  return [&fallval](Program& pr) {
    pr.flode->krokar.visaFallval = [&fallval, &pr] {
      ++fallval;
      pr.sim.gPatientNr = 4;  // as the case choice sets it
      PatData(pr.sim, 4);
      InitSimulering(pr.sim, TomtInstallningslager{});
      pr.flode->FallStartat();
    };
  };
}

TEST_F(SessionTest, DeathIsAskedFromTheEventLoopAndNoStartsANewCase) {
  int fallval = 0;
  Starta(Fall4Raknat(fallval));
  ASSERT_EQ(fallval, 1);
  S().gSimTid = 300;
  rutor.svar = {Svar::Ok, Svar::Nej};
  emit M().PatientDied();
  EXPECT_TRUE(rutor.visade.empty()) << "never inside the step";
  Pumpa();
  ASSERT_GE(rutor.visade.size(), 4u);
  EXPECT_EQ(rutor.visade[0].text, T(44));
  EXPECT_EQ(rutor.visade[1].text, T(63));
  EXPECT_TRUE(rutor.visade[1].text.contains("leave the program"));
  EXPECT_EQ(rutor.visade[2].text, T(43)) << "the dead patient's record may be printed before it goes";
  EXPECT_EQ(rutor.visade[3].text, T(27));
  EXPECT_EQ(fallval, 2);
  EXPECT_FALSE(avslutad);
  EXPECT_EQ(S().gSimTid, 0.0f);
  EXPECT_EQ(F().AktuellFas(), Fas::Igang);

  // Yes: the closing routine, the session finished, the program ends.
  S().gSimTid = 60;
  rutor.visade.clear();
  rutor.svar = {Svar::Ok, Svar::Ja};
  F().PatientenAvled();
  EXPECT_TRUE(avslutad);
  EXPECT_TRUE(rutor.Texter().contains(T(43)));
  EXPECT_TRUE(QFile::exists(tmp.filePath("settings.ini")));
}

// New simulation, opening a saved one and the death of the patient clear the record: each first
// offers to print it, as Exit does, and Yes prints the record of the session that ended, still
// whole. A session whose figures stopped being numbers ends the same way, saying so instead of a
// death.
TEST_F(SessionTest, NewSimulationAndDeathOfferToPrintTheRecordBeforeItGoes) {
  int fallval = 0;
  Starta(Fall4Raknat(fallval));
  std::vector<std::string> utskrivet;  // the last line of each record printed
  F().krokar.skrivUtJournal = [&] { utskrivet.push_back(S().gJournalRader[static_cast<std::size_t>(S().gJournalAntal)]); };
  struct Fall {
    const char* namn;
    std::function<void()> avsluta;
    QStringList rutor;
    std::deque<Svar> svar;  // the answers, the last one Yes to printing
  };
  const Fall fall[] = {
      {"new simulation", [&] { F().MenyNySimulering(); }, {T(12), T(43), T(27)}, {Svar::Ok, Svar::Ja}},
      {"death answered No",
       [&] {
         emit M().PatientDied();
         Pumpa();
       },
       {T(44), T(63), T(43), T(27)}, {Svar::Ok, Svar::Nej, Svar::Ja}},
      {"figures no longer numbers",
       [&] {
         S().ut.notANumber = "gPuls";
         emit M().PatientDied();
         Pumpa();
       },
       {T(42), T(63), T(43), T(27)}, {Svar::Ok, Svar::Nej, Svar::Ja}},
      // Last: the open dialog is cancelled, and no session runs after it.
      {"open simulation",
       [&] {
         F().krokar.visaOppnaForm = [] {};
         W().Post("OpenSimulering")->trigger();
       },
       {T(53), T(43), T(27)}, {Svar::Ja, Svar::Ja}},
  };
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.namn);
    ASSERT_TRUE(M().IsLoaded());
    S().gSimTid = 300;
    SkrivJournalRad(S(), std::string("the last line before ") + f.namn);
    const std::string sista = S().gJournalRader[static_cast<std::size_t>(S().gJournalAntal)];
    rutor.visade.clear();
    utskrivet.clear();
    // Death: the notice, then No (a new case) to the question; then Yes to printing.
    rutor.svar = f.svar;
    f.avsluta();
    EXPECT_EQ(rutor.Texter().mid(0, static_cast<int>(f.rutor.size())), f.rutor);
    ASSERT_EQ(utskrivet.size(), 1u);
    EXPECT_EQ(utskrivet[0], sista) << "printed before the record was cleared";
    EXPECT_EQ(S().gSimTid, 0.0f);
    EXPECT_FALSE(avslutad);
    EXPECT_TRUE(S().ut.notANumber.empty());
  }
  EXPECT_EQ(fallval, 4);
}

// Death found while the trainee still has a question open (heparin reversal, say): the end of the
// run waits until that question is answered, so neither the next case nor the old question's
// answer runs inside the other.
TEST_F(SessionTest, DeathWaitsForTheQuestionTheTraineeHasOpen) {
  StartaMedFall();
  S().gSimTid = 300;
  rutor.svar = {Svar::Ok, Svar::Nej};
  QMessageBox fraga(QMessageBox::NoIcon, "Protamine", "Reverse heparin?", QMessageBox::Yes | QMessageBox::No, &W());
  bool fragadMedan = true;
  QTimer::singleShot(0, &fraga, [&] {
    emit M().PatientDied();
    QTest::qWait(400);
    fragadMedan = !rutor.visade.empty();
    fraga.done(QMessageBox::Yes);
  });
  fraga.exec();
  EXPECT_FALSE(fragadMedan) << "the end of the run waited for the open question";
  Tills([&] { return rutor.visade.size() >= 3; });
  ASSERT_GE(rutor.visade.size(), 3u);
  EXPECT_EQ(rutor.visade[0].text, T(44));
  EXPECT_EQ(rutor.visade[1].text, T(63));
  EXPECT_EQ(rutor.Texter().count(T(44)), 1) << "one question for one death";
  EXPECT_EQ(S().gSimTid, 0.0f) << "No started the next case";
}

TEST_F(SessionTest, CancelledOpenFinishesTheSessionAndLeavesOnlyTheSafeItems) {
  StartaMedFall();
  AllaHandlingar(W());
  S().gSimTid = 90;
  F().krokar.visaOppnaForm = [] {};  // the trainee cancels
  rutor.svar = {Svar::Ja, Svar::Nej};
  W().Post("OpenSimulering")->trigger();
  EXPECT_EQ(rutor.Texter(), (QStringList{T(53), T(43), T(27)}));
  EXPECT_FALSE(M().IsLoaded());
  EXPECT_EQ(F().AktuellFas(), Fas::IngenSession);
  EXPECT_FALSE(W().Post("Paus")->isEnabled());
  EXPECT_FALSE(W().Post("Sparasimulering")->isEnabled());
  EXPECT_FALSE(W().Toppmeny("Utrustning")->isEnabled());
  EXPECT_TRUE(W().Post("MenyNySimulering")->isEnabled());

  // An open that restores a simulation runs the engine and sets the airway items.
  F().krokar.visaOppnaForm = [this] {
    S().gSimTid = 400;
    S().gIntuberad = -1;
  };
  F().OpenSim();
  EXPECT_TRUE(M().IsLoaded());
  EXPECT_EQ(F().AktuellFas(), Fas::Igang);
  EXPECT_TRUE(W().Post("Extubation")->isEnabled());
  EXPECT_FALSE(W().Post("Intubation")->isEnabled());
}

TEST_F(SessionTest, FinishingRunsTheWindowStepsInOrderAndClearsTheSession) {
  StartaMedFall();
  std::vector<AvslutSteg> ordning;
  bool motorIgangVidMonitor = false;
  for (AvslutSteg st : {AvslutSteg::PAKat, AvslutSteg::Pumpar, AvslutSteg::MiniMonitor, AvslutSteg::MonitorEtikett})
    F().VidAvslut(st, [&, st] {
      if (st == AvslutSteg::MonitorEtikett) motorIgangVidMonitor = M().IsLoaded();
      ordning.push_back(st);
    });
  W().VisaMeddelande("t", "x");
  F().Paus();
  S().gSimTid = 10;
  S().gKADInlagd = -1;
  S().gECCVenosOppning = 40;
  S().InstallningarHastighet = 50;
  F().AvslutaSimulering();
  EXPECT_EQ(ordning, (std::vector<AvslutSteg>{AvslutSteg::MonitorEtikett, AvslutSteg::Pumpar,
                                              AvslutSteg::MiniMonitor, AvslutSteg::PAKat}));
  EXPECT_TRUE(motorIgangVidMonitor);
  EXPECT_FALSE(M().IsLoaded());
  EXPECT_EQ(W().MeddelandeFonster(), nullptr);
  EXPECT_EQ(W().PausFonster(), nullptr);
  EXPECT_EQ(W().windowTitle(), T(1));
  EXPECT_EQ(S().gSimTid, 0.0f);
  EXPECT_EQ(S().gKADInlagd, 0);
  EXPECT_FALSE(W().Post("MenyKAD")->isChecked());
  EXPECT_EQ(S().gECCVenosOppning, 100.0f);
  EXPECT_EQ(S().InstallningarHastighet, 10);
  EXPECT_EQ(rutor.Texter(), QStringList{T(27)});
}

TEST_F(SessionTest, EngineMessagesAndSoundsAreShownAfterTheStep) {
  StartaMedFall();
  S().gAllSound = -1;
  VisaMeddelande(S(), "Surgery", "Surgery has started!", "OPSTART.bmp");
  SpelaLjud(S(), "Ouch.WAV");
  SpelaLjud(S(), "resp.wav");
  emit M().Stepped();
  ASSERT_TRUE(W().MeddelandeFonster());
  EXPECT_EQ(W().MeddelandeFonster()->Text(), "Surgery has started!");
  EXPECT_TRUE(S().ut.messages.empty());
  const QStringList& sp = p->ljud->Spelade();
  ASSERT_GE(sp.size(), 2);
  EXPECT_EQ(sp.mid(sp.size() - 2), (QStringList{"Ouch.WAV", "resp"}));
}

TEST_F(SessionTest, ThePulseToneSoundsEachBeatWhileOnExceptInFibrillation) {
  StartaMedFall();
  S().gAllSound = -1;
  auto pulser = [this] { return p->ljud->Spelade().count("puls"); };
  S().gHRSound = 0;
  emit M().Heartbeat();
  EXPECT_EQ(pulser(), 0);
  S().gHRSound = -1;
  S().Rytm = "SR";
  emit M().Heartbeat();
  EXPECT_EQ(pulser(), 1);
  S().Rytm = "VF";
  emit M().Heartbeat();
  EXPECT_EQ(pulser(), 1);
}

TEST_F(SessionTest, TheChainGoesBackByItsStepsAndItsCancelEndsTheProgramAtOnce) {
  QStringList visat;
  Starta([&](Program& pr) {
    pr.flode->krokar.visaFallval = [&] { visat << "case"; };
    pr.flode->krokar.visaPremedicinering = [&] { visat << "premed"; };
    pr.flode->krokar.visaUtrustningsval = [&] { visat << "equipment"; };
  });
  F().FallStartat();
  F().PremedTillbaka();
  F().FallStartat();
  F().PremedKlar();
  EXPECT_EQ(visat, (QStringList{"case", "premed", "case", "premed", "equipment"}));
  EXPECT_EQ(F().AktuellFas(), Fas::Utrustningsval);
  EXPECT_FALSE(M().IsLoaded());
  for (const QString& t : W().Toppmenyer()) EXPECT_FALSE(W().Toppmeny(t)->isEnabled()) << t.toStdString();

  S().gSimTid = 5;  // even with time on the clock: no closing routine, nothing stored
  F().AvslutaGenast();
  EXPECT_TRUE(avslutad);
  EXPECT_TRUE(F().Slut());
  EXPECT_TRUE(rutor.visade.empty());
  EXPECT_FALSE(QFile::exists(tmp.filePath("settings.ini")));
}

TEST_F(SessionTest, ASoundSwitchChangedDuringASessionIsStoredAtOnce) {
  StartaMedFall();
  S().gAllSound = 0;
  F().LjudbrytareAndrade();
  QSettings ini(tmp.filePath("settings.ini"), QSettings::IniFormat);
  EXPECT_EQ(ini.value("Sound/AllSound").toString(), "False");
}

TEST(SplashTest, StagesShowTheLaryngoscopeLightItsLampAndClose) {
  Simulation s;
  s.gAllSound = -1;
  LjudTjanst ljud(s, QV_TEST_DATA_DIR);
  Intro1 intro(QV_TEST_DATA_DIR, {"title", "maker", "version", "date"}, ljud);
  intro.show();
  auto* lamp = intro.findChild<QWidget*>("Shape1");
  auto* skop = intro.findChild<QWidget*>("FXImage1");
  ASSERT_TRUE(lamp && skop);
  EXPECT_EQ(intro.Timer().interval(), 4000);
  intro.Tick();
  EXPECT_TRUE(skop->isVisible());
  EXPECT_FALSE(intro.findChild<QWidget*>("Label2")->isVisible());
  EXPECT_FALSE(ljud.Spelade().contains("snap.wav"));
  intro.Tick();
  EXPECT_TRUE(lamp->isVisible());
  EXPECT_TRUE(ljud.Spelade().contains("snap.wav"));
  EXPECT_EQ(intro.Timer().interval(), 3000);
  intro.Tick();
  EXPECT_FALSE(skop->isVisible());
  EXPECT_TRUE(intro.findChild<QWidget*>("FXImage2")->isVisible());
  EXPECT_TRUE(intro.isVisible());
  if (const char* dir = std::getenv("QV_SCREENSHOTS")) intro.grab().save(QString(dir) + "/splash_acknowledgements.png");
  intro.Tick();
  EXPECT_FALSE(intro.isVisible());
  EXPECT_EQ(intro.result(), QDialog::Accepted);

  // A click on any of its pictures closes it too; a key that types nothing does not.
  Intro1 andra(QV_TEST_DATA_DIR, {"title", "maker", "version", "date"}, ljud);
  andra.show();
  QTest::keyClick(&andra, Qt::Key_Shift);
  EXPECT_TRUE(andra.isVisible());
  QTest::mouseClick(andra.findChild<QWidget*>("Image1"), Qt::LeftButton);
  EXPECT_FALSE(andra.isVisible());
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// With QV_SCREENSHOTS set: the theatre with a session running, a message shown and the
// Program menu open, as the whole screen shows it.
TEST_F(SessionTest, ScreenshotOfTheMainWindowWithAMenuOpen) {
  const char* dir = std::getenv("QV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  StartaMedFall();
  AllaHandlingar(W());
  W().showMaximized();
  W().setGeometry(W().screen()->availableGeometry());  // a virtual screen has no one to maximise it
  W().VisaMeddelande(T(1912), T(1938));
  W().SattMeddelandeBild("OPSTART.bmp");
  Pumpa();
  QTest::qWait(300);
  QMenu* meny = W().Toppmeny(QString::fromUtf8(std::getenv("QV_MENY") ? std::getenv("QV_MENY") : "Program"))->menu();
  const QRect r = W().menuBar()->actionGeometry(meny->menuAction());
  meny->popup(W().menuBar()->mapToGlobal(r.bottomLeft()));
  Pumpa();
  QTest::qWait(300);
  const QPixmap bild = W().screen()->grabWindow(0);
  EXPECT_TRUE(bild.save(QString(dir) + "/main_window_menu.png"));
  meny->hide();

  // The pause, and the splash at its laryngoscope stage.
  F().Paus();
  Pumpa();
  W().grab().save(QString(dir) + "/main_window_paused.png");
  F().Fortsatt();
  Intro1 intro(p->dataDir, {T(1), T(3), T(99) + " " + ProgramVersion(), T(4)}, *p->ljud);
  intro.show();
  Pumpa();
  intro.grab().save(QString(dir) + "/splash_title.png");
  intro.Tick();
  intro.Tick();
  Pumpa();
  intro.grab().save(QString(dir) + "/splash_laryngoscope.png");
  intro.Tick();
  Pumpa();
  intro.grab().save(QString(dir) + "/splash_thanks.png");
}

// The display's start-up step: Qt turns the X server's shared memory off when
// QT_XCB_NO_MITSHM is set at all. Unset, the program turns it off; a 0 is removed, so shared
// memory stays on; any other value stays as the user set it.
TEST(DisplayStep, SharedMemoryIsOffUnlessTheUserSetsAZero) {
  const QByteArray fore = qgetenv("QT_XCB_NO_MITSHM");
  const bool varSatt = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  struct Fall {
    const char* varde;  // null: not set
    const char* efter;  // null: not set afterwards
  };
  for (const Fall& f : {Fall{nullptr, "1"}, Fall{"0", nullptr}, Fall{" 0", nullptr}, Fall{"1", "1"}, Fall{"", ""}}) {
    SCOPED_TRACE(f.varde ? f.varde : "(not set)");
    if (f.varde) qputenv("QT_XCB_NO_MITSHM", f.varde);
    else qunsetenv("QT_XCB_NO_MITSHM");
    PrepareDisplay();
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), f.efter != nullptr);
    if (f.efter) {
      EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), QByteArray(f.efter));
    }
  }
  if (varSatt) qputenv("QT_XCB_NO_MITSHM", fore);
  else qunsetenv("QT_XCB_NO_MITSHM");
}

}  // namespace
}  // namespace qv::test
