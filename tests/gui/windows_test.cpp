// The whole program with its windows: every menu item that opens a window does so in a
// running session and not without one, the refresh reaches the window, and finishing the
// session closes it.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QStyle>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <iostream>
#include <functional>

#include "common/numbers.h"
#include "drugs/ui/lminput_dialog.h"
#include "engine/init.h"
#include "drugs/ui/pump_window.h"
#include "equipment/anaesthetic_machine.h"
#include "views/echo_player.h"
#include "views/teaching/farmakologi.h"
#include "views/teaching/fysiologi.h"
#include "session/teaching_windows.h"
#include "equipment/ui/def_window.h"
#include "views/trace_view.h"
#include "equipment/ui/ecc_window.h"
#include "equipment/ui/line_dialogs.h"
#include "equipment/ui/pakat_window.h"
#include "equipment/ui/resp_window.h"
#include "record/ui/journal_window.h"
#include "record/ui/saved_sim_dialogs.h"
#include "record/ui/settings_window.h"
#include "session/install.h"
#include "session/message_window.h"
#include "session/pause_window.h"
#include "session/road.h"
#include "session/theatre_view.h"
#include "common/twips.h"
#include "session/windows.h"
#include "session_fixture.h"
#include "record/drug_names.h"
#include "record/savedsim.h"
#include "engine/driver.h"
#include "engine/sparade_falt.h"
#include "engine/kontrollfonster.h"
#include "views/ansikte_fonster.h"
#include "views/bilder.h"
#include "views/maxi_monitor.h"
#include "views/mini_monitor.h"
#include "views/vy_uppdaterare.h"
#include "widget_helpers.h"

namespace qv::test {
namespace {

// Every text a window shows in its labels and boxes, to see whether a refresh wrote it.
QString Texterna(QWidget* w) {
  QString out;
  for (QLabel* l : w->findChildren<QLabel*>()) out += l->text() + "|";
  for (QLineEdit* e : w->findChildren<QLineEdit*>()) out += e->text() + "|";
  return out;
}

// A state the refresh of every view shows differently from the start of case 4.
void Andra(Simulation& s) {
  s.gSimTid += 3671;
  s.gPuls += 23;
  s.SyrgasMattnad -= 9;
  s.gSystolisktTryck += 31;
  s.gAndningsfrekvens += 5;
  s.gTidalvolym += 0.2f;
  s.gAnestesiDjup += 1.5f;
  s.gECCFlode = 3.7f;
}

class FonsterTest : public SessionTest {
 protected:
  // The program with all its windows, and case 4 (or `fall`) running (the chain without its
  // windows).
  void StartaSession(bool medFall = true, int16_t fall = 4) {
    StartVal val = Val();
    val.anvandarDir = tmp.path();
    val.installera = [medFall, fall](Program& pr) {
      InstalleraFonster(pr);
      pr.flode->krokar.visaPremedicinering = nullptr;
      pr.flode->krokar.visaUtrustningsval = nullptr;
      pr.flode->krokar.visaFallval = medFall ? std::function<void()>([&pr, fall] {
        pr.sim.gPatientNr = fall;  // as the case choice sets it
        PatData(pr.sim, fall);
        InitSimulering(pr.sim, TomtInstallningslager{});
        pr.flode->FallStartat();
      })
                                             : std::function<void()>();
    };
    StartResultat r = Main(val);
    ASSERT_TRUE(r.program) << r.fel.toStdString();
    p = std::move(r.program);
    Pumpa();
  }

  // Saves the running simulation with a comment through the Save item and its dialog.
  void Spara(const char* kommentar) {
    QTimer::singleShot(0, [kommentar] {
      auto* spara = qobject_cast<SparaForm*>(QApplication::activeModalWidget());
      ASSERT_NE(spara, nullptr);
      spara->Text1()->setText(kommentar);
      spara->OK();
    });
    W().Post("Sparasimulering")->trigger();
  }
  // Renames drug 2 through the Settings item, its window's rename button and dialog.
  void BytNamnPaDrog2(const char* namn) {
    QTimer::singleShot(0, [namn] {
      auto* w = dynamic_cast<SettingsWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      w->Combo1()->setCurrentIndex(1);  // drug 2
      QTimer::singleShot(0, [namn] {
        auto* d = dynamic_cast<LMNamnDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->Text1()->setText(namn);
        d->OK();
      });
      w->BytNamn();
      w->done(0);
    });
    W().Post(QString::fromUtf8("MenyInställningar"))->trigger();
  }
  // Opens the one saved simulation through the Open item, answering yes to ending this one.
  void OppnaDenSparade() {
    rutor.svar = {Svar::Ja};
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<OpenForm*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->List1()->count(), 1);
      d->List1()->setCurrentRow(0);
      d->OK();
    });
    W().Post("OpenSimulering")->trigger();
  }
  // Ten minutes into the session, saved with a comment and opened again at once.
  void SparaOchOppnaIgen(const char* kommentar) {
    Pumpa();
    S().gSimTid = 600;
    Spara(kommentar);
    W().StangMeddelande();
    OppnaDenSparade();
    Pumpa();
  }
  void LasningarOchKontrollerSyns();

 public:
  template <class T>
  T* Fonster() {
    // dynamic_cast: not every window class declares its own meta-object.
    for (QWidget* w : W().findChildren<QWidget*>())
      if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
};

// The items that open a window in the theatre: which window, the flag its refresh runs by
// (none for windows that keep their own timers), and its is-open flag.
struct MdiFall {
  const char* post;
  std::function<QWidget*(FonsterTest&)> fonster;
  bool uppdateras;
  std::function<int16_t(const Simulation&)> oppen;
};

TEST_F(FonsterTest, EveryWindowItemOpensItsWindowWhichTheRefreshRunsAndTheEndCloses) {
  StartaSession();
  ASSERT_TRUE(M().IsLoaded());
  ASSERT_EQ(F().AktuellFas(), Fas::Igang);
  const std::vector<MdiFall> fall = {
      {"MenyMaxi", [](FonsterTest& t) { return t.Fonster<MaxiMonitor>(); }, true,
       [](const Simulation& s) { return s.gMaxiMonitorOppen; }},
      {"MenyMini", [](FonsterTest& t) { return t.Fonster<MiniMonitor>(); }, true,
       [](const Simulation& s) { return s.gMiniMonitorOppen; }},
      {"MenyAnsikte", [](FonsterTest& t) { return t.Fonster<Ansikte>(); }, true,
       [](const Simulation& s) { return s.gAnsikteOppen; }},
      {"MenyAnestesiapparat2", [](FonsterTest& t) { return t.Fonster<RESPWindow>(); }, true,
       [](const Simulation& s) { return s.gRESPOppen; }},
      {"Journal", [](FonsterTest& t) { return t.Fonster<JournalWindow>(); }, true,
       [](const Simulation& s) { return s.gJournalBladOppen; }},
      {"MenyECC", [](FonsterTest& t) { return t.Fonster<ECCWindow>(); }, true,
       [](const Simulation& s) { return s.gECCOppen; }},
      {"MenyDEF", [](FonsterTest& t) { return t.Fonster<DEFWindow>(); }, false,
       [](const Simulation& s) { return s.gDEFOppen; }},
      {"MenyPAkateter", [](FonsterTest& t) { return t.Fonster<PAKatWindow>(); }, false, nullptr},
      {"Pump1", [](FonsterTest& t) { return t.Fonster<PumpWindow>(); }, false,
       [](const Simulation& s) { return s.gLMInf1Oppen; }},
  };
  for (const MdiFall& c : fall) {
    SCOPED_TRACE(c.post);
    W().Post(c.post)->setVisible(true);  // the heart-lung machine shows only in cardiac cases
    W().UppdateraMenyer();
    ASSERT_TRUE(W().Post(c.post)->isEnabled());
    W().Post(c.post)->trigger();
    Pumpa();
    QWidget* w = c.fonster(*this);
    ASSERT_NE(w, nullptr);
    if (c.oppen) {
      EXPECT_EQ(c.oppen(S()), -1);
    }
    QMdiSubWindow* ram = Ram(w);
    ASSERT_NE(ram, nullptr) << "the window opens inside the theatre";
    EXPECT_EQ(W().Yta()->activeSubWindow(), ram);
    EXPECT_GT(ram->width(), 150);
    EXPECT_GT(ram->height(), 100);
    // The same item again raises the same window.
    W().Post(c.post)->trigger();
    Pumpa();
    EXPECT_EQ(c.fonster(*this), w);
    if (c.uppdateras) {
      const QString fore = Texterna(w);
      Andra(S());
      p->vyer->UppdateraFonster();
      EXPECT_NE(Texterna(w), fore) << "the refresh shows the new state";
    }
  }
  // Finishing the session closes every one of them, a hidden one too.
  Ram(Fonster<MaxiMonitor>())->close();
  Ram(Fonster<RESPWindow>())->close();
  Pumpa();
  EXPECT_EQ(S().gMaxiMonitorOppen, -1) << "the trainee's close only hides the monitor";
  EXPECT_EQ(S().gRESPOppen, -1) << "and the machine";
  for (const char* post : {"MenyMaxi", "MenyAnestesiapparat1"}) {
    SCOPED_TRACE(post);
    W().Post(post)->trigger();
    Pumpa();
  }
  ASSERT_NE(Fonster<MaxiMonitor>(), nullptr) << "its item shows the hidden monitor again";
  ASSERT_NE(Fonster<RESPWindow>(), nullptr);
  EXPECT_TRUE(Ram(Fonster<RESPWindow>())->isVisible());
  Ram(Fonster<RESPWindow>())->close();
  S().gECCFlode = 0;
  rutor.svar = {Svar::Ok};
  F().AvslutaSimulering();
  Pumpa();
  for (const MdiFall& c : fall) {
    SCOPED_TRACE(c.post);
    if (c.oppen) {
      EXPECT_EQ(c.oppen(S()), 0);
    }
    EXPECT_EQ(c.fonster(*this), nullptr);
  }
  EXPECT_TRUE(W().Yta()->subWindowList().isEmpty());
}

template <class T>
bool Ar_(QWidget* w) {
  return dynamic_cast<T*>(w) != nullptr;
}

// The items that show a modal dialog: the dialog that comes up and is closed again.
TEST_F(FonsterTest, DialogItemsShowTheirDialogModally) {
  StartaSession();
  using Ar = bool (*)(QWidget*);
  const std::vector<std::pair<const char*, Ar>> fall = {
      {"MenyPVK", &Ar_<VenInfartDialog>},  {"MenyCVK", &Ar_<CVKDialog>},
      {"MenyArtärkat", &Ar_<ArtKatDialog>}, {"MenyTEE", &Ar_<TEEDialog>},
      {"MenyInställningar", &Ar_<SettingsWindow>}, {"Pentothal", &Ar_<LMInputDialog>},
      {"Zofran", &Ar_<LMInputDialog>},
  };
  for (const auto& [post, ar] : fall) {
    SCOPED_TRACE(post);
    ASSERT_TRUE(W().Post(post)->isEnabled());
    bool visad = false;
    QTimer::singleShot(0, [&, ar = ar] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m) return;
      visad = ar(m);
      static_cast<QDialog*>(m)->done(0);
    });
    W().Post(post)->trigger();
    EXPECT_TRUE(visad);
    Pumpa();
  }
  EXPECT_TRUE(M().IsLoaded()) << "a cancelled dialog leaves the session running";
}

