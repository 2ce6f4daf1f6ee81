#pragma once
// The echo view on the patient monitor: which clip the player holds and how fast it plays.
#include <cstdint>
#include <string>

namespace qv {

struct EkoLokal {
  std::string TEEKlipp;          // clip file the monitor's echo player holds ("" none, "TEE_VK.avi" probe in)
  float TEEUppspelning = 1000;   // play rate: 1000 at a heart rate of 50
  int16_t TEENotisSynlig = 0;    // flag: the "normal speed only" notice covers the video
  int16_t TEEIngenSond = -1;     // flag: the "No probe" cover over the video
  int16_t TEEPanelSynlig = 0;    // flag: the monitor's echo tab is the one shown
};

}  // namespace qv
