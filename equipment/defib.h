#pragma once
// The defibrillator: energy, charge, synchronisation and the DC shock with its outcome on
// the heart rhythm, without the window itself.
#include <cstdint>
#include <string>

#include "engine/control_limits.h"

namespace qv {

struct Simulation;
class TraceCanvas;

constexpr int kDefLaddningMs = 100;    // one step of the charge bar, real time
constexpr uint32_t kDefLampaAv = 0xC00000;   // synchronisation lamp off, &HBBGGRR
constexpr uint32_t kDefLampaPa = 0xFFFF00;   // on: cyan
constexpr uint32_t kDefLaddar = 0x00FFFF;    // charge bar while charging: yellow
constexpr uint32_t kDefLaddad = 0x0000FF;    // charged: red
// The charge bar inside its panel, twips.
constexpr int kDefStapelTopp = 540, kDefStapelHojd = 75;

// The record's name of a rhythm ("" for one it has no name for, asystole included).
std::string RytmText(const Simulation& s, const std::string& rytm);

// The rhythm after a shock of `energi` J: sinus rhythm with chance min(E/100, 1) x 0.9,
// then, unless synchronised, ventricular fibrillation from sinus rhythm, atrial
// fibrillation or ventricular tachycardia with chance 0.3. Draws three numbers on every call.
std::string RytmEfterStot(Simulation& s, const std::string& fore, int energi, bool synkroniserad);

// The shock's artefact on the strip, from its pen: fifteen steps to the right that swing up
// and down and end at the starting height.
void RitaStotArtefakt(TraceCanvas& bild);

class DEFKontroll {
 public:
  explicit DEFKontroll(Simulation& s);  // the window's load
  void Stang();                         // unload

  void SattEnergi(int joule);   // the energy slider
  void Ladda();                 // Charge
  void LaddningsSteg();         // one tick of the charge timer
  void Synk(bool nere);         // the SYNC ribbon
  void Frys(bool nere);         // the freeze ribbon: the strip is not drawn while down
  // DC shock; `bild` is the strip the artefact goes on (null when there is none).
  void Stot(TraceCanvas* bild);

  // What the window shows.
  int energi = kDefEnergiStart;
  std::string energiText;       // chosen energy, " 200 J"
  bool laddaAktiv = true, stotAktiv = false, timerPa = false;
  int stapelTopp = kDefStapelTopp, stapelHojd = kDefStapelHojd;
  uint32_t stapelFarg = kDefLaddar;
  uint32_t lampa = kDefLampaAv;

 private:
  Simulation& s_;
};

}  // namespace qv
