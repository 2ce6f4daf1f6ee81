#include "session/windows.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>

#include <algorithm>

#include "common/text.h"
#include "drugs/bolus.h"
#include "drugs/drips.h"
#include "drugs/special.h"
#include "drugs/ui/drip_dialog.h"
#include "drugs/ui/lminput_dialog.h"
#include "drugs/ui/pump_window.h"
#include "engine/qt/engine_host.h"
#include "engine/surgery.h"
#include "equipment/airway.h"
#include "equipment/ui/def_window.h"
#include "equipment/ui/ecc_window.h"
#include "equipment/ui/line_dialogs.h"
#include "equipment/ui/pakat_window.h"
#include "equipment/ui/resp_window.h"
#include "record/readouts.h"
#include "record/ui/journal_window.h"
#include "record/ui/print_record.h"
#include "record/ui/settings_window.h"
#include "session/boxes.h"
#include "session/main_window.h"
#include "session/message_window.h"
#include "session/program.h"
#include "session/session_flow.h"
#include "session/settings_store.h"
#include "session/settings_surroundings.h"
#include "session/sound.h"
#include "session/theatre_view.h"
#include "session/window_layout.h"
#include "common/twips.h"
#include "views/ansikte_fonster.h"
#include "views/echo_player.h"
#include "views/maxi_monitor.h"
#include "views/mini_monitor.h"
#include "views/teaching/farmakologi.h"
#include "views/vy_uppdaterare.h"

namespace qv {

namespace {

// Keeps a frame in the theatre when the trainee closes it: the window only hides and goes on
// working (the anaesthetic machine). The program closes such a window through the window itself.
class BaraDolj : public QObject {
 public:
  explicit BaraDolj(QMdiSubWindow* ram) : QObject(ram) { ram->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Close) return QObject::eventFilter(o, e);
    e->ignore();
    static_cast<QWidget*>(o)->hide();
    return true;
  }
};

void Forbered(Program& p);

// The program's registry; the first use wires what finishing a session does with the working
// windows.
Fonsterregister& Register(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  if (!r.arbetsfonsterKopplade) {
    r.arbetsfonsterKopplade = true;
    Forbered(p);
  }
  return r;
}

std::function<void(int)> HjalpFor(Program& p) {
  MDIOpSal* f = p.fonster.get();
  return [f](int kontext) { f->VisaHjalp(kontext); };
}

// Puts a new window into the theatre; a window whose size is fixed keeps it.
QMdiSubWindow* INSalen(Program& p, QWidget* w) {
  QMdiSubWindow* ram = p.fonster->LaggTill(w, false);
  ram->setWindowTitle(w->windowTitle());
  ram->setWindowIcon(w->windowIcon());
  ram->adjustSize();
  return ram;
}

// What finishing a session does with each window, in the flow's order.
void Forbered(Program& p) {
  SessionFlode& f = *p.flode;
  Fonsterregister* R = &p.fonsterregister;
  f.VidAvslut(AvslutSteg::MonitorEtikett, [R] {
    if (R->maxi) R->maxi->VisaIngenKil();
  });
  f.VidAvslut(AvslutSteg::RESP, [R] {
    if (!R->resp) return;
    R->resp->Avsluta();
    Stang(R->resp);
  });
  f.VidAvslut(AvslutSteg::Pumpar, [R] {
    for (int n = 1; n <= 4; ++n) {
      QPointer<PumpWindow>& w = R->pump[static_cast<std::size_t>(n)];
      if (!w) continue;
      w->StoppaForAvslut();
      Stang(w);
    }
  });
  f.VidAvslut(AvslutSteg::MiniMonitor, [R] { Stang(R->mini); });
  f.VidAvslut(AvslutSteg::JournalBlad, [R] {
    if (!R->journal) return;
    R->journal->Avsluta();  // its own close, let through
    Stang(R->journal);
  });
  f.VidAvslut(AvslutSteg::MaxiMonitor, [R] {
    if (!R->maxi) return;
    R->maxi->TillatStang();
    Stang(R->maxi);
  });
  f.VidAvslut(AvslutSteg::Ansikte, [R] { Stang(R->ansikte); });
  f.VidAvslut(AvslutSteg::DEF, [R] { Stang(R->def); });
  f.VidAvslut(AvslutSteg::ECC, [R] {
    if (!R->ecc) return;
    R->ecc->StangFranKod();
    Stang(R->ecc);
  });
  f.VidAvslut(AvslutSteg::PAKat, [R] {
    if (!R->pakat) return;
    R->pakat->StangFranKod();
    Stang(R->pakat);
  });
  // The heart-lung machine's own timers stop and start with the engine's.
  f.krokar.eccTimrar = [R](bool pa) {
    if (R->ecc) R->ecc->SattTimrar(pa);
  };
  // A bag that ran empty stops its drip, checked with the once-a-second refresh.
  Simulation& s = p.sim;
  QObject::connect(p.motor.get(), &EngineHost::RefreshDue, p.fonster.get(), [&s] { StoppaTommaDropp(s); });
}

// The machine's compact rows where the theatre is too low for the monitor over the machine on
// its tallest tab. Decided as the two come into the theatre, whichever way they come (the
// equipment choice, a saved simulation, the menu), so the machine fits under the monitor's
// read-outs on every tab wherever it was placed.
void KompaktUnderMonitorn(Fonsterregister& r) {
  QMdiSubWindow* monitor = Ram(r.maxi);
  QMdiSubWindow* maskin = Ram(r.resp);
  QMdiArea* yta = maskin ? maskin->mdiArea() : nullptr;
  if (!monitor || !yta || r.resp->Kompakt()) return;
  const int ram = maskin->height() - r.resp->height();
  if (monitor->height() + ram + r.resp->HogstaHojd() > yta->viewport()->height()) r.resp->SattKompakt(true);
}

// The window of a slot: made, wired and put into the theatre the first time, then raised.
// What a frame is to the theatre's layout: one of the four working windows or another.
Salsroll Roll(Fonsterregister& r, QMdiSubWindow* ram) {
  if (ram == Ram(r.patient)) return Salsroll::Teater;
  if (ram == Ram(r.ansikte)) return Salsroll::Ansikte;
  if (ram == Ram(r.maxi)) return Salsroll::Monitor;
  if (ram == Ram(r.resp)) return Salsroll::Maskin;
  return Salsroll::Ovrig;
}

}  // namespace

