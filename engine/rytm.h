#pragma once
// The heart's rhythms as the model, the monitors and the surgeon read them.
#include <algorithm>
#include <string_view>

namespace qv {

// Whether the heart moves no blood of its own in rhythm `rytm`: ventricular fibrillation and
// asystole, whose pumping factor is 0. Atrial fibrillation and ventricular tachycardia still
// pump (three quarters and half of a sinus beat's output), so they carry a pulse and a rate.
inline bool UtanPuls(std::string_view rytm) { return rytm == "VF" || rytm == "Asystoli"; }

// The heart rate the rhythm model holds: a rate above the case's maximum is drawn again within
// half of kPulsSpridning of it, and a fibrillating heart counts kVFPuls; so no second ends
// above HogstaPuls of the case's maximum.
inline constexpr float kVFPuls = 200.0f;      // /min
inline constexpr double kPulsSpridning = 6.0;  // /min
constexpr double HogstaPuls(double maxPuls) { return std::max(maxPuls + kPulsSpridning / 2.0, double{kVFPuls}); }

}  // namespace qv
