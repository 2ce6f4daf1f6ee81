#pragma once
// The working windows of the simulator: the monitors, the face, the machine, the drug dialogs,
// the record, the lines, the heart-lung machine and defibrillator and the settings, with the
// menu items that open them, their once-a-second refresh and what finishing a session does
// with each.
//
// The working windows are made on first use and only raised afterwards, so every caller (a
// menu item, the equipment choice at the start of a session, the restore of a saved one) gets
// the same window. Each opener shows the window in the theatre at its normal size, brings it
// to the front and returns it; its frame in the theatre is its parentWidget() (a
// QMdiSubWindow, Ram()), which a caller moves to place it.
#include <QRegion>
#include <QString>

#include "session/window_registry.h"

namespace qv {

class Program;  // (the window classes are declared with the registry)

// The menu items of the working windows, the drugs, the airway, the operation, the settings
// (InstalleraFonster puts in the road, the teaching views and the saved simulations too).
void InstalleraArbetsfonster(Program& p);

// Where the files the program writes go: the folder start-up was given, else the user's own.
QString AnvandarDir(const Program& p);

MaxiMonitor& OppnaMaxiMonitor(Program& p);
Ansikte& OppnaAnsikte(Program& p);
RESPWindow& OppnaRESP(Program& p);
MiniMonitor& OppnaMiniMonitor(Program& p);
JournalWindow& OppnaJournal(Program& p);   // centred on the theatre, as its menu item does
PumpWindow& OppnaPump(Program& p, int n);  // syringe pump 1..4
ECCWindow& OppnaECC(Program& p);
DEFWindow& OppnaDEF(Program& p);
PAKatWindow& OppnaPAKat(Program& p);
// Tiles the four working windows of a session start as the equipment choice does (theatre view
// top left, monitor top right, face bottom left, machine bottom right), by the windows' own
// sizes, so none covers another. Windows that are not loaded are left out.
void KaklaArbetsfonster(Program& p);

// The drip dialog for drip 1..4, modal: returns once it has closed.
void OppnaDropp(Program& p, int dropp);

// The windows loaded now, each null when it is not.
struct LaddadeFonster {
  MaxiMonitor* maxi = nullptr;
  MiniMonitor* mini = nullptr;
  Ansikte* ansikte = nullptr;
  RESPWindow* resp = nullptr;
  JournalWindow* journal = nullptr;
  PumpWindow* pump[5] = {};  // 1..4
  ECCWindow* ecc = nullptr;
  DEFWindow* def = nullptr;
  PAKatWindow* pakat = nullptr;
};
LaddadeFonster Laddade(Program& p);

// The parts of a window that others leave in view where they can, in its frame `ram`: the
// monitor's column of vital read-outs, the face's eyes, the anaesthetic machine's controls
// (RESPWindow::Reglagen), the heart-lung machine's pumps, the defibrillator's energy and the
// theatre's clock; none for the other windows, which keep themselves whole where they can.
QRegion ISikte(Program& p, QMdiSubWindow* ram);

// Moves a window just put into the theatre to where it hides least of the windows open there
// (window_layout.h's PlatsForNytt over their ISikte).
void PlaceraNytt(Program& p, QMdiSubWindow* ny);

}  // namespace qv
