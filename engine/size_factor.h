#pragma once
// The size factor: the model computes for the 70 kg adult, and each case's factor relates its
// patient to him. A dose, and a flow or volume the trainee sets or reads in the patient's own
// units, is the model's multiplied by it; the model's is the patient's own divided by it.
// Every reader converts through these, so the guard for a state without a case is in one place.
#include "engine/simulation.h"

namespace qv {

// The size factor to compute with; a state without a case (0) counts as the adult.
inline double StorleksFaktor(float gStorleksFaktor) { return gStorleksFaktor > 0.0f ? gStorleksFaktor : 1.0; }

// A dose, flow or volume in the patient's own units in the model's.
inline double TillModell(const Simulation& s, double egen) { return egen * StorleksFaktor(s.gStorleksFaktor); }

// A flow or volume in the model's units in the patient's own.
inline double TillEgen(const Simulation& s, double modell) { return modell / StorleksFaktor(s.gStorleksFaktor); }

}  // namespace qv