// A window opened from the menu goes where it hides least of the windows the trainee works
// with (the theatre would otherwise put it wherever it finds it first: over the monitor's
// read-outs or the machine's controls). A window that places itself afterwards (the record,
// centred; a saved one, at its place) moves from there; the message box is no working window.
void PlaceraNytt(Program& p, QMdiSubWindow* ny) {
  QMdiArea* yta = ny ? ny->mdiArea() : nullptr;
  if (!yta) return;
  const QSize sal = yta->viewport()->size();
  if (sal.isEmpty()) return;
  Fonsterregister& r = p.fonsterregister;
  const Meddelande* meddelande = p.fonster->MeddelandeFonster();
  std::vector<Salsfonster> oppna;
  for (QMdiSubWindow* ram : yta->subWindowList()) {
    if (ram == ny || !ram->isVisible() || ram->isMinimized() || ram->isMaximized()) continue;
    if (meddelande && ram->widget() == meddelande) continue;
    oppna.push_back({Roll(r, ram), ram->size(), ram->pos(), ISikte(p, ram)});
  }
  ny->move(PlatsForNytt(sal, oppna, ny->size()));
}

namespace {

template <class T, class Gor>
T& SkapaEllerLyft(Program& p, QPointer<T>& slot, Gor gor) {
  if (!slot) {
    T* w = gor();
    slot = w;
    PlaceraNytt(p, INSalen(p, w));
  }
  Lyft(slot);
  return *slot;
}

}  // namespace

