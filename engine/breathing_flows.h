#pragma once
// The flows where the breathing system meets the lungs, each in the litres it counts.
//
// The machine is the patient's own: its flowmeters give the fresh gas in his litres, and the
// circle's reservoir holds its 8 litres whoever breathes from it. The lungs are the model's
// adult's: the alveolar ventilation is the minute volume times the size factor, and one breath
// mixes into a lung of the adult's volume. So the share a breathing system rebreathes, the
// balance of the circle's reservoir and the gas the patient draws from it are reckoned in the
// patient's own litres, with his alveolar ventilation converted to them; the breath's mixing
// into the lung stays in the model's. Compared unconverted, a child (size factor 2.5-5)
// breathed from the machine as an adult at the same flow: 3 l/min of air on the circle, above
// an infant's minute volume, rebreathed two thirds of it.
#include "engine/simulation.h"
#include "engine/size_factor.h"

namespace qv {

// The fresh-gas flow the two flowmeters deliver.
inline EgetFlode FarskgasflodeEget(const Simulation& s) { return EgetFlode(s.gFarskgasflode); }

// The alveolar ventilation as the model computes it, for its adult.
inline ModellFlode AlveolarVentilationModell(const Simulation& s) { return ModellFlode(s.gAlveolarVentilation); }

// The same ventilation in the patient's own litres, as the breathing system meets it.
inline EgetFlode AlveolarVentilationEgen(const Simulation& s) { return TillEgen(s, AlveolarVentilationModell(s)); }

// The circle's reservoir, a part of the machine.
inline EgenVolym CirkelnsVolym(const Simulation& s) { return EgenVolym(s.gSystemVolym); }

// The lungs' gas volume, the model's adult's.
inline ModellVolym LungansVolym(const Simulation& s) { return ModellVolym(LungvolymLiter(s)); }

// The share of a breath from the circle that is reservoir gas: what the fresh gas falls short
// of the alveolar ventilation. Fresh gas that covers it leaves nothing to rebreathe.
inline double CirkelnsAterandning(EgetFlode fgf, EgetFlode va) {
  return (fgf > va || !(va > EgetFlode(0.0))) ? 0.0 : (va - fgf) / va;
}

// The share of exhaled gas in what leaves the circle through its overflow valve.
inline double OverflodetsUtandadeAndel(EgetFlode fgf, EgetFlode va) {
  return fgf + va > EgetFlode(0.0) ? va / (fgf + va) : 0.0;
}

}  // namespace qv
