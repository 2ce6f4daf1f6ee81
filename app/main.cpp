// Quorvane: starts the program.
#include <QApplication>

#include <cstdlib>

#include "engine/qt/datadir.h"
#include "session/install.h"
#include "session/program.h"
#include "session/session_flow.h"

int main(int argc, char** argv) {
  qv::PrepareDisplay();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quorvane");
  QApplication::setOrganizationName("Quorvane");
  QApplication::setApplicationVersion(qv::ProgramVersion());

  qv::StartVal val;
  val.dataDir = QString::fromStdString(qv::ProgramDataDir());
  val.anvandarDir = QString::fromStdString(qv::UserDataDir());
  val.installera = qv::InstalleraFonster;
  qv::StartResultat r = qv::Main(val);
  if (!r.program) return r.kod != 0 ? r.kod : EXIT_FAILURE;
  if (r.program->flode->Slut()) return EXIT_SUCCESS;  // the case choice was cancelled
  return app.exec();
}