MaxiMonitor& OppnaMaxiMonitor(Program& p) {
  MaxiMonitor& monitor = SkapaEllerLyft(p, Register(p).maxi, [&p] {
    auto* m = new MaxiMonitor(p.sim);
    m->AnslutMotor(*p.motor);
    LjudTjanst* ljud = p.ljud.get();
    m->SattLarmLjud([ljud] { ljud->SpelaLarm(); });
    p.vyer->Registrera(VySteg::MaxiMonitor, m, [m] { m->Refresh(); });
    // With the probe in, every beat after the traces picks the echo clip for the heart.
    Simulation& s = p.sim;
    QObject::connect(p.motor.get(), &EngineHost::Heartbeat, m, [m, &s] {
      if (s.gMaxiMonitorOppen != -1 || s.gTEEInlagd != -1) return;
      s.TEEPanelSynlig = m->isVisible() && m->ValdFlik() == 4 ? int16_t{-1} : int16_t{0};
      TEEUtmatning(s);
      m->SattEkoNotis(s.TEENotisSynlig == -1);
      if (s.TEENotisSynlig == -1) return;  // at another speed nothing else changes
      m->SattEkoKlipp(QString::fromStdString(s.TEEKlipp));
      m->EkoSpelare().SattHastighet(s.TEEUppspelning);
    });
    return m;
  });
  KopplaFonster(p.fonsterregister);
  KompaktUnderMonitorn(p.fonsterregister);
  return monitor;
}

Ansikte& OppnaAnsikte(Program& p) {
  return SkapaEllerLyft(p, Register(p).ansikte, [&p] {
    auto* a = new Ansikte(p.sim);
    p.vyer->Registrera(VySteg::Ansikte, a, [a] { a->Refresh(); });
    return a;
  });
}

RESPWindow& OppnaRESP(Program& p) {
  Fonsterregister& r = Register(p);
  const bool ny = !r.resp;
  RESPWindow& resp = SkapaEllerLyft(p, r.resp, [&p, &r] {
    auto* w = new RESPWindow(p.sim, p.motor.get(), nullptr, HjalpFor(p));
    Fonsterregister* R = &r;
    // While the bag is squeezed its volume shows on the face's status line.
    w->ansiktsStatus = [R](const QString& text) {
      if (R->ansikte) R->ansikte->SattStatus(text);
    };
    // The pharmacology view's breathing-system sketch follows the tab, whichever opened first.
    w->farmakologiFlik = [R] {
      if (R->farmakologi) R->farmakologi->TabStrip1_Click();
    };
    Simulation& s = p.sim;
    p.vyer->Registrera(VySteg::RESP, w, [w, &s] {
      const RESPTexter t = RESPUtmatning(s);
      s.RESP.Etikett6 = t.frekvens;
      s.RESP.Etikett7 = t.tidalvolym;
      s.RESP.Etikett8 = t.minutvolym;
      s.RESP.Etikett9 = t.toppTryck;
      w->Visa();
    });
    return w;
  });
  if (ny) new BaraDolj(Ram(&resp));
  KompaktUnderMonitorn(r);
  return resp;
}

MiniMonitor& OppnaMiniMonitor(Program& p) {
  return SkapaEllerLyft(p, Register(p).mini, [&p] {
    auto* m = new MiniMonitor(p.sim);
    p.vyer->Registrera(VySteg::MiniMonitor, m, [m] { m->Refresh(); });
    m->Refresh();
    return m;
  });
}

JournalWindow& OppnaJournal(Program& p) {
  JournalWindow& j = SkapaEllerLyft(p, Register(p).journal, [&p] {
    SessionFlode* f = p.flode.get();
    auto* w = new JournalWindow(p.sim, p.dataDir.toStdString(), nullptr, [f] {
      if (f->krokar.skrivUtJournal) f->krokar.skrivUtJournal();
    });
    p.vyer->Registrera(VySteg::Journal, w, [w] { w->Refresh(); });
    w->Refresh();
    return w;
  });
  p.fonster->Centrera(Ram(&j));
  return j;
}