// Without a window manager a dialog has no title bar: the bolus dialog, the drip's chooser and
// the settings window name their drug, drip or purpose in a label inside, in full.
TEST_F(FonsterTest, TheDialogsNameTheirDrugOrPurposeInsideTheWindow) {
  StartaSession();
  const std::vector<std::pair<const char*, std::function<void()>>> fall = {
      {"a bolus", [this] { W().Post("Pentothal")->trigger(); }},
      {"the settings", [this] { W().Post(QString::fromUtf8("MenyInställningar"))->trigger(); }},
      {"a drip", [this] { OppnaDropp(*p, 3); }},
  };
  for (const auto& [namn, oppna] : fall) {
    SCOPED_TRACE(namn);
    QString titel;
    QStringList inne;
    QTimer::singleShot(0, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m) return;
      titel = m->windowTitle();
      for (QLabel* l : m->findChildren<QLabel*>())
        if (l->isVisible() && l->width() >= l->sizeHint().width()) inne << l->text();
      static_cast<QDialog*>(m)->done(0);
    });
    oppna();
    Pumpa();
    ASSERT_FALSE(titel.isEmpty());
    EXPECT_TRUE(inne.contains(titel)) << titel.toStdString() << " is not shown inside: " << inne.join(" | ").toStdString();
  }
}

// Started without a home folder, Save says that cause (not a folder under "/" that cannot be
// made) and opens no dialog to type a comment in vain; nothing is written.
TEST_F(FonsterTest, WithoutAHomeFolderSaveSaysWhyAndOpensNoDialog) {
  StartaSession();
  p->utanEgenMapp = "there is no home folder (HOME is not set)";
  bool dialog = false;
  QTimer::singleShot(0, [&] {
    if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialog = true;
      m->done(0);
    }
  });
  W().Post("Sparasimulering")->trigger();
  Pumpa();
  EXPECT_FALSE(dialog);
  ASSERT_FALSE(rutor.visade.empty());
  EXPECT_EQ(rutor.visade.back().text,
            "The simulation could not be saved. There is no home folder (HOME is not set), so there is no folder of "
            "your own to keep it in (XDG_DATA_HOME may name one)");
  EXPECT_FALSE(QFile::exists(tmp.filePath(kSparfilNamn)));
}

TEST_F(FonsterTest, WithoutASessionOnlyTheSafeItemsWork) {
  StartaSession(false);
  ASSERT_FALSE(M().IsLoaded());
  for (const char* post : {"MenyMaxi", "MenyMini", "MenyAnsikte", "MenyAnestesiapparat1", "MenyAnestesiapparat2",
                           "Journal", "Pump1", "Pump4", "MenyDEF", "MenyECC", "MenyPAkateter", "MenyPVK", "MenyCVK",
                           "MenyArtärkat", "MenyTEE", "Pentothal", "MenyHeparin", "Intubation", "MenyLab", "Starta",
                           "Sparasimulering"}) {
    SCOPED_TRACE(post);
    EXPECT_TRUE(W().HarHandling(post));
    EXPECT_FALSE(W().Post(post)->isEnabled());
  }
  EXPECT_TRUE(W().Post("MenyInställningar")->isEnabled());
  EXPECT_TRUE(W().Post("OpenSimulering")->isEnabled());
}

TEST_F(FonsterTest, AirwayItemsSwapAndThePumpItemFollowsItsPump) {
  StartaSession();
  S().gAnestesiDjup = 3;  // deep and relaxed: the tube goes in
  S().gMuskelstyrka = 0;
  S().slump.Script({0.5, 0.5});
  W().Post("Intubation")->trigger();
  ASSERT_EQ(S().gIntuberad, -1) << "intubation succeeded";
  EXPECT_FALSE(W().Post("Intubation")->isEnabled());
  EXPECT_TRUE(W().Post("Extubation")->isEnabled());
  W().Post("Extubation")->trigger();
  EXPECT_EQ(S().gIntuberad, 0);
  EXPECT_TRUE(W().Post("Intubation")->isEnabled());
  EXPECT_FALSE(W().Post("Extubation")->isEnabled());

  // Two started pumps: their items say so; finishing writes one stop line each, then closes.
  for (int n : {1, 3}) {
    W().Post(QString("Pump%1").arg(n))->trigger();
    PumpWindow& pump = *Laddade(*p).pump[n];
    pump.Kontroll().ValjLakemedel(2);
    pump.Kontroll().Spin(10);
    pump.Kontroll().Start();
    pump.Visa();
    EXPECT_TRUE(W().Post(QString("Pump%1").arg(n))->text().endsWith(" - ON")) << n;
  }
  const int rader = S().gJournalAntal;
  rutor.svar = {Svar::Ok};
  F().AvslutaSimulering();
  EXPECT_EQ(S().gJournalAntal, rader + 2);
  for (int n : {1, 3}) {
    EXPECT_FALSE(W().Post(QString("Pump%1").arg(n))->text().endsWith(" - ON")) << n;
    EXPECT_EQ(Laddade(*p).pump[n], nullptr);
    EXPECT_EQ(S().gPumpLM[static_cast<std::size_t>(n)], 0);
  }
}

// Save from a running case with its windows set up, then open it again: the same windows come
// back where they were, with their controls as the trainee left them.
TEST_F(FonsterTest, SavedSimulationBringsItsWindowsBack) {
  StartaSession();
  MaxiMonitor& maxi = OppnaMaxiMonitor(*p);
  const QPointer<MaxiMonitor> gammal(&maxi);
  maxi.ValjFlik(3);
  maxi.SattVisaGranser(true);
  // (300 px in, or as far as this theatre holds it whole: saved places that fit stand as saved)
  const int bredd = W().Yta()->viewport()->width();
  const QPoint maxiPlats(std::max(0, std::min(300, bredd - Ram(&maxi)->width())), 0);
  Ram(&maxi)->move(maxiPlats);
  PumpWindow& pump = OppnaPump(*p, 2);
  pump.Kontroll().ValjLakemedel(2);
  pump.Kontroll().Spin(10);
  pump.Kontroll().Start();
  pump.Visa();
  Ram(&pump)->move(30, 450);
  OppnaJournal(*p).SattTidsskala(60);
  DEFWindow& def = OppnaDEF(*p);
  def.SattEnergi(200);
  RESPWindow& resp = OppnaRESP(*p);
  resp.Kontroll().SattFlik(2);
  resp.Kontroll().SattGasVal(kGasValO2N2O);
  resp.Visa();
  const int pumpRad = pump.Kontroll().valdRad;
  const QString pumpMeny = W().Post("Pump2")->text();
  S().gSimTid = 600;
  Spara("before induction");
  EXPECT_TRUE(M().IsLoaded());
  EXPECT_FALSE(M().IsPaused()) << "the engine runs again after the dialog";

  OppnaDenSparade();
  Pumpa();
  EXPECT_FLOAT_EQ(S().gSimTid, 600);
  EXPECT_TRUE(M().IsLoaded());
  EXPECT_EQ(F().AktuellFas(), Fas::Igang);

  const LaddadeFonster l = Laddade(*p);
  ASSERT_NE(l.maxi, nullptr);
  EXPECT_TRUE(gammal.isNull()) << "a new monitor: the old one went with its session";
  EXPECT_EQ(l.maxi->ValdFlik(), 3);
  EXPECT_TRUE(l.maxi->VisaGranser());
  EXPECT_EQ(Ram(l.maxi)->pos(), maxiPlats);
  ASSERT_NE(l.pump[2], nullptr);
  EXPECT_EQ(l.pump[2]->Kontroll().valdRad, pumpRad);
  EXPECT_TRUE(l.pump[2]->Kontroll().startNere);
  EXPECT_EQ(S().gPumpTakt[2], 10.0f);
  EXPECT_EQ(W().Post("Pump2")->text(), pumpMeny);
  EXPECT_EQ(Ram(l.pump[2])->pos(), QPoint(30, 450));
  ASSERT_NE(l.journal, nullptr);
  EXPECT_EQ(l.journal->Tidsskala(), 60);
  ASSERT_NE(l.def, nullptr);
  EXPECT_EQ(l.def->Energi(), 200);
  ASSERT_NE(l.resp, nullptr);
  EXPECT_EQ(S().RESPFlik, 2);
  EXPECT_EQ(S().RESPGasVal, kGasValO2N2O);
  EXPECT_EQ(l.mini, nullptr) << "what was closed stays closed";
  EXPECT_EQ(l.ecc, nullptr);
}

// A ventilated patient opens ventilated. Saved on the circle with oxygen and air, volume
// control at 14 a minute, 500 ml and a PEEP of 5, in a patient relaxed with rocuronium and
// only lightly asleep (so deep a block that controlled ventilation is his only breathing):
// the machine's window comes back showing that, from the menu item as from inside a running
// event loop, with no box about an awake patient and no record line of a switch.
TEST_F(FonsterTest, AVentilatedPatientOpensOnTheVentilatorAsSaved) {
  for (bool iSlinga : {false, true}) {
    SCOPED_TRACE(iSlinga ? "opened from inside the event loop" : "opened from the menu item");
    if (p) {
      p.reset();
      Pumpa();
    }
    QFile::remove(tmp.filePath(kSparfilNamn));
    StartaSession();
    S().gIntuberad = -1;
    constexpr std::size_t kRokuronium = 38;
    S().gLMEffektKonc[kRokuronium] = 4.0f * S().gLMEC50[kRokuronium];
    S().gLMPlasmaKonc[kRokuronium] = S().gLMEffektKonc[kRokuronium];
    S().gLMCentral[kRokuronium] = S().gLMPlasmaKonc[kRokuronium] * S().gLMV1[kRokuronium];
    HarledLakemedelseffekter(S());
    RESPWindow& resp = OppnaRESP(*p);
    Anestesiapparat& m = resp.Kontroll();
    m.SattFlik(2);
    m.SattGasVal(kGasValO2Luft);
    for (int i = 0; i < 30; ++i) m.SpinnFlode(false, true);
    m.SattSlider(RESPSlider::VRull1, 14);
    m.SattSlider(RESPSlider::VRull2, 500);
    m.SattSlider(RESPSlider::VRull3, 5);
    m.TryckKontrollerad();
    resp.Visa();
    ASSERT_EQ(S().gKontrolleradVentilation, -1);
    Pumpa();
    S().gSimTid = 900;
    Spara("on the ventilator");
    W().StangMeddelande();
    if (iSlinga) {
      QEventLoop loop;
      QTimer::singleShot(0, [&] {
        OppnaDenSparade();
        loop.quit();
      });
      loop.exec();
    } else {
      OppnaDenSparade();
    }
    Pumpa();

    EXPECT_EQ(S().gKontrolleradVentilation, -1);
    EXPECT_EQ(S().gTryckkontroll, 0) << "volume control";
    EXPECT_FLOAT_EQ(S().gInstFrekvens, 14);
    EXPECT_FLOAT_EQ(S().gInstTidalvolym, 0.5f);
    EXPECT_FLOAT_EQ(S().gPEEP, 5);
    EXPECT_FLOAT_EQ(S().gFarskgasflode, 3);
    const LaddadeFonster l = Laddade(*p);
    ASSERT_NE(l.resp, nullptr);
    EXPECT_TRUE(Barn<QPushButton>(*l.resp, "GroupPush3D2")->isChecked());
    EXPECT_FALSE(Barn<QPushButton>(*l.resp, "GroupPush3D1")->isChecked());
    EXPECT_EQ(Barn<QSlider>(*l.resp, "VRull1")->value(), 14);
    EXPECT_EQ(Barn<QSlider>(*l.resp, "VRull2")->value(), 500);
    EXPECT_EQ(Barn<QSlider>(*l.resp, "VRull3")->value(), 5);
    const Meddelande* meddelande = W().MeddelandeFonster();
    EXPECT_FALSE(meddelande && W().MeddelandeRam()->isVisible() && meddelande->Text() == T(1940))
        << "no box about an awake patient";
    for (int i = 1; i <= S().gJournalAntal; ++i)
      EXPECT_EQ(S().gJournalRader[static_cast<std::size_t>(i)].find(S().Text(1626)), std::string::npos) << i;
    if (iSlinga) Shot(*Ram(l.resp), "resp_restored_ventilated.png");
  }
}

