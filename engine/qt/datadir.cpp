#include "engine/qt/datadir.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "common/files.h"

namespace qv {

std::string ProgramDataDir() {
  const QString env = qEnvironmentVariable("QUORVANE_DATA");
  if (!env.isEmpty()) return env.toStdString();
  return DataDirFrom(QCoreApplication::applicationDirPath()).toStdString();
}

QStringList DataDirPlaces(const QString& exeDir) {
  const QDir d(exeDir);
  // Installed: the executable in <prefix>/bin, the data under <prefix>/share, wherever the
  // prefix is, so a copy of the whole prefix keeps working. The last is the build tree's for
  // the test and benchmark programs in its subfolders.
  return {QDir::cleanPath(d.absoluteFilePath("data")), QDir::cleanPath(d.absoluteFilePath("../share/quorvane/data")),
          QDir::cleanPath(d.absoluteFilePath("../data"))};
}

QString DataDirFrom(const QString& exeDir) {
  for (const QString& p : DataDirPlaces(exeDir))
    if (QDir(p).exists()) return p;
  return {};
}

QString DataDirSearched() {
  const QString env = qEnvironmentVariable("QUORVANE_DATA");
  if (!env.isEmpty()) {
    QString t = "The variable QUORVANE_DATA names " + env + " as the data folder; ";
    // The source tree's data/ holds the tables' readable sources, the build the tables made from them.
    if (QDir(env + "/tables").exists() && !QDir(env).exists("LMFarm.dat"))
      return t + "that is the data folder of a source tree, which lacks the tables the build makes from tables/ "
                 "(LMFarm.dat among them): let it name the build's data folder (data/ in the build folder), or "
                 "unset it to use the program's own.";
    return t + "unset it to use the program's own, or let it name the folder that holds strings.tsv, the tables "
               "and the pictures.";
  }
  return "The data folder was looked for beside the program, as " +
         DataDirPlaces(QCoreApplication::applicationDirPath()).join(", then as ") +
         ". The program finds its data from the folder it lies in, not from where it is started, and a copy "
         "of the program alone takes none along: start it where it was built (build/Quorvane) or installed "
         "(<prefix>/bin/Quorvane, beside <prefix>/share/quorvane/data), or set the variable QUORVANE_DATA to the "
         "folder that holds strings.tsv, the tables and the pictures.";
}

bool DataDirFromVariable() { return !qEnvironmentVariableIsEmpty("QUORVANE_DATA"); }

std::string UserDataDir(std::string* error) {
  const std::string p = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
  MakeFolder(p, error);
  return p;
}

}  // namespace qv
