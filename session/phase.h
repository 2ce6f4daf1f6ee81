#pragma once
// Where the session stands; the main window's menus follow it.
namespace qv {

enum class Fas {
  Uppstart,         // the program is starting; no case has been chosen yet
  Fallval,          // the chain of a new simulation: case choice,
  Premedicinering,  //   premedication,
  Utrustningsval,   //   choice of monitoring equipment
  IngenSession,     // no session runs (finished, or an open dialog was cancelled)
  Igang,            // the engine runs
  Pausad,           // the engine is stopped for a pause
};

// True while the modal chain of a new simulation is shown.
constexpr bool IKedjan(Fas f) { return f == Fas::Fallval || f == Fas::Premedicinering || f == Fas::Utrustningsval; }

}  // namespace qv
