// Quorvane: starts the program.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/qt/datadir.h"
#include "session/install.h"
#include "session/program.h"
#include "session/session_flow.h"
#include "session/start_env.h"

namespace {

// For the lab's installation check only (QV_EXIT_AT_CASE_LIST set; no user sets it): the
// splash is sent a key as the user presses one, a box that stops start-up is answered (its
// text went to stderr), and once the case list shows its rows the program prints their number
// and ends, so a test can start the installed program itself.
void EndAtTheCaseList(QApplication& app) {
  auto* t = new QTimer(&app);
  QObject::connect(t, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* ruta = qobject_cast<QMessageBox*>(w)) {
        ruta->accept();
      } else if (w->objectName() == "Intro1") {
        QKeyEvent tryck(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QCoreApplication::sendEvent(w, &tryck);
      } else if (w->objectName() == "Intro3") {
        if (auto* lista = w->findChild<QListWidget*>("List1"); lista && lista->count() > 0) {
          std::printf("Quorvane reached the case list: %d rows\n", lista->count());
          std::fflush(stdout);
          qv::LeaveSurroundings();
          std::_Exit(EXIT_SUCCESS);  // inside the list's own modal loop: nothing is left to keep
        }
      }
    }
  });
  t->start(100);
}

}  // namespace

int main(int argc, char** argv) {
  qv::PrepareSurroundings();
  qv::PrepareDisplay();
  QApplication app(argc, argv);
  qv::EndOnSignals();
  QApplication::setApplicationName("Quorvane");
  QApplication::setOrganizationName("Quorvane");
  QApplication::setApplicationVersion(qv::ProgramVersion());
  if (std::getenv("QV_EXIT_AT_CASE_LIST")) EndAtTheCaseList(app);

  qv::StartVal val;
  val.dataDir = QString::fromStdString(qv::ProgramDataDir());
  val.dataSokt = qv::DataDirSearched();
  val.dataFranVariabel = qv::DataDirFromVariable();
  std::string fel;
  if (qv::NoHomeFolder() && !QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME"))) {
    // Qt would place the folder under "/" ("//.local/share/..."), and the error would be only
    // "Permission denied" (or, for root, a folder made in "/"): the cause is the missing home.
    val.anvandarDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    fel = "there is no home folder (HOME is not set)";
    val.utanEgenMapp = fel;
  } else {
    val.anvandarDir = QString::fromStdString(qv::UserDataDir(&fel));
  }
  // Nothing needs the folder until the first save; the save says why it fails, and so does this.
  if (!fel.empty())
    std::fprintf(stderr,
                 "Quorvane: your own folder for saved simulations and renamed drugs cannot be used: %s. "
                 "Saving will fail until it can be made (XDG_DATA_HOME may name another folder).\n",
                 fel.c_str());
  val.installera = qv::InstalleraFonster;
  qv::StartResultat r = qv::Main(val);
  if (!r.program) return r.kod != 0 ? r.kod : EXIT_FAILURE;
  if (r.program->flode->Slut()) return EXIT_SUCCESS;  // the case choice was cancelled
  return qv::ExecEndingOnSignals();
}
