#pragma once
// The heart's rhythms as the model, the monitors and the surgeon read them.
#include <string_view>

namespace qv {

// Whether the heart moves no blood of its own in rhythm `rytm`: ventricular fibrillation and
// asystole, whose pumping factor is 0. Atrial fibrillation and ventricular tachycardia still
// pump (three quarters and half of a sinus beat's output), so they carry a pulse and a rate.
inline bool UtanPuls(std::string_view rytm) { return rytm == "VF" || rytm == "Asystoli"; }

}  // namespace qv
