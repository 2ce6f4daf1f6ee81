#pragma once
// The whole state of one run of the simulator, and the channels through which the engine
// speaks to whoever shows it. A test makes a fresh Simulation; nothing is global.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/state/case_data.h"
#include "engine/state/delivery.h"
#include "engine/state/equipment.h"
#include "engine/state/local_breathing.h"
#include "engine/state/local_cases.h"
#include "engine/state/local_delivery.h"
#include "engine/state/local_drips.h"
#include "engine/state/local_echo.h"
#include "engine/state/local_equipment.h"
#include "engine/state/local_equipment2.h"
#include "engine/state/local_kinetics.h"
#include "engine/state/local_monitor.h"
#include "engine/state/local_physiology.h"
#include "engine/state/local_record.h"
#include "engine/state/local_session.h"
#include "engine/state/model.h"
#include "engine/state/record.h"
#include "engine/state/session.h"
#include "engine/state/settings.h"

namespace qv {

class StringTable;

// A message the engine raised during a step; the window layer shows it after the step.
struct EngineMessage {
  std::string title;
  std::string text;
  std::string picture;  // file name of the message picture beside the program, may be empty
};

// What the engine asks of the outside during a step. The host drains it after each call
// into the engine, so nothing modal ever runs inside a step.
struct EngineOutbox {
  std::vector<EngineMessage> messages;
  std::vector<std::string> sounds;  // sound file names to play, in order
  bool deathRaised = false;         // the patient died in a step (pH below 6.8), or the state broke
  // Set with deathRaised when the step found a figure that is no longer a number (its name):
  // the session ends as at a death, and the trainee is told that the simulation broke down.
  std::string notANumber;
};

struct Simulation : CaseState,
                    ModelState,
                    SessionState,
                    EquipmentState,
                    DeliveryState,
                    RecordState,
                    SettingsState,
                    // state private to one area, kept for the whole run
                    KinetikLokal,
                    FysiologiLokal,
                    AndningLokal,
                    FallLokal,
                    SessionLokal,
                    MonitorLokal,
                    UtrustningLokal,
                    UtrustningLokal2,
                    TillforselLokal,
                    DroppLokal,
                    EkoLokal,
                    JournalLokal {
  Slump slump;
  // Base of the per-second reseed; the same base and the same actions give the same run.
  // The program takes a new base from the wall clock whenever its engine starts (a new
  // session or an opened save); tests and the headless driver keep a fixed one.
  uint32_t slumpBas = 20260101u;
  EngineOutbox ut;
  // The program's texts; may be null in tests that need no text (Text() then gives "").
  const StringTable* texter = nullptr;

  // Text number n of the string table ("" when unknown or no table is attached).
  const std::string& Text(int n) const;
};

// Queues a message for the window layer (title, text, picture file).
void VisaMeddelande(Simulation& s, const std::string& title, const std::string& text,
                    const std::string& picture = {});
// Queues a sound file for the sound service; it plays only while sound is switched on.
void SpelaLjud(Simulation& s, const std::string& file);

}  // namespace qv
