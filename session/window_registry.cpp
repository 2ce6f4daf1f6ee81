/*
 * Frees the registry's kept dialogs, joins the monitor to the defibrillator's strip, and finds,
 * raises and closes windows, whether they sit in a theatre frame or are top level. Stang hides and
 * deletes the frame rather than only the widget, so the whole window leaves the theatre.
 */
#include "session/window_registry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "drugs/ui/lminput_dialog.h"
#include "equipment/ui/def_window.h"
#include "record/ui/settings_window.h"
#include "session/main_window.h"
#include "session/settings_surroundings.h"
#include "views/maxi_monitor.h"

namespace qv {

Fonsterregister::Fonsterregister() = default;
Fonsterregister::~Fonsterregister() = default;

void Fonsterregister::SlappDialoger() {
  installningar.reset();
  omgivning.reset();
  bolus.reset();
}

void KopplaFonster(Fonsterregister& r) {
  // With no defibrillator open, the monitor is given null rather than an old strip.
  if (r.maxi) r.maxi->SattDefRemsa(r.def ? &r.def->Remsa() : nullptr);
}

QMdiSubWindow* Ram(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

void Lyft(QWidget* w) {
  QMdiSubWindow* ram = Ram(w);
  w->show();
  if (!ram) {
    w->showNormal();
    w->raise();
    return;
  }
  ram->showNormal();
  MDIOpSal::HallInomYtan(ram);
  ram->raise();
  if (QMdiArea* yta = ram->mdiArea()) yta->setActiveSubWindow(ram);
}

void Stang(QWidget* w, Utgang utgang) {
  if (utgang == Utgang::Genast) w->close();
  QWidget* yttre = Ram(w) ? static_cast<QWidget*>(Ram(w)) : w;
  yttre->hide();
  if (utgang == Utgang::Genast) {
    delete yttre;
  } else {
    yttre->deleteLater();
  }
}

}  // namespace qv
