// Quorvane: starts the program.
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include <cstdlib>
#include <string>

#include "app/datadir.h"
#include "common/string_table.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quorvane");
  QApplication::setOrganizationName("Quorvane");

  const std::string dataDir = qv::ProgramDataDir();
  qv::StringTable texts;
  std::string error;
  if (!texts.load(dataDir + "/strings.tsv", &error)) {
    QMessageBox::critical(nullptr, "Quorvane", QString::fromStdString("The program cannot start: " + error));
    return EXIT_FAILURE;
  }
  QMainWindow w;
  w.setWindowTitle(QString::fromStdString(texts.text(1)));
  w.resize(1024, 768);
  w.show();
  return app.exec();
}
