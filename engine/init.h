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

// Puts the simulation back into the state a newly started program holds, so that nothing a
// previous session left (a stale pressure, a value that is not a number, a half-finished
// breath) reaches the next patient. Kept, because they live for the whole run: the drug and
// gas tables and the drug names read at start-up, the string table, the random base and the
// outbox; the settings (sound switches, pressure unit, alarm sound, speed slider); the
// windows' open flags and the main window's menu states; the pumps' rates, concentrations,
// dose units and drugs; and the values the windows keep for the whole run (the monitor's
// trace levels, counters and drawing random source, the theatre view's drips, the machine's
// own flows and pending lines, the heart-lung machine's last recorded settings).
void NyttTillstand(Simulation& s);

// The drugs' and agents' effects (block, muscle strength, the factors the physiology feels)
// from the drug levels the state holds, without a step: for a state whose levels were set
// from outside (an opened save), so that what reads the effects before the first step (the
// ventilator's check for an awake patient) sees this patient's. The depth of anaesthesia and
// the analgesia stay as the state holds them: a saved session holds them as they were.
void HarledLakemedelseffekter(Simulation& s);

// The case of row `rad` of the case choice (1..20; 0 is the row that opens a saved
// simulation, which runs the adult of case 4) started from that state: the case data, the
// case number and InitSimulering.
void StartaFall(Simulation& s, int rad, const InstallningsLasare& installningar);

// A stored sound switch as a flag (-1 on, 0 off): "True" or any number but 0 is on, "False" or 0
// off (any letter case); anything else gives the default.
int16_t LasFlagga(const InstallningsLasare& installningar, const std::string& section,
                  const std::string& key, bool standard);

}  // namespace qv
