#include "session/settings_store.h"

#include <QSettings>

#include "engine/state/settings.h"

namespace qv {

namespace {

int16_t Flagga(bool on) { return on ? int16_t{-1} : int16_t{0}; }
QString Text(int16_t flag) { return flag != 0 ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

Installningar::Installningar() : q_(std::make_unique<QSettings>("Quorvane", "Quorvane")) {}
Installningar::Installningar(const QString& iniFil)
    : q_(std::make_unique<QSettings>(iniFil, QSettings::IniFormat)) {}
Installningar::~Installningar() = default;

std::optional<bool> Installningar::Sanningsvarde(const QString& stored) {
  const QString t = stored.trimmed();
  if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
  if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (ok) return v != 0.0;
  return std::nullopt;
}

void Installningar::LasIn(SettingsState& st) const {
  auto flag = [&](const char* key, int16_t& var) {
    const QVariant v = q_->value(QStringLiteral("Sound/") + key);
    if (!v.isValid()) return;
    if (const auto b = Sanningsvarde(v.toString())) var = Flagga(*b);
  };
  flag("AllSound", st.gAllSound);
  flag("HRSound", st.gHRSound);
  flag("AlarmSound", st.gAlarmSound);

  const QVariant u = q_->value(QStringLiteral("Pressure/Unit"));
  if (u.isValid()) {
    const QString t = u.toString().trimmed();
    for (const char* unit : {"kPa  ", "mmHg ", "%    "}) {
      if (t == QString::fromLatin1(unit).trimmed()) st.gTryckEnhet = unit;
    }
  }
}

void Installningar::SparaLjud(const SettingsState& st) {
  q_->setValue("Sound/AllSound", Text(st.gAllSound));
  q_->setValue("Sound/HRSound", Text(st.gHRSound));
  q_->setValue("Sound/AlarmSound", Text(st.gAlarmSound));
  q_->sync();
}

bool Installningar::SparaEnhet(const std::string& enhet) {
  q_->setValue("Pressure/Unit", QString::fromStdString(enhet));
  q_->sync();
  return q_->status() == QSettings::NoError;
}

std::string Installningar::Las(const std::string& section, const std::string& key,
                               const std::string& standard) const {
  const QString path = QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
  if (!q_->contains(path)) return standard;
  return q_->value(path).toString().toStdString();
}

}  // namespace qv
