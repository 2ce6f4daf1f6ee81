#include "views/teaching/teaching.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "session/main_window.h"
#include "session/program.h"
#include "session/session_flow.h"
#include "views/teaching/fysiologi.h"
#include "views/teaching/special.h"
#include "views/vy_uppdaterare.h"

namespace qv {

namespace {

// A teaching window is a child of the theatre with a close box and a minimise button but no
// maximise: its diagrams are laid out for one size.
QMdiSubWindow* LaggIOpSal(MDIOpSal& opsal, QWidget* w) {
  QMdiSubWindow* ram = opsal.LaggTill(w, false);
  ram->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  ram->setAttribute(Qt::WA_DeleteOnClose);
  return ram;
}

void VisaFramme(QMdiSubWindow* ram) {
  ram->showNormal();
  ram->raise();
  ram->setFocus();
}

// Keeps the teaching windows of the running program: each is opened once and brought forward
// when asked for again.
class Undervisning : public QObject {
 public:
  explicit Undervisning(Program& p) : QObject(p.fonster.get()), p_(p) {}

  void VisaFysiologi() {
    if (!fysiologi_) {
      auto* w = new Fysiologi(p_.sim);
      w->visaSpecial = [this] { VisaSpecial(); };
      VyUppdaterare& v = *p_.vyer;
      v.Registrera(VySteg::FysCirkulation, w, [w] { w->FysCirkulationUtmatning(); });
      v.Registrera(VySteg::FysHjarta, w, [w] { w->FysHjartaUtmatning(); });
      v.Registrera(VySteg::FysVentilation, w, [w] { w->FysVentilationUtmatning(); });
      v.Registrera(VySteg::FysMetabolism, w, [w] { w->FysMetabolismUtmatning(); });
      v.Registrera(VySteg::FysNervsystem, w, [w] { w->FysNervsystemUtmatning(); });
      v.Registrera(VySteg::FysNjurar, w, [w] { w->FysNjurarUtmatning(); });
      fysiologi_ = LaggIOpSal(*p_.fonster, w);
    }
    VisaFramme(fysiologi_);
  }

  void VisaSpecial() {
    if (!special_) {
      auto* w = new Special(p_.sim);
      p_.vyer->Registrera(VySteg::Special, w, [w] { w->SpecialUtmatning(); });
      special_ = LaggIOpSal(*p_.fonster, w);
    }
    VisaFramme(special_);
  }

  // The end of a session closes the physiology window (the special values stay).
  void StangFysiologi() {
    if (fysiologi_) fysiologi_->close();
  }

 private:
  Program& p_;
  QPointer<QMdiSubWindow> fysiologi_, special_;
};

}  // namespace

void InstalleraUndervisning(Program& p) {
  auto* u = new Undervisning(p);
  p.fonster->SattHandling("MenyFysiologi", [u] { u->VisaFysiologi(); });
  p.flode->VidAvslut(AvslutSteg::Fysiologi, [u] { u->StangFysiologi(); });
}

}  // namespace qv
