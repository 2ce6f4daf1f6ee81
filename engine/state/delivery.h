#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/state/platser.h"

namespace qv {

// Drug and fluid delivery: the special drugs the model reacts to, the four
// syringe pumps, the four drips and the fluid bags hung on them.
struct DeliveryState {
  // --- special drugs (flags) ---
  int16_t gHeparin = 0;             // heparin given and not reversed by protamine
  int16_t gPromit = 0;              // dextran hapten given

  // --- syringe pumps 1..4 (0 unused) ---
  std::array<float, 5> gPumpTakt{};         // rate, ml/h 0..999.9
  std::array<float, 5> gPumpKonc{};         // syringe concentration, mg/ml
  std::array<std::string, 5> gPumpEnhet{};  // dose unit of the syringe: "µg/kg/min" or "mg/kg/h"; empty until chosen
  std::array<int16_t, 5> gPumpLM{};         // drug number, 0 = none
  std::array<int16_t, 5> gPumpStartad{};    // 1 running, 0 stopped (1, not -1)
  std::array<float, 5> gPumpVolym{};        // infused so far, ml
  std::array<std::string, 5> PumpVolymText{}; // infused-volume label of each pump window (Label3): "##0.0" and " ml"

  // --- drips 1..4 (0 unused) ---
  int16_t gDroppNr = 0;                     // the drip the drip dialog edits, 1..4
  std::array<int16_t, 5> gDroppVatska{};    // number of the bag hanging on each drip, 0 = none
  std::array<int16_t, 5> gDroppTakt{};      // drip rate, ml/h, never below 0
  float gMaxInfusion = 1600.0f;             // largest allowed total drip rate of the venous accesses, ml/h
  int16_t gNyVatskaVald = 0;                // flag: a fluid is chosen in the drip dialog's list and not yet hung

  // --- fluid bags 1..50 in the order hung (0 unused) ---
  int16_t gAntalInfusioner = 0;             // number of bags hung this session
  std::array<std::string, kVatskePlatser> gVatskaNamn{};   // fluid name, 20 characters padded with blanks
  std::array<float, kVatskePlatser> gVatskaTakt{};         // rate the bag drains at, ml/h; 0 once replaced or empty
  std::array<float, kVatskePlatser> gVatskaVolym{};        // bag volume, ml (1000, 500 or 250)
  std::array<float, kVatskePlatser> gVatskaKvar{};         // volume left, ml
  std::array<float, kVatskePlatser> gVatskaErytro{};       // red-cell factor, ml per ml run in (x gStorleksFaktor; packed cells only)
  std::array<float, kVatskePlatser> gVatskaVolymEffekt{};  // volume-effect factor, ml per ml run in (x gStorleksFaktor)
};

}  // namespace qv
