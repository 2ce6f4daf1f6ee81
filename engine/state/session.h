#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// The theatre view's phase of the operation (PatientFasTextNr), as the string number its label
// shows: whoever sets a phase names it here, so a session and an opened one show the same.
inline constexpr int16_t kFasForberedelse = 1505;  // "Preparation"
inline constexpr int16_t kFasKirurgi = 1936;       // "Surgery"
inline constexpr int16_t kFasUppvaknande = 1908;   // "Awakening"

// The running session: clock, surgical schedule, which views are open, the
// score, and the small amount of view state that the engine writes or that
// must survive a view being closed and reopened (or a save and restore).
struct SessionState {
  // --- clock ---
  float gSimTid = 0.0f;             // simulated clock, s (whole seconds); 0 means no session
  float gSimMinuter = 0.0f;         // gSimTid / 60, min
  float gSimHastighet = 1.0f;       // speed factor 0.1..10, 1 = real time
  std::string gAndningsFas = "IN";  // breathing phase the next breathing tick performs: "IN", "PAUS", "UT"

  // --- engine timers (kept here so the headless driver and the Qt host time them alike), ms of real time ---
  int32_t TimerKlockaIntervall = 1000;   // clock tick and model step: 1000 / gSimHastighet, rounded
  int32_t TimerHjartslagIntervall = 10;  // heartbeat: 60000 / gPuls / gSimHastighet, re-armed every beat
  int32_t TimerAndningIntervall = 10;    // breathing phases: set by each phase from rate, inspiratory share and speed
  int16_t TimerAndningPa = 0;            // flag: breathing timer enabled; on when the engine starts, off while the manual bag is squeezed

  // --- surgery and the surgeon's event script, s on the simulated clock ---
  float gOpStart = 0.0f;            // clock at the start of surgery
  float gOpSlut = 0.0f;             // clock at which surgery ends; 0 = surgery has not started
  float gHandelseTid = 0.0f;        // clock at which the next scripted event runs (0 = never)
  float gHandelseKod = 0.0f;        // code of the next scripted event (whole numbers 0..5, 79..99)
  float gAAAKlamVarningTid = 0.0f;  // case 12: warning before the aortic clamp goes on
  float gAAAKlamTid = 0.0f;         // case 12: aortic clamp on
  float gAAAAvklamVarningTid = 0.0f; // case 12: warning before the clamp comes off
  float gAAAAvklamTid = 0.0f;       // case 12: aortic clamp off
  float gAAAEfterTid = 0.0f;        // case 12: end of the clamp sequence
  int16_t gKanylerad = 0;           // flag: the heart-lung machine's cannulas are in

  // --- view is-open flags (-1 loaded, 0 not) ---
  int16_t gPatientOppen = 0;        // theatre view
  int16_t gMaxiMonitorOppen = 0;    // patient monitor
  int16_t gMiniMonitorOppen = 0;    // mini monitor
  int16_t gAnsikteOppen = 0;        // face view (also 0 while the manual bag is squeezed)
  int16_t gRESPOppen = 0;           // anaesthetic machine (also while hidden)
  int16_t gJournalBladOppen = 0;    // anaesthetic record window (also while hidden)
  int16_t gDEFOppen = 0;            // defibrillator
  int16_t gECCOppen = 0;            // heart-lung machine
  int16_t gFysiologiOppen = 0;      // physiology teaching window
  int16_t gFarmakologiOppen = 0;    // pharmacology teaching window
  int16_t gSpecialOppen = 0;        // special values window
  int16_t gPoangFormOppen = 0;      // evaluation window
  int16_t gINFInputOppen = 0;       // drip dialog
  int16_t gLMInf1Oppen = 0;         // syringe pump windows 1..4
  int16_t gLMInf2Oppen = 0;
  int16_t gLMInf3Oppen = 0;
  int16_t gLMInf4Oppen = 0;

  // --- physiology window: which tab has a running refresher (flags) ---
  int16_t gFysCirkulationVisas = 0; // tab 1, circulation
  int16_t gFysHjartaVisas = 0;      // tab 2, heart
  int16_t gFysVentilationVisas = 0; // tab 3, ventilation
  int16_t gFysMetabolismVisas = 0;  // tab 4, metabolism
  int16_t gFysNervsystemVisas = 0;  // tab 5, nervous system
  int16_t gFysNjurarVisas = 0;      // tab 6, kidneys

  // --- evaluation ---
  int32_t gPoang = 0;                      // running score: +1 a good second, -1 a bad one
  std::array<int32_t, 13> gPoangRaknare{}; // seconds with an unacceptable value per category 1..12 (0 unused)

  // --- main-window menu items whose enabled state others change (flags) ---
  int16_t MenyStartaAktiv = -1;      // Start surgery: off once surgery has started, on again for a new simulation
  int16_t MenyIntubationAktiv = -1;  // Intubation and Extubation swap when the airway changes
  int16_t MenyExtubationAktiv = 0;

  // --- drug dialog ---
  int16_t gLMNr = 0;                // drug number of the open bolus dialog, 1..42

  // --- face view ---
  float gBIS = 0.0f;                // depth-of-anaesthesia index shown on the face view
  float gPupillStorlek = 150.0f;    // smoothed pupil size, twips
  int16_t gOgonkontroll = 0;        // flag: an eye check is on
  // Simulated seconds the brain has gone without a circulation, 0..30, counted by the face's
  // refresh (up while arrested, back down once the circulation returns), and the clock at
  // that refresh. Kept here so that closing the face window does not forget an arrest.
  float gSekunderUtanCirkulation = 0.0f;
  float gAnsikteSimTid = 0.0f;

  // --- drawing positions shared between the traces ---
  float gSvepX = 0.0f;              // sweep x where the last gap was erased or the last breathing phase began
  float gPASista = 0.0f;            // level at which the previous pulmonary-artery beat ended
  float gFFSlump = 0.0f;            // this beat's random delay of an atrial-fibrillation complex, 0..10

  // --- theatre view and monitor read-outs that the engine writes ---
  std::string KlockTextVy = "00:00";      // clock text of the theatre view (Etikett53) and the monitor (SSPanel67): minutes "#00", ":", seconds "00"
  int16_t OpSalGauge1 = 15;               // theatre seconds dial (Gauge1): (ss + 15) mod 60
  int16_t PatientFasTextNr = kFasForberedelse;  // string number of the theatre phase label (Label6), one of the kFas above
  int16_t PatientKirurgSynlig = 0;        // flag: surgeon at the table (Image1) shown
  int16_t PatientKirurgForberedSynlig = -1; // flag: surgeon preparing himself (Image2) shown
  int16_t PatientImage4Synlig = 0;        // flag: the overlay picture of surgery in progress (Image4) shown
  int16_t PatientBalgTopp = 0;            // top of the ventilator bellows bar (Shape4), twips; 0 = full
  std::string PatientBild = "Pat";        // base name of the three patient pictures (PatientNeutral, PatientNed, PatientUpp):
                                          // "Pat", "MaskPat" or "TubPat" + ".wmf", "N.wmf", "U.wmf"; the gas options and the airway set it
};

}  // namespace qv
