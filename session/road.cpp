#include "session/road.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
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

QLabel* vag::Panel(QWidget* parent, const char* namn, const QString& text, bool sankt) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(namn));
  l->setFrameStyle(QFrame::Panel | (sankt ? QFrame::Sunken : QFrame::Raised));
  l->setLineWidth(2);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

namespace {

// The windows of the road while they exist; a child of the main window, so it lives as long
// as the windows it points to can.
class Vag : public QObject {
 public:
  explicit Vag(Program& p) : QObject(p.fonster.get()), p(p) { setObjectName("Vagen"); }
  Program& p;
  QPointer<Intro3> fallval;
  QPointer<Premed> premed;
  QPointer<MonitorVal> utrustning;
  QPointer<QMdiSubWindow> patient, poang, om;
};

Vag* Hitta(Program& p) { return p.fonster ? p.fonster->findChild<Vag*>("Vagen", Qt::FindDirectChildrenOnly) : nullptr; }

template <class T>
T* Innehall(const QPointer<QMdiSubWindow>& ram) {
  return ram ? dynamic_cast<T*>(ram->widget()) : nullptr;
}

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

// A window closed by the end of a session goes at once: none of its own handlers is running,
// and a new session may open its successor before the event loop would delete it.
void Stang(QPointer<QMdiSubWindow>& ram) {
  if (!ram) return;
  QMdiSubWindow* r = ram;
  ram = nullptr;
  r->hide();
  delete r;
}

void Halla(QDialog* d) {
  if (!d) return;
  d->hide();
  d->deleteLater();  // it may still be inside the handler that led here
}

void VisaFonster(QMdiSubWindow* ram) {
  if (!ram) return;
  ram->show();
  ram->showNormal();
  ram->raise();
  ram->widget()->show();
}

void StartaSimulering(Vag& v, UtrustningsVal val, const Extrautrustning& extra) {
  Program& p = v.p;
  // The theatre view is loaded first; then the lines in place, each with its record line.
  OppnaPatient(p);
  TillampaUtrustning(p.sim, val, extra);
  p.fonster->UppdateraMenyer();  // the urinary catheter's check mark
  // The monitor, the engine, the face and the machine, tiled; the basic monitoring attached.
  OppnaStartfonster(p);
  AnslutGrundmonitorering(p.sim);
  if (auto* vy = Teatervy(p)) vy->Refresh();
  // The chain is over.
  Halla(v.utrustning);
  p.flode->UtrustningKlar();
}

void VisaFallval(Vag& v) {
  Program& p = v.p;
  // After the saved-simulation row the window is only hidden, and comes back as it was.
  if (!v.fallval) {
    auto* f = new Intro3(p.sim, p.dataDir, *p.rutor, *p.inst, p.fonster.get());
    f->fallStartat = [&p] { p.flode->FallStartat(); };
    f->oppnaSparad = [&p] { p.flode->FallvalOppnaSparad(); };
    f->avsluta = [&p] { p.flode->AvslutaGenast(); };
    v.fallval = f;
  }
  VisaModal(v.fallval);
}

void VisaPremed(Vag& v) {
  Program& p = v.p;
  Halla(v.fallval);  // built anew the next time it is shown
  v.fallval = nullptr;
  auto* w = new Premed(p.sim, p.dataDir, *p.rutor, [&p](int k) { p.fonster->VisaHjalp(k); }, p.fonster.get());
  w->tillbaka = [&p] { p.flode->PremedTillbaka(); };
  w->klar = [&p] { p.flode->PremedKlar(); };
  v.premed = w;
  VisaModal(w);
}

void VisaUtrustning(Vag& v) {
  Program& p = v.p;
  Halla(v.premed);
  v.premed = nullptr;
  auto* w = new MonitorVal(p.sim, p.dataDir, *p.rutor, [&p](int k) { p.fonster->VisaHjalp(k); }, p.fonster.get());
  Vag* vp = &v;
  w->starta = [vp](UtrustningsVal val, const Extrautrustning& e) { StartaSimulering(*vp, val, e); };
  w->avsluta = [&p] { p.flode->AvslutaGenast(); };
  v.utrustning = w;
  VisaModal(w);
}

// A window that closes from its own button goes once its handler has returned.
void StangSjalv(QPointer<QMdiSubWindow>& ram) {
  if (!ram) return;
  QMdiSubWindow* r = ram;
  ram = nullptr;
  r->hide();
  r->deleteLater();
}

void VisaUtvardering(Vag& v) {
  Program& p = v.p;
  if (!v.poang) {
    auto* w = new PoangForm(p.sim);
    Vag* vp = &v;
    w->stang = [vp] { StangSjalv(vp->poang); };
    v.poang = p.fonster->LaggTill(w, true);
    p.vyer->Registrera(VySteg::Poang, w, [w] { w->Refresh(); });
    v.poang->show();
    p.fonster->Centrera(v.poang);
  }
  VisaFonster(v.poang);
}

void VisaOm(Vag& v) {
  Program& p = v.p;
  if (!v.om) {
    LjudTjanst* ljud = p.ljud.get();
    auto* w = new FrmAbout(p.sim, p.dataDir, *p.rutor, [ljud](const QString& fil) { ljud->SpelaLjud(fil); });
    MDIOpSal* f = p.fonster.get();
    w->oppna = [f](const QUrl& u) { return f->OppnaAdress(u); };
    Vag* vp = &v;
    w->stang = [vp] { StangSjalv(vp->om); };
    v.om = f->LaggTill(w, true);
    v.om->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
    v.om->show();
    // A fifth of the free height above it, centred across.
    const QSize yta = f->Yta()->contentsRect().size();
    v.om->move(std::max(0, (yta.width() - v.om->width()) / 2), std::max(0, (yta.height() - v.om->height()) / 5));
  }
  VisaFonster(v.om);
}

void Meddela(Program& p, const QString& titel, const QString& text, const QString& bild) {
  p.fonster->VisaMeddelande(titel, text);
  p.fonster->SattMeddelandeBild(bild);
}

}  // namespace