// What a restored window shows is the restored state: a pump saved running at 999.9 ml/h shows
// that rate and its infused volume (not the 0.0 of the drug choice the restore makes first), the
// defibrillator its energy, and the record clock the saved time.
TEST_F(FonsterTest, RestoredWindowsShowTheRestoredState) {
  StartaSession();
  PumpWindow& pump = OppnaPump(*p, 3);
  pump.Kontroll().ValjLakemedel(2);
  for (int i = 0; i < 10; ++i) pump.Kontroll().Spin(100);  // up to 999.9
  pump.Kontroll().Start();
  pump.Visa();
  S().gPumpVolym[3] = 12.34f;
  DEFWindow& def = OppnaDEF(*p);
  def.SattEnergi(150);
  S().gSimTid = 4000;
  Spara("pump at full rate");
  OppnaDenSparade();
  Pumpa();

  const LaddadeFonster l = Laddade(*p);
  ASSERT_NE(l.pump[3], nullptr);
  PumpFonster& k = l.pump[3]->Kontroll();
  EXPECT_FLOAT_EQ(S().gPumpTakt[3], 999.9f);
  EXPECT_TRUE(k.startNere);
  const QString takt = QString::fromStdString(Format(999.9, "##0.0") + "ml/h");
  const QString volym = QString::fromStdString(Format(12.3, "##0.0") + " ml");
  EXPECT_EQ(QString::fromStdString(k.taktText), takt);
  EXPECT_EQ(QString::fromStdString(k.volymText), volym);
  bool ok = false;
  const float dos = PumpDos(999.9f, kPumpLakemedel[2].konc, kPumpLakemedel[2].enhet, S().gVikt, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(k.dosText, Format(dos, "##0.0") + kPumpLakemedel[2].enhet) << "the dose of that rate";
  const QString visat = Texterna(l.pump[3]);
  EXPECT_TRUE(visat.contains(takt + "|")) << visat.toStdString();
  EXPECT_TRUE(visat.contains(volym + "|")) << visat.toStdString();
  // The rate buttons step from the rate shown.
  k.Stopp();
  k.Spin(-100);
  EXPECT_NEAR(S().gPumpTakt[3], 899.9f, 1e-3);

  ASSERT_NE(l.def, nullptr);
  EXPECT_EQ(l.def->Energi(), 150);
  EXPECT_TRUE(Texterna(l.def).contains(" 150 J|")) << Texterna(l.def).toStdString();
  EXPECT_EQ(S().JournalKlocka, "01:06:40") << "the record clock reads the saved time from the start";
}

// Opening a saved simulation from the running program (the menu item runs inside the event
// loop, so what the old session's end deletes later waits for that loop, not for the dialog's):
// the teaching windows the end closed make way at once for the ones the file brings back.
TEST_F(FonsterTest, SavedSimulationOpenedFromTheRunningProgramBringsTheTeachingWindowsBack) {
  StartaSession();
  VisaFysiologi(*p);
  VisaFarmakologi(*p);
  const QPointer<Fysiologi> fysiologi(FysiologiFonster(*p));
  const QPointer<Farmakologi> farmakologi(FarmakologiFonster(*p));
  S().gSimTid = 600;
  Spara("teaching views open");
  Pumpa();
  QEventLoop loop;
  QTimer::singleShot(0, [&] {
    OppnaDenSparade();
    loop.quit();
  });
  loop.exec();
  Pumpa();

  EXPECT_TRUE(fysiologi.isNull() && farmakologi.isNull()) << "new windows: the old ones went with their session";
  ASSERT_NE(FysiologiFonster(*p), nullptr);
  ASSERT_NE(FarmakologiFonster(*p), nullptr);
  EXPECT_TRUE(Ram(FysiologiFonster(*p))->isVisible());
  EXPECT_TRUE(Ram(FarmakologiFonster(*p))->isVisible());
  EXPECT_EQ(S().gFysiologiOppen, -1);
  EXPECT_EQ(S().gFarmakologiOppen, -1);
}

// The items that act without a window of their own: each answers the trainee (a notice, a
// question or a record line) and the session runs on.
TEST_F(FonsterTest, ActionItemsAnswerInARunningSession) {
  StartaSession();
  for (const char* post : {"Starta", "Optid", "OmOp", "MenyLab", "Promiten", "Tribonat", "MenyHeparin",
                           "MenyKardioplegi", "MenyProtamin", "MenyKAD"}) {
    SCOPED_TRACE(post);
    W().Post(post)->setVisible(true);
    W().UppdateraMenyer();
    ASSERT_TRUE(W().Post(post)->isEnabled());
    W().StangMeddelande();
    Pumpa();
    const std::size_t rutorFore = rutor.visade.size();
    const int raderFore = S().gJournalAntal;
    rutor.svar = {Svar::Nej};
    W().Post(post)->trigger();
    const bool meddelat = W().MeddelandeRam() && W().MeddelandeRam()->isVisible();
    EXPECT_TRUE(meddelat || rutor.visade.size() > rutorFore || S().gJournalAntal > raderFore);
    EXPECT_TRUE(S().ut.messages.empty()) << "what the engine raised is shown at once";
  }
  EXPECT_FALSE(W().Post("Starta")->isEnabled()) << "surgery starts once";
  EXPECT_TRUE(M().IsLoaded());
}

// An empty bag stops its drip at the next refresh; a bag with fluid left runs on.
TEST_F(FonsterTest, RefreshStopsTheDripOfAnEmptyBag) {
  StartaSession();
  S().gDroppVatska[1] = 1;
  S().gDroppVatska[2] = 2;
  S().gVatskaKvar[1] = 0;
  S().gVatskaKvar[2] = 40;
  S().gDroppTakt[1] = S().gDroppTakt[2] = 500;
  emit M().RefreshDue();
  EXPECT_EQ(S().gDroppTakt[1], 0);
  EXPECT_EQ(S().gDroppTakt[2], 500);
}

// A new speed confirmed in the settings reaches the running engine's clock and the monitor.
TEST_F(FonsterTest, SettingsSpeedReachesTheEngineClock) {
  StartaSession();
  MaxiMonitor& m = OppnaMaxiMonitor(*p);
  const int nibpFore = m.NIBPTimer().interval();
  QTimer::singleShot(0, [] {
    auto* w = dynamic_cast<SettingsWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    w->Slider1()->setValue(20);
    w->OK();
    if (w->isVisible()) w->done(0);
  });
  W().Post(QString::fromUtf8("MenyInställningar"))->trigger();
  EXPECT_FLOAT_EQ(S().gSimHastighet, 2.0f);
  EXPECT_EQ(M().ClockTimer().interval(), 500);
  EXPECT_LT(m.NIBPTimer().interval(), nibpFore) << "the pressure cuff runs in simulated time";
}

// A drug renamed in the settings: the bolus menu shows the new name at once, and the bolus
// dialog opened for it afterwards names it too.
TEST_F(FonsterTest, RenamedDrugReachesTheBolusMenu) {
  StartaSession();
  BytNamnPaDrog2("Propofol Lipuro");
  EXPECT_EQ(W().Post("Diprivan")->text(), "Propofol Lipuro");
  QString titel;
  QTimer::singleShot(0, [&] {
    QWidget* m = QApplication::activeModalWidget();
    ASSERT_NE(m, nullptr);
    titel = m->windowTitle();
    static_cast<QDialog*>(m)->done(0);
  });
  W().Post("Diprivan")->trigger();
  EXPECT_TRUE(titel.contains("Propofol Lipuro")) << titel.toStdString();
}

// Started without a home folder, a rename in the settings says that cause and writes nothing.
TEST_F(FonsterTest, WithoutAHomeFolderARenameSaysWhyAndWritesNothing) {
  StartaSession();
  p->utanEgenMapp = "there is no home folder (HOME is not set)";
  BytNamnPaDrog2("Propofol Lipuro");
  ASSERT_FALSE(rutor.visade.empty());
  EXPECT_EQ(rutor.visade.back().text,
            "The new drug name could not be saved. There is no home folder (HOME is not set), so there is no "
            "folder of your own to keep it in (XDG_DATA_HOME may name one)");
  EXPECT_FALSE(QFile::exists(tmp.filePath(kLMNamnFil)));
  EXPECT_FALSE(QFile::exists(tmp.filePath(QString(kLMNamnFil) + ".lock")));
}

// The drip dialog of the theatre view's drips: modal, for the drip asked for.
TEST_F(FonsterTest, DripDialogOpensForItsDrip) {
  StartaSession();
  int16_t offenUnder = 0;
  int16_t dropp = 0;
  QTimer::singleShot(0, [&] {
    offenUnder = S().gINFInputOppen;
    dropp = S().gDroppNr;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(0);
  });
  OppnaDropp(*p, 3);
  EXPECT_EQ(offenUnder, -1);
  EXPECT_EQ(dropp, 3);
  EXPECT_EQ(S().gINFInputOppen, 0);
}

// The pharmacology sketch follows the machine's tab also when the machine opened after it.
TEST_F(FonsterTest, MachineOpenedLaterStillMovesThePharmacologySketch) {
  StartaSession();
  ASSERT_NE(VisaFarmakologi(*p), nullptr);
  Farmakologi* f = FarmakologiFonster(*p);
  ASSERT_NE(f, nullptr);
  f->ValjFlik(3);
  RESPWindow& resp = OppnaRESP(*p);
  resp.Kontroll().SattFlik(3);
  EXPECT_EQ(f->SkissFlik(), 3);
}

// The monitor's beat draws the defibrillator's strip whichever of the two windows opened
// first, and a defibrillator opened again gets the beats on its new strip.
TEST_F(FonsterTest, MonitorsBeatDrawsTheDefibrillatorStripWhicheverOpensFirst) {
  StartaSession();
  S().gPuls = 75;
  S().Rytm = "SR";
  auto beats = [&](int n) {
    for (int i = 0; i < n; ++i) emit M().Heartbeat();
  };
  DEFWindow* def = &OppnaDEF(*p);
  OppnaMaxiMonitor(*p);
  const double start = def->Remsa().Canvas().X();
  beats(3);
  EXPECT_GT(def->Remsa().Canvas().X(), start + 100) << "defibrillator first, then the monitor";

  Stang(p->fonsterregister.def);
  Pumpa();
  EXPECT_EQ(S().gDEFOppen, 0);
  beats(2);  // no strip to draw on

  def = &OppnaDEF(*p);
  ASSERT_EQ(S().gDEFOppen, -1);
  const double igen = def->Remsa().Canvas().X();
  beats(3);
  EXPECT_GT(def->Remsa().Canvas().X(), igen + 100) << "the monitor first, then the defibrillator";
}

// Pause stops the heart-lung machine's own timers with the engine's; continue starts them.
TEST_F(FonsterTest, PauseStopsTheHeartLungMachineTimers) {
  StartaSession();
  ECCWindow& ecc = OppnaECC(*p);
  ecc.Kontroll().HuvudPump(2.0);
  ecc.VisaTillstand();
  ASSERT_GT(ecc.PumpBlink(), 0);
  W().Post("Paus")->trigger();
  EXPECT_EQ(ecc.PumpBlink(), 0);
  W().Post("Fortsätt")->trigger();
  EXPECT_GT(ecc.PumpBlink(), 0);
  S().gECCFlode = 0;
}

// With the probe in, each beat picks the clip for the heart and its rate; at another speed
// only the notice shows.
TEST_F(FonsterTest, EchoTabPlaysTheClipOfTheHeartOnEachBeat) {
  StartaSession();
  S().gTEEInlagd = -1;
  MaxiMonitor& m = OppnaMaxiMonitor(*p);
  m.ValjFlik(4);
  Pumpa();
  S().gPuls = 75;
  S().gHKArbetsKvot = 1;
  S().gECCFlode = 0;
  S().gSlagvolym = 0.07f;
  S().gLVEDP = 8;
  S().gKardioplegiTill = 0;
  S().gSimTid = 120;
  emit M().Heartbeat();
  EXPECT_EQ(m.EkoSpelare().Klipp(), "TEE_VK2.avi");
  EXPECT_EQ(S().TEEUppspelning, 1500.0f);
  auto* notis = m.findChild<QLabel*>("SSPanel69");
  ASSERT_NE(notis, nullptr);
  EXPECT_TRUE(notis->isHidden());

  S().gSimHastighet = 2;
  S().gLVEDP = 14;
  emit M().Heartbeat();
  EXPECT_FALSE(notis->isHidden());
  EXPECT_EQ(m.EkoSpelare().Klipp(), "TEE_VK2.avi") << "the clip stays at another speed";
  S().gSimHastighet = 1;
  emit M().Heartbeat();
  EXPECT_TRUE(notis->isHidden());
  EXPECT_EQ(m.EkoSpelare().Klipp(), "TEE_VK3.avi");
  if (const char* dir = std::getenv("QV_SCREENSHOTS")) {
    QTest::qWait(300);
    m.grab().save(QString(dir) + "/monitor_echo_tab.png");
  }
}

// Death found by a real model step: told in one box and asked once, from the event loop, with
// no message window saying the same behind either, and nothing of it comes back over the new
// session.
TEST_F(FonsterTest, DeathInAStepAsksOnceAndLeavesNoStaleNotice) {
  StartaSession();
  OppnaMaxiMonitor(*p);
  S().BE = -60;  // an acidosis no patient survives: the next step finds death
  rutor.svar = {Svar::Ok, Svar::Nej};
  QStringList bakom;  // the boxes that had the notice in the message window behind them
  rutor.vidVisning = [&](const Rutlogg::Ruta& r) {
    const Meddelande* m = W().MeddelandeFonster();
    if (m && W().MeddelandeRam() && W().MeddelandeRam()->isVisible() && m->Text() == T(44)) bakom << r.text;
  };
  M().ClockTimer().setInterval(1);
  Tills([&] { return rutor.visade.size() >= 4; });
  Pumpa();
  ASSERT_GE(rutor.visade.size(), 4u);
  EXPECT_EQ(rutor.Texter().mid(0, 4), (QStringList{T(44), T(63), T(43), T(27)}));
  EXPECT_EQ(rutor.Texter().count(T(44)), 1) << "one question for one death";
  EXPECT_TRUE(bakom.isEmpty()) << bakom.join(" | ").toStdString();
  rutor.vidVisning = nullptr;
  // No started the next case at once; nothing of the dead patient is left to show.
  EXPECT_TRUE(M().IsLoaded());
  EXPECT_TRUE(S().ut.messages.empty());
  const Meddelande* m = W().MeddelandeFonster();
  EXPECT_FALSE(m && W().MeddelandeRam()->isVisible() && m->Text() == T(44));
  EXPECT_EQ(Fonster<MaxiMonitor>(), nullptr) << "the monitor of the dead patient is closed";
  // The new session has its record, minimised, and its flag held.
  auto* journal = W().findChild<JournalWindow*>();
  ASSERT_NE(journal, nullptr);
  EXPECT_TRUE(Ram(journal)->isMinimized());
  EXPECT_EQ(S().gJournalBladOppen, -1);
}

// A running case with the monitor, the machine, the face, the record and a pump open, placed
// as the equipment choice tiles them, seen as the trainee sees it (run under a display).
TEST_F(FonsterTest, ScreenshotOfARunningCaseWithItsWindows) {
  const char* dir = std::getenv("QV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  StartaSession();
  W().setGeometry(W().screen()->availableGeometry());  // a virtual screen has no one to maximise it
  // Monitor and machine on the left, the face, a running pump and the record beside them.
  QMdiSubWindow* maxi = Ram(&OppnaMaxiMonitor(*p));
  maxi->move(0, 0);
  RESPWindow& resp = OppnaRESP(*p);
  Ram(&resp)->move(0, maxi->height());
  resp.findChild<QRadioButton*>("Option3D4")->click();  // oxygen and nitrous oxide: the flowmeters show
  QMdiSubWindow* ansikte = Ram(&OppnaAnsikte(*p));
  ansikte->move(maxi->width(), 0);
  PumpWindow& pump = OppnaPump(*p, 1);
  pump.Kontroll().ValjLakemedel(2);
  pump.Kontroll().Spin(10);
  pump.Kontroll().Start();
  pump.Visa();
  Ram(&pump)->move(maxi->width(), ansikte->height());
  QMdiSubWindow* journal = Ram(&OppnaJournal(*p));
  const int y = ansikte->height() + Ram(&pump)->height();
  journal->setGeometry(maxi->width(), y, W().Yta()->width() - maxi->width(), W().Yta()->height() - y);
  for (int i = 0; i < 20; ++i) {
    QTest::qWait(200);
    Pumpa();
  }
  QTest::qWait(300);
  EXPECT_TRUE(W().screen()->grabWindow(0).save(QString(dir) + "/running_case_windows.png"));

  // The same case as the equipment choice leaves it: the four working windows in their places.
  rutor.svar = {Svar::Ok};
  F().AvslutaSimulering();
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  for (int i = 0; i < 10; ++i) {
    QTest::qWait(200);
    Pumpa();
  }
  EXPECT_TRUE(W().screen()->grabWindow(0).save(QString(dir) + "/session_start_windows.png"));
}


// The four working windows tiled as a session starts them, the record minimised, and the machine
// on the circle system with oxygen and nitrous oxide, so the vaporiser and the flowmeters show.
void ArbetsfonstrenPaLustgas(Program& p) {
  OppnaStartfonster(p);
  KaklaArbetsfonster(p);
  p.flode->krokar.minimeraJournal();
  RESPWindow* resp = Laddade(p).resp;
  resp->Kontroll().SattGasVal(kGasValO2N2O);
  resp->Visa();
  resp->findChild<QTabBar*>("TabStrip1")->setCurrentIndex(1);
}

// Case 18 as the equipment choice leaves it (the machine on the circle system with oxygen and
// nitrous oxide), two pumps, the heart-lung machine and the defibrillator then opened from the
// menu one after the other, each pictured (run under a display).
TEST_F(FonsterTest, ScreenshotOfWindowsOpenedFromTheMenu) {
  const char* dir = std::getenv("QV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  StartaSession(true, 18);
  W().setGeometry(W().screen()->availableGeometry());
  ArbetsfonstrenPaLustgas(*p);
  W().StangMeddelande();
  const QSize skarm = W().screen()->size();
  int n = 0;
  for (const char* post : {"Pump1", "Pump2", "MenyECC", "MenyDEF"}) {
    W().Post(post)->trigger();
    for (int i = 0; i < 5; ++i) {
      QTest::qWait(100);
      Pumpa();
    }
    const QString fil = QString("%1/menu_%2x%3_%4_%5.png").arg(dir).arg(skarm.width()).arg(skarm.height()).arg(++n).arg(post);
    EXPECT_TRUE(W().screen()->grabWindow(0).save(fil));
  }
}

// The read-outs and controls the trainee works by, in the theatre: the monitor's column of vital
// read-outs, the face's eyes, the anaesthetic machine's sliders, vaporiser and flowmeters.
QRegion ISikteISalen(Program& p) {
  QRegion r;
  for (QMdiSubWindow* ram : p.fonster->Yta()->subWindowList())
    if (ram->isVisible() && !ram->isMinimized()) r += ISikte(p, ram).translated(ram->pos());
  return r;
}

// Windows opened from the menu in a fresh case go where they cover none of the read-outs and
// controls the four working windows keep in view while the theatre has room (the theatre placed
// them itself before: over the monitor's read-outs, the machine's sliders, the face's eyes);
// where it has none, they cover as little of them as they can.
TEST_F(FonsterTest, WindowsOpenedFromTheMenuLeaveTheReadOutsInView) {
  StartaSession(true, 18);
  ArbetsfonstrenPaLustgas(*p);
  Pumpa();
  const QRegion isikte = ISikteISalen(*p);
  ASSERT_GE(isikte.rectCount(), 5) << "the read-outs, the eyes, the machine's sliders, vaporiser and flowmeters";
  const QSize yta = W().Yta()->viewport()->size();
  SCOPED_TRACE(QString("theatre %1x%2").arg(yta.width()).arg(yta.height()).toStdString());
  for (const char* post : {"Pump1", "Pump2", "MenyECC", "MenyDEF"}) {
    SCOPED_TRACE(post);
    const QList<QMdiSubWindow*> fore = W().Yta()->subWindowList();
    W().Post(post)->trigger();
    Pumpa();
    QMdiSubWindow* ny = nullptr;
    for (QMdiSubWindow* ram : W().Yta()->subWindowList())
      if (!fore.contains(ram)) ny = ram;
    ASSERT_NE(ny, nullptr);
    const QRect g = ny->geometry();
    EXPECT_TRUE(QRect(QPoint(0, 0), yta).contains(g));
    // No place covers less of them than the one it took.
    auto dolt = [&isikte](const QRect& r) {
      std::int64_t n = 0;
      for (const QRect& d : isikte) n += std::int64_t{d.intersected(r).width()} * d.intersected(r).height();
      return n;
    };
    std::int64_t minst = dolt(g);
    for (int y = 0; y + g.height() <= yta.height(); y += 8)
      for (int x = 0; x + g.width() <= yta.width(); x += 8) minst = std::min(minst, dolt(QRect(QPoint(x, y), g.size())));
    EXPECT_EQ(dolt(g), minst) << "at " << g.x() << "," << g.y();
  }
}

// What a trainee works by in each window open, by the widgets themselves, in the theatre: the
// monitor's read-out column, the face's eyes, every control of the anaesthetic machine (its
// tabs, Spontaneous / Controlled, the gas choice, the pressure gauge, sliders, vaporiser,
// flowmeters), the heart-lung machine's main-pump and suction arrows, the defibrillator's
// energy slider and the theatre's clock; each named for a failure's message.
std::vector<std::pair<QString, QRect>> Kontrollerna(Program& p) {
  std::vector<std::pair<QString, QRect>> ut;
  QWidget* yta = p.fonster->Yta()->viewport();
  auto lagg = [&](const QString& namn, QWidget* w, QRect del = {}) {
    if (!w || !w->isVisible()) return;
    if (del.isNull()) del = w->rect();
    ut.push_back({namn, del.translated(w->mapTo(yta, QPoint(0, 0)))});
  };
  const LaddadeFonster l = Laddade(p);
  auto synlig = [](QWidget* w) { return w && Ram(w) && Ram(w)->isVisible() && !Ram(w)->isMinimized(); };
  if (synlig(l.maxi))
    for (const char* namn : {"SSPanel94", "SSPanel95"}) lagg(QString("monitor ") + namn, l.maxi->findChild<QWidget*>(namn));
  if (synlig(l.ansikte)) lagg("the eyes", l.ansikte, l.ansikte->Ogonen());
  if (synlig(l.resp)) {
    for (QWidget* c : l.resp->findChildren<QWidget*>()) {
      const bool kontroll = qobject_cast<QAbstractButton*>(c) || qobject_cast<QSlider*>(c) || qobject_cast<QComboBox*>(c) ||
                            qobject_cast<QTabBar*>(c) || c->toolTip() == "Airway pressure";
      if (!kontroll || !c->isVisibleTo(l.resp)) continue;
      const QString namn = "machine " + c->objectName() + " " + c->toolTip() + " " + c->property("text").toString();
      if (auto* flikar = qobject_cast<QTabBar*>(c)) {
        for (int i = 0; i < flikar->count(); ++i) lagg(namn + flikar->tabText(i), c, flikar->tabRect(i));
      } else {
        lagg(namn, c);
      }
    }
  }
  if (synlig(l.ecc))
    for (QAbstractButton* b : l.ecc->findChildren<QAbstractButton*>())
      if (b->toolTip() == "Main pump" || b->toolTip() == "Suction pump") lagg("heart-lung machine " + b->toolTip() + " " + b->text(), b);
  if (synlig(l.def)) lagg("defibrillator energy", l.def->findChild<QSlider*>("Slider1"));
  if (PatientVy* t = Teatervy(p); synlig(t)) lagg("theatre clock", t->findChild<QWidget*>("Etikett53"));
  return ut;
}

// Sequences of windows opened from the menu in a fresh case 18 (the four tiled, the machine on
// nitrous oxide), in a theatre that fills the screen (no window manager) and in one a title bar
// and a panel lower (a window manager's). Each new window covers none of the controls of the
// windows open before it wherever the theatre has such a place (on a 4-pixel grid), and then
// none of the windows opened beside the four before it wherever a place spares both; the
// theatre put them over the machine's tabs, the heart-lung machine's pumps, the
// defibrillator's energy and the clock before. Where every place covers a control (the
// teaching windows, larger than what the four leave free), it covers about the least. Run on
// 1366 x 768 and 1600 x 1000 screens; what no place can spare is printed.
TEST_F(FonsterTest, WindowsOpenedFromTheMenuSpareEveryControlAndTheWindowsOpenBefore) {
  const QRect skarm = QGuiApplication::primaryScreen()->availableGeometry();
  if (skarm.width() < 1366 || skarm.height() < 768) GTEST_SKIP() << "a screen smaller than a laptop's";
  const std::vector<std::vector<const char*>> foljder = {
      {"Pump1", "Pump2", "MenyECC", "MenyDEF"}, {"MenyECC", "MenyDEF", "Pump1", "Pump2"},
      {"MenyDEF", "Pump2", "Pump1"},           {"MenyECC", "Pump3", "MenyDEF", "Pump4"},
      {"MenyFarmakologi"},                     {"MenyFysiologi"},
      {"MenyECC", "MenyFysiologi"},
  };
  auto pixlar = [](const QRect& a, const QRect& b) {
    const QRect i = a.intersected(b);
    return i.isEmpty() ? std::int64_t{0} : std::int64_t{i.width()} * i.height();
  };
  for (const int ramar : {0, 60}) {
    for (const auto& foljd : foljder) {
      SCOPED_TRACE(QString("%1 px of window manager, %2").arg(ramar).arg(QStringList(foljd.begin(), foljd.end()).join(", ")).toStdString());
      if (p) {
        p.reset();
        Pumpa();
      }
      StartaSession(true, 18);
      W().setGeometry(skarm.adjusted(0, ramar / 2, 0, -ramar / 2));
      Pumpa();
      ArbetsfonstrenPaLustgas(*p);
      W().StangMeddelande();
      Pumpa();
      const QSize yta = W().Yta()->viewport()->size();
      std::vector<QMdiSubWindow*> oppnade;
      for (const char* post : foljd) {
        SCOPED_TRACE(post);
        const auto kontroller = Kontrollerna(*p);
        const QList<QMdiSubWindow*> fore = W().Yta()->subWindowList();
        W().Post(post)->trigger();
        Pumpa();
        QMdiSubWindow* ny = nullptr;
        for (QMdiSubWindow* ram : W().Yta()->subWindowList())
          if (!fore.contains(ram) && ram->isVisible()) ny = ram;
        ASSERT_NE(ny, nullptr);
        // The controls and the windows opened before that a window at `r` covers, in pixels.
        auto tackt = [&](const QRect& r) {
          std::pair<std::int64_t, std::int64_t> n{0, 0};
          for (const auto& k : kontroller) n.first += pixlar(r, k.second);
          for (QMdiSubWindow* f : oppnade) n.second += pixlar(r, f->geometry());
          return n;
        };
        const QRect g = ny->geometry();
        SCOPED_TRACE(QString("at %1,%2 %3x%4 in %5x%6").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(yta.width()).arg(yta.height()).toStdString());
        ASSERT_TRUE(QRect(QPoint(0, 0), yta).contains(g));
        const auto vald = tackt(g);
        std::int64_t minstKontroller = vald.first;
        bool friKontroller = false;  // a place that spares the controls
        bool helt = false;           // one that spares the windows before as well
        for (int y = 0; y + g.height() <= yta.height(); y += 4) {
          for (int x = 0; x + g.width() <= yta.width(); x += 4) {
            const auto t = tackt(QRect(QPoint(x, y), g.size()));
            minstKontroller = std::min(minstKontroller, t.first);
            friKontroller = friKontroller || t.first == 0;
            helt = helt || (t.first == 0 && t.second == 0);
          }
        }
        if (friKontroller) {
          for (const auto& [namn, r] : kontroller) EXPECT_FALSE(g.intersects(r)) << "covers the " << namn.toStdString();
        } else {
          // (the controls measured by their widgets, the layout by their panels: about the least)
          EXPECT_LE(vald.first, 2 * minstKontroller) << "pixels of the controls covered, where the least is " << minstKontroller;
          std::cout << "  (no room left in " << yta.width() << "x" << yta.height() << ": " << post << " covers " << vald.first
                    << " px of the controls, the least is " << minstKontroller << ")\n";
        }
        for (QMdiSubWindow* f : oppnade) {
          if (!g.intersects(f->geometry())) continue;
          EXPECT_FALSE(helt) << "covers " << f->windowTitle().toStdString() << " where a place spares it";
          if (!helt)
            std::cout << "  (no room left in " << yta.width() << "x" << yta.height() << ": " << post << " covers part of "
                      << f->windowTitle().toStdString() << ")\n";
        }
        oppnade.push_back(ny);
      }
    }
  }
}

// The heart-lung machine opened over the theatre view, where the trainee had just set the table,
// stays the active window in front of it when the settings dialog closes and when the pause
// window's Continue is clicked, and after a settings dialog that follows: the pause window
// hidden with the focus passed the focus on to the next window in the chain (the record, the
// theatre view), which the theatre brought forward, then or when a dialog closed.
TEST_F(FonsterTest, TheHeartLungMachineStaysInFrontAfterTheSettingsAndAPause) {
  StartaSession(true, 18);
  W().show();
  W().activateWindow();
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  W().StangMeddelande();
  Pumpa();
  PatientVy* teater = Teatervy(*p);
  ASSERT_NE(teater, nullptr);
  QTest::mouseClick(teater->findChild<QToolButton*>("GroupPush3D2"), Qt::LeftButton);
  Pumpa();
  W().Post("MenyECC")->trigger();
  Pumpa();
  QMdiSubWindow* ecc = Ram(Laddade(*p).ecc);
  ASSERT_NE(ecc, nullptr);
  ecc->move(Ram(teater)->pos());
  auto framfor = [&] {
    const QList<QMdiSubWindow*> stapel = W().Yta()->subWindowList(QMdiArea::StackingOrder);
    return stapel.indexOf(ecc) > stapel.indexOf(Ram(teater));
  };
  ASSERT_TRUE(framfor());
  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<SettingsWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->done(0);
  });
  W().Post(QString::fromUtf8("MenyInställningar"))->trigger();
  Pumpa();
  EXPECT_TRUE(framfor()) << "after the settings dialog";
  EXPECT_EQ(W().Yta()->activeSubWindow(), ecc) << "after the settings dialog";
  W().Post("Paus")->trigger();
  Pumpa();
  ASSERT_NE(W().PausFonster(), nullptr);
  // A click on Continue gives the button the focus, as a mouse does.
  auto* fortsatt = W().PausFonster()->findChild<QPushButton*>("Command1");
  fortsatt->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(fortsatt, Qt::LeftButton);
  Pumpa();
  EXPECT_EQ(W().PausFonster(), nullptr);
  // The machine stays the active window: the one holding the focus (the next widget in the
  // chain, the theatre view's or the record's) would come forward, now or when a dialog closes.
  EXPECT_EQ(W().Yta()->activeSubWindow(), ecc) << "after Continue";
  EXPECT_TRUE(framfor()) << "after Continue";
  // And again after the settings dialog that follows.
  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<SettingsWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->done(0);
  });
  W().Post(QString::fromUtf8("MenyInställningar"))->trigger();
  Pumpa();
  EXPECT_EQ(W().Yta()->activeSubWindow(), ecc) << "after Continue and the settings dialog";
  EXPECT_TRUE(framfor()) << "after Continue and the settings dialog";
}

