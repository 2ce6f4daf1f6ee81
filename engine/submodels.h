#pragma once
// The sub-models of the once-a-second model step, each a function on the whole state.
// SimuleraSekund runs them in a fixed order (engine/clock.cpp).

namespace qv {

struct Simulation;

// Pharmacology.
void BeraknaIVKinetik(Simulation& s);           // pumps and three-compartment drug kinetics
void BeraknaGasKinetik(Simulation& s);          // inhalation-agent uptake and distribution
void BeraknaLakemedelseffekter(Simulation& s);  // the eleven effect channels, depth, block

// Physiology.
void BeraknaSmarta(Simulation& s);          // surgical stimulation
void BeraknaAutonomTonus(Simulation& s);    // sympathetic and vagal tone
void BeraknaHjartrytm(Simulation& s);       // heart rhythm and rate (called by BeraknaCirkulation)
void BeraknaVatskaOchBlod(Simulation& s);   // fluids, bleeding, blood volume
void BeraknaECCReservoar(Simulation& s);    // heart-lung machine reservoir
void BeraknaVenosAterflode(Simulation& s);  // venous return and filling pressures
void BeraknaCirkulation(Simulation& s);     // rhythm, output, resistances, pressures
void BeraknaOrganPerfusion(Simulation& s);  // myocardial oxygen (called by BeraknaCirkulation)
void BeraknaVentilation(Simulation& s);     // breathing rate and volume (called by BeraknaGasutbyte)
void BeraknaGasutbyte(Simulation& s);       // ventilation, then gas exchange
void BeraknaDiures(Simulation& s);          // urine
void BeraknaSyrgasbalans(Simulation& s);    // oxygen balance, acid-base balance, death
void BeraknaTemperatur(Simulation& s);      // body temperature

// The surgeon's script: runs the pending event when the clock reaches its time.
void UtforKirHandelse(Simulation& s);

// The per-second score of the evaluation.
void RaknaPoang(Simulation& s);

}  // namespace qv
