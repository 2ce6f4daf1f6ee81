#include "engine/qt/settings_reader.h"

#include <QSettings>
#include <QString>

namespace qv {

std::string QtInstallningsLasare::Las(const std::string& section, const std::string& key,
                                      const std::string& standard) const {
  QSettings store;
  const QString path = QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
  if (!store.contains(path)) return standard;
  return store.value(path).toString().toStdString();
}

}  // namespace qv