// A saved moment on the pump opens with the heart-lung machine showing what was set (the gas
// flow at 4.0 l/min and the isoflurane at 1.2 %, not the whole numbers 4.3 and 1.0), and with
// the windows in the session's order: the machine the trainee opened beside the four stays over
// the anaesthetic machine, as it was.
TEST_F(FonsterTest, ASavedMomentOpensWithTheMachinesSettingsAndItsWindowsInOrder) {
  StartaSession(true, 18);
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  ECCWindow& ecc = OppnaECC(*p);
  ASSERT_NE(S().gStorleksFaktor, 1.0f);
  ecc.Kontroll().GasReglage(40);
  for (int i = 0; i < 12; ++i) ecc.Kontroll().Isofluran(true);
  ecc.VisaAterstallt();
  ASSERT_EQ(ecc.findChild<QLineEdit*>("Text3")->text(), "4.0");
  // The heart-lung machine over the anaesthetic machine, in front.
  QMdiSubWindow* resp = Ram(Laddade(*p).resp);
  Ram(&ecc)->move(resp->pos() + QPoint(20, 20));
  Lyft(&ecc);
  SparaOchOppnaIgen("on the pump");
  const LaddadeFonster l = Laddade(*p);
  ASSERT_TRUE(l.ecc && l.resp);
  EXPECT_EQ(l.ecc->findChild<QLineEdit*>("Text3")->text(), "4.0");
  EXPECT_EQ(l.ecc->findChild<QLineEdit*>("Text4")->text(), "1.2%");
  const QList<QMdiSubWindow*> stapel = W().Yta()->subWindowList(QMdiArea::StackingOrder);
  EXPECT_GT(stapel.indexOf(Ram(l.ecc)), stapel.indexOf(Ram(l.resp))) << "the anaesthetic machine over the heart-lung machine";
}

