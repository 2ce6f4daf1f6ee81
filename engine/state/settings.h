#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// Per-user settings: sound switches, the gas pressure unit and the alarm
// sound, read from the settings store at start-up and at every new session.
struct SettingsState {
  std::string gTryckEnhet = "kPa  ";  // gas pressure unit, exactly 5 characters: "kPa  ", "mmHg " or "%    "
  int16_t gAllSound = -1;             // flag: all sound effects on
  int16_t gHRSound = 0;               // flag: heartbeat tone on
  int16_t gAlarmSound = -1;           // flag: alarm sound on (follows the monitor's alarm switch)
  std::string gLarmFil = "Larm.wav";  // current alarm sound file: "Larm.wav" from the start, then what the settings window chose
  int16_t InstallningarHastighet = 10; // speed slider of the settings window: ten times the speed factor, 1..100
};

}  // namespace qv
