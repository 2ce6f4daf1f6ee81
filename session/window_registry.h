#pragma once
// The windows of the running program, one slot for each: the working windows, the trainee's
// road and the teaching views, and the dialogs kept between showings. The program owns the one
// registry (Program::fonsterregister); every opener finds its window here.
//
// A slot is a QPointer: a window that goes by itself (the trainee closed it, it was deleted
// later) leaves its slot empty by itself. The windows belong to the main window or are top
// level; the registry only points to them, so it may outlive them and they it.
#include <QPointer>

#include <array>
#include <memory>

class QMdiSubWindow;
class QWidget;

namespace qv {

class MaxiMonitor;
class MiniMonitor;
class Ansikte;
class RESPWindow;
class JournalWindow;
class PumpWindow;
class ECCWindow;
class DEFWindow;
class PAKatWindow;
class Intro3;
class Premed;
class MonitorVal;
class PatientVy;
class PoangForm;
class FrmAbout;
class Fysiologi;
class Farmakologi;
class Special;
class LMInputDialog;
class QtInstallningarOmgivning;
class SettingsWindow;

struct Fonsterregister {
  Fonsterregister();
  ~Fonsterregister();
  Fonsterregister(const Fonsterregister&) = delete;
  Fonsterregister& operator=(const Fonsterregister&) = delete;

  // The working windows of a session (four pumps, 1..4).
  QPointer<MaxiMonitor> maxi;
  QPointer<MiniMonitor> mini;
  QPointer<Ansikte> ansikte;
  QPointer<RESPWindow> resp;
  QPointer<JournalWindow> journal;
  std::array<QPointer<PumpWindow>, 5> pump;
  QPointer<ECCWindow> ecc;
  QPointer<DEFWindow> def;
  QPointer<PAKatWindow> pakat;
  // The road: the chain of a new session, then the theatre view, the evaluation and the about
  // window.
  QPointer<Intro3> fallval;
  QPointer<Premed> premed;
  QPointer<MonitorVal> utrustning;
  QPointer<PatientVy> patient;
  QPointer<PoangForm> poang;
  QPointer<FrmAbout> om;
  // The teaching views.
  QPointer<Fysiologi> fysiologi;
  QPointer<Farmakologi> farmakologi;
  QPointer<Special> special;

  // Made on first use and kept, children of the main window: SlappDialoger lets them go before
  // the main window does (the settings window before the surroundings it acts on).
  std::unique_ptr<LMInputDialog> bolus;
  std::unique_ptr<QtInstallningarOmgivning> omgivning;
  std::unique_ptr<SettingsWindow> installningar;
  void SlappDialoger();

  // The working windows' end-of-session steps are wired into the session flow (on first use).
  bool arbetsfonsterKopplade = false;
};

// Joins the windows that draw into one another, whichever of them opened last: the monitor's
// heartbeat draws the defibrillator's strip. Every opener of one of them calls it.
void KopplaFonster(Fonsterregister& r);

// The frame of a window in the theatre (null for a window that is not in it).
QMdiSubWindow* Ram(QWidget* w);

// Shows a window at its normal size in front of the others; a window of the theatre becomes
// its active one.
void Lyft(QWidget* w);

// How a window leaves the program.
enum class Utgang {
  // The program closes it (the end of a session): its own close runs (its unload), then it goes
  // with its frame at once. None of its handlers is running, and a new session may open its
  // successor before the event loop would delete it (whose unload would then undo the new
  // one's flags).
  Genast,
  // It closed itself from its own button, or its step of the chain is over: hidden now, deleted
  // once the handler that led here has returned.
  EfterHandlaren,
};
void Stang(QWidget* w, Utgang utgang);

// Takes the window out of its slot, then closes it as `utgang` says; an empty slot is left be.
template <class T>
void Stang(QPointer<T>& slot, Utgang utgang = Utgang::Genast) {
  if (!slot) return;
  QWidget* w = slot.data();
  slot = nullptr;
  Stang(w, utgang);
}

}  // namespace qv
