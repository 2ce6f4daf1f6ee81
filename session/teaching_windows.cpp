#include "session/teaching_windows.h"

#include <QMdiSubWindow>

#include "session/main_window.h"
#include "session/program.h"
#include "session/session_flow.h"
#include "session/windows.h"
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

void VisaSpecial(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  if (!r.special) {
    auto* w = new Special(p.sim);
    p.vyer->Registrera(VySteg::Special, w, [w] { w->SpecialUtmatning(); });
    r.special = w;
    LaggIOpSal(*p.fonster, w, false);
    w->setFixedSize(w->sizeHint());
  }
  Lyft(r.special);
}

}  // namespace

void InstalleraUndervisning(Program& p) {
  p.fonster->SattHandling("MenyFysiologi", [&p] { VisaFysiologi(p); });
  p.fonster->SattHandling("MenyFarmakologi", [&p] { VisaFarmakologi(p); });
  // The end of a session closes the two teaching windows (the special values stay).
  Fonsterregister* R = &p.fonsterregister;
  p.flode->VidAvslut(AvslutSteg::Fysiologi, [R] { Stang(R->fysiologi); });
  p.flode->VidAvslut(AvslutSteg::Farmakologi, [R] { Stang(R->farmakologi); });
}

QMdiSubWindow* VisaFysiologi(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  const bool ny = !r.fysiologi;
  if (ny) {
    auto* w = new Fysiologi(p.sim);
    w->visaSpecial = [&p] { VisaSpecial(p); };
    VyUppdaterare& v = *p.vyer;
    v.Registrera(VySteg::FysCirkulation, w, [w] { w->FysCirkulationUtmatning(); });
    v.Registrera(VySteg::FysHjarta, w, [w] { w->FysHjartaUtmatning(); });
    v.Registrera(VySteg::FysVentilation, w, [w] { w->FysVentilationUtmatning(); });
    v.Registrera(VySteg::FysMetabolism, w, [w] { w->FysMetabolismUtmatning(); });
    v.Registrera(VySteg::FysNervsystem, w, [w] { w->FysNervsystemUtmatning(); });
    v.Registrera(VySteg::FysNjurar, w, [w] { w->FysNjurarUtmatning(); });
    r.fysiologi = w;
    LaggIOpSal(*p.fonster, w);
  }
  // Where it hides least of the windows open (whole inside the theatre where it fits), then in
  // front of them.
  if (ny) PlaceraNytt(p, Ram(r.fysiologi));
  Lyft(r.fysiologi);
  return Ram(r.fysiologi);
}

QMdiSubWindow* VisaFarmakologi(Program& p) {
  Fonsterregister& r = p.fonsterregister;
  const bool ny = !r.farmakologi;
  if (ny) {
    auto* w = new Farmakologi(p.sim);
    // The machine passes its breathing-system changes on to the window in this slot (its opener
    // wired that), whichever of the two opened first.
    p.vyer->Registrera(VySteg::Farmakologi, w, [w] { w->FarmakologiUtmatning(); });
    r.farmakologi = w;
    LaggIOpSal(*p.fonster, w);
  }
  if (ny) PlaceraNytt(p, Ram(r.farmakologi));
  Lyft(r.farmakologi);
  return Ram(r.farmakologi);
}

Fysiologi* FysiologiFonster(Program& p) { return p.fonsterregister.fysiologi; }
Farmakologi* FarmakologiFonster(Program& p) { return p.fonsterregister.farmakologi; }

}  // namespace qv
