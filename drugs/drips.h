#pragma once
// The four drips and their fluid bags: the fluid catalogue, and the drip dialog's logic
// (hang a bag, set the rate, start a new infusion) without its window.
#include <array>
#include <cstdint>
#include <string>

#include "engine/state/platser.h"

namespace qv {

struct Simulation;
class Fragor;

struct VatskeSort {
  int textNr;          // the fluid's name in the string table
  float volym;         // bag volume, ml
  float volymEffekt;   // intravascular volume per ml run in
  float erytro;        // red-cell volume per ml run in (packed cells)
  uint32_t farg;       // drip colour &HBBGGRR
  int hjalp;           // help context
  bool dextran;        // needs the dextran hapten first
};

constexpr int kAntalVatskeSorter = 11;
extern const std::array<VatskeSort, kAntalVatskeSorter> kVatskeSorter;

// A bag that ran empty has stopped; its drip stops with it, so it no longer counts toward
// the total infusion rate.
void StoppaTommaDropp(Simulation& s);

// Sets the theatre view's picture of drip d from the bag on it (or the empty drip).
void VisaDroppPaPatient(Simulation& s, int d);
void AterstallDroppPaPatient(Simulation& s);

// The drip dialog for drip gDroppNr. Its texts are plain fields that the window shows.
class DroppDialog {
 public:
  DroppDialog(Simulation& s, Fragor& f) : s_(s), f_(f) {}

  void Oppna();                    // load
  void Stang();                    // unload
  void ValjVatska(int rad);        // a click in the fluid list
  void DubbelklickaVatska(int rad);
  bool BekraftaInfusion();         // OK; true when the window closes
  // Cancel, the button the empty bag's message names: the window closes and a fluid chosen in
  // the list but not confirmed is not hung (the drip stays as the choice left it, at 0 ml/h).
  void Avbryt();
  void PaborjaNyInfusion();        // New infusion
  void SpinNed(int steg);          // rate buttons: -steg ml/h
  void SpinUpp(int steg);          // +steg ml/h, then the total limit
  void NollTakt();                 // "0 ml/h"
  void MaxTakt();                  // "Maximum flow"
  int AnimationSteg();             // one animation tick; returns the next interval, ms
  void Uppdatera();                // once a second while open: the read-outs of the bag

  // What the window shows.
  std::string caption, panelNamn;
  std::string instruktion;                // what to do next
  std::string infunderatText, kvarText;   // the bag's volume run in and left, ml
  std::string taktText;                   // drip rate, ml/h
  bool listlage = true;            // fluid-list state (else bag state)
  int valdRad = -1;                // chosen list row, -1 none
  int hjalpKontext = 0;
  bool droppSynlig = false;        // drop, chamber, fluid and nozzle
  int droppTopp = 1600;            // drop top, twips
  uint32_t droppFarg = 0xE0E0E0;
  bool stangd = false;

 private:
  int Pase() const;  // bag on the drip, 0 for none
  void VisaPase();
  void SattTakt(int takt);
  Simulation& s_;
  Fragor& f_;
};

}  // namespace qv
