#pragma once
// Where the working windows go in the theatre, decided from the theatre's size and the windows'
// own sizes alone (no widget is touched), so the choice can be checked for any screen.
//
// A session start tiles the four windows in two columns: the theatre view over the face, the
// monitor over the anaesthetic machine. A saved simulation keeps the places it was saved with
// where its windows fit this theatre; where they do not (a save from a larger screen), they
// are laid out as a session start lays them out here, each keeping its size, and the others
// (the heart-lung machine, the pumps, the record...) go where they hide least.
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

namespace qv {

// What a window is to the tiling: one of the four it places in columns, or another.
enum class Salsroll { Teater, Ansikte, Monitor, Maskin, Ovrig };

struct Salsfonster {
  Salsroll roll = Salsroll::Ovrig;
  QSize storlek;  // its frame's size now
  QPoint plats;   // where it is now, or where it was saved
  // In its frame: the parts a window opened later leaves in view where it can, what the
  // trainee reads and works by (the monitor's vital read-outs, the face's eyes, the machine's
  // controls, the theatre's clock, the heart-lung machine's pumps, the defibrillator's energy).
  // The others beside the four also keep themselves whole where they can.
  QRegion iSikte;
};

// The session start's places, in the order of `fonster`: the four in their columns, each moved
// in until it is whole (over a neighbour if it must; a window larger than the theatre starts at
// its edge). Every other window (the larger first) goes where it hides fewest pixels of the
// others placed before it, then fewest of the parts kept in view, then the least share of the
// four, the topmost then leftmost of equal places.
std::vector<QPoint> KakladePlatser(QSize yta, const std::vector<Salsfonster>& fonster);

// Whether a saved simulation's windows keep their saved places in a theatre of size `yta`:
// each is whole there, or moves in until whole (one larger than the theatre to its edge) by no
// more than a tenth of its width and of its height, so the windows keep the places the trainee
// gave them (a theatre a title bar lower than the one saved on moves them a little). Else they
// take KakladePlatser.
bool SparadePlatserStar(QSize yta, const std::vector<Salsfonster>& fonster);

// Where a window of size `storlek` opened beside the windows `oppna` (each at its present
// place) goes: where it hides fewest pixels of the parts kept in view (of every window open),
// then of the others beside the four, then the least share of the four, the topmost then
// leftmost of equal places.
QPoint PlatsForNytt(QSize yta, const std::vector<Salsfonster>& oppna, QSize storlek);

}  // namespace qv