// Minimising the record (as a session start and an opened simulation leave it) keeps the window
// in front where it was: the theatre would bring forward the one active before the record.
TEST_F(FonsterTest, TheWindowInFrontStaysThereWhenTheRecordIsMinimised) {
  StartaSession(true, 18);
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  QMdiSubWindow* resp = Ram(Laddade(*p).resp);
  W().Yta()->setActiveSubWindow(resp);
  ECCWindow& ecc = OppnaECC(*p);
  Ram(&ecc)->move(resp->pos());
  Pumpa();
  ASSERT_EQ(W().Yta()->activeSubWindow(), Ram(&ecc));
  p->flode->krokar.minimeraJournal();
  Pumpa();
  EXPECT_TRUE(Ram(Laddade(*p).journal)->isMinimized());
  EXPECT_EQ(W().Yta()->activeSubWindow(), Ram(&ecc));
  const QList<QMdiSubWindow*> stapel = W().Yta()->subWindowList(QMdiArea::StackingOrder);
  EXPECT_GT(stapel.indexOf(Ram(&ecc)), stapel.indexOf(resp)) << "the machine came over the heart-lung machine";
}

// No item of the menus is left without its action once every window is in the program (the
// road and the teaching views included): an item without one would stay grey for good.
TEST_F(FonsterTest, EveryMenuItemHasItsAction) {
  StartVal val = Val();
  val.anvandarDir = tmp.path();
  val.installera = [](Program& pr) { InstalleraFonster(pr); };
  // The case choice stays unanswered: only which items have an action matters here.
  StartResultat r = Main(val);
  ASSERT_TRUE(r.program) << r.fel.toStdString();
  p = std::move(r.program);
  QStringList utan;
  auto prova = [&](QAction* a) {
    if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty() && !W().HarHandling(a->objectName()))
      utan << a->objectName();
  };
  for (const QString& topp : W().Toppmenyer()) {
    QAction* a = W().Toppmeny(topp);
    if (!a->menu()) {
      prova(a);
      continue;
    }
    for (QAction* x : a->menu()->actions()) {
      prova(x);
      if (x->menu())
        for (QAction* y : x->menu()->actions()) prova(y);
    }
  }
  EXPECT_TRUE(utan.isEmpty()) << utan.join(", ").toStdString();
}


