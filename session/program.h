#pragma once
// Start-up and the objects of one running program: the state, the texts, the settings store,
// the sound service, the engine's timers, the window registry, the main window and the session
// flow.
#include <QString>

#include <functional>
#include <memory>

#include "common/string_table.h"
#include "engine/simulation.h"
#include "session/window_registry.h"

namespace qv {

class Rutor;
class Fragor;
class QtRutor;
class Installningar;
class LjudTjanst;
class EngineHost;
class VyUppdaterare;
class MDIOpSal;
class SessionFlode;

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  QString T(int n) const { return QString::fromStdString(sim.Text(n)); }

  QString dataDir;
  QString anvandarDir;  // the per-user folder for the files the program writes; may be empty
  std::string utanEgenMapp;  // why there is no per-user folder at all (no home folder); else empty
  Simulation sim;
  StringTable texter;
  Rutor* rutor = nullptr;
  std::unique_ptr<QtRutor> egnaRutor;
  // The questions of the Qt-free controllers (bolus, drips, special drugs, settings): message
  // boxes whose Help button opens our help window; the injected boxes in tests.
  std::unique_ptr<Fragor> fragor;
  std::unique_ptr<Installningar> inst;
  std::unique_ptr<LjudTjanst> ljud;
  std::unique_ptr<EngineHost> motor;
  // The once-a-second refresh of every open view, on the engine's refresh timer.
  std::unique_ptr<VyUppdaterare> vyer;
  // Every window of the program, found by its openers; it outlives the windows and their
  // handlers (the main window goes first, and its windows' slots empty themselves).
  Fonsterregister fonsterregister;
  std::unique_ptr<MDIOpSal> fonster;
  std::unique_ptr<SessionFlode> flode;
};

struct StartVal {
  QString dataDir;                 // the program's data folder; empty when none was found
  QString dataSokt;                // where it was looked for and how to give one, said when it holds no texts
  bool dataFranVariabel = false;   // named by QUORVANE_DATA: dataSokt is also said when a data file is missing
  QString anvandarDir;             // the per-user folder (drug names renamed there); may be empty
  std::string utanEgenMapp;        // why the user has no folder of their own at all (no home folder); else empty
  QString installningsFil;         // empty: the program's own settings store
  Rutor* rutor = nullptr;          // null: the platform's message boxes
  bool visaIntro = true;           // the splash (tests close it by a key or leave it out)
  std::function<void(const QString&)> steg;  // told each step of start-up as it begins
  std::function<void()> avsluta;   // how the program ends at once; null: leave the event loop
  // Gives the session its windows (case choice, premedication, ...) before the case choice.
  std::function<void(Program&)> installera;
};

struct StartResultat {
  std::unique_ptr<Program> program;  // null when start-up failed
  int kod = 0;                       // exit code: 0 fine, 2 no string table, 3 a data file
  QString fel;                       // what stopped start-up
};

// The program's start: working folder, sound on, the splash, the drug and gas data, the main
// window, then the case choice. A missing or damaged data file ends start-up with a message
// that names it. Runs the case choice before it returns; the event loop runs afterwards.
StartResultat Main(StartVal val);

// The program's first step, before the application object is made: the display's settings
// from the environment: frames go to an X server through shared memory unless
// QT_XCB_NO_MITSHM is set to anything but 0 (docs/admin.md, "The X display").
void PrepareDisplay();

// The program's version "major.minor.revision".
QString ProgramVersion();

}  // namespace qv
