#pragma once
// The start of a session: the whole state put into its start condition for a new patient.
#include <cstdint>
#include <string>

namespace qv {

struct Simulation;

// Reads one value of the per-user settings store. The engine only reads through this, so
// it needs no settings library; the window layer implements it over its own store, tests
// over a map.
struct InstallningsLasare {
  virtual ~InstallningsLasare() = default;
  // The stored text of `key` in `section`, or `standard` when nothing is stored.
  virtual std::string Las(const std::string& section, const std::string& key,
                          const std::string& standard) const = 0;
};

// A store with nothing in it: every read gives its default.
struct TomtInstallningslager : InstallningsLasare {
  std::string Las(const std::string&, const std::string&, const std::string& standard) const override {
    return standard;
  }
};

// Puts every engine variable into its start value after a case has been written (it reads
// CardiacOutput, gPreopBlodforlust, gEVFPreop and KirTrauma of that case): derived blood
// volumes, empty drug, fluid, gas, score, trend and record tables, the clock at 0, and the
// sound switches and pressure unit read again from `installningar`. Leaves the case values,
// the case number, the open-window flags and the drug and gas tables alone; clears the line
// and cannula flags that a previous patient may have left, so the equipment choice starts clean.
void InitSimulering(Simulation& s, const InstallningsLasare& installningar);

// A stored sound switch as a flag (-1 on, 0 off): "True" or any number but 0 is on, "False" or 0
// off (any letter case); anything else gives the default.
int16_t LasFlagga(const InstallningsLasare& installningar, const std::string& section,
                  const std::string& key, bool standard);

}  // namespace qv