// The equipment choice's tiling on the screen the test runs on (ctest runs it on a small, a
// laptop and a large screen): two columns, the theatre view over the face and the monitor over
// the machine, each window whole inside the theatre. Where a column does not fit, its window
// moves in just far enough, over its neighbour; where both fit, nothing overlaps.
TEST_F(FonsterTest, TheFourWindowsTileInsideTheTheatre) {
  StartaSession();
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  Pumpa();
  const LaddadeFonster l = Laddade(*p);
  QMdiSubWindow* teater = Ram(Teatervy(*p));
  QMdiSubWindow* ansikte = Ram(l.ansikte);
  QMdiSubWindow* maxi = Ram(l.maxi);
  QMdiSubWindow* resp = Ram(l.resp);
  ASSERT_TRUE(teater && ansikte && maxi && resp);
  const QSize yta = W().Yta()->viewport()->size();
  SCOPED_TRACE(QString("%1x%2").arg(yta.width()).arg(yta.height()).toStdString());
  // The place a window has on a screen large enough, moved in to fit this one.
  auto inom = [&](QMdiSubWindow* r, QPoint stor) {
    return QPoint(std::max(0, std::min(stor.x(), yta.width() - r->width())),
                  std::max(0, std::min(stor.y(), yta.height() - r->height())));
  };
  const int hoger = std::max(teater->width(), ansikte->width());
  EXPECT_EQ(teater->pos(), inom(teater, {0, 0}));
  EXPECT_EQ(ansikte->pos(), inom(ansikte, {0, teater->height()}));
  EXPECT_EQ(maxi->pos(), inom(maxi, {hoger, 0}));
  EXPECT_EQ(resp->pos(), inom(resp, {hoger, maxi->height()}));
  const std::vector<QMdiSubWindow*> fyra = {teater, ansikte, maxi, resp};
  for (QMdiSubWindow* r : fyra) EXPECT_TRUE(QRect(QPoint(0, 0), yta).contains(r->geometry())) << r->windowTitle().toStdString();
  const bool ryms = hoger + std::max(maxi->width(), resp->width()) <= yta.width() &&
                    maxi->height() + resp->height() <= yta.height() &&
                    teater->height() + ansikte->height() <= yta.height();
  if (yta.width() >= 1300 && yta.height() >= 900) {
    EXPECT_TRUE(ryms) << "a large screen holds both columns";
  }
  if (ryms) {
    for (std::size_t i = 0; i < fyra.size(); ++i)
      for (std::size_t j = i + 1; j < fyra.size(); ++j)
        EXPECT_FALSE(fyra[i]->geometry().intersects(fyra[j]->geometry())) << i << " overlaps " << j;
  }
  // The machine's controls are all on the screen, its mix slider and vaporiser included.
  for (const char* namn : {"VRull6", "Vrull5", "Command1"}) {
    QWidget* c = l.resp->findChild<QWidget*>(namn);
    ASSERT_NE(c, nullptr) << namn;
    if (!c->isVisibleTo(l.resp)) continue;
    const QRect g(c->mapTo(W().Yta()->viewport(), QPoint(0, 0)), c->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), yta).contains(g)) << namn;
  }
}

// Every vital read-out of the monitor and every control of the anaesthetic machine lies inside
// the theatre and under no other working window, whichever of them the trainee brings forward,
// on each of the machine's four tabs (with nitrous oxide, so the fresh-gas row is shown).
void FonsterTest::LasningarOchKontrollerSyns() {
  const LaddadeFonster l = Laddade(*p);
  ASSERT_TRUE(l.maxi && l.resp && l.ansikte && Teatervy(*p));
  const QSize yta = W().Yta()->viewport()->size();
  const std::vector<std::pair<const char*, QMdiSubWindow*>> ramar = {
      {"theatre", Ram(Teatervy(*p))}, {"face", Ram(l.ansikte)}, {"monitor", Ram(l.maxi)}, {"machine", Ram(l.resp)}};
  // A widget's rectangle in the theatre, and the frames other than its own that cover part of it.
  auto tackt = [&](QWidget* w, QMdiSubWindow* egen) {
    const QRect g(w->mapTo(W().Yta()->viewport(), QPoint(0, 0)), w->size());
    QStringList over;
    if (!QRect(QPoint(0, 0), yta).contains(g)) over << "the theatre's edge";
    for (const auto& [namn, r] : ramar)
      if (r != egen && r->geometry().intersects(g)) over << namn;
    return over.join(", ").toStdString();
  };
  l.resp->Kontroll().SattGasVal(kGasValO2N2O);
  l.resp->Visa();
  const std::pair<int, const char*> flikar[] = {
      {0, "non-rebreathing"}, {1, "circle"}, {2, "Bain"}, {3, "ICU ventilator"}};
  for (const auto& [flik, flikNamn] : flikar) {
    l.resp->findChild<QTabBar*>("TabStrip1")->setCurrentIndex(flik);
    Pumpa();
    QString platser;
    for (const auto& [namn, r] : ramar) {
      ASSERT_TRUE(r) << namn;
      const QRect g = r->geometry();
      platser += QString(" %1 %2,%3 %4x%5").arg(namn).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    }
    SCOPED_TRACE(QString("%1 tab, theatre %2x%3:%4").arg(flikNamn).arg(yta.width()).arg(yta.height()).arg(platser).toStdString());
    // The monitor's read-outs: the heart rate, the column of pressures, saturations, output and
    // end-tidal CO2, the non-invasive pressure with its mean, the clock, the temperature and the
    // train-of-four bars.
    int lasningar = 0;
    for (const char* namn : {"SSPanel94", "SSPanel95", "Frame3D1", "SSFrame3", "SSFrame4", "SSFrame1"}) {
      QWidget* w = l.maxi->findChild<QWidget*>(namn);
      ASSERT_NE(w, nullptr) << namn;
      ASSERT_TRUE(w->isVisible()) << namn;
      EXPECT_EQ(tackt(w, Ram(l.maxi)), "") << namn;
      ++lasningar;
    }
    EXPECT_EQ(lasningar, 6);
    // Every control of the machine: its tabs, mode buttons, gas options, sliders, flowmeter
    // arrows, vaporiser, the manual breath and, on the ICU ventilator, PEEP, CMV / PCV and I:E.
    QStringList kontroller;
    for (QWidget* c : l.resp->findChildren<QWidget*>()) {
      const bool kontroll = qobject_cast<QAbstractButton*>(c) || qobject_cast<QSlider*>(c) ||
                            qobject_cast<QComboBox*>(c) || qobject_cast<QTabBar*>(c);
      if (!kontroll || !c->isVisibleTo(l.resp)) continue;
      kontroller << c->objectName() + c->toolTip();
      EXPECT_EQ(tackt(c, Ram(l.resp)), "") << c->objectName().toStdString() << " " << c->toolTip().toStdString();
    }
    EXPECT_GE(kontroller.size(), 10);
    if (flik == 3) {
      for (const char* namn : {"VRull3", "HScroll2", "Controlled mandatory ventilation", "Pressure controlled ventilation"})
        EXPECT_TRUE(kontroller.join("|").contains(namn)) << namn << " is shown on the ICU ventilator";
    }
  }
}

// The equipment choice's windows on the screen the test runs on (ctest runs it on a laptop's
// 1366 x 768 and on 1920 x 1080), on each tab of the machine the trainee chooses.
TEST_F(FonsterTest, TheMonitorsReadOutsAndTheMachinesControlsShowInsideTheTheatre) {
  const QSize skarm = QGuiApplication::primaryScreen()->availableGeometry().size();
  if (skarm.width() < 1366 || skarm.height() < 768) GTEST_SKIP() << "a screen smaller than a laptop's";
  StartaSession();
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  Pumpa();
  LasningarOchKontrollerSyns();
}

// A saved simulation opened on the screen the test runs on shows what the equipment choice's
// tiling shows: saved as tiled on this screen, or with the machine where a large screen puts
// it (right under the monitor's frame), on its first tab or on the ICU ventilator's.
TEST_F(FonsterTest, ASavedSimulationOpensWithTheMonitorsReadOutsAndTheMachinesControlsInsideTheTheatre) {
  const QSize skarm = QGuiApplication::primaryScreen()->availableGeometry().size();
  if (skarm.width() < 1366 || skarm.height() < 768) GTEST_SKIP() << "a screen smaller than a laptop's";
  struct Fall {
    const char* namn;
    bool storSkarm;
    int flik;
  };
  const Fall fall[] = {{"saved as tiled here", false, 1},
                       {"saved from a large screen", true, 1},
                       {"saved from a large screen on the ICU ventilator", true, 4}};
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.namn);
    if (p) {
      p.reset();
      Pumpa();
    }
    QFile::remove(tmp.filePath(kSparfilNamn));
    StartaSession();
    OppnaStartfonster(*p);
    KaklaArbetsfonster(*p);
    Pumpa();
    const LaddadeFonster l = Laddade(*p);
    ASSERT_TRUE(l.maxi && l.resp);
    l.resp->Kontroll().SattFlik(static_cast<int16_t>(f.flik));
    l.resp->Visa();
    if (f.storSkarm) Ram(l.resp)->move(Ram(l.maxi)->x(), Ram(l.maxi)->height());
    SparaOchOppnaIgen(f.namn);
    ASSERT_EQ(S().RESPFlik, f.flik);
    LasningarOchKontrollerSyns();
  }
}

