#pragma once
// Puts every window of the simulator into the program: the monitors, the face, the machine,
// the drug dialogs, the record, the lines, the heart-lung machine and defibrillator, the saved
// simulations and the settings, with the menu items that open them, their once-a-second
// refresh and what finishing a session does with each.
//
// The working windows are made on first use and only raised afterwards, so every caller (a
// menu item, the equipment choice at the start of a session, the restore of a saved one) gets
// the same window. Each opener shows the window in the theatre at its normal size, brings it
// to the front and returns it; its frame in the theatre is its parentWidget() (a
// QMdiSubWindow), which a caller moves to place it.
class QMdiSubWindow;
class QWidget;

namespace qv {

class Program;
class MaxiMonitor;
class MiniMonitor;
class Ansikte;
class RESPWindow;
class JournalWindow;
class PumpWindow;
class ECCWindow;
class DEFWindow;
class PAKatWindow;

void InstalleraFonster(Program& p);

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

// The frame of a window in the theatre (null for a window that is not in it).
QMdiSubWindow* Ram(QWidget* w);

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

}  // namespace qv
