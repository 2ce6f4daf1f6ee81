#include "session/teaching_windows.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "session/main_window.h"
#include "session/program.h"
#include "session/session_flow.h"
#include "equipment/ui/resp_window.h"
#include "views/teaching/farmakologi.h"
#include "views/teaching/fysiologi.h"
#include "views/teaching/special.h"
#include "views/vy_uppdaterare.h"

namespace qv {

namespace {

// A teaching window is a child of the theatre with a close box but no maximise: its diagrams
// are laid out for one size. The special values, a small dialog-like list, cannot be minimised.
QMdiSubWindow* LaggIOpSal(MDIOpSal& opsal, QWidget* w, bool minimera = true) {
  QMdiSubWindow* ram = opsal.LaggTill(w, false);
  Qt::WindowFlags flaggor = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
  if (minimera) flaggor |= Qt::WindowMinimizeButtonHint;
  ram->setWindowFlags(flaggor);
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
  explicit Undervisning(Program& p) : QObject(p.fonster.get()), p_(p) { setObjectName("Undervisning"); }

  QMdiSubWindow* VisaFysiologi() {
    const bool ny = !fysiologi_;
    if (ny) {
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
    // Placed whole inside the theatre (its left edge never off the screen).
    if (ny) p_.fonster->Centrera(fysiologi_);
    return fysiologi_;
  }

  QMdiSubWindow* VisaFarmakologi() {
    const bool ny = !farmakologi_;
    if (ny) {
      auto* w = new Farmakologi(p_.sim);
      p_.vyer->Registrera(VySteg::Farmakologi, w, [w] { w->FarmakologiUtmatning(); });
      // The machine passes its breathing-system changes on while this window is open.
      QPointer<Farmakologi> vakt(w);
      // (The machine's window has no meta-object of its own: found by name, checked by type.)
      for (QWidget* kandidat : p_.fonster->findChildren<QWidget*>("RESP"))
        if (auto* resp = dynamic_cast<RESPWindow*>(kandidat))
          resp->farmakologiFlik = [vakt] {
            if (vakt) vakt->TabStrip1_Click();
          };
      farmakologi_ = LaggIOpSal(*p_.fonster, w);
    }
    VisaFramme(farmakologi_);
    if (ny) p_.fonster->Centrera(farmakologi_);
    return farmakologi_;
  }

  template <class T>
  T* Fonster(const QPointer<QMdiSubWindow>& ram) const {
    return ram ? qobject_cast<T*>(ram->widget()) : nullptr;
  }
  Fysiologi* FysiologiFonster() const { return Fonster<Fysiologi>(fysiologi_); }
  Farmakologi* FarmakologiFonster() const { return Fonster<Farmakologi>(farmakologi_); }

  void VisaSpecial() {
    if (!special_) {
      auto* w = new Special(p_.sim);
      p_.vyer->Registrera(VySteg::Special, w, [w] { w->SpecialUtmatning(); });
      special_ = LaggIOpSal(*p_.fonster, w, false);
      w->setFixedSize(w->sizeHint());
    }
    VisaFramme(special_);
  }

  // The end of a session closes the two teaching windows (the special values stay).
  void StangFysiologi() {
    if (fysiologi_) fysiologi_->close();
  }
  void StangFarmakologi() {
    if (farmakologi_) farmakologi_->close();
  }

 private:
  Program& p_;
  QPointer<QMdiSubWindow> fysiologi_, farmakologi_, special_;
};

Undervisning* Installerad(Program& p) {
  if (!p.fonster) return nullptr;
  return dynamic_cast<Undervisning*>(p.fonster->findChild<QObject*>("Undervisning", Qt::FindDirectChildrenOnly));
}

}  // namespace

void InstalleraUndervisning(Program& p) {
  auto* u = new Undervisning(p);
  p.fonster->SattHandling("MenyFysiologi", [u] { u->VisaFysiologi(); });
  p.fonster->SattHandling("MenyFarmakologi", [u] { u->VisaFarmakologi(); });
  p.flode->VidAvslut(AvslutSteg::Fysiologi, [u] { u->StangFysiologi(); });
  p.flode->VidAvslut(AvslutSteg::Farmakologi, [u] { u->StangFarmakologi(); });
}

QMdiSubWindow* VisaFysiologi(Program& p) {
  Undervisning* u = Installerad(p);
  return u ? u->VisaFysiologi() : nullptr;
}

QMdiSubWindow* VisaFarmakologi(Program& p) {
  Undervisning* u = Installerad(p);
  return u ? u->VisaFarmakologi() : nullptr;
}

Fysiologi* FysiologiFonster(Program& p) {
  Undervisning* u = Installerad(p);
  return u ? u->FysiologiFonster() : nullptr;
}

Farmakologi* FarmakologiFonster(Program& p) {
  Undervisning* u = Installerad(p);
  return u ? u->FarmakologiFonster() : nullptr;
}

}  // namespace qv
