#pragma once
// Venous accesses, the arterial line, the pulmonary-artery catheter and the echo probe: the
// logic of their dialogs (what each box, button and slider does to the shared state and the
// record), without the windows themselves.
//
// Every venous access in place allows a share of the largest total drip rate gMaxInfusion;
// a dialog shows the sum of the accesses its boxes describe, and OK (Close for the catheter)
// commits the shown value and lets the total infusion-rate limit act on it at once.
#include <cstdint>
#include <string>

#include "engine/control_limits.h"

namespace qv {

struct Simulation;
class Fragor;

// The largest total drip rate the accesses present allow (14400 with all of them).
int16_t AtkomstSumma(bool venflon10, bool venflon14, bool venflon20, bool cvk, bool paKat);
// The maximum as its box shows it: the number with a blank for its sign, then " ml/h".
std::string MaxInfusionText(double mlPerH);

// Window VenInfart: the three peripheral cannulas. The 1.0 mm one is always in place.
// The dialog is loaded on its first display in a session and then only hidden, so later
// displays keep the cannulas placed.
class VenInfartKontroll {
 public:
  explicit VenInfartKontroll(Simulation& s);
  // The menu shows the dialog: loaded the first time in a session, then activated.
  void Visa();
  void KlickaCheck2(bool ibockad);  // 1.4 mm cannula box
  void KlickaCheck3(bool ibockad);  // 2.0 mm cannula box
  // Commits the shown maximum, applies the total infusion-rate limit, keeps the cannulas.
  void OK(Fragor& f);
  // Hides the dialog; the boxes go back to the cannulas in place.
  void Avbryt();

  // What the dialog shows.
  bool venflon10 = true, venflon14 = false, venflon20 = false;  // the cannulas' boxes
  std::string maxFlode;  // the maximum total flow
  std::string bild;   // picture file
  bool synlig = false;

 private:
  void VisaSumma();
  Simulation& s_;
};

// The end of a session unloads the venous-access dialog: the next session's first display
// loads it again.
void LossaVenInfart(Simulation& s);

// Window CVK: the central venous catheter in the right internal jugular vein.
class CVKKontroll {
 public:
  explicit CVKKontroll(Simulation& s);  // the dialog's load
  void Visa();                          // the menu: picture by the catheter, then activate
  void KlickaCheck4(bool ibockad);
  void OK(Fragor& f);                   // commits; one record line when the catheter changes
  void Avbryt();

  bool inlagd = false;   // the catheter's box
  std::string maxFlode;  // the maximum total flow
  std::string bild;
  bool synlig = false;

 private:
  Simulation& s_;
};

// Window ArtKat: the arterial line in the left radial artery. Loaded at each display.
class ArtKatKontroll {
 public:
  explicit ArtKatKontroll(Simulation& s);
  // Places or removes the line by the box; returns true when the monitor's arterial
  // pressure read-outs must be emptied (the box is clear).
  bool OK();
  bool inlagd = false;  // the line's box

 private:
  Simulation& s_;
};

// Window TEE: the transoesophageal echo probe. Loaded at each display. OK puts the probe
// in or takes it out by the box and sets the monitor's echo clip and its cover.
class TEEKontroll {
 public:
  explicit TEEKontroll(Simulation& s);
  void OK();
  bool inlagd = false;  // the probe's box

 private:
  Simulation& s_;
};

// The heart picture of a catheter depth (cm): a picture per 5 cm band, both bounds in the
// band, the first band that matches winning; "" outside 0..50.
std::string PAHjartbild(float djup);

// Window PAKat: the pulmonary-artery catheter, its depth and its wedge balloon. Not modal;
// it stays loaded until Close or the end of the session. The catheter flags change at once
// (the monitor follows at its next beat); Close commits the maximum infusion rate.
class PAKatKontroll {
 public:
  explicit PAKatKontroll(Simulation& s);  // the window's load
  void Aktivera();                        // the window becomes the active one
  void KlickaCheck1(bool ibockad);        // insert or remove the catheter
  void SattDjup(int cm);                  // the depth scroll bar, 0..50
  void Ballong(bool nere);                // the wedge ribbon: down inflates the balloon
  void Stang(Fragor& f);                  // Close
  // The picture for the present depth, loaded only when it differs from the one shown.
  void PAPositionsbild();

  bool inlagd = false;             // the catheter's box
  bool kontrollerSynliga = false;  // the balloon ribbon, its text and the depth panel
  bool ballongNere = false;
  int djup = 0;                    // scroll bar value
  std::string maxFlode;            // the maximum total flow
  std::string bild;                // heart picture shown
  // How many times a picture was loaded into the window (a test sees repeated loads).
  int bildLaddningar = 0;

 private:
  void VisaBild(const std::string& namn);
  bool KateterInne() const;
  Simulation& s_;
};

}  // namespace qv
