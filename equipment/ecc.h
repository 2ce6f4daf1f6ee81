#pragma once
// The heart-lung machine: the logic of its window (main pump, suction, venous clamp,
// oxygenator gas, temperature, the record of its settings) without the window itself.
//
// The window writes its settings into the shared state; the engine's reservoir step reads
// them each model second, moves the reservoir level and may stop the pump, writing the pump's
// displays (ECCText1, ECCText6, the clamp width, the blink interval) itself.
#include <cstdint>
#include <string>

#include "engine/ecc_flows.h"  // the reservoir's column

namespace qv {

struct Simulation;
class Fragor;

// Colours of the machine, &HBBGGRR.
constexpr uint32_t kECCSugAktiv = 0x000080;   // suction filter and tubing while it runs: dark red
constexpr uint32_t kECCSugStilla = 0xE0E0E0;  // stopped: light grey

class ECCKontroll {
 public:
  // `decimal`: the decimal separator of the user's number format.
  explicit ECCKontroll(Simulation& s, char decimal = '.');

  void Ladda();                      // the window's load
  // Shows the settings held in the shared state (at the load, and after a saved simulation
  // has set them), without a record line.
  void VisaInstallningar();
  // The trainee (or the system) closes the window: refused with a message while blood runs
  // through the machine. True when the window may close; it then unloads.
  bool BegarStang(Fragor& f);
  void Stang();                      // unload (from code this always happens)

  void HuvudPump(double steg);           // main pump spin buttons: +-1, +-0.1 l/min
  void Sug(double steg, Fragor& f);      // suction spin buttons: +-100, +-10 ml/min
  void VenosKlamma(bool upp);            // venous clamp: up drains more to the machine
  // The gas-flow slider moved to `tiondelar` (0..50 tenths of l/min): the oxygenator's gas
  // follows at once, and the record line of the new flow waits for the slider to rest.
  void GasReglage(int tiondelar);
  // The gas-flow slider has come to rest (released, a pause in the keys or the wheel, the
  // window closing or pausing): the flow it rests at goes into the record with the time of
  // its last move, unless it is the flow recorded last. One move writes one line, not one
  // for each step it passed.
  void GasReglageVilar();
  void Syrgas(bool upp);                 // oxygen +-5 %
  void Isofluran(bool upp);              // isoflurane +-0.1 %
  void Temperatur(bool upp);             // blood temperature +-0.5 degC
  void Timer3();                         // every 5 s: records the settings that changed

  // True while blood moves through the machine: the pump runs, or the open venous line drains.
  bool IAnvandning() const;

  // What the window shows (the pump flow and venous flow texts are ECCText1 and ECCText6 of
  // the shared state, which the engine also writes).
  std::string sug = "0";             // suction, ml/min
  std::string gasflode = "0.0";      // l/min
  std::string isofluran = "0.0%";
  std::string temperatur = "37.0";   // blood temperature
  std::string syrgas = "50%";
  float sugStapel = 0.0f;            // suction bar, ml/min
  int32_t sugBlinkIntervall = 0;     // suction picture blink interval, ms; 0 stopped
  uint32_t sugFarg = kECCSugStilla;
  int gasReglage = 0;            // slider value
  std::string reservoarTips;     // the reservoir's tooltip at load (the refresher rewrites it)

 private:
  std::string F(double v, const char* monster) const;
  void VisaSug();
  Simulation& s_;
  char dec_;
  std::string gasRad_;        // the gas flow's record line waiting for the slider to rest
  std::string gasJournalfort_ = gasflode;  // the gas flow as the record last has it
};

}  // namespace qv
