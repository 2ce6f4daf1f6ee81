#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// The anaesthetic machine, the airway, the lines and probes, the heart-lung
// machine and the defibrillator: the settings the model reads each step.
// The engine never touches a widget: what it reads from or writes into a
// control of these windows is kept here, with the value the window's load
// would give it, so the model runs before (and without) any window.
struct EquipmentState {
  // --- anaesthetic machine: fresh gas, % and l/min ---
  float gFarskgasO2 = 21.0f;        // oxygen in the fresh gas, %
  float gFarskgasN2O = 0.0f;        // nitrous oxide in the fresh gas, %
  float gFarskgasN2 = 79.0f;        // nitrogen in the fresh gas, %
  float gFarskgasflode = 0.0f;      // total fresh-gas flow = FlodeO2 + FlodeBlandgas, l/min
  float gVaporHalotan = 0.0f;       // vaporiser settings, %: halothane 0..5
  float gVaporIsofluran = 0.0f;     // isoflurane 0..5
  float gVaporDesfluran = 0.0f;     // desflurane 0..20
  float gVaporSevofluran = 0.0f;    // sevoflurane 0..10

  // --- anaesthetic machine: controls the model reads ---
  int16_t RESPFlik = 1;             // selected breathing-system tab, 1..4: 1 non-rebreathing, 2 circle, 3 Bain, 4 ICU ventilator
  int16_t RESPGasVal = 1;           // gas-supply option kGasValLuft, kGasValO2Luft or kGasValO2N2O (engine/breathing.h)
  float FlodeO2 = 0.0f;             // oxygen flowmeter (ProgressBar1), l/min 0..10 in steps of 0.1
  float FlodeBlandgas = 0.0f;       // second flowmeter (ProgressBar2): air or nitrous oxide by RESPGasVal, l/min 0..10
  int16_t RESPVRull2 = 0;           // volume / pressure knob, 0..1000: tidal volume value/1000 l, or value/25 cmH2O above PEEP
  float RESPGauge1 = 0.0f;          // airway-pressure dial the breathing cycle writes, cmH2O 0..80

  // --- ventilator ---
  int16_t gKontrolleradVentilation = 0; // flag: the ventilator (or a manual breath) breathes for the patient
  int16_t gTryckkontroll = 0;       // flag: pressure control (-1) rather than volume control (0)
  float gInstFrekvens = 0.0f;       // set rate, /min 0..30
  float gInstTidalvolym = 0.0f;     // set tidal volume, l 0..1
  float gPEEP = 0.0f;               // end-expiratory pressure, cmH2O 0..20
  float gInspFraktion = 0.33f;      // inspiratory share of the breath cycle (machine's while ventilating, the model's otherwise)

  // --- airway ---
  int16_t gIntuberad = 0;           // flag: the patient is intubated

  // --- monitoring choice, lines and probes (flags) ---
  int16_t gGrundMonitorering = 0;   // ECG and pulse oximeter attached
  int16_t gGasanalysAnslutet = 0;   // gas analysis attached
  int16_t gKADInlagd = 0;           // urinary catheter with temperature probe
  int16_t gArtKatInlagd = 0;        // arterial line
  int16_t gCVKInlagd = 0;           // central venous catheter
  int16_t gPAKatInlagd = 0;         // pulmonary-artery catheter in place and not wedged
  int16_t gPABallong = 0;           // pulmonary-artery wedge balloon inflated
  float gPAKatPosition = 0.0f;      // pulmonary-artery catheter depth, cm 0..50
  int16_t gTEEInlagd = 0;           // echo probe
  int16_t gVenflon10 = 0;           // 1.0 mm venous cannula (in place from the start of a session)
  int16_t gVenflon14 = 0;           // 1.4 mm venous cannula
  int16_t gVenflon20 = 0;           // 2.0 mm venous cannula (external jugular)

  // --- heart-lung machine settings (patient's own units) ---
  float gECCFlode = 0.0f;           // pump flow, l/min 0..10; 0 = stopped
  float gECCSug = 0.0f;             // suction, ml/min 0..1000
  float gECCVenosOppning = 100.0f;  // share of the venous return left to the heart, % 0..100
  float gECCGasflode = 0.0f;        // oxygenator gas flow, slider 0..50 x 0.1 x gStorleksFaktor (adult units)
  float gECCO2 = 50.0f;             // oxygen in the oxygenator gas, % 25..100
  float gECCIsofluran = 0.0f;       // isoflurane in the oxygenator gas, % 0..4
  float gECCTemp = 37.0f;           // heat exchanger's blood temperature, degC 20..40
  float gECCReservoarEVF = 0.0f;    // haematocrit of the reservoir contents, fraction

  // --- heart-lung machine controls the model reads or writes ---
  float ECCReservoarNiva = 780.0f;  // reservoir blood column top (Shape1), twips: 0 full, 1335 empty, 2 ml a twip
  int16_t ECCReservoarFull = 0;     // flag: the column stands at the full mark and its record line is written
  float ECCProgressBar1 = 0.0f;     // pump output bar, l/min
  std::string ECCText1 = "0";       // pump flow box, "#0.0"
  std::string ECCText6 = "0%";      // venous flow box: 100 - gECCVenosOppning, "##0" and "%"
  std::string ECCText7;             // suction total box, ml "###0"
  int16_t ECCSSPanel17Bredd = 330;  // venous clamp panel width, twips: gECCVenosOppning + 230
  int32_t ECCTimer1Intervall = 0;   // pump picture blink interval, ms: 500 / gECCFlode; 0 stops it

  // --- defibrillator controls the heartbeat drawing reads ---
  int16_t DEFSynk = 0;              // flag: synchronisation switch (SSRibbon1) down
  int16_t DEFFrys = 0;              // flag: freeze switch (SSRibbon3) down; the strip is not drawn
};

}  // namespace qv