// A saved simulation from a larger screen (its windows placed where a 1600 x 1000 theatre has
// room for them) opened on the screen the test runs on, the heart-lung machine open: every
// window it brings back lies whole inside the theatre, the four working windows where the
// session start tiles them here, and each other window in front of the working windows it
// covers. On a laptop's screen the heart-lung machine shows whole and nothing covers the
// monitor's column of vital read-outs.
TEST_F(FonsterTest, ASavedSimulationFromALargerScreenOpensWithEveryWindowInsideTheTheatre) {
  StartaSession(true, 18);
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  OppnaECC(*p);
  OppnaDEF(*p);
  OppnaPump(*p, 1);
  OppnaPump(*p, 2);
  // The record minimised, as the session start leaves it.
  p->flode->krokar.minimeraJournal();
  Pumpa();
  const QSize yta = W().Yta()->viewport()->size();
  SCOPED_TRACE(QString("theatre %1x%2").arg(yta.width()).arg(yta.height()).toStdString());
  const LaddadeFonster fore = Laddade(*p);
  const std::vector<std::pair<const char*, QWidget*>> fyraFore = {
      {"theatre", Teatervy(*p)}, {"face", fore.ansikte}, {"monitor", fore.maxi}, {"machine", fore.resp}};
  std::vector<QPoint> kaklat;
  for (const auto& [namn, w] : fyraFore) kaklat.push_back(Ram(w)->pos());
  // Each window 140 px inside the right edge of this theatre, or at its bottom, as a larger
  // screen leaves them: the heart-lung machine shows a strip, the machine loses its bottom rows.
  const std::vector<std::pair<QWidget*, QPoint>> platser = {
      {fore.ecc, {yta.width() - 140, 40}}, {fore.def, {yta.width() - 140, 300}},
      {fore.pump[1], {yta.width() - 140, yta.height() - 60}}, {fore.pump[2], {yta.width() / 2, yta.height() - 80}},
      {fore.resp, {Ram(fore.resp)->x(), yta.height() - Ram(fore.resp)->height() / 3}}};
  for (const auto& [w, pos] : platser) Ram(w)->move(pos);
  SparaOchOppnaIgen("large screen");
  const LaddadeFonster l = Laddade(*p);
  const std::vector<std::pair<const char*, QWidget*>> fyra = {
      {"theatre", Teatervy(*p)}, {"face", l.ansikte}, {"monitor", l.maxi}, {"machine", l.resp}};
  const std::vector<std::pair<const char*, QWidget*>> ovriga = {
      {"heart-lung machine", l.ecc}, {"defibrillator", l.def}, {"pump 1", l.pump[1]}, {"pump 2", l.pump[2]}};
  const QList<QMdiSubWindow*> stapel = W().Yta()->subWindowList(QMdiArea::StackingOrder);
  for (const auto& lista : {fyra, ovriga}) {
    for (const auto& [namn, w] : lista) {
      ASSERT_NE(w, nullptr) << namn << " is restored";
      QMdiSubWindow* ram = Ram(w);
      ASSERT_NE(ram, nullptr) << namn;
      EXPECT_TRUE(ram->isVisible()) << namn;
      // Whole inside; a window larger than the theatre starts at its edge, as much of it shown as fits.
      const QRect g = ram->geometry();
      const bool x = g.width() <= yta.width() ? g.left() >= 0 && g.right() < yta.width() : g.left() == 0;
      const bool y = g.height() <= yta.height() ? g.top() >= 0 && g.bottom() < yta.height() : g.top() == 0;
      EXPECT_TRUE(x && y) << namn << " at " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    }
  }
  for (std::size_t i = 0; i < fyra.size(); ++i)
    EXPECT_EQ(Ram(fyra[i].second)->pos(), kaklat[i]) << fyra[i].first << " where the session start tiles it";
  for (const auto& [namn, w] : ovriga) {
    for (const auto& [arbete, a] : fyra) {
      if (Ram(w)->geometry().intersects(Ram(a)->geometry())) {
        EXPECT_GT(stapel.indexOf(Ram(w)), stapel.indexOf(Ram(a))) << namn << " in front of the " << arbete;
      }
    }
  }
  if (const char* dir = std::getenv("QV_SCREENSHOTS")) W().grab().save(QString(dir) + "/saved_sim_from_larger_screen.png");
  const QSize skarm = QGuiApplication::primaryScreen()->availableGeometry().size();
  if (skarm.width() < 1366 || skarm.height() < 768) return;
  // The frames in front of a widget's window that cover part of it.
  auto framfor = [&](QWidget* c, QMdiSubWindow* egen) {
    const QRect g(c->mapTo(W().Yta()->viewport(), QPoint(0, 0)), c->size());
    QStringList over;
    for (qsizetype i = stapel.indexOf(egen) + 1; i < stapel.size(); ++i)
      if (stapel[i]->isVisible() && stapel[i]->geometry().intersects(g)) over << stapel[i]->windowTitle();
    return over.join(", ").toStdString();
  };
  // The heart-lung machine's pump, suction, venous flow, gas, O2, isoflurane and temperature.
  int eccKontroller = 0;
  for (QAbstractButton* c : l.ecc->findChildren<QAbstractButton*>()) {
    if (!c->isVisibleTo(l.ecc)) continue;
    EXPECT_EQ(framfor(c, Ram(l.ecc)), "") << c->objectName().toStdString() << " " << c->text().toStdString();
    ++eccKontroller;
  }
  EXPECT_GE(eccKontroller, 10);
  EXPECT_TRUE(Ram(l.journal)->isMinimized());
  for (const char* namn : {"SSPanel94", "SSPanel95"}) {
    QWidget* w = l.maxi->findChild<QWidget*>(namn);
    ASSERT_NE(w, nullptr) << namn;
    EXPECT_EQ(framfor(w, Ram(l.maxi)), "") << namn;
  }
  LasningarOchKontrollerSyns();
}

// The program's windows bring a record back as the windows' controllers do without Qt (the
// restore the model courses' records are opened through, tests/engine/kontrollfonster.h): a
// session on the circle with oxygen and air at flows between whole litres, ventilated, a pump
// running, the defibrillator open, saved and opened through the menus, starts its engine in the
// same state as the same record opened headless.
TEST_F(FonsterTest, ARecordOpensThroughTheWindowsAsThroughTheirControllers) {
  StartaSession();
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  RESPWindow& resp = *Laddade(*p).resp;
  resp.Kontroll().SattFlik(2);
  resp.Kontroll().SattGasVal(kGasValO2Luft);
  for (int i = 0; i < 25; ++i) resp.Kontroll().SpinnFlode(false, true);
  for (int i = 0; i < 15; ++i) resp.Kontroll().SpinnFlode(true, true);
  resp.Kontroll().SattAnestesigas(3);
  resp.Kontroll().SattSlider(RESPSlider::Vrull5, 10);
  PumpWindow& pump = OppnaPump(*p, 1);
  pump.Kontroll().ValjLakemedel(1);
  pump.Kontroll().Spin(12.3);
  pump.Kontroll().Start();
  OppnaDEF(*p).SattEnergi(150);
  S().gLMCentral[2] += 140.0f;  // propofol, then the machine takes over the breathing
  {
    Driver d(S(), {.apparat = ApparatVal::RedanLaddad()});
    d.RunSeconds(90);
    S().gIntuberad = -1;
    resp.Kontroll().SattSlider(RESPSlider::VRull1, 12);
    resp.Kontroll().SattSlider(RESPSlider::VRull2, 500);
    resp.Kontroll().TryckKontrollerad();
    d.RunSeconds(90);
  }
  ASSERT_EQ(S().gKontrolleradVentilation, -1);
  Pumpa();
  Spara("through the windows");
  W().StangMeddelande();
  std::string post, fel;
  ASSERT_TRUE(LasSparadPost(tmp.filePath(kSparfilNamn).toStdString(), 1, post, &fel)) << fel;
  const auto fore = std::make_unique<Simulation>(S());

  OppnaDenSparade();
  Pumpa();
  ASSERT_TRUE(M().IsLoaded());
  auto b = std::make_unique<Simulation>(*fore);
  testing::Kontrollfonster kontroller(*b);
  ASSERT_TRUE(OppnaSparadSimulering(*b, post, TomtInstallningslager{}, &kontroller, &fel)) << fel;
  Driver db(*b, {.apparat = ApparatVal::RedanLaddad(), .slumpBas = S().slumpBas});
  db.Start();  // as the program's engine starts: one model step

  const Simulation& a = S();
  // The monitor's sweep moves on the screen as soon as the heartbeat runs there.
  std::string olika = testing::OlikaSparadeFalt(a, *b);
  if (const auto i = olika.find("gSvepX"); i != std::string::npos) olika.erase(i, olika.find('\n', i) + 1 - i);
  EXPECT_EQ(olika, "");
  EXPECT_FLOAT_EQ(a.FlodeO2, 2.5f);
  EXPECT_FLOAT_EQ(a.FlodeBlandgas, 1.5f);
  struct Falt { const char* namn; double skarm, utan; };
  const auto D = [](auto v) { return static_cast<double>(v); };
  const Falt falt[] = {
      {"FlodeO2", D(a.FlodeO2), D(b->FlodeO2)}, {"FlodeBlandgas", D(a.FlodeBlandgas), D(b->FlodeBlandgas)},
      {"gFarskgasflode", D(a.gFarskgasflode), D(b->gFarskgasflode)}, {"gFarskgasN2", D(a.gFarskgasN2), D(b->gFarskgasN2)},
      {"gKontrolleradVentilation", D(a.gKontrolleradVentilation), D(b->gKontrolleradVentilation)},
      {"gInstFrekvens", D(a.gInstFrekvens), D(b->gInstFrekvens)}, {"gInstTidalvolym", D(a.gInstTidalvolym), D(b->gInstTidalvolym)},
      {"gVaporSevofluran", D(a.gVaporSevofluran), D(b->gVaporSevofluran)}, {"RESPFlik", D(a.RESPFlik), D(b->RESPFlik)},
      {"gPumpLM(1)", D(a.gPumpLM[1]), D(b->gPumpLM[1])}, {"gPumpStartad(1)", D(a.gPumpStartad[1]), D(b->gPumpStartad[1])},
      {"gPumpTakt(1)", D(a.gPumpTakt[1]), D(b->gPumpTakt[1])}, {"gKirTraumaMal", D(a.gKirTraumaMal), D(b->gKirTraumaMal)},
      {"gPuls", D(a.gPuls), D(b->gPuls)}, {"MAP", D(a.MAP), D(b->MAP)}, {"gCVP", D(a.gCVP), D(b->gCVP)},
      {"SyrgasMattnad", D(a.SyrgasMattnad), D(b->SyrgasMattnad)}, {"gSvO2", D(a.gSvO2), D(b->gSvO2)}};
  for (const Falt& f : falt) EXPECT_EQ(f.skarm, f.utan) << f.namn;
}

// A label whose whole rectangle lies inside the frame of its window (nothing of it cut off).
bool HeltIRamen(QWidget* w, QMdiSubWindow* ram) {
  const QRect r(w->mapTo(ram, QPoint(0, 0)), w->size());
  return ram->rect().contains(r);
}

// The machine at its start place, bottom right: the ICU ventilator's tab makes it taller (in
// its compact rows wider: the tab's panels go beside the others), and its frame grows with it,
// moved up or in where it would pass the edge of the theatre, so PEEP and the four read-outs
// show whole.
TEST_F(FonsterTest, MachineFrameFollowsTheIcuTabInsideTheTheatre) {
  StartaSession();
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  Pumpa();
  RESPWindow* resp = Laddade(*p).resp;
  ASSERT_NE(resp, nullptr);
  QMdiSubWindow* ram = Ram(resp);
  const QSize fore = ram->size();
  resp->findChild<QTabBar*>("TabStrip1")->setCurrentIndex(3);
  Pumpa();
  if (resp->Kompakt()) {
    EXPECT_GT(ram->width(), fore.width());
  } else {
    EXPECT_GT(ram->height(), fore.height());
  }
  EXPECT_TRUE(ram->contentsRect().contains(resp->geometry())) << "the frame holds the whole machine";
  std::vector<QWidget*> nedre;
  for (QLabel* l : resp->findChildren<QLabel*>())
    if (QStringList{"Frequency", "Tidal volume", "Volume per minute", "Peek airway pressure"}.contains(l->toolTip()))
      nedre.push_back(l);
  ASSERT_EQ(nedre.size(), 4u);
  nedre.push_back(resp->findChild<QSlider*>("VRull3"));
  for (QWidget* w : nedre) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(HeltIRamen(w, ram)) << w->toolTip().toStdString();
  }
  const QSize yta = W().Yta()->viewport()->size();
  EXPECT_LE(ram->geometry().bottom(), yta.height() - 1) << "inside the theatre";
  EXPECT_GE(ram->y(), 0);
  // Back on the first tab the frame shrinks with the machine again.
  resp->findChild<QTabBar*>("TabStrip1")->setCurrentIndex(0);
  Pumpa();
  EXPECT_EQ(ram->size(), fore);
}

