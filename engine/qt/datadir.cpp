#include "engine/qt/datadir.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace qv {

std::string ProgramDataDir() {
  const QString env = qEnvironmentVariable("QUORVANE_DATA");
  if (!env.isEmpty()) return env.toStdString();
  QDir d(QCoreApplication::applicationDirPath());
  if (d.exists("data")) return d.filePath("data").toStdString();
  return QDir(QCoreApplication::applicationDirPath() + "/../data").absolutePath().toStdString();
}

std::string UserDataDir() {
  QString p = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(p);
  return p.toStdString();
}

}  // namespace qv
