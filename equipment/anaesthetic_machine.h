#pragma once
// The anaesthetic machine with its ventilator and manual bag, without a window. Each control
// of the machine is a setter here that, like the trainee's hand on the control, runs the
// control's handler only when the value changes; the handlers write the fresh-gas and
// ventilation settings the engine reads at its next second, and a record line per change.
// All state lives in the Simulation (EquipmentState, UtrustningLokal::RESP), so a controller
// can be made at any time on a Simulation: the window, the airway menu, a restore or a test.
#include <cstdint>
#include <string>

#include "engine/breathing.h"  // the gas-supply options SattGasVal takes

namespace qv {

struct Simulation;
struct FonsterPost;
class Fragor;

// What the machine asks of the windows around it while a handler runs. Every call is
// optional; a headless run passes none.
class ApparatKopplingar {
 public:
  virtual ~ApparatKopplingar() = default;
  // The pharmacology view redraws its breathing-system sketch (only while it is open).
  virtual void FarmakologiFlik() {}
  // The bag switched the engine's breathing timer off (squeezing) or on again.
  virtual void Andningstimer(bool pa) { (void)pa; }
  // A breathing phase the bag ran directly has been performed (the views draw it).
  virtual void AndningsfasKord() {}
};

// The six sliders that keep a pending record line until they lose focus.
enum class RESPSlider { VRull1, VRull2, VRull3, Vrull5, VRull6, HScroll2 };

// Procedures other windows call by name.
// Spontaneous breathing: ventilator off, bag enabled, the ventilator's controls disabled.
void SattSpontanAndning(Simulation& s);
// The fresh-gas composition follows the flowmeters at once on the circle and Bain systems.
void UppdateraFarskgas(Simulation& s);

class Anestesiapparat {
 public:
  // `f` shows the machine's message boxes (with OK); without it they are skipped.
  explicit Anestesiapparat(Simulation& s, Fragor* f = nullptr, ApparatKopplingar* k = nullptr)
      : s_(s), f_(f), k_(k) {}

  // The window's load (start of a session) and unload (end of the session).
  void Load();
  void Unload();

  // ---- breathing system and fresh gas ----
  void SattFlik(int16_t flik);           // breathing-system tab 1..4
  void SattGasVal(int16_t val);          // kGasValLuft, kGasValO2Luft, kGasValO2N2O
  void SattAnestesigas(int16_t index);   // 0 halothane, 1 isoflurane, 2 desflurane, 3 sevoflurane
  // A slider moved to `v` (kept inside its range); the record line waits for LostFocus.
  void SattSlider(RESPSlider slider, int v);
  int16_t SliderVarde(RESPSlider slider) const;
  void TappaFokus(RESPSlider slider);
  // The flowmeter spin buttons: O2 (andra = false) or the second gas, one 0.1 l/min step.
  void SpinnFlode(bool andra, bool upp);

  // ---- a saved simulation (the machine's window block) ----
  // Sets the controls from the block's slots as the trainee would, after the window's load:
  // tab, CMV / PCV and gas options, agent, the six sliders, the ventilation ribbons.
  void SattKontroller(const FonsterPost& post);
  // After the restore has set the flowmeters (FlodeO2, FlodeBlandgas): their texts show them
  // and the spin buttons step on from them.
  void AterstallFloden();

  // ---- ventilator ----
  void TryckSpontan();      // the Spontaneous ribbon put down
  void TryckKontrollerad(); // the Controlled ribbon put down
  void ValjCMV();           // volume control option
  void ValjPCV();           // pressure control option

  // ---- manual bag (Command1 and the window's two timers) ----
  void BlasaNed();     // mouse down on the bag button
  void BlasaTick();    // every 100 ms of real time while squeezed
  void BlasaUpp();     // release: one whole breath at once
  void BlasaRetur();   // 3 s after the release

 private:
  void TabStrip1_Click();
  void Option3D1_Click();
  void O2Blandning_Click();
  void VRull6_Change();
  void Anestesigas_Click();
  void Vrull5_Change();
  void Slider_Change(RESPSlider slider);
  void GroupPush3D2_Click();
  void ValjReglering(bool tryck);
  void SattVantande(RESPSlider slider, const std::string& text);
  void Meddelanderuta(int titel, int text);

  Simulation& s_;
  Fragor* f_;
  ApparatKopplingar* k_;
};

// The machine's window load without a window, for a run without windows (the headless
// driver's ApparatVal::LaddasVidStart).
void LaddaAnestesiapparat(Simulation& s);

// The control slots of the machine's window block for a save (the state slots are the
// record's own).
void LasRESPKontroller(const Simulation& s, FonsterPost& post);

// The I:E caption of slider value v (5..20): "1 : " and the expiratory share below 10,
// the inspiratory share and " : 1" from 10 on.
std::string IEText(int v);

}  // namespace qv
