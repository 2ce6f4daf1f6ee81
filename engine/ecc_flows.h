#pragma once
// The heart-lung machine's flows and the pressure it adds, each computed in one place.
//
// Two sets of units meet on bypass. The model's circulation runs in the 70 kg adult's litres
// a minute and millilitres; the machine (its pump, suction, drainage box and reservoir) shows
// the patient's own. The size factor turns the one into the other (engine/size_factor.h), and
// a flow that crosses between them unconverted is wrong by that factor. On the clamped aorta
// the heart's own output is only its floor, so the pressure and the flow that perfuse the
// body are the machine's term plus the heart's: whoever shows or judges them on the pump reads
// them here. Three readers show another pressure on purpose and say why where they compute
// it: the cuff (the heart's own), the arterial alarm and the physiology view (the model's
// own mean arterial pressure, with the CVP).
#include "common/numbers.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"

namespace qv {

// The venous reservoir's blood column, twips from its top: 0 full, kECCReservoarHojd empty, at
// 2 ml a twip; each load of the machine's window fills it to kECCReservoarStart with priming
// fluid (1110 ml).
constexpr float kECCReservoarHojd = 1335.0f;
constexpr float kECCMlPerTwip = 2.0f;
constexpr float kECCReservoarStart = 780.0f;

// Reservoir volume for a column top, ml, and the column top of a volume (held between full and
// empty, where the machine stops its pump).
inline float ECCReservoarVolym(float topp) { return kECCMlPerTwip * (kECCReservoarHojd - topp); }
inline float ECCReservoarTopp(double volym) {
  const auto topp = static_cast<float>(kECCReservoarHojd - volym / kECCMlPerTwip);
  return topp < 0.0f ? 0.0f : topp > kECCReservoarHojd ? kECCReservoarHojd : topp;
}

// Whether blood passes through the machine: its pump runs or its venous line stands open.
inline bool BlodGenomMaskinen(const Simulation& s) { return s.gECCFlode > 0.0f || s.gECCVenosOppning < 100.0f; }

// The main pump's flow in the model's litres a minute.
inline double ECCFlodeModell(const Simulation& s) { return TillModell(s, s.gECCFlode); }

// The venous drainage into the reservoir, l/min of the model: the fourth power of the blood
// volume over the normal (`blodvolym`, ml), the share of the venous line open (100 less the
// clamp's `venosOppning`, %) of 5 l/min, and the table's tilt (`lageEffekt`, -4..4).
inline double ECCDranageFlode(double blodvolym, double venosOppning, double lageEffekt) {
  const double bv = (blodvolym > 0.0 ? blodvolym : 0.0) / static_cast<double>(kNormalBlodvolym);
  return bv * bv * bv * bv * (100.0 - venosOppning) * 5.0 / 100.0 * (lageEffekt + 18.0) / 20.0;
}

// The most blood the venous line can drain, l/min of the model, from a blood volume of
// `blodvolym` ml: the line fully open and the table's tilt at its end.
inline double StorstaDranage(double blodvolym) { return ECCDranageFlode(blodvolym, 0.0, 4.0); }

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

// The interval a picture of the machine blinks at, ms, for a setting that turns it faster the
// larger it is (`konstant` / the setting); a setting of 0 stands still (0).
inline int32_t ECCBlinkIntervall(double vardet, double konstant) {
  return vardet == 0.0 ? 0 : CLng(konstant / vardet);
}

// What the machine's window shows of its pump and its venous line, from the settings: the
// pump's bar, flow text and the blink of its arrow (500 / flow ms, still at 0), the venous
// line's share open and its clamp's width. The window, the reservoir's safety stop and an
// opened saved simulation all show them so. `decimal`: the user's decimal separator.
inline void VisaECCPumpen(Simulation& s, char decimal = '.') {
  s.ECCProgressBar1 = s.gECCFlode;
  s.ECCText1 = Format(s.gECCFlode, "#0.0", decimal);
  s.ECCTimer1Intervall = ECCBlinkIntervall(s.gECCFlode, 500.0);
}
inline void VisaECCVenosOppningen(Simulation& s, char decimal = '.') {
  s.ECCText6 = Format(100.0 - s.gECCVenosOppning, "##0", decimal) + "%";
  s.ECCSSPanel17Bredd = CInt(s.gECCVenosOppning + 230.0);
}

}  // namespace qv