// ---- the working windows ----

QMdiSubWindow* OppnaPatient(Program& p) {
  Vag* v = Hitta(p);
  if (!v) return nullptr;
  if (v->patient) return v->patient;
  auto* vy = new PatientVy(p.sim, p.dataDir);
  vy->AnslutMotor(*p.motor);
  vy->meddela = [&p](const QString& t, const QString& x, const QString& b) { Meddela(p, t, x, b); };
  vy->oppnaApparat = [&p] { OppnaRESP(p); };
  vy->oppnaDropp = [&p] { OppnaDropp(p, p.sim.gDroppNr); };
  v->patient = p.fonster->LaggTill(vy, true);
  // A fixed size without a maximise button; the trainee may close (hide) or minimise it.
  v->patient->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  v->patient->setWindowIcon(QIcon(LaddaBild(p.dataDir, "Ikon.svg")));
  v->patient->hide();
  p.vyer->Registrera(VySteg::Patient, vy, [vy] { vy->Refresh(); });
  return v->patient;
}

void OppnaStartfonster(Program& p) {
  QMdiSubWindow* teater = OppnaPatient(p);
  MaxiMonitor& monitor = OppnaMaxiMonitor(p);
  // The monitor reads the engine's clock: the engine is loaded here, before the face and the
  // machine exist, so its first step sees neither.
  p.flode->StartaMotor();
  Ansikte& ansikte = OppnaAnsikte(p);
  RESPWindow& resp = OppnaRESP(p);
  for (QMdiSubWindow* ram : {teater, Ram(&monitor), Ram(&ansikte), Ram(&resp)}) VisaFonster(ram);
  // Theatre over face on the left, monitor over machine on the right, placed by the windows'
  // real sizes (they are drawn larger than their design sizes), so none hides another's
  // read-outs.
  KaklaArbetsfonster(p);
}

PatientVy* Teatervy(Program& p) {
  Vag* v = Hitta(p);
  return v ? Innehall<PatientVy>(v->patient) : nullptr;
}
QWidget* OppnaUtvardering(Program& p) {
  Vag* v = Hitta(p);
  if (!v) return nullptr;
  VisaUtvardering(*v);
  return Utvardering(p);
}
QWidget* OppnaOmProgrammet(Program& p) {
  Vag* v = Hitta(p);
  if (!v) return nullptr;
  VisaOm(*v);
  return OmProgrammet(p);
}
QWidget* Utvardering(Program& p) {
  Vag* v = Hitta(p);
  return v && v->poang ? v->poang->widget() : nullptr;
}
QWidget* OmProgrammet(Program& p) {
  Vag* v = Hitta(p);
  return v && v->om ? v->om->widget() : nullptr;
}

// ---- installing ----

void InstalleraVagen(Program& p) {
  auto* v = new Vag(p);
  SessionKrokar& k = p.flode->krokar;
  k.visaFallval = [v] { VisaFallval(*v); };
  k.visaPremedicinering = [v] { VisaPremed(*v); };
  k.visaUtrustningsval = [v] { VisaUtrustning(*v); };
  k.visaPatient = [&p] { VisaFonster(OppnaPatient(p)); };

  p.fonster->SattHandling("MenyOpsal", [&p] { VisaFonster(OppnaPatient(p)); });
  p.fonster->SattHandling(QString::fromUtf8("Utvärdering"), [v] { VisaUtvardering(*v); });
  p.fonster->SattHandling("MenyOmProg", [v] { VisaOm(*v); });

  // The end of a session: the working windows close, the theatre after its reset.
  SessionFlode& f = *p.flode;
  f.VidAvslut(AvslutSteg::PatientAterstall, [&p] {
    if (auto* vy = Teatervy(p)) vy->Aterstall();
  });
  f.VidAvslut(AvslutSteg::Patient, [v] { Stang(v->patient); });
  f.VidAvslut(AvslutSteg::PoangForm, [v] { Stang(v->poang); });
}

}  // namespace qv
