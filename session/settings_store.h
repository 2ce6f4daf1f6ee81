#pragma once
// The per-user settings store: section "Sound" (keys "AllSound", "HRSound", "AlarmSound",
// stored as "True" or "False") and section "Pressure" (key "Unit", the five characters of the
// gas pressure unit).
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "engine/init.h"

class QSettings;

namespace qv {

struct SettingsState;

// The only way into the store: the main window's load, the case choice and the opening of a
// saved simulation read it (the engine through InstallningsLasare), the settings window writes
// the pressure unit and the main window the sound switches.
class Installningar : public InstallningsLasare {
 public:
  // The program's own store (application name "Quorvane").
  Installningar();
  // A store in a file of its own, for tests.
  explicit Installningar(const QString& iniFil);
  ~Installningar() override;

  // Reads the four settings into `st`. A key that is missing or holds no valid value leaves
  // its variable as it was, so a damaged store never switches anything by accident.
  void LasIn(SettingsState& st) const;
  // Writes the three sound switches.
  void SparaLjud(const SettingsState& st);
  // Writes the pressure unit; false when the store cannot be written.
  bool SparaEnhet(const std::string& enhet);

  // The stored text of "section/key", or `standard` when nothing is stored there.
  std::string Las(const std::string& section, const std::string& key,
                  const std::string& standard) const override;

  // A stored truth value: "True" or "False" in any letter case, or a number (non-zero is
  // true). Anything else is no truth value.
  static std::optional<bool> Sanningsvarde(const QString& stored);

 private:
  std::unique_ptr<QSettings> q_;
};

}  // namespace qv
