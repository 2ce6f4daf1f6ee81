#pragma once
// What a saved simulation does not hold, rebuilt from what it does. The record keeps the
// values the trainee and the model set, in a layout that does not change; the model also
// carries sums and smoothed values from second to second that the record never held. The
// opener of a saved simulation (record/) makes one call here, AterstallSession, once the
// windows are back; each step it takes rebuilds one value by inverting the forward formula
// that makes it, through a helper the forward side calls too, or by calling that formula.
#include <array>
#include <string_view>
#include <vector>

#include "engine/simulation.h"

namespace qv {

// ---- the one step of the opening ----

// The saved session made whole once its windows are back and the saved fields laid again over
// what the windows' handlers set on their way: what the record does not hold, in this order:
// the catheter's depth, the fresh gas (where the anaesthetic machine's window is open and
// `flodenUrBlandningen` says its flowmeters did not come back to the tenths that make the saved
// flow and mixture, FlodesmatareUrBlandningen in breathing.h, the machine delivers what they
// show) and its oxygen, the stimulation's target, the circle system's reservoir, the fluid
// balance, the heart-lung machine's reservoir, the clock's minutes, the airway pressure, the
// settling steps and the flow the body gets. The record's lines must be back first: the
// stimulation's target follows from them.
void AterstallSession(Simulation& s, bool flodenUrBlandningen);

// The values of the model's state that the steps below rebuild (the settling steps' are
// listed by SattningsVarden).
const std::vector<std::string_view>& AterbyggdaVarden();

// ---- the steps, each on its own ----

// The depth of a catheter in the pulmonary artery, which the record does not hold: where one
// is in, at the artery's 46 cm.
void PAKateterUrPosten(Simulation& s);

// The lung gas of a record made one atmosphere again. An earlier version let the nitrous oxide
// that returns from the blood once it is turned off come on top of the lung gas instead of
// diluting it, so its records of a washout hold up to 108.6 %: their oxygen, agents and
// nitrous oxide are scaled together to fill the atmosphere, as the lung they describe would
// have held them. A record within the shares' rounding is left as it is.
constexpr double kLungansRundning = 1e-3;
void LungansGasUrPosten(Simulation& s);

// ---- the fluid balance (fluids.cpp, BeraknaVatskaOchBlod) ----

// The blood volume and the haematocrit come from the saved change of the volume and the red
// cells through the balance's own BlodvolymOchEVF (submodels.h).

// How far the heart-lung machine's rebuilt net volume may stand from the one the session
// carried, ml of the model: the second's urine, which the clock's step counts after the
// balance (clock.cpp: BeraknaDiures after BeraknaVatskaOchBlod), is at most a few hundredths
// of a millilitre, and the single-precision sums round by a few thousandths.
constexpr double kMaskinBalansTolerans = 1.0;

// The heart-lung machine's net volume moved into the patient (ml of the model,
// gECCVolymBalans[1]): what the saved change of the blood volume holds beyond the bags, the
// losses and the urine. A volume emptied to nothing keeps no account of it (the balance stops
// it at -kNormalBlodvolym): then none. Only the cardiac cases have the machine.
double MaskinensNettovolym(const Simulation& s);

// The shed blood the machine's suction has taken back into its reservoir (the patient's own
// ml, gECCVolymBalans[2]): the balance counts a second's surgical bleeding into gSugVolym
// whole and into gBlodforlust less what the suction took, and the random bleeding of the
// case's tendency into gBlodforlust only. With no such tendency (gBlodningsFaktor 0, which no
// event raises from 0) the difference is the suction's; with one, it cannot be told apart and
// counts as none.
double SugensBlod(const Simulation& s);

// ---- the heart-lung machine's reservoir (ecc_reservoir.cpp, BeraknaECCReservoar) ----

// Whether the machine has moved blood through its reservoir: blood passes through it now
// (BlodGenomMaskinen, ecc_flows.h), or its net volume is beyond kMaskinBalansTolerans. A
// machine only opened has not: its reservoir holds the clear prime its window filled it with.
bool MaskinenHarFlyttatBlod(const Simulation& s);

// The reservoir as the machine's window finds it when the record is opened: its prime (1110
// ml, as each load of the window fills it) less what the pump moved into the patient, plus
// the suction's blood; the clear prime where no blood has passed through it, else the
// patient's haematocrit, which the drained blood brings it to within a minute of running (the
// record holds no haematocrit of its own for the reservoir). Sets ECCReservoarNiva,
// gECCReservoarEVF and the suction's account gECCVolymBalans[2].
void ReservoarUrPosten(Simulation& s);

// ---- the anaesthetic machine's flowmeters (breathing_gas.cpp, FarskgasFranFlodesmatare) ----

// The fresh gas's oxygen as the machine sets it: the flowmeters' mix of what they show where
// the breathing system mixes them every second (FlodesmatarnasBlandning), else what the
// nitrous oxide and nitrogen its controls set leave of 100 %.
void FarskgasensSyre(Simulation& s);

// ---- the surgeon's stimulation (surgery.cpp) ----

// The level the stimulation settles to (gKirTraumaMal): the one the last step of the
// operation that the record's lines show set (KirTraumaMalIFasen).
void KirTraumaMalUrPosten(Simulation& s);

// ---- the breathing (gas_exchange.cpp, breathing_cycle.cpp) ----

// The airway pressure of the breathing phase the session was saved in, which the record does
// not hold: the saved mean it is smoothed into stands for it.
void LuftvagsTryckUrMedel(Simulation& s);

// ---- the settling steps ----

// A member of the model's state that the settling steps may set.
struct SattVarde {
  const char* namn;
  float ModelState::*tal = nullptr;
  std::array<float, kLMPlatser> ModelState::*lm = nullptr;
  std::array<float, kGasPlatser> KinetikLokal::*gas = nullptr;
  float KinetikLokal::*lokal = nullptr;
};

// The values the model derives each second and carries into the next (or shows before its
// next step) that the record does not hold and nothing above rebuilds: the venous
// saturation the lung's shunt mixes into the arterial blood, the oxygen consumption, the
// tidal volume the compliance depends on, the ventilation, the pressures, the heart's work,
// the drug effects. Everything else of the model's state is either held by the record,
// rebuilt above, or the drug and gas tables the program loads.
const std::vector<SattVarde>& SattningsVarden();

// The settling steps: the model's own step run on a copy of the opened state, the listed
// values taken from it and nothing else, `steg` times. Kept from the session that was ended,
// the listed values would move the opened patient in its first seconds (the saturation down by
// 4 %, the venous pressure by 2 mmHg). One step derives the pressures and the ventilation from
// the saved values; each further step derives what depends on the last one's: the heart's
// work from the pressures, its oxygen supply from the work, the mixed venous saturation from
// the supply. Measured from a fresh session's values (cases 15 and 18): after three steps a
// fourth still moves the heart's oxygen supply by 3 %; after four, a fifth moves no listed
// value by more than 0.002 %. Hence four.
constexpr int kSattningsSteg = 4;
void Sattning(Simulation& s, int steg = kSattningsSteg);

}  // namespace qv
