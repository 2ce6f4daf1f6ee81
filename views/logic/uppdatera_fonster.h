#pragma once
// The once-a-second refresh of every open view, in a fixed order.
#include <cstdint>
#include <functional>

namespace qv {

struct Simulation;

// The refresh steps in the order they run; each is tested by its view's is-open flag.
enum class VySteg : int {
  Patient = 1,     // theatre view
  Ansikte,         // face
  Journal,         // record window: clock text, then infusion totals
  FysCirkulation,  // physiology tabs 1..6
  FysHjarta,
  FysVentilation,
  FysMetabolism,
  FysNervsystem,
  FysNjurar,
  MaxiMonitor,     // monitor numbers, then the alarm check
  ECC,             // heart-lung machine
  RESP,            // anaesthetic machine
  INFInput,        // drip dialog
  Poang,           // evaluation
  MiniMonitor,
  Farmakologi,
  Special,
};
inline constexpr int kAntalVySteg = 17;

// The is-open flag that gates a step.
int16_t VyFlagga(const Simulation& s, VySteg steg);

// Calls `uppdatera` for every step whose flag holds exactly -1 (any other value counts as
// closed), in step order. Nothing stops the sequence.
void UppdateraFonster(const Simulation& s, const std::function<void(VySteg)>& uppdatera);

}  // namespace qv
