#pragma once
// The session as one state machine: start-up's case choice, the chain of a new simulation
// (case choice -> premedication -> equipment choice), running, paused, finished, and the end
// of the program. Every window of the chain is shown by a hook and reports back by calling
// the flow, so no dialog ever closes another and the order lives here only.
#include <QString>

#include <functional>
#include <map>
#include <vector>

#include "session/phase.h"

namespace qv {

struct Simulation;
class EngineHost;
class MDIOpSal;
class Rutor;
class LjudTjanst;
class Installningar;

// Windows that finishing a session closes or resets, in the order they are dealt with.
enum class AvslutSteg {
  MonitorEtikett,   // the patient monitor's wedge read-out back to "---"
  Motor,            // (the flow) the engine stops for good
  RESP,             // the anaesthetic machine
  Pumpar,           // each open pump: stop (its record line), then close
  PatientAterstall, // the theatre view back to its preparation look
  Meddelande,       // (the flow) the message window
  MiniMonitor, PoangForm, Patient, JournalBlad, MaxiMonitor, Ansikte, DEF, ECC,
  Fysiologi, Farmakologi, TEE, VenInfart, CVK, PAKat,
};

struct SessionKrokar {
  // The chain of a new simulation; each shows its window and returns.
  std::function<void()> visaFallval;          // case choice
  std::function<void()> visaPremedicinering;  // premedication
  std::function<void()> visaUtrustningsval;   // monitoring-equipment choice
  // Saved simulations: each shows its modal dialog and returns once it has closed; opening
  // restores the whole state (the simulated clock included) when the trainee picks one.
  std::function<void()> visaOppnaForm;
  std::function<void()> visaSparaForm;
  std::function<void()> skrivUtJournal;   // print the anaesthetic record
  std::function<void()> minimeraJournal;  // the record window, opened minimised
  std::function<void()> visaPatient;      // the theatre view, after opening a simulation
  std::function<void()> ordnaOppnade;     // then the opened simulation's windows laid out
  std::function<void(bool)> eccTimrar;    // the heart-lung machine's three timers on / off
};

class SessionFlode {
 public:
  SessionFlode(Simulation& s, EngineHost& motor, MDIOpSal& fonster, Rutor& rutor, LjudTjanst& ljud,
               Installningar& inst);

  SessionKrokar krokar;
  // Registers what finishing a session does with a window.
  void VidAvslut(AvslutSteg steg, std::function<void()> gor);
  // How the program ends at once (all windows closed, no further question).
  void SattAvslutare(std::function<void()> f) { avsluta_ = std::move(f); }

  Fas AktuellFas() const { return fas_; }
  bool Slut() const { return slut_; }

  // ---- the menu commands ----
  void MenyNySimulering();   // asks first when simulated time has passed
  void OpenSim();            // open a saved simulation (menu, or the case choice's first row)
  void Sparasimulering();
  void Paus();
  void Fortsatt();
  bool AvslutaProgram();     // asks; true when the program ends
  bool StangFonster() { return AvslutaProgram(); }

  // ---- public operations of the session ----
  void NySimulering();       // shows the case choice; the chain reports back below
  void AvslutaSimulering();  // finishes the running session and leaves the theatre empty
  void StangProgram();       // the closing routine before the program ends
  void PatientenAvled();     // from the event loop, after the step that found death
  // A sound switch was changed (settings window, monitor): stored at once, so the next
  // session start does not bring back the stored value.
  void LjudbrytareAndrade();
  // Shows what the engine raised during its last step (messages, sounds).
  void TomUtkorg();

  // ---- the chain reports back ----
  void FallStartat();        // case choice: a case 1..20 is initialised; premedication next
  void FallvalOppnaSparad(); // case choice: the saved-simulation row; the open dialog next
  void PremedTillbaka();     // premedication: back to the case choice
  void PremedKlar();         // premedication given; the equipment choice next
  void StartaMotor();        // equipment choice: loads the engine (once)
  void UtrustningKlar();     // equipment choice done; the simulation runs
  void AvslutaGenast();      // a Cancel of the chain confirmed: the program ends at once

 private:
  void SattFas(Fas f);
  void KedjanKlar();
  void MotorAv();
  // The printing question of a session whose time has run, before its record is cleared.
  void ErbjudUtskrift();
  void MotorPa();
  void SlutaProgrammet();
  QString T(int n) const;

  Simulation& s_;
  EngineHost& motor_;
  MDIOpSal& fonster_;
  Rutor& rutor_;
  LjudTjanst& ljud_;
  Installningar& inst_;
  Fas fas_ = Fas::Uppstart;
  bool slut_ = false;
  std::map<AvslutSteg, std::vector<std::function<void()>>> avslut_;
  std::function<void()> avsluta_;
};

}  // namespace qv