PumpWindow& OppnaPump(Program& p, int n) {
  n = std::clamp(n, 1, 4);
  return SkapaEllerLyft(p, Register(p).pump[static_cast<std::size_t>(n)], [&p, n] {
    auto* w = new PumpWindow(p.sim, n, nullptr, HjalpFor(p));
    MDIOpSal* f = p.fonster.get();
    // Start and stop name the pump's state in its menu item.
    QObject::connect(w, &PumpWindow::MenyTextAndrad, f, [f](int nr, const QString& text) {
      if (QAction* a = f->Post(QString("Pump%1").arg(nr))) a->setText(text);
    });
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
  });
}

ECCWindow& OppnaECC(Program& p) {
  return SkapaEllerLyft(p, Register(p).ecc, [&p] {
    auto* w = new ECCWindow(p.sim);
    w->AnslutMotor(*p.motor);
    p.vyer->Registrera(VySteg::ECC, w, [w] { w->Uppdatera(); });
    // A machine opened during a pause waits for the engine like the rest.
    if (p.flode->AktuellFas() == Fas::Pausad) w->SattTimrar(false);
    return w;
  });
}

DEFWindow& OppnaDEF(Program& p) {
  DEFWindow& def = SkapaEllerLyft(p, Register(p).def, [&p] {
    auto* w = new DEFWindow(p.sim);
    w->AnslutMotor(*p.motor);
    return w;
  });
  KopplaFonster(p.fonsterregister);
  return def;
}

PAKatWindow& OppnaPAKat(Program& p) {
  return SkapaEllerLyft(p, Register(p).pakat, [&p] { return new PAKatWindow(p.sim); });
}

void KaklaArbetsfonster(Program& p) {
  Fonsterregister& r = Register(p);
  std::vector<QMdiSubWindow*> ramar;
  std::vector<Salsfonster> fyra;
  const std::pair<Salsroll, QWidget*> roller[] = {{Salsroll::Teater, r.patient},
                                                   {Salsroll::Ansikte, r.ansikte},
                                                   {Salsroll::Monitor, r.maxi},
                                                   {Salsroll::Maskin, r.resp}};
  for (const auto& [roll, w] : roller) {
    if (QMdiSubWindow* ram = Ram(w)) {
      ramar.push_back(ram);
      fyra.push_back({roll, ram->size(), ram->pos(), {}});
    }
  }
  if (ramar.empty()) return;
  const std::vector<QPoint> platser = KakladePlatser(ramar.front()->mdiArea()->viewport()->size(), fyra);
  for (std::size_t i = 0; i < ramar.size(); ++i) ramar[i]->move(platser[i]);
}

QRegion ISikte(Program& p, QMdiSubWindow* ram) {
  Fonsterregister& r = Register(p);
  QWidget* w = ram ? ram->widget() : nullptr;
  if (!w) return {};
  auto iRamen = [ram](QWidget* del) { return del ? QRect(del->mapTo(ram, QPoint(0, 0)), del->size()) : QRect(); };
  if (w == r.maxi) return iRamen(r.maxi->findChild<QWidget*>("SSPanel94")) | iRamen(r.maxi->findChild<QWidget*>("SSPanel95"));
  if (w == r.ansikte) return r.ansikte->Ogonen().translated(r.ansikte->mapTo(ram, QPoint(0, 0)));
  if (w == r.resp) return r.resp->Reglagen().translated(r.resp->mapTo(ram, QPoint(0, 0)));
  if (w == r.ecc) return r.ecc->Reglagen().translated(r.ecc->mapTo(ram, QPoint(0, 0)));
  if (w == r.def) return iRamen(r.def->findChild<QWidget*>("SSPanel1"));  // the energy
  if (w == r.patient) return iRamen(r.patient->findChild<QWidget*>("Panel3D1"));  // the clock
  return {};
}

