#pragma once
// The per-user settings store: section "Sound" (keys "AllSound", "HRSound", "AlarmSound",
// stored as "True" or "False") and section "Pressure" (key "Unit", the five characters of the
// gas pressure unit).
#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace qv {

struct SettingsState;

class Installningar {
 public:
  // The program's own store (application name "Quorvane").
  Installningar();
  // A store in a file of its own, for tests.
  explicit Installningar(const QString& iniFil);
  ~Installningar();

  // Reads the four settings into `st`. A key that is missing or holds no valid value leaves
  // its variable as it was, so a damaged store never switches anything by accident.
  void LasIn(SettingsState& st) const;
  // Writes the three sound switches.
  void SparaLjud(const SettingsState& st);
  // Writes the pressure unit.
  void SparaEnhet(const SettingsState& st);

  // A stored truth value: "True" or "False" in any letter case, or a number (non-zero is
  // true). Anything else is no truth value.
  static std::optional<bool> Sanningsvarde(const QString& stored);

 private:
  std::unique_ptr<QSettings> q_;
};

}  // namespace qv
