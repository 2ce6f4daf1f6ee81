#pragma once
// Saved simulations: the file "SPARSIM.ZQV" of fixed 29772-byte records, one whole running
// simulation each (case, drugs and gases, trends, physiology, session, 30 window blocks and the
// record lines), and the restore of the windows that were open.
//
// The layout is written once, in the field table SparadeFalt(): the writer and the reader both
// walk it. A record is checked whole before anything of it is applied; a record cut short or
// holding a value the opener cannot take (a number out of the range the cases and the windows
// produce, or fields that do not hold together) is reported as damaged and never opened. What the opener does not look at (reserved fields, the second copies, the blocks
// of no window or of a closed one, lines past the count) is not checked, and space that was
// never written (zero bytes in a text) reads as blanks, as the layout allows.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/init.h"
#include "engine/simulation.h"

namespace qv {

constexpr std::size_t kSparadPostStorlek = 29772;
inline constexpr const char* kSparfilNamn = "SPARSIM.ZQV";
constexpr int kMaxSparadePoster = 32767;     // record numbers are 16-bit
constexpr int kAntalFonsterBlock = 30;
constexpr int kAntalFonsterSlots = 15;
constexpr std::size_t kFonsterBlockStorlek = 68;
constexpr int kSparadeRadplatser = 200;       // line slots of the record area
constexpr std::size_t kBeskrivningBredd = 80;
inline constexpr const char* kSlutPaPlats = "End of space";  // line 100 of records that kept 99 lines
inline constexpr const char* kLarmFil = "Larm.wav";          // the per-user copy of the alarm sound the settings chose

// ---------------------------------------------------------------------------------------------
// Windows

// The windows a saved simulation brings back, by the number of their window block.
enum class Fonster : int16_t {
  JournalBlad = 0, Patient = 1, Ansikte = 2, DEF = 3, MiniMonitor = 4, ECC = 5, Fysiologi = 6,
  MaxiMonitor = 7, PoangForm = 9, RESP = 13, Farmakologi = 14,
  LMInf1 = 15, LMInf2 = 16, LMInf3 = 17, LMInf4 = 18,
};
// Block order, which is also the order of the restore.
inline constexpr std::array<Fonster, 15> kSparadeFonster = {
    Fonster::JournalBlad, Fonster::Patient,     Fonster::Ansikte, Fonster::DEF,
    Fonster::MiniMonitor, Fonster::ECC,         Fonster::Fysiologi, Fonster::MaxiMonitor,
    Fonster::PoangForm,   Fonster::RESP,        Fonster::Farmakologi, Fonster::LMInf1,
    Fonster::LMInf2,      Fonster::LMInf3,      Fonster::LMInf4};

// The open flag of a window (gJournalBladOppen, gPatientOppen ...).
int16_t& FonsterOppen(Simulation& s, Fonster f);
int16_t FonsterOppen(const Simulation& s, Fonster f);
// The syringe pump 1..4 of a pump window, 0 for any other window.
int PumpAvFonster(Fonster f);

// One window block. Two-state control values are stored as -1 (down, on, selected) or 0.
//
// Slots that hold shared state are filled from, and applied to, the Simulation by this module
// (marked "state"); the others are the window's own controls, read by FonsterAvlasare at a save
// and set by FonsterAterstallare at a restore:
//   JournalBlad  0..2 time-axis options Option3D5, Option3D1, Option3D2
//   Patient      0 head down, 1 head up, 2..5 back colour of drips 1..4, 6..9 their scale
//                height (rounded), 10..13 state: bag on drips 1..4 (gDroppVatska)
//   DEF          0 state: synchronisation (DEFSynk), 1 state: freeze (DEFFrys), 2 energy slider
//   ECC          all state, each rounded to a whole number: 0 gECCVenosOppning, 1 gECCTemp,
//                2 gECCFlode, 3 gECCSug, 4 gECCDranage, 5 gECCGasflode, 6 gECCO2, 7 gECCIsofluran
//   Fysiologi    0 selected tab
//   MaxiMonitor  0 cardiac sounds, 1 selected tab, 2 alarm sound switch, 3 alarm limits shown
//   RESP         0 state: breathing-system tab (RESPFlik), 1..4 options Option3D2..Option3D5,
//                5 agent list index, 6 VRull1, 7 state: VRull2 (RESPVRull2), 8 Vrull5, 9 VRull6,
//                10 VRull3, 11 HScroll2, 12 spontaneous ribbon, 13 state: O2 flow (FlodeO2) and
//                14 state: second flow (FlodeBlandgas), l/min rounded to whole numbers
//   LMInf1..4    0 drug list index, 1 start ribbon, 2 stop ribbon, 3 state: gPumpTakt x 10 and
//                4 state: gPumpVolym x 10, rounded (tenths of ml/h and of ml)
//   Ansikte, MiniMonitor, PoangForm, Farmakologi: no slots.
struct FonsterPost {
  int16_t oppen = 0;      // -1: the window was open when the simulation was saved
  int16_t tillstand = 0;  // 0 normal, 1 minimised, 2 maximised
  int16_t vanster = 0;    // Left, twips
  int16_t topp = 0;       // Top, twips
  std::array<int32_t, kAntalFonsterSlots> slot{};
  bool operator==(const FonsterPost&) const = default;
};
using FonsterBlock = std::array<FonsterPost, kAntalFonsterBlock>;

// What a save needs from the window layer: the state, place and control values of a window
// that is open. Implemented by the main window.
class FonsterAvlasare {
 public:
  virtual ~FonsterAvlasare() = default;
  // Fill tillstand, vanster, topp (twips) and the control slots of window f. The state slots
  // are filled from the Simulation afterwards.
  virtual void Avlas(Fonster f, FonsterPost& post) const = 0;
};

// How the window layer brings a saved window back. Implemented by the main window; each call
// concerns one window whose block says it was open. The order for one window is: Oppna, the
// state slots applied, SattKontroller, the state that follows the controls applied, Visa.
class FonsterAterstallare {
 public:
  virtual ~FonsterAterstallare() = default;
  // Load window f when it is not loaded (its own load runs), set its window state (0 normal,
  // 1 minimised, 2 maximised) and, only when it then is normal, its Left and Top in twips.
  virtual void Oppna(Fonster f, int16_t tillstand, int16_t vanster, int16_t topp) = 0;
  // Set the window's controls from the control slots of its block, as the trainee would, so the
  // controls' own handlers apply the settings. Record lines they write are dropped afterwards.
  virtual void SattKontroller(Fonster f, const FonsterPost& post) = 0;
  // The restore has set the window's shared state directly (flows, bags, pump rate and
  // volume, the theatre phase, the heart-lung machine's settings): show it. The anaesthetic
  // machine's is shown once more when its flowmeters come back to their tenths.
  virtual void Visa(Fonster f) { (void)f; }
};

// The control slots of the theatre view's block for a save: the table's head-down and head-up
// buttons from the patient's position, the drips' colours and scale heights as it shows them.
void LasPatientKontroller(const Simulation& s, FonsterPost& post);

// Restores one window from its block (the open flag is set by the caller): the window is
// opened, its state slots are applied, its controls are set, then the state that must follow
// the controls. `fonster` may be null (no windows: only the shared state is restored).
void AterstallFonster(Simulation& s, Fonster f, const FonsterPost& post, FonsterAterstallare* fonster);

// The range of slot `slot` of window f's block as the window can set it, for the record whose
// fields `falt` holds (the bags hung bound the drips' bags, the size factor the heart-lung
// machine's gas flow, the most blood the patient can hold its drainage); a slot the window
// does not have is not looked at and takes any value.
std::pair<int64_t, int64_t> SlotOmfang(Fonster f, int slot, const Simulation& falt);

// The heart-lung machine's oxygenator gas-flow slider value (0..50) for the present
// gECCGasflode: the slider counts tenths of l/min of the patient, the flow is in adult units.
int ECCGasflodeSlider(const Simulation& s);

// The heart-lung machine's settings that step finer than the whole numbers their slots hold
// (each rounded): the blood temperature (slot 1), the main pump (2), the gas flow (5) and the
// isoflurane (7). The block keeps each also in tenths, as the machine's controls step, in the
// slots its window leaves free (8 to 11; the gas flow as its slider's position), so that the
// machine opens as it was set. An earlier version's record holds 0 there: the whole number
// stands; so does it where the tenths do not round to it, which no save writes.
void SkrivECCTiondelar(const Simulation& s, FonsterPost& post);
void LasECCTiondelar(const FonsterPost& post, Simulation& s);

// A syringe pump's rate and volume given, which its window block keeps in tenths of ml/h and
// of ml (slots 3 and 4), for pump 1..4.
void SkrivPumpTiondelar(const Simulation& s, int pump, FonsterPost& post);
void LasPumpTiondelar(const FonsterPost& post, int pump, Simulation& s);

// ---------------------------------------------------------------------------------------------
// The field table

enum class DiskTyp : uint8_t { Heltal, Flagga, Lang, Enkel, Text };

enum class FaltRegel : uint8_t {
  Kopieras,          // written from its variable, read back into it
  KopierasTrimmad,   // as Kopieras; the text loses its trailing blanks when read
  Beskrivning,       // the open dialog's description; not applied
  Reserverad,        // always zero; neither read nor checked
  Kopia,             // a second copy of a variable stored elsewhere too: written, not read
  Fonsterblock,      // the 30 window blocks
  Journalrader,      // the 200 record-line slots
};

using SparMedlem =
    std::variant<std::monostate, int16_t Simulation::*, int32_t Simulation::*, float Simulation::*,
                 std::string Simulation::*, std::array<float, kLMPlatser> Simulation::*,
                 std::array<float, kGasPlatser> Simulation::*, std::array<std::string, kLMPlatser> Simulation::*,
                 std::array<int16_t, 181> Simulation::*, std::array<float, 181> Simulation::*,
                 std::array<int32_t, 13> Simulation::*>;

struct SparFalt {
  uint16_t offset;      // first byte in the record
  DiskTyp typ;
  uint16_t bredd;       // bytes of one element
  uint16_t antal;       // elements, stored one after the other
  uint16_t forsta;      // index in memory of the first element (drugs, bags and agents from 1)
  SparMedlem medlem;    // the Simulation variable (none for the description and reserved fields)
  const char* namn;
  FaltRegel regel;
  double min, max;      // plausible values; a number outside them makes the record damaged
};

// The record, field by field in disk order, covering all 29772 bytes.
const std::vector<SparFalt>& SparadeFalt();

// Element e of a field's variable, as a number or as its text (UTF-8, as in memory; the record
// holds Windows-1252, converted where a field is written and read).
double SparTal(const Simulation& s, const SparFalt& f, int e);
void SattSparTal(Simulation& s, const SparFalt& f, int e, double v);
std::string SparText(const Simulation& s, const SparFalt& f, int e);
void SattSparText(Simulation& s, const SparFalt& f, int e, const std::string& v);

// ---------------------------------------------------------------------------------------------
// Records

// The description shown in the open dialog: name, date, time and comment, three blanks apart,
// cut or padded to 80 characters.
std::string SparBeskrivning(const std::string& namn, const std::string& datum, const std::string& tid,
                            const std::string& kommentar);

// The characters of a comment the save dialog takes: 25, or what the description leaves of its
// 80 after the name, the date and the time, when that is less.
constexpr std::size_t kKommentarBredd = 25;
std::size_t KommentarensPlats(const std::string& namn, const std::string& datum, const std::string& tid);

// The record of the running simulation. `fonster` (may be null) gives the state, place and
// controls of the open windows. Every value is written as the session holds it: the writer
// changes nothing to fit the reader, so a value the reader would not take makes a record that
// LaggTillSparadPost refuses, with its reason.
std::string ByggSparadPost(const Simulation& s, const std::string& beskrivning,
                           const FonsterAvlasare* fonster);

// Checks a record whole; false with the reason when it is damaged (`orsakText`, may be null:
// the string number of what is damaged, in the teacher's words).
bool KontrolleraSparadPost(const std::string& post, std::string* fel, int* orsakText = nullptr);

// Opens a record into the simulation, after the caller has ended the running session: starts a
// session of the saved case as a new one would (StartaFall: the state of a newly started
// program, the case, record, trends, drips, the settings read again through `installningar`),
// applies every saved variable, brings back the windows that were open (through `fonster`, may
// be null), rebuilds the anaesthetic record from the saved lines (lines the windows' handlers
// wrote meanwhile are dropped) and lets the engine rebuild what the record does not hold
// (AterstallSession, engine/restore.h). A damaged record changes nothing: false with the reason.
bool OppnaSparadSimulering(Simulation& s, const std::string& post, const InstallningsLasare& installningar,
                           FonsterAterstallare* fonster, std::string* fel);

// ---------------------------------------------------------------------------------------------
// The file

struct SparadPostInfo {
  int nummer = 0;            // 1..
  std::string beskrivning;   // the 80 stored characters; may be garbage when damaged
  bool skadad = false;
  std::string fel;           // what is wrong with a damaged record, naming its field (for the log)
  int orsakText = 0;         // the string number of what is damaged, in the teacher's words
};

// "The saved simulation 3 is damaged: its vascular resistance is out of range." for a damaged
// record, in the teacher's words.
std::string SkadadText(const Simulation& s, const SparadPostInfo& info);

// The records of a file's contents. A partial record at the end is listed too, as damaged.
std::vector<SparadPostInfo> ListaSparadePoster(std::string_view data);

// The records of the file at `path`; a missing file holds none. False when it cannot be read.
bool ListaSparfil(const std::string& path, std::vector<SparadPostInfo>& poster, std::string* fel);
// Record `nummer` (1..) of the file.
bool LasSparadPost(const std::string& path, int nummer, std::string& post, std::string* fel);
// Appends a record. A record that would not open again is refused before the file is touched,
// `fel` naming its field and `orsakText` (may be null) the string number of what is wrong in
// the teacher's words. The file is locked from the read to the rename (another program saving at
// the same time waits, up to a few seconds) and rewritten through a temporary file renamed over
// it, so a failure at any point keeps every saved simulation. A partial record left at the end
// is kept as a damaged record of full length, so the new one starts at a record boundary.
bool LaggTillSparadPost(const std::string& path, const std::string& post, std::string* fel,
                        int* orsakText = nullptr);
// Removes record `nummer` (1..); the later ones move down by one. Rewritten like an append.
bool TaBortSparadPost(const std::string& path, int nummer, std::string* fel);

}  // namespace qv