LaddadeFonster Laddade(Program& p) {
  Fonsterregister& r = Register(p);
  LaddadeFonster l;
  l.maxi = r.maxi;
  l.mini = r.mini;
  l.ansikte = r.ansikte;
  l.resp = r.resp;
  l.journal = r.journal;
  for (int n = 1; n <= 4; ++n) l.pump[n] = r.pump[static_cast<std::size_t>(n)];
  l.ecc = r.ecc;
  l.def = r.def;
  l.pakat = r.pakat;
  return l;
}

void OppnaDropp(Program& p, int dropp) {
  p.sim.gDroppNr = static_cast<int16_t>(std::clamp(dropp, 1, 4));
  DripDialog d(p.sim, p.fonster.get(), HjalpFor(p));
  // Its read-outs follow the bag with the other views' refresh, and rest while it rests.
  p.vyer->Registrera(VySteg::INFInput, &d, [&d] { d.Uppdatera(); });
  d.exec();
  p.flode->TomUtkorg();
}

namespace {

// A modal dialog of the lines: made anew for each showing (its logic keeps nothing).
template <class D>
void VisaLinjeDialog(Program& p) {
  D d(p.sim, p.fonster.get());
  d.monitor = MonitorKopplingTill(Register(p).maxi);
  d.exec();
  p.flode->TomUtkorg();
}

void BolusMenyer(Program& p) {
  Fonsterregister* R = &Register(p);
  for (const LMMenyPost& post : kLMMeny) {
    p.fonster->SattHandling(QString::fromUtf8(post.meny), [&p, R, &post] {
      if (!R->bolus) R->bolus = std::make_unique<LMInputDialog>(p.sim, p.fonster.get(), HjalpFor(p));
      R->bolus->Ge(post);
      p.flode->TomUtkorg();
    });
  }
  using Special = void (*)(Simulation&, Fragor&);
  static constexpr std::pair<const char*, Special> kSpecial[] = {
      {"Promiten", &Promiten_Click},      {"Tribonat", &Tribonat_Click},
      {"MenyHeparin", &MenyHeparin_Click}, {"MenyKardioplegi", &MenyKardioplegi_Click},
      {"MenyProtamin", &MenyProtamin_Click}};
  for (const auto& [namn, gor] : kSpecial) {
    p.fonster->SattHandling(QString::fromUtf8(namn), [&p, gor] {
      gor(p.sim, *p.fragor);
      p.flode->TomUtkorg();
    });
  }
}

void Luftvag(Program& p) {
  auto efter = [&p] {
    p.sim.MenyIntubationAktiv = IntubationMojlig(p.sim.gIntuberad) ? int16_t{-1} : int16_t{0};
    p.sim.MenyExtubationAktiv = ExtubationMojlig(p.sim.gIntuberad) ? int16_t{-1} : int16_t{0};
    p.flode->TomUtkorg();
  };
  p.fonster->SattHandling("Intubation", [&p, efter] {
    Intubation_Click(p.sim);
    efter();
  });
  p.fonster->SattHandling("Extubation", [&p, efter] {
    Extubation_Click(p.sim);
    efter();
  });
}

void Operation(Program& p) {
  p.fonster->SattHandling("Starta", [&p] {
    Starta(p.sim);
    p.sim.MenyStartaAktiv = 0;
    p.flode->TomUtkorg();
  });
  p.fonster->SattHandling("Optid", [&p] {
    Optid(p.sim);
    p.flode->TomUtkorg();
  });
  p.fonster->SattHandling("OmOp", [&p] {
    OmOp(p.sim);
    p.flode->TomUtkorg();
  });
  p.fonster->SattHandling("MenyLab", [&p] {
    MenyLab_Click(p.sim);
    p.flode->TomUtkorg();
  });
}

}  // namespace

QString AnvandarDir(const Program& p) {
  if (!p.anvandarDir.isEmpty()) return p.anvandarDir;
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(dir);
  return dir;
}

