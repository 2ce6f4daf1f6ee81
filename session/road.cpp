#include "session/road.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>

#include "engine/qt/engine_host.h"
#include "engine/simulation.h"
#include "equipment/ui/resp_window.h"
#include "session/boxes.h"
#include "session/about_window.h"
#include "session/case_choice.h"
#include "session/evaluation.h"
#include "session/main_window.h"
#include "session/monitor_choice.h"
#include "session/premed.h"
#include "session/picture.h"
#include "session/program.h"
#include "session/session_flow.h"
#include "session/sound.h"
#include "session/theatre_view.h"
#include "session/windows.h"
#include "views/ansikte_fonster.h"
#include "views/maxi_monitor.h"
#include "views/vy_uppdaterare.h"

namespace qv {

namespace {

// The modal windows of the chain: above the main window, centred on the screen, and shown
// without waiting, so that the flow goes on when they report back.
void VisaModal(QDialog* d) {
  d->setWindowModality(Qt::ApplicationModal);
  if (const QScreen* sc = d->screen() ? d->screen() : QGuiApplication::primaryScreen()) {
    const QRect r = sc->availableGeometry();
    d->move(r.x() + (r.width() - d->width()) / 2, r.y() + (r.height() - d->height()) / 2);
  }
  d->show();
  d->raise();
  d->activateWindow();
}

void StartaSimulering(Program& p, UtrustningsVal val, const Extrautrustning& extra) {
  // The theatre view is loaded first; then the lines in place, each with its record line.
  OppnaPatient(p);
  TillampaUtrustning(p.sim, val, extra);
  p.fonster->UppdateraMenyer();  // the urinary catheter's check mark
  // The monitor, the engine, the face and the machine, tiled; the basic monitoring attached.
  OppnaStartfonster(p);
  AnslutGrundmonitorering(p.sim);
  if (auto* vy = Teatervy(p)) vy->Refresh();
  // The chain is over (the choice may still be inside the handler that led here).
  Stang(p.fonsterregister.utrustning, Utgang::EfterHandlaren);
  p.flode->UtrustningKlar();
}

void VisaFallval(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  // After the saved-simulation row the window is only hidden, and comes back as it was.
  if (!r.fallval) {
    auto* f = new Intro3(p.sim, p.dataDir, *p.rutor, *p.inst, p.fonster.get());
    f->fallStartat = [&p] { p.flode->FallStartat(); };
    f->oppnaSparad = [&p] { p.flode->FallvalOppnaSparad(); };
    f->avsluta = [&p] { p.flode->AvslutaGenast(); };
    r.fallval = f;
  }
  VisaModal(r.fallval);
}

// Each step of the chain ends the one before it, which may still be inside the handler that
// led here; the case choice is built anew the next time it is shown.
void VisaPremed(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  Stang(r.fallval, Utgang::EfterHandlaren);
  auto* w = new Premed(p.sim, p.dataDir, *p.rutor, [&p](int k) { p.fonster->VisaHjalp(k); }, p.fonster.get());
  w->tillbaka = [&p] { p.flode->PremedTillbaka(); };
  w->klar = [&p] { p.flode->PremedKlar(); };
  r.premed = w;
  VisaModal(w);
}

void VisaUtrustning(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  Stang(r.premed, Utgang::EfterHandlaren);
  auto* w = new MonitorVal(p.sim, p.dataDir, *p.rutor, [&p](int k) { p.fonster->VisaHjalp(k); }, p.fonster.get());
  w->starta = [&p](UtrustningsVal val, const Extrautrustning& e) { StartaSimulering(p, val, e); };
  w->avsluta = [&p] { p.flode->AvslutaGenast(); };
  r.utrustning = w;
  VisaModal(w);
}

void VisaUtvardering(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  if (!r.poang) {
    auto* w = new PoangForm(p.sim);
    Fonsterregister* R = &r;
    w->stang = [R] { Stang(R->poang, Utgang::EfterHandlaren); };
    r.poang = w;
    QMdiSubWindow* ram = p.fonster->LaggTill(w, true);
    p.vyer->Registrera(VySteg::Poang, w, [w] { w->Refresh(); });
    ram->show();
    p.fonster->Centrera(ram);
  }
  Lyft(r.poang);
}

void VisaOm(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  if (!r.om) {
    LjudTjanst* ljud = p.ljud.get();
    auto* w = new FrmAbout(p.sim, p.dataDir, *p.rutor, [ljud](const QString& fil) { ljud->SpelaLjud(fil); });
    MDIOpSal* f = p.fonster.get();
    w->oppna = [f](const QUrl& u) { return f->OppnaAdress(u); };
    Fonsterregister* R = &r;
    w->stang = [R] { Stang(R->om, Utgang::EfterHandlaren); };
    r.om = w;
    QMdiSubWindow* ram = f->LaggTill(w, true);
    ram->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    ram->show();
    // A fifth of the free height above it, centred across.
    const QSize yta = f->Yta()->contentsRect().size();
    ram->move(std::max(0, (yta.width() - ram->width()) / 2), std::max(0, (yta.height() - ram->height()) / 5));
  }
  Lyft(r.om);
}

void Meddela(Program& p, const QString& titel, const QString& text, const QString& bild) {
  p.fonster->VisaMeddelande(titel, text);
  p.fonster->SattMeddelandeBild(bild);
}

}  // namespace

// ---- the working windows ----

QMdiSubWindow* OppnaPatient(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  if (r.patient) return Ram(r.patient);
  auto* vy = new PatientVy(p.sim, p.dataDir);
  vy->AnslutMotor(*p.motor);
  vy->meddela = [&p](const QString& t, const QString& x, const QString& b) { Meddela(p, t, x, b); };
  vy->oppnaApparat = [&p] { OppnaRESP(p); };
  vy->oppnaDropp = [&p] { OppnaDropp(p, p.sim.gDroppNr); };
  r.patient = vy;
  QMdiSubWindow* ram = p.fonster->LaggTill(vy, true);
  // A fixed size without a maximise button; the trainee may close (hide) or minimise it.
  ram->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  ram->setWindowIcon(QIcon(LaddaBild(p.dataDir, "Ikon.svg")));
  ram->hide();
  p.vyer->Registrera(VySteg::Patient, vy, [vy] { vy->Refresh(); });
  return ram;
}

void OppnaStartfonster(Program& p) {
  QMdiSubWindow* teater = OppnaPatient(p);
  MaxiMonitor& monitor = OppnaMaxiMonitor(p);
  // The monitor reads the engine's clock: the engine is loaded here, before the face and the
  // machine exist, so its first step sees neither.
  p.flode->StartaMotor();
  Ansikte& ansikte = OppnaAnsikte(p);
  RESPWindow& resp = OppnaRESP(p);
  for (QWidget* w : {teater->widget(), static_cast<QWidget*>(&monitor), static_cast<QWidget*>(&ansikte),
                     static_cast<QWidget*>(&resp)})
    Lyft(w);
  // Theatre over face on the left, monitor over machine on the right, placed by the windows'
  // real sizes (they are drawn larger than their design sizes), so none hides another's
  // read-outs.
  KaklaArbetsfonster(p);
}

PatientVy* Teatervy(Program& p) { return p.fonsterregister.patient; }
QWidget* OppnaUtvardering(Program& p) {
  VisaUtvardering(p);
  return Utvardering(p);
}
QWidget* OppnaOmProgrammet(Program& p) {
  VisaOm(p);
  return OmProgrammet(p);
}
QWidget* Utvardering(Program& p) { return p.fonsterregister.poang; }
QWidget* OmProgrammet(Program& p) { return p.fonsterregister.om; }

// ---- installing ----

void InstalleraVagen(Program& p) {
  SessionKrokar& k = p.flode->krokar;
  k.visaFallval = [&p] { VisaFallval(p); };
  k.visaPremedicinering = [&p] { VisaPremed(p); };
  k.visaUtrustningsval = [&p] { VisaUtrustning(p); };
  k.visaPatient = [&p] { Lyft(OppnaPatient(p)->widget()); };

  p.fonster->SattHandling("MenyOpsal", [&p] { Lyft(OppnaPatient(p)->widget()); });
  p.fonster->SattHandling(QString::fromUtf8("Utvärdering"), [&p] { VisaUtvardering(p); });
  p.fonster->SattHandling("MenyOmProg", [&p] { VisaOm(p); });

  // The end of a session: the working windows close, the theatre after its reset.
  SessionFlode& f = *p.flode;
  f.VidAvslut(AvslutSteg::PatientAterstall, [&p] {
    if (auto* vy = Teatervy(p)) vy->Aterstall();
  });
  Fonsterregister* R = &p.fonsterregister;
  f.VidAvslut(AvslutSteg::Patient, [R] { Stang(R->patient); });
  f.VidAvslut(AvslutSteg::PoangForm, [R] { Stang(R->poang); });
}

}  // namespace qv
