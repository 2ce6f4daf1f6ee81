#include "engine/qt/datadir.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace qv {

std::string ProgramDataDir() {
  const QString env = qEnvironmentVariable("QUORVANE_DATA");
  if (!env.isEmpty()) return env.toStdString();
  return DataDirFrom(QCoreApplication::applicationDirPath()).toStdString();
}

QString DataDirFrom(const QString& exeDir) {
  const QDir d(exeDir);
  if (d.exists("data")) return d.filePath("data");
  // Installed: the executable in <prefix>/bin, the data under <prefix>/share, wherever the
  // prefix is, so a copy of the whole prefix keeps working.
  const QString installerad = QDir::cleanPath(d.absoluteFilePath("../share/quorvane/data"));
  if (QDir(installerad).exists()) return installerad;
  return QDir::cleanPath(d.absoluteFilePath("../data"));
}

std::string UserDataDir() {
  QString p = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(p);
  return p.toStdString();
}

}  // namespace qv