// The alarm icon blinks in the monitor's frame in the theatre, where the trainee sees it, one
// phase a second; the caption counts the alarms.
TEST_F(FonsterTest, AlarmIconBlinksInTheMonitorFrame) {
  StartaSession();
  MaxiMonitor& m = OppnaMaxiMonitor(*p);
  QMdiSubWindow* ram = Ram(&m);
  auto bild = [](const QIcon& i) { return i.pixmap(QSize(32, 32)).toImage(); };
  const QImage pa = bild(LarmIkon("LarmOn.ICO")), av = bild(LarmIkon("LarmOff.ICO"));
  ASSERT_NE(pa, av);
  S().gGrundMonitorering = -1;
  S().gPuls = 25;  // bradycardia
  std::vector<QImage> sedda;
  for (int i = 0; i < 4; ++i) {
    m.LarmUtmatning();
    sedda.push_back(bild(ram->windowIcon()));
    EXPECT_TRUE(ram->windowTitle().contains("A L A R M")) << ram->windowTitle().toStdString();
  }
  EXPECT_EQ(sedda[0], av);
  EXPECT_EQ(sedda[1], pa);
  EXPECT_EQ(sedda[2], av);
  EXPECT_EQ(sedda[3], pa);
  S().gPuls = 80;
  m.LarmUtmatning();
  EXPECT_EQ(bild(ram->windowIcon()), av) << "no alarm: the quiet icon";
}

// The windows laid out for one size (monitor, face, mini monitor, machine) carry no maximise
// button and cannot be maximised from their frame's menu; they keep close and minimise.
TEST_F(FonsterTest, FixedWindowsCarryNoMaximiseButton) {
  StartaSession();
  const std::vector<std::pair<const char*, QWidget*>> fonster = {
      {"monitor", &OppnaMaxiMonitor(*p)}, {"face", &OppnaAnsikte(*p)},
      {"mini", &OppnaMiniMonitor(*p)},     {"machine", &OppnaRESP(*p)}};
  for (const auto& [namn, w] : fonster) {
    SCOPED_TRACE(namn);
    QMdiSubWindow* ram = Ram(w);
    const Qt::WindowFlags f = ram->windowFlags();
    EXPECT_TRUE(f & Qt::CustomizeWindowHint) << "without it a frame carries every button";
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    for (QAction* a : ram->systemMenu()->actions()) {
      if (a->text().remove('&').startsWith("Maximi")) {
        EXPECT_FALSE(a->isVisible() && a->isEnabled());
      }
    }
  }
}

// A modal dialog that a window manager minimises anyway comes straight back, and so does the
// main window, which the manager hides with it: the program is never left blocked out of sight.
TEST_F(FonsterTest, MinimisedModalDialogComesBack) {
  StartaSession();
  W().show();
  bool tillbaka = false, huvudet = false;
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->showMinimized();
    W().showMinimized();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    tillbaka = !d->isMinimized() && d->isVisible();
    huvudet = !W().isMinimized();
    static_cast<QDialog*>(d)->done(0);
  });
  W().Post(QString::fromUtf8("MenyInställningar"))->trigger();
  EXPECT_TRUE(tillbaka);
  EXPECT_TRUE(huvudet);
}

// The drip dialog's read-outs come with the views' refresh (and so stop while it is paused),
// not from a clock of its own.
TEST_F(FonsterTest, DripDialogReadOutsFollowTheViewRefresh) {
  StartaSession();
  S().gDroppVatska[2] = 1;
  S().gVatskaVolym[1] = 500;
  S().gVatskaKvar[1] = 400;
  QString fore, efter;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    QLabel* infunderat = nullptr;
    for (QLabel* l : d->findChildren<QLabel*>())
      if (l->toolTip() == "Infused volume") infunderat = l;
    ASSERT_NE(infunderat, nullptr);
    S().gVatskaKvar[1] = 300;
    fore = infunderat->text();
    p->vyer->UppdateraFonster();
    efter = infunderat->text();
    d->done(0);
  });
  OppnaDropp(*p, 2);
  EXPECT_EQ(fore, " 100ml");
  EXPECT_EQ(efter, "200ml");
}


// Where a text widget draws its text, in the coordinates of `rot`: a label's text as its
// alignment places it, a button's or a box's whole face.
QRect TextRuta(QWidget* w, QWidget* rot) {
  QRect r = w->rect();
  if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
    const QRect inre = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    r = l->style()->itemTextRect(l->fontMetrics(), inre, l->alignment(), true, l->text());
  }
  return QRect(w->mapTo(rot, r.topLeft()), r.size());
}

// The faults a trainee would see in the texts of a window as it stands: a text cut off by its
// own widget or by a parent, and two texts that run into each other.
QStringList TextFel(QWidget* rot) {
  std::vector<QWidget*> texter;
  for (QWidget* w : rot->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(rot)) continue;
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    else continue;
    if (text.trimmed().isEmpty() || text.startsWith('<')) continue;
    texter.push_back(w);
  }
  auto namn = [](QWidget* w) {
    QString t;
    if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) t = g->title();
    return "'" + t + "' (" + w->objectName() + ")";
  };
  QStringList fel;
  for (QWidget* w : texter) {
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap()) {
      const int behov = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin();
      if (l->contentsRect().width() < behov) fel << "cut off: " + namn(w);
    }
    // Every parent up to the window must hold the text whole.
    const QRect r = TextRuta(w, rot);
    for (QWidget* f = w->parentWidget(); f && f != rot->parentWidget(); f = f->parentWidget()) {
      const QRect fr(f->mapTo(rot, QPoint(0, 0)), f->size());
      if (!fr.contains(r)) {
        fel << "outside " + f->objectName() + ": " + namn(w);
        break;
      }
      if (f == rot) break;
    }
  }
  for (std::size_t i = 0; i < texter.size(); ++i)
    for (std::size_t j = i + 1; j < texter.size(); ++j) {
      QWidget *a = texter[i], *b = texter[j];
      if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      if (TextRuta(a, rot).intersects(TextRuta(b, rot))) fel << "overlap: " + namn(a) + " and " + namn(b);
    }
  return fel;
}

// Every tab of the monitor (the alarm limits shown, a wedge reading in place) and every tab of
// the two teaching windows, at the default font: no text cut off, none running into another.
TEST_F(FonsterTest, MonitorAndTeachingTextsNeitherOverlapNorClip) {
  StartaSession();
  MaxiMonitor& m = OppnaMaxiMonitor(*p);
  m.findChild<QCheckBox*>("LarmCheck3D2")->setChecked(true);
  S().gGrundMonitorering = -1;
  S().gPAKatInlagd = -1;
  S().gArtKatInlagd = -1;
  S().gCVKInlagd = -1;
  p->vyer->UppdateraFonster();
  m.SattText("Label38", "PAOP 121:40 19mmHg");  // the longest wedge reading
  auto* flikar = m.findChild<QTabBar*>("TabStrip1");
  for (int t = 0; t < flikar->count(); ++t) {
    flikar->setCurrentIndex(t);
    Pumpa();
    SCOPED_TRACE("monitor tab " + flikar->tabText(t).toStdString());
    EXPECT_EQ(TextFel(&m).join("\n").toStdString(), "");
  }
  for (QWidget* w : {static_cast<QWidget*>(&OppnaMiniMonitor(*p)), static_cast<QWidget*>(&OppnaAnsikte(*p))}) {
    Pumpa();
    SCOPED_TRACE(w->metaObject()->className());
    EXPECT_EQ(TextFel(w).join("\n").toStdString(), "");
  }
  for (QMdiSubWindow* ram : {VisaFysiologi(*p), VisaFarmakologi(*p)}) {
    ASSERT_NE(ram, nullptr);
    QWidget* w = ram->widget();
    auto* tb = w->findChild<QTabBar*>();
    ASSERT_NE(tb, nullptr);
    for (int t = 0; t < tb->count(); ++t) {
      tb->setCurrentIndex(t);
      p->vyer->UppdateraFonster();
      Pumpa();
      SCOPED_TRACE(tb->tabText(t).toStdString());
      EXPECT_EQ(TextFel(w).join("\n").toStdString(), "");
    }
  }
}


// What the trainee sees of the faults mended here, on a real display (QV_SCREENSHOTS names the
// folder; with or without a window manager): the four working windows as tiled, the machine's
// flowmeters, the machine on its ICU tab at its start place, the
// monitor in alarm twice a second apart (its frame's icon changes), the circulation tab with a
// wedge reading, the alarm tab with its limits, and the echo view.
TEST_F(FonsterTest, ScreenshotsOfTheFramesTabsAndEcho) {
  const char* dir = std::getenv("QV_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  const QString pre = QString(dir) + "/" + (std::getenv("QV_SHOT_PREFIX") ? std::getenv("QV_SHOT_PREFIX") : "");
  StartaSession();
  auto vanta = [](int ms) {
    for (int t = 0; t < ms; t += 100) {
      QTest::qWait(100);
      Pumpa();
    }
  };
  auto skarm = [&](const QString& namn) { EXPECT_TRUE(W().screen()->grabWindow(0).save(pre + namn)); };
  OppnaStartfonster(*p);
  KaklaArbetsfonster(*p);
  vanta(800);
  skarm("tiled_start.png");
  RESPWindow* resp = Laddade(*p).resp;
  resp->Kontroll().SattGasVal(kGasValO2N2O);
  resp->findChild<QTabBar*>("TabStrip1")->setCurrentIndex(1);
  vanta(800);
  skarm("tiled_flowmeters.png");
  resp->findChild<QTabBar*>("TabStrip1")->setCurrentIndex(3);
  vanta(800);
  skarm("machine_icu_start.png");

  // The monitor in alarm: a low heart-rate limit above the patient's rate.
  S().gGrundMonitorering = -1;
  MaxiMonitor& m = OppnaMaxiMonitor(*p);
  QMdiSubWindow* ram = Ram(&m);
  m.findChild<QLineEdit*>("LarmText1")->setText("200");
  vanta(1500);
  const QRect titel(ram->mapToGlobal(QPoint(0, 0)), QSize(ram->width(), 60));
  for (int i = 1; i <= 2; ++i) {
    skarm(QString("monitor_alarm_%1.png").arg(i));
    EXPECT_TRUE(W().screen()->grabWindow(0, titel.x(), titel.y(), titel.width(), titel.height())
                    .scaled(titel.size() * 3)
                    .save(pre + QString("monitor_alarm_%1_frame.png").arg(i)));
    QTest::qWait(1000);
  }
  m.findChild<QLineEdit*>("LarmText1")->setText("40");

  // A wedged pulmonary-artery catheter gives its reading on the circulation tab.
  S().gPAKatInlagd = -1;
  S().gArtKatInlagd = -1;
  S().gCVKInlagd = -1;
  S().gPAKatPosition = 46;
  S().gPABallong = -1;
  auto* flikar = m.findChild<QTabBar*>("TabStrip1");
  flikar->setCurrentIndex(1);
  vanta(4000);
  skarm("monitor_pa_wedge.png");
  EXPECT_EQ(ram->grab().save(pre + "monitor_pa_wedge_window.png"), true);

  flikar->setCurrentIndex(4);
  m.findChild<QCheckBox*>("LarmCheck3D2")->setChecked(true);
  vanta(1200);
  EXPECT_EQ(ram->grab().save(pre + "monitor_alarm_tab.png"), true);

  S().gTEEInlagd = -1;
  flikar->setCurrentIndex(3);
  vanta(2500);
  EXPECT_EQ(ram->grab().save(pre + "monitor_echo.png"), true);
}

}  // namespace
}  // namespace qv::test
