#pragma once
// The heart-lung machine's flows and the pressure it adds, each computed in one place.
//
// Two sets of units meet on bypass. The model's circulation runs in the 70 kg adult's litres
// a minute and millilitres; the machine (its pump, suction, drainage box and reservoir) shows
// the patient's own. The size factor turns the one into the other, and a flow that crosses
// between them unconverted is wrong by that factor (a large man's drainage could not keep up
// with his own full flow). On the clamped aorta the heart's own output is only its floor, so
// the pressure and the flow that perfuse the body are the machine's term plus the heart's:
// whoever shows or judges them on the pump reads them here.
#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

// The venous reservoir's blood column, twips from its top: 0 full, kECCReservoarHojd empty, at
// 2 ml a twip; each load of the machine's window fills it to kECCReservoarStart with priming
// fluid (1110 ml).
constexpr float kECCReservoarHojd = 1335.0f;
constexpr float kECCMlPerTwip = 2.0f;
constexpr float kECCReservoarStart = 780.0f;

// Reservoir volume for a column top, ml.
inline float ECCReservoarVolym(float topp) { return kECCMlPerTwip * (kECCReservoarHojd - topp); }

// A flow or volume in the patient's own units (as the machine shows it) in the model's.
inline double TillModell(const Simulation& s, double egen) { return egen * StorleksFaktor(s.gStorleksFaktor); }

// A flow or volume in the model's units in the patient's own.
inline double TillEgen(const Simulation& s, double modell) { return modell / StorleksFaktor(s.gStorleksFaktor); }

// The main pump's flow in the model's litres a minute.
inline double ECCFlodeModell(const Simulation& s) { return TillModell(s, s.gECCFlode); }

// The venous drainage into the reservoir in the patient's own litres a minute.
inline double ECCDranageEgen(const Simulation& s) { return TillEgen(s, s.gECCDranage); }

// The flow the body gets, in the model's litres a minute: the heart's own output and the
// pump's. Off bypass it is the cardiac output.
inline double KroppensFlode(const Simulation& s) { return ECCFlodeModell(s) + s.CardiacOutput; }

// The same in the patient's own litres a minute, as the teaching views show the output.
inline double KroppensFlodeEgen(const Simulation& s) { return TillEgen(s, s.CardiacOutput) + s.gECCFlode; }

// The arterial pressures the monitor shows, mmHg: the heart's term and the machine's. The
// mean is the perfusion pressure the face, the evaluation and the courses judge.
inline double VisatMedeltryck(const Simulation& s) { return static_cast<double>(s.MAP) + s.gECCTryck; }
inline double VisatSystolisktTryck(const Simulation& s) {
  return static_cast<double>(s.gSystolisktTryck) + s.gECCTryck;
}
inline double VisatDiastolisktTryck(const Simulation& s) {
  return static_cast<double>(s.gDiastolisktTryck) + s.gECCTryck;
}

}  // namespace qv
