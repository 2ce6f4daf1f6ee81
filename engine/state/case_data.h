#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// The patient and the case parameters. A case procedure writes them when the
// trainee picks a case; they stay fixed during a session except where a
// scripted surgical event changes them (resistance limits, lung, bleeding).
// Flows, volumes and resistances are in the units of a 70 kg adult.
struct CaseState {
  // --- identity ---
  int16_t gPatientNr = 0;       // case number 1..20 (set by the case choice)
  std::string gPatientNamn;     // patient name
  std::string gPatientAlder;    // age text: number, blanks, "years"/"months"
  std::string gOperation;       // operation name; title of the surgeon's messages

  // --- body and blood ---
  float gLangd = 0.0f;              // height, m
  float gVikt = 0.0f;               // weight, kg
  float gStorleksFaktor = 1.0f;     // size factor: 70 kg adult over this patient (0.7..5); 1 before any case so no display divides by 0
  float gKroppsyta = 0.0f;          // body surface area, m^2
  float gKreatinin = 0.0f;          // plasma creatinine, umol/l
  float gEVFPreop = 0.0f;           // haematocrit before the session, fraction
  float gPreopBlodforlust = 0.0f;   // blood lost before the session, ml (adult units; negative = overfilled)
  float gBlodningsFaktor = 0.0f;    // factor of the continuous non-surgical bleeding

  // --- heart and circulation parameters ---
  float gNormalPuls = 0.0f;     // base heart rate, /min
  float gMaxPuls = 0.0f;        // maximum heart rate, also the rate of ventricular tachycardia, /min
  int16_t gNormalMAP = 0;       // set point of the baroreflex, mmHg
  float gMaxSlagvolym = 0.0f;   // maximum stroke volume, l
  float gVKMaxArbete = 0.0f;    // left ventricular stroke-work limit, mmHg*ml
  float gHKMaxArbete = 0.0f;    // right ventricular stroke-work limit, mmHg*ml
  float gSVRGolv = 0.0f;        // floor of the systemic resistance, mmHg*min/l
  float gSVRTak = 0.0f;         // ceiling of the systemic resistance, mmHg*min/l
  float gPulmResFaktor = 0.0f;  // factor of the pulmonary resistance
  float gKoronarFlode = 0.0f;   // coronary perfusion factor: 1 perfused, 0 while cross-clamped
  float SlagVolymSymp = 0.0f;   // stroke-volume figure shown on the special-values window only

  // --- lung parameters ---
  float LungCompliance = 0.0f;  // lung compliance, ml/cmH2O
  int16_t gSpontanFrekvens = 0; // base rate of spontaneous breathing, /min
  float gShuntFaktor = 0.0f;    // multiplier of the shunt fraction
  float gOptimalPEEP = 0.0f;    // total end-expiratory pressure at which the lung works best, cmH2O
};

}  // namespace qv
