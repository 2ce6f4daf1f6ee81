#pragma once
// The reach of the controls through which the trainee sets the equipment: each control's range
// as its window offers it. The windows and their logic build the controls from these numbers,
// and a saved simulation checks a stored setting against the same numbers, so what a record
// may hold cannot drift from what a session can set.
#include <array>
#include <cstdint>

namespace qv {

// The defibrillator's energy slider, J.
constexpr int kDefEnergiMin = 50, kDefEnergiMax = 300, kDefEnergiStart = 200;

// The heart-lung machine. Its flows are the patient's own (the main pump, the suction, the
// oxygenator's gas); the model's flows are these times the size factor.
constexpr float kECCVenosMax = 100.0f;                    // venous clamp opening, %, from 0
constexpr float kECCTempMin = 20.0f, kECCTempMax = 40.0f;  // blood temperature, degC
constexpr float kECCFlodeMax = 10.0f;                     // main pump, l/min, from 0
constexpr float kECCSugMax = 1000.0f;                     // suction, ml/min, from 0
constexpr int kECCGasReglageMax = 50;                     // gas-flow slider: tenths of l/min, from 0
constexpr float kECCO2Min = 25.0f, kECCO2Max = 100.0f;    // oxygenator oxygen, %
constexpr float kECCIsofluranMax = 4.0f;                  // oxygenator isoflurane, %, from 0

// The anaesthetic machine's sliders, each from 0 (the I:E ratio from its minimum), and its two
// flowmeters.
constexpr int kRESPFrekvensMax = 30;     // rate, breaths a minute
constexpr int kRESPVolymMax = 1000;      // tidal volume ml, or 25 x the pressure
constexpr int kRESPBlandningMax = 100;   // the mixture, % of the second gas
constexpr int kRESPPEEPMax = 20;         // cmH2O
constexpr int kRESPIEMin = 5, kRESPIEMax = 20;  // I:E, tenths
constexpr float kFlodematareMax = 10.0f;  // l/min each
// The vaporiser's slider and, per agent in the order of the agent list (halothane, isoflurane,
// desflurane, sevoflurane), the slider steps to one per cent: the scales reach 5, 5, 20 and 10 %.
constexpr int kVaporReglageMax = 50;
constexpr std::array<double, 4> kVaporDelare = {10.0, 10.0, 2.5, 5.0};
constexpr double VaporTopp(int agens) { return kVaporReglageMax / kVaporDelare[static_cast<std::size_t>(agens)]; }

// What each venous access allows of the drips' total rate, ml/h, and all of them together.
constexpr int16_t kTermVenflon10 = 1600;  // 1.0 mm cannula, back of the right hand
constexpr int16_t kTermVenflon14 = 2800;  // 1.4 mm cannula, back of the left hand
constexpr int16_t kTermVenflon20 = 4200;  // 2.0 mm cannula, left external jugular vein
constexpr int16_t kTermCVK = 2600;        // central venous catheter
constexpr int16_t kTermPAKat = 3200;      // pulmonary-artery catheter (its introducer)
constexpr int kMaxInfusionAlla = kTermVenflon10 + kTermVenflon14 + kTermVenflon20 + kTermCVK + kTermPAKat;

// A syringe pump's rate, ml/h: its spin stops here.
constexpr double kPumpTaktMax = 999.9;

}  // namespace qv
