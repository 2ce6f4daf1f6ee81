#pragma once
// What the rooms of the saved-simulation file share, and no one else: the record's fixed
// places, the ranges its field table and its checks both read, the window blocks' slot ranges,
// the clauses that say in the teacher's words what is damaged, and the decoded record.
//   savedsim_fields.cpp  the field table, element by element
//   savedsim_codec.cpp   the bytes: encodings, window blocks, building and decoding a record
//   savedsim_checks.cpp  what a record must hold to open: ranges, the case, the whole
//   savedsim_file.cpp    the file: list, read, append, delete, under its lock
//   savedsim_open.cpp    opening a record into the simulation and the windows' restore
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "drugs/drips.h"
#include "drugs/pumps.h"
#include "engine/control_limits.h"
#include "record/savedsim.h"

namespace qv::sparfil {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr std::size_t kRaderOffset = 11772;
inline constexpr std::size_t kFonsterOffset = 9732;
// Drug amounts (mg) and concentrations are never negative; a kilogram of any drug is far past
// anything a session gives, and the effect divides by the effect-site level plus its EC50.
inline constexpr double kMaxLakemedel = 1e6;
// The fastest a bag can run (ml/h): the five venous accesses open together.
inline constexpr double kMaxPasTakt = kMaxInfusionAlla;
// The most of one column of the fluid list: the largest bag (ml), the largest volume and
// red-cell effects per ml run in.
inline double StorstaVatska(float VatskeSort::*kolumn) {
  float mest = 0;
  for (const VatskeSort& v : kVatskeSorter) mest = std::max(mest, v.*kolumn);
  return mest;
}
// A volume lost or collected over a session, ml: about eight times the blood volume, half the
// total urine the model keeps to and three days of the insensible loss.
inline constexpr double kMaxForlust = 50000;
// Clock times, s: a float counts whole seconds exactly only up to 2^24.
inline constexpr double kMaxTid = 16777216;
// A sampled trend value and a place on a trace's canvas.
inline constexpr double kMaxTrend = 100000;
inline constexpr double kMaxKanvas = 1000000;
// As large as the field's type allows.
inline constexpr double kTypMax = kInf;
// The tops of the vaporisers' scales, %: what the machine can set of each agent.
inline constexpr double kMaxHalotan = VaporTopp(0), kMaxIsofluran = VaporTopp(1), kMaxDesfluran = VaporTopp(2),
                 kMaxSevofluran = VaporTopp(3);
// The four agents of one gas mixture together: the scales' tops added up. The model gives
// oxygen, nitrous oxide and nitrogen what the agents and CO2 leave of 100 %, so agents near
// 100 % would leave them a share below 0.
inline constexpr double kMaxMedel = kMaxHalotan + kMaxIsofluran + kMaxDesfluran + kMaxSevofluran;
inline constexpr std::size_t kN2OPlats = 5;  // the gas arrays: 1..4 the agents, 5 nitrous oxide
// A gas level, % of one atmosphere. The model holds each share within 100, but an earlier
// version's single-precision shares passed it by the rounding of their last bit (an inspired
// oxygen of 100.000008 at a flow of pure oxygen), and its files still open; the opener brings
// the circle's reservoir back within 100.
inline const double kMaxGas = std::nextafter(100.0f, 200.0f);


// False, with the reason in `fel` (may be null).
bool Fail(std::string* fel, const std::string& text);

// Where element e of a field begins in the record.
std::size_t ElementOffset(const SparFalt& f, int e);

// -1 for a value that is not 0, else 0.
int16_t Flagga(int64_t v);

// The most blood the patient of a record can hold, ml.
double MestBlod(const Simulation& s);

// The range of every slot a window keeps, as far as the window itself can set it (its
// controls' limits, or the state it shows); slots a window does not have are not looked at. A
// bound of kAntalPasar stands for the number of bags hung, one of kGasflodeTopp for the top of
// the oxygenator's gas flow for the patient, one of kDranageTopp for the most the venous line
// can drain from the most blood the patient can hold. The reader calls a record holding
// anything else damaged, and a save that would hold it is refused.
inline constexpr int64_t kAntalPasar = -999, kGasflodeTopp = -998, kDranageTopp = -997;
inline constexpr int64_t kPumpSlotMax = static_cast<int64_t>(kPumpTaktMax * 10 + 0.5);
// The heart-lung machine's temperature in tenths: 0 is an earlier version's record, which kept
// no tenths, and stands for none.
inline constexpr int kECCTempTiondelSlot = 8;
struct SlotGrans {
  Fonster f;
  int forsta, sista;
  int64_t min, max;
};
inline constexpr SlotGrans kSlotGranser[] = {
    {Fonster::JournalBlad, 0, 2, -1, 0},            // the time-axis options
    {Fonster::Patient, 0, 1, -1, 0},                // the table's head-down and head-up buttons
    {Fonster::Patient, 2, 5, 0, 0xFFFFFF},          // the drips' colours, &HBBGGRR
    {Fonster::Patient, 6, 9, 0, 1000},              // the drips' scale, the bag's ml (at most 1000)
    {Fonster::Patient, 10, 13, 0, kAntalPasar},     // bags on the drips
    {Fonster::DEF, 0, 1, -1, 0},                    // synchronisation and freeze switches
    {Fonster::DEF, 2, 2, kDefEnergiMin, kDefEnergiMax},  // the energy slider, J
    // The heart-lung machine's controls, each stored rounded: the venous clamp, the blood
    // temperature, the main pump, the suction, the drainage (no control: the circulation
    // computes it each second from the blood volume, the clamp and the table), the gas flow
    // (the slider's top in the patient's own l/min times the size factor), the oxygen and the
    // isoflurane.
    {Fonster::ECC, 0, 0, 0, static_cast<int64_t>(kECCVenosMax)},
    {Fonster::ECC, 1, 1, static_cast<int64_t>(kECCTempMin), static_cast<int64_t>(kECCTempMax)},
    {Fonster::ECC, 2, 2, 0, static_cast<int64_t>(kECCFlodeMax)},
    {Fonster::ECC, 3, 3, 0, static_cast<int64_t>(kECCSugMax)},
    {Fonster::ECC, 4, 4, 0, kDranageTopp},
    {Fonster::ECC, 5, 5, 0, kGasflodeTopp},
    {Fonster::ECC, 6, 6, static_cast<int64_t>(kECCO2Min), static_cast<int64_t>(kECCO2Max)},
    {Fonster::ECC, 7, 7, 0, static_cast<int64_t>(kECCIsofluranMax)},
    // The same settings in tenths, each within its control as the whole slot is: the blood
    // temperature (an earlier version's record holds 0 there, kECCTempTiondelSlot), the main
    // pump, the gas flow as its slider's position and the isoflurane.
    {Fonster::ECC, 8, 8, static_cast<int64_t>(kECCTempMin * 10), static_cast<int64_t>(kECCTempMax * 10)},
    {Fonster::ECC, 9, 9, 0, static_cast<int64_t>(kECCFlodeMax * 10)},
    {Fonster::ECC, 10, 10, 0, kECCGasReglageMax},
    {Fonster::ECC, 11, 11, 0, static_cast<int64_t>(kECCIsofluranMax * 10)},
    {Fonster::Fysiologi, 0, 0, 1, 8},               // the tab
    {Fonster::MaxiMonitor, 0, 0, -1, 0},            // the cardiac sounds
    {Fonster::MaxiMonitor, 1, 1, 1, 5},             // the tab
    {Fonster::MaxiMonitor, 2, 3, -1, 0},            // the alarm sound and the limits shown
    // The anaesthetic machine: the breathing-system tab 1..4, the option buttons, the agent
    // list's four rows, the sliders' own limits (rate 0..30, volume or pressure 0..1000,
    // vaporiser 0..50, mixture 0..100, PEEP 0..20, I:E 5..20), the spontaneous ribbon and the
    // two flowmeters of 0..10 l/min.
    {Fonster::RESP, 0, 0, 1, 4},
    {Fonster::RESP, 1, 4, -1, 0},
    {Fonster::RESP, 5, 5, 0, 3},
    {Fonster::RESP, 6, 6, 0, kRESPFrekvensMax},
    {Fonster::RESP, 7, 7, 0, kRESPVolymMax},
    {Fonster::RESP, 8, 8, 0, kVaporReglageMax},
    {Fonster::RESP, 9, 9, 0, kRESPBlandningMax},
    {Fonster::RESP, 10, 10, 0, kRESPPEEPMax},
    {Fonster::RESP, 11, 11, kRESPIEMin, kRESPIEMax},
    {Fonster::RESP, 12, 12, -1, 0},
    {Fonster::RESP, 13, 14, 0, static_cast<int64_t>(kFlodematareMax)},
    // A syringe pump: the drug list's row (-1 none), the start and stop ribbons, the rate in
    // tenths of ml/h (as far as its spin goes) and the volume given in tenths of ml (up to
    // 100 l: a hundred hours at the fastest rate).
    {Fonster::LMInf1, 0, 0, -1, kAntalPumpLM - 1}, {Fonster::LMInf1, 1, 2, -1, 0},
    {Fonster::LMInf1, 3, 3, 0, kPumpSlotMax}, {Fonster::LMInf1, 4, 4, 0, 1000000},
    {Fonster::LMInf2, 0, 0, -1, kAntalPumpLM - 1}, {Fonster::LMInf2, 1, 2, -1, 0},
    {Fonster::LMInf2, 3, 3, 0, kPumpSlotMax}, {Fonster::LMInf2, 4, 4, 0, 1000000},
    {Fonster::LMInf3, 0, 0, -1, kAntalPumpLM - 1}, {Fonster::LMInf3, 1, 2, -1, 0},
    {Fonster::LMInf3, 3, 3, 0, kPumpSlotMax}, {Fonster::LMInf3, 4, 4, 0, 1000000},
    {Fonster::LMInf4, 0, 0, -1, kAntalPumpLM - 1}, {Fonster::LMInf4, 1, 2, -1, 0},
    {Fonster::LMInf4, 3, 3, 0, kPumpSlotMax}, {Fonster::LMInf4, 4, 4, 0, 1000000},
};


// Whether a window block's slots hold what its window can set.
bool KontrolleraFonster(Fonster f, const FonsterPost& p, const Simulation& s, std::string* fel);

// What is damaged, in the teacher's words: the string numbers of the clauses that follow
// "The saved simulation n is damaged: ".
inline constexpr int kTextSkadadBorjan = 84, kTextSkadadMitt = 85;
inline constexpr int kOrsakFall = 86, kOrsakKropp = 87, kOrsakMotstand = 88, kOrsakHjarta = 89, kOrsakAndning = 90;
inline constexpr int kOrsakLakemedel = 91, kOrsakPasar = 92, kOrsakGaser = 93, kOrsakTrender = 94, kOrsakReflexer = 95;
inline constexpr int kOrsakForluster = 96, kOrsakKlocka = 97, kOrsakFonster = 98, kOrsakLangd = 145, kOrsakBlodvolym = 146;
inline constexpr int kOrsakJournal = 147, kOrsakSyraBas = 148, kOrsakLage = 149;
// A mean airway pressure beyond today's safety valve: the earlier version's ventilator reached
// such pressures in children, and its records hold them.
inline constexpr int kOrsakAldreVentilator = 150;
inline constexpr int kOrsakBalans = 151, kOrsakUtanErytrocyter = 152;

// A mean airway pressure beyond the valve, up to the highest the earlier version's ventilator
// left in a record: 12,597 cmH2O in an 8 kg infant given its whole litre at a PEEP of 20. It
// reached no mean below the valve's negative bound.
inline constexpr double kAldreVentilatorsMedelTak = 12600;

// The clause of a field by where the record holds it and, where the clause depends on it, the
// value it holds.
int FaltOrsak(uint16_t off, double v = 0);

// A record decoded and checked: the variables in a scratch Simulation, the window blocks and
// the stored lines.
struct AvkodadPost {
  Simulation falt;
  FonsterBlock fonster{};
  std::array<std::string, kSparadeRadplatser + 1> rader{};  // 1..200 as stored
};


// What no field alone can say (the case, the gases, the blood, the heart), checked after the
// fields: `p.falt` holds them, `p.rader` the record's lines.
bool KontrolleraHelheten(const AvkodadPost& p, std::string* fel, int* orsak);

// The decoded record opened as the opener opens it, with no window shown and the settings'
// defaults: the session the checks of the heart read.
std::unique_ptr<Simulation> OppnadUtanFonster(const AvkodadPost& p);

// The heart's four ratios no lower than a second of the model leaves them from the supply,
// demand and work of the session the record opens to (savedsim_open.cpp).
bool KontrolleraHjartatsKvoter(const AvkodadPost& p, std::string* fel, int* orsak);

// Decodes and checks a record whole; false with the reason (and its clause in `orsak`).
bool Avkoda(const std::string& d, AvkodadPost& ut, std::string* fel, int* orsak);

}  // namespace qv::sparfil
