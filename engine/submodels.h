#pragma once
// The sub-models of the once-a-second model step, each a function on the whole state.
// SimuleraSekund runs them in a fixed order (engine/clock.cpp); each line names the file in
// engine/ that holds the sub-model.

#include <optional>

namespace qv {

struct Simulation;

// Millilitres a second in a flow of one litre a minute: the fluid balance and the heart-lung
// machine's reservoir count the machine's flows with it.
inline constexpr double kMlPerSekundPerLMin = 16.67;

// Pharmacology.
void BeraknaIVKinetik(Simulation& s);           // pumps and three-compartment drug kinetics (kinetics_iv.cpp)
void BeraknaGasKinetik(Simulation& s);          // inhalation-agent uptake and distribution (kinetics_gas.cpp)
void BeraknaLakemedelseffekter(Simulation& s);  // the eleven effect channels, depth, block (effects.cpp)
// Its two halves: the effect channels with the block and the hypnosis-analgesia product, and
// from that product the depth of anaesthesia and the analgesia factor (effects.cpp).
void BeraknaEffektkanaler(Simulation& s);
void BeraknaDjupOchAnalgesi(Simulation& s);

// Physiology.
void BeraknaSmarta(Simulation& s);          // surgical stimulation (autonomic.cpp)
void BeraknaAutonomTonus(Simulation& s);    // sympathetic and vagal tone (autonomic.cpp)
void BeraknaHjartrytm(Simulation& s);       // heart rhythm and rate (autonomic.cpp; called by BeraknaCirkulation)
void BeraknaVatskaOchBlod(Simulation& s);   // fluids, bleeding, blood volume (fluids.cpp)
// The volume the bags have run in so far, ml of the model: each bag's millilitres run in
// times its volume effect (fluids.cpp).
double InfusionsVolymEffekt(const Simulation& s);
// The change of the blood volume the fluid balance makes of the bags' effect `infusion` (the
// sum above, in single precision), the blood lost before and during surgery, the urine and the
// other losses: all but the heart-lung machine's net volume, which it adds on top (fluids.cpp).
double BlodvolymAndringUtanECC(const Simulation& s, float infusion);
// The blood volume and the haematocrit from the change of the volume and the red cells, as the
// balance leaves them at the end of each second: the change stops at -kNormalBlodvolym (the
// volume at 0); below 1 ml of blood the haematocrit keeps its value, else it stays within
// kMinstaEVF..1 (fluids.cpp).
void BlodvolymOchEVF(Simulation& s);
// The insensible loss the balance counts each second, ml of the model.
inline constexpr double kOkansligForlustPerSekund = 0.2;
// The lowest haematocrit the balance carries: red cells bled or diluted below it still show it.
inline constexpr float kMinstaEVF = 0.01f;
void BeraknaECCReservoar(Simulation& s);    // heart-lung machine reservoir (ecc_reservoir.cpp)
void BeraknaVenosAterflode(Simulation& s);  // venous return and filling pressures (circulation.cpp)
// The myocardial factor the heart's four ratios make (the oxygen supply and the work of each
// ventricle), their product as the organ perfusion sets it each second (circulation.cpp).
float MyokardFaktor(const Simulation& s);
// The first of the heart's four ratios that stands lower than one second of the organ
// perfusion can leave it from the supply, demand and work the state holds (nullptr when none
// does). Each second a ratio keeps its share of itself, at least its floor, and moves the rest
// toward its target; a ratio below that share of its floor plus the rest of half its target
// came from no second of the model (half: the state's supply and work are those of the
// pressures it settles to, not of the second that made it).
struct KvotUnderMal {
  const char* namn;
  float varde;
  double lagst;
};
std::optional<KvotUnderMal> HjartkvotUnderSinMal(const Simulation& s);
void BeraknaCirkulation(Simulation& s);     // rhythm, output, resistances, pressures (circulation.cpp)
void BeraknaOrganPerfusion(Simulation& s);  // myocardial oxygen (circulation.cpp; called by BeraknaCirkulation)
void BeraknaVentilation(Simulation& s);     // breathing rate and volume (gas_exchange.cpp; called by BeraknaGasutbyte)
void BeraknaGasutbyte(Simulation& s);       // ventilation, then gas exchange (gas_exchange.cpp)
// The inspired and expired gas of the breathing system on the machine's selected tab, one
// second of its reservoir's exchange; no model for a tab outside 1..4 (breathing_gas.cpp).
void BeraknaGasForValtSystem(Simulation& s);
void BeraknaDiures(Simulation& s);          // urine (fluids.cpp)
void BeraknaSyrgasbalans(Simulation& s);    // oxygen balance, acid-base balance, death (oxygen_acidbase.cpp)
void BeraknaTemperatur(Simulation& s);      // body temperature (fluids.cpp)

// The surgeon's script: runs the pending event when the clock reaches its time.
void UtforKirHandelse(Simulation& s);  // events.cpp

// The per-second score of the evaluation.
void RaknaPoang(Simulation& s);  // score.cpp
// The heart rates the evaluation accepts of a patient `manader` months old, /min: a second
// below `under` counts as bradycardia, one above `over` as tachycardia; from 18 years on (and
// for an age of -1, no case) the adult's 30 and 140 (score.cpp).
struct Pulsgranser {
  float under, over;
};
Pulsgranser PulsgranserVidAlder(int manader);

}  // namespace qv
