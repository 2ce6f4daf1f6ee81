#include "session/window_registry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "drugs/ui/lminput_dialog.h"
#include "record/ui/settings_window.h"
#include "session/main_window.h"
#include "session/settings_surroundings.h"

namespace qv {

Fonsterregister::Fonsterregister() = default;
Fonsterregister::~Fonsterregister() = default;

void Fonsterregister::SlappDialoger() {
  installningar.reset();
  omgivning.reset();
  bolus.reset();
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
