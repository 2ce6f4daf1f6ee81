#pragma once
// State private to one area that must live as long as the run (kept in the Simulation).
#include <array>
#include <cstdint>
#include <string>

namespace qv {

// The anaesthetic machine window's controls. The machine stays in force while its window is
// hidden (or was never built, as in a headless run), and a saved simulation reads them, so they
// live here and the window only shows them. Values the engine itself reads (breathing-system
// tab, gas option, flowmeters, volume knob, pressure dial) are in EquipmentState.
// Flags -1 true / 0 false. Heights in twips, as the window's layout is given.
struct RESPReglage {
  // --- ventilation mode ribbons and options ---
  int16_t GroupPush3D1 = -1;  // Spontaneous ribbon down
  int16_t GroupPush3D2 = 0;   // Controlled ribbon down
  int16_t Option3D2 = -1;     // CMV option on
  int16_t Option3D3 = 0;      // PCV option on

  // --- slider values (VRull2's is RESPVRull2 in EquipmentState) ---
  int16_t VRull1 = 0;     // rate, /min 0..30
  int16_t VRull3 = 0;     // PEEP, cmH2O 0..20
  int16_t Vrull5 = 0;     // vaporiser 0..50 (agent % = value / 10, / 2.5 or / 5)
  int16_t VRull6 = 0;     // gas mixture 0..100
  int16_t HScroll2 = 5;   // I:E 5..20, inspiratory share v / (v + 10)
  int16_t Anestesigas = -1;  // agent list index 0 halothane .. 3 sevoflurane; -1 none

  // --- enabled states ---
  int16_t VRull1Pa = -1, VRull2Pa = -1, Vrull5Pa = -1, VRull6Pa = -1;
  int16_t Option3D2Pa = -1, Option3D3Pa = -1, HScroll2Pa = -1;
  int16_t Label10Pa = 0, Label11Pa = 0;  // I:E end labels
  int16_t Panel3D9Pa = -1, Panel3D10Pa = -1;
  int16_t Command1Pa = -1;  // the manual bag button

  // --- panels shown ---
  int16_t SSPanel2Synlig = 0;  // fresh-gas settings (the two O2 mixtures)
  int16_t SSPanel6Synlig = 0;  // flowmeters (circle and Bain)
  int16_t SSPanel7Synlig = 0;  // bag volume while squeezing
  int16_t Hojd = 2790;         // window height: 2790, or 4710 on the ICU ventilator tab

  // --- texts and pictures the handlers set ---
  std::string Etikett4;             // vaporiser caption: agent name, a blank and "concentration"
  std::string Etikett13;            // agent caption of the read-outs
  std::string Etikett34 = "5";      // vaporiser scale maximum
  std::string Etikett17;            // volume knob caption: "Tidal volume" or "Pressure above PEEP"
  std::string Etikett23 = "500";    // volume knob scale middle
  std::string Etikett22 = "1000";   // volume knob scale end
  std::string Label9;               // second flowmeter caption: "Air" or "N2O"
  std::string ProgressBar2Tips = "Air";  // second flowmeter tooltip
  std::string Etikett29 = "O2/N2O (%)";  // mix caption
  std::string RESPText3 = "100 %";  // O2 % of the mix
  std::string Etikett38 = "21 %";   // O2 read-out
  std::string Etikett39 = "0 %";    // N2O read-out
  std::string Etikett40 = "0 %";    // agent read-out
  std::string Etikett6, Etikett7, Etikett8, Etikett9;  // ventilation read-outs (the refresher writes them)
  std::string Panel3D10 = "1 :  2"; // I:E ratio caption
  std::string SSPanel7;             // bag volume text
  std::string Text1 = "0.0 l/min";  // O2 flow text
  std::string Text2 = "0.0 l/min";  // second flow text
  std::string Image1 = "Spontan.ICO";  // mode icon
  std::string Image2 = "mask.ico";     // airway picture
  std::string Image3 = "air.ICO";      // gas icon
  int16_t HjalpKontext = 85;        // help topic of the agent choice

  // --- the manual bag's window timers (the window's QTimers follow these) ---
  int16_t Timer1Pa = 0;  // 3 s after a manual breath: back to the set ventilation
  int16_t Timer2Pa = 0;  // 100 ms filling ticks while squeezed
};

struct UtrustningLokal {
  RESPReglage RESP;

  // The machine's own flows as the spin buttons step them, l/min. Held in double precision
  // (repeated 0.1 steps carry rounding until a bound clamps them); the flowmeters the engine
  // reads (FlodeO2, FlodeBlandgas) take them as floats.
  double RESPFlodeO2 = 0.0;
  double RESPFlodeBlandgas = 0.0;

  // Pending record line of each slider (index RESPSlider), appended when it loses focus.
  std::array<std::string, 6> RESPVantandeRad{};

  // The manual bag: volume squeezed so far, l (0 between squeezes); the face view's open flag
  // as it was when squeezing began, given back on the release; the face's status-bar text
  // while squeezing (empty otherwise).
  float BlasVolym = 0.0f;
  int16_t BlasAnsikteOppen = 0;
  std::string BlasStatusText;
};

}  // namespace qv