namespace {

void Installningsfonster(Program& p) {
  Fonsterregister* R = &Register(p);
  p.fonster->SattHandling("MenyInställningar", [&pr = p, R] {
    if (!R->installningar) {
      R->omgivning = std::make_unique<QtInstallningarOmgivning>(pr.fonster.get(), *pr.inst);
      LjudTjanst* ljud = pr.ljud.get();
      R->omgivning->spelaFil = [ljud](const std::string& f) { ljud->TestaFil(QString::fromStdString(f)); };
      R->omgivning->nyttLarmljud = [ljud](const std::string& f) { ljud->NyttLarm(QString::fromStdString(f)); };
      R->omgivning->uppdateraMenynamn = [&pr, R] {
        pr.fonster->UppdateraMenynamn();
        if (R->bolus) R->bolus->Kontroll().Load();
      };
      R->installningar = std::make_unique<SettingsWindow>(pr.sim, *pr.fragor, *R->omgivning,
                                                          AnvandarDir(pr).toStdString(), pr.dataDir.toStdString(),
                                                          pr.utanEgenMapp, pr.fonster.get());
    }
    R->omgivning->SattMotor(pr.motor.get());
    R->omgivning->SattMonitor(R->maxi);
    // A finished session set the speed back to its start value; the slider shows it.
    R->installningar->SattSlider1(pr.sim.InstallningarHastighet);
    R->installningar->exec();
  });
}

void JournalKrokar(Program& p) {
  SessionKrokar& k = p.flode->krokar;
  k.skrivUtJournal = [&p] {
    const UtskriftResultat u = SkrivUtJournalStandard(p.sim);
    if (!u.meddelande.isEmpty()) p.rutor->Meddela(p.T(1), u.meddelande);
  };
  k.minimeraJournal = [&p] {
    // The window in front stays there: the theatre would otherwise bring the one active before
    // it forward when the record's frame is minimised (after an opened simulation, the theatre
    // view over the windows laid out beside it).
    QMdiArea* yta = p.fonster->Yta();
    QPointer<QMdiSubWindow> fram = yta->activeSubWindow();
    JournalWindow& j = OppnaJournal(p);
    QMdiSubWindow* ram = Ram(&j);
    if (!ram) return;
    ram->showMinimized();
    if (fram && fram != ram) yta->setActiveSubWindow(fram);
  };
}

}  // namespace

void InstalleraArbetsfonster(Program& p) {
  Register(p);

  MDIOpSal& f = *p.fonster;
  f.SattHandling("MenyMaxi", [&p] { OppnaMaxiMonitor(p); });
  f.SattHandling("MenyMini", [&p] { OppnaMiniMonitor(p); });
  f.SattHandling("MenyAnsikte", [&p] { OppnaAnsikte(p); });
  f.SattHandling("MenyAnestesiapparat1", [&p] { OppnaRESP(p); });
  f.SattHandling("MenyAnestesiapparat2", [&p] { OppnaRESP(p); });
  f.SattHandling("Journal", [&p] { OppnaJournal(p); });
  for (int n = 1; n <= 4; ++n) f.SattHandling(QString("Pump%1").arg(n), [&p, n] { OppnaPump(p, n); });
  f.SattHandling("MenyECC", [&p] { OppnaECC(p); });
  f.SattHandling("MenyDEF", [&p] { OppnaDEF(p); });
  f.SattHandling("MenyPAkateter", [&p] { OppnaPAKat(p); });
  f.SattHandling("MenyPVK", [&p] { VisaLinjeDialog<VenInfartDialog>(p); });
  f.SattHandling("MenyCVK", [&p] { VisaLinjeDialog<CVKDialog>(p); });
  f.SattHandling("MenyArtärkat", [&p] { VisaLinjeDialog<ArtKatDialog>(p); });
  f.SattHandling("MenyTEE", [&p] { VisaLinjeDialog<TEEDialog>(p); });
  BolusMenyer(p);
  Luftvag(p);
  Operation(p);
  Installningsfonster(p);
  JournalKrokar(p);
}

}  // namespace qv
