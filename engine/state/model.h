#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/state/platser.h"

namespace qv {

// Blood volume of the 70 kg adult the model computes in, ml; gBlodvolymAndring is counted from it.
constexpr float kNormalBlodvolym = 6080.0f;

// The simulated patient: everything the model step computes or carries from
// one simulated second to the next. Units of the whole model: circulation
// pressures mmHg, airway pressures cmH2O, gases in % of one atmosphere,
// saturations %, blood volumes ml, cardiac output and ventilation l/min,
// tidal and stroke volume l; flows, volumes, amounts and resistances refer to
// a 70 kg adult. "Carried" marks a value the step reads before it writes it.
// Start values below are those of the start of a session; the case and the
// start-of-session initialisation set them again for every patient.
struct ModelState {
  // --- circulation ---
  float CardiacOutput = 0.0f;       // the heart's own output, l/min, at least 0.1; case start value
  float gSlagvolym = 0.0f;          // stroke volume, l
  float MAP = 0.0f;                 // arterial pressure term = output x SVR (no venous or bypass part); case start value
  float gMedelartartryck = 0.0f;    // mean arterial pressure = gCVP + MAP + gECCTryck
  float gSystolisktTryck = 0.0f;    // systolic pressure = MAP x 1.36 (displays add gECCTryck)
  float gDiastolisktTryck = 0.0f;   // diastolic pressure = MAP x 0.82
  float SVR = 0.0f;                 // systemic vascular resistance, mmHg*min/l; carried; case start value
  float gSVRMin = 0.0f;             // lower bound of SVR this second
  float gSVRMax = 0.0f;             // upper bound of SVR this second
  float gPVR = 0.0f;                // pulmonary vascular resistance, mmHg*min/l
  float gPAMP = 0.0f;               // mean pulmonary artery pressure
  float gPCWP = 0.0f;               // pulmonary capillary wedge pressure
  float gCVP = 0.0f;                // central venous pressure
  float gLVEDP = 0.0f;              // left ventricular filling pressure
  float PreloadFaktor = 0.0f;       // Starling factor of the output, 0..1; carried; case start value
  float gTotaltFlode = 0.0f;        // systemic flow = CardiacOutput + gECCFlode x gStorleksFaktor, l/min
  float gECCTryck = 0.0f;           // pressure added by the heart-lung machine
  float gECCDranage = 0.0f;         // venous drainage into the heart-lung machine's reservoir, l/min
  float gLage = 0.0f;               // table tilt: 0 level, 4 head down, -4 head up (set by the theatre view)
  float gLageEffekt = 0.0f;         // tilt effect, smoothed toward gLage; carried

  // --- myocardial oxygen balance ---
  float gVKArbete = 0.0f;           // left ventricular stroke work, mmHg*ml
  float gHKArbete = 0.0f;           // right ventricular stroke work, mmHg*ml
  float gVKSyrgasTillgang = 0.0f;   // left myocardial oxygen supply (own units; only ratios matter)
  float gHKSyrgasTillgang = 0.0f;   // right myocardial oxygen supply
  float gVKSyrgasBehov = 0.0f;      // left myocardial oxygen demand
  float gHKSyrgasBehov = 0.0f;      // right myocardial oxygen demand
  float gVKSyrgasKvot = 1.0f;       // smoothed left supply/demand ratio, floor 0.17, at most 1; carried
  float gHKSyrgasKvot = 1.0f;       // smoothed right supply/demand ratio, floor 0.32, at most 1; carried
  float gVKArbetsKvot = 1.0f;       // smoothed left work-capacity ratio, floor 0.05, at most 1; carried
  float gHKArbetsKvot = 1.0f;       // smoothed right work-capacity ratio, floor 0.21, at most 1; carried
  float gMyokardFaktor = 1.0f;      // product of the four ratios; multiplies the output
  float gSTII = 0.0f;               // ST deviation of lead II, ECG drawing units, -10..0
  float gSTV5 = 0.0f;               // ST deviation of lead V5, ECG drawing units, -10..0

  // --- heart rhythm and autonomic tone ---
  float gPuls = 0.0f;               // heart rate, /min (200 in "VF")
  std::string Rytm = "SR";          // rhythm: "SR", "FF", "VT", "VF", "Asystoli"; carried
  float gPumpFaktor = 0.0f;         // pumping effectiveness of the rhythm: 1, 0.75, 0.5 or 0
  float Sympaticus = 0.0f;          // sympathetic index 1..11; carried; case start value
  float BTSymp = 0.0f;              // pressure factor of the index, 0.8 and up
  float COSymp = 0.0f;              // flow factor of the index, 1 and up; carried
  float CO2Symp = 0.0f;             // carbon-dioxide factor of the index, 1 and up
  float O2Symp = 0.0f;              // hypoxia factor of the index, 1 and up
  float pHSymp = 0.0f;              // acidosis factor of the index, 1 and up
  float gVagusDivisor = 1.0f;       // vagal divisor of the heart rate, 1..10; carried
  float gVagusMal = 1.0f;           // target of gVagusDivisor
  float gVagusHandelse = 1.0f;      // vagal event multiplier: 1, 1.1, 4, 2, 0.8 or 5; carried
  float KirTrauma = 0.0f;           // surgical stimulation level 1..10; carried; case start value
  float gKirTraumaMal = 0.0f;       // target of KirTrauma
  float gKirAktivitet = 0.0f;       // surgical activity 0..1 (noise of KirTrauma, surgical bleeding); 0 outside surgery
  int16_t gAortaKlammad = 0;        // flag: aorta cross-clamped on bypass
  int16_t gKardioplegiTill = 0;     // s: the heart is held in "Asystoli" while gSimTid is below it (whole seconds)

  // --- ventilation and gas exchange ---
  float gAndningsfrekvens = 20.0f;  // actual respiratory rate, /min; 0 stops the breathing cycle
  float gTidalvolym = 0.0f;         // actual tidal volume, l; carried
  float gMinutvolym = 0.0f;         // minute ventilation = rate x tidal volume, l/min
  float gToppTryck = 0.0f;          // peak airway pressure of the current breath, cmH2O
  float gAlveolarVentilation = 0.0f; // alveolar ventilation, l/min (adult units), at least 0.01
  float gShunt = 0.0f;              // intrapulmonary shunt, fraction, up to 0.66
  float gAlveolarPO2 = 18.0f;       // alveolar oxygen, %; carried
  float SyrgasMattnad = 0.0f;       // arterial oxygen saturation, % 1..100; carried; case start value
  float gEtCO2 = 0.0f;              // end-tidal carbon dioxide, %
  float gInspCO2 = 0.0f;            // inspired (rebreathed) carbon dioxide, %
  float ArteriellpCO2 = 0.0f;       // arterial carbon dioxide, %; carried; case start value
  float gCO2Forrad = 5000.0f;       // body carbon-dioxide store, about 950 x ArteriellpCO2; carried
  float gMedelLuftvagsTryck = 0.0f; // mean airway pressure, smoothed from gLuftvagsTryck, cmH2O; carried
  float gLuftvagsTryck = 0.0f;      // airway pressure of the current breathing phase, cmH2O
  float gAutoPEEP = 0.0f;           // intrinsic end-expiratory pressure, cmH2O
  float gFRC = 2000.0f;             // lung gas volume of the gas models, ml

  // --- delivered fresh gas (smoothed toward the machine's settings), % ---
  float gLevereradO2 = 21.0f;
  float gLevereradN2O = 0.0f;
  float gLevereradN2 = 79.0f;
  float gLevereradHalotan = 0.0f;
  float gLevereradIsofluran = 0.0f;
  float gLevereradDesfluran = 0.0f;
  float gLevereradSevofluran = 0.0f;

  // --- breathing-system gases, % ---
  float gInspO2 = 0.0f;             // inspired oxygen
  float gExpO2 = 0.0f;              // expired oxygen
  float gInspN2O = 0.0f;            // inspired nitrous oxide
  float gExpN2O = 0.0f;             // expired nitrous oxide
  float gInspN2 = 0.0f;             // inspired nitrogen
  float gExpN2 = 0.0f;              // expired nitrogen
  float gAterandning = 0.0f;        // rebreathing fraction 0..1 (the machine sets 1/0 on a tab change, the gas models after)
  float gSystemO2 = 21.0f;          // oxygen in the circle reservoir
  float gSystemN2 = 79.0f;          // nitrogen in the circle reservoir
  float gSystemVolym = 8.0f;        // gas volume of the circle reservoir, l

  // --- oxygen balance and acid-base ---
  float gDO2 = 0.0f;                // oxygen delivery, ml/min (adult units)
  float gVO2 = 0.0f;                // oxygen consumption, ml/min, at most 0.7 x gDO2
  float gVCO2 = 0.0f;               // carbon-dioxide production, ml/min
  float gRQ = 0.83f;                // respiratory quotient 0.77..0.87
  float gSvO2 = 0.0f;               // mixed venous saturation, %
  float BE = 0.0f;                  // base excess, mmol/l; carried; case start value
  float gPH = 7.4f;                 // arterial pH; below 6.8 the patient dies

  // --- fluids, blood, urine and temperature ---
  float gBlodvolymAndring = 0.0f;   // change of the blood volume from kNormalBlodvolym, ml
  float gBlodvolym = kNormalBlodvolym;  // blood volume = gBlodvolymAndring + kNormalBlodvolym, ml
  float gErytrocytvolym = 0.0f;     // red-cell volume, ml; carried
  float gEVF = 0.0f;                // haematocrit, fraction
  float gBlodforlust = 0.0f;        // blood lost since the start, ml; carried
  float gSugVolym = 0.0f;           // blood in the suction bottle, ml; carried
  float gVatskeForlust = 0.0f;      // insensible and third-space loss, ml; carried
  std::array<float, 3> gECCVolymBalans{}; // ml, [1] net volume the heart-lung machine moved in (adult units), [2] shed blood its suction took (the patient's own ml, as the machine shows it); [0] unused; carried
  float gTimdiures = 0.0f;          // urine production, ml/h (adult units)
  float gDiuresTotal = 0.0f;        // cumulative urine, ml; carried
  float gTemperatur = 37.0f;        // body temperature, degC; carried

  // --- intravenous drug pharmacology, per drug number 1..50 (0 unused) ---
  // Amounts in mg (adult units); a concentration is an amount over the
  // drug table's compartment volume, in the unit of gLMEC50.
  std::array<std::string, kLMPlatser> gLMNamn{};      // drug names, 30 characters padded with blanks
  std::array<float, kLMPlatser> gLMV1{};              // central compartment volume
  std::array<float, kLMPlatser> gLMV2{};              // peripheral compartment 2 volume
  std::array<float, kLMPlatser> gLMV3{};              // peripheral compartment 3 volume
  std::array<float, kLMPlatser> gLMk10{};             // elimination rate constant, /s
  std::array<float, kLMPlatser> gLMk12{};             // central to compartment 2, /s
  std::array<float, kLMPlatser> gLMk21{};             // compartment 2 to central, /s
  std::array<float, kLMPlatser> gLMk13{};             // central to compartment 3, /s
  std::array<float, kLMPlatser> gLMk31{};             // compartment 3 to central, /s
  std::array<float, kLMPlatser> gLMke0{};             // plasma to effect site, /s
  std::array<float, kLMPlatser> gLMEC50{};            // effect-site concentration of half effect
  std::array<float, kLMPlatser> gLMHypnosKoeff{};     // coefficients on the eleven effect channels
  std::array<float, kLMPlatser> gLMAnalgesiKoeff{};
  std::array<float, kLMPlatser> gLMTOFKoeff{};
  std::array<float, kLMPlatser> gLMMuskelKoeff{};
  std::array<float, kLMPlatser> gLMVasodilKoeff{};
  std::array<float, kLMPlatser> gLMVasokonstrKoeff{};
  std::array<float, kLMPlatser> gLMSympatikusKoeff{};
  std::array<float, kLMPlatser> gLMVagusKoeff{};
  std::array<float, kLMPlatser> gLMKontraktilKoeff{};
  std::array<float, kLMPlatser> gLMDiuresKoeff{};
  std::array<float, kLMPlatser> gLMAndningKoeff{};
  std::array<float, kLMPlatser> gLMCentral{};         // amount in the central compartment, mg; carried
  std::array<float, kLMPlatser> gLMPerifer1{};        // amount in compartment 2, mg; carried
  std::array<float, kLMPlatser> gLMPerifer2{};        // amount in compartment 3, mg; carried
  std::array<float, kLMPlatser> gLMPlasmaKonc{};      // plasma concentration = gLMCentral / gLMV1
  std::array<float, kLMPlatser> gLMPeriferKonc1{};    // concentration of compartment 2
  std::array<float, kLMPlatser> gLMPeriferKonc2{};    // concentration of compartment 3
  std::array<float, kLMPlatser> gLMEffektKonc{};      // effect-site concentration; carried
  std::array<float, kLMPlatser> gLMEffektTillskott{}; // supplement added to the effect site each second (stays 0)
  std::array<float, kLMPlatser> gLMEffekt{};          // effect 0..1 = Ce / (Ce + gLMEC50)

  // --- inhalation agents, per agent number 1..10 (0 unused) ---
  // 1 halothane, 2 isoflurane, 3 desflurane, 4 sevoflurane, 5 nitrous oxide; levels in %.
  std::array<float, kGasPlatser> gGasMAC{};            // minimum alveolar concentration, %
  std::array<float, kGasPlatser> gGasBlodGas{};        // blood/gas partition coefficient
  std::array<float, kGasPlatser> gGasVavnadGas1{};     // tissue/gas coefficients of tissue groups 1..3
  std::array<float, kGasPlatser> gGasVavnadGas2{};
  std::array<float, kGasPlatser> gGasVavnadGas3{};
  std::array<float, kGasPlatser> gGasVavnadBlod1{};    // tissue/blood coefficients = tissue/gas / blood/gas
  std::array<float, kGasPlatser> gGasVavnadBlod2{};
  std::array<float, kGasPlatser> gGasVavnadBlod3{};
  std::array<float, kGasPlatser> gGasHypnosKoeff{};    // coefficients on the eleven effect channels
  std::array<float, kGasPlatser> gGasAnalgesiKoeff{};
  std::array<float, kGasPlatser> gGasTOFKoeff{};
  std::array<float, kGasPlatser> gGasMuskelKoeff{};
  std::array<float, kGasPlatser> gGasVasodilKoeff{};
  std::array<float, kGasPlatser> gGasVasokonstrKoeff{};
  std::array<float, kGasPlatser> gGasSympatikusKoeff{};
  std::array<float, kGasPlatser> gGasVagusKoeff{};
  std::array<float, kGasPlatser> gGasKontraktilKoeff{};
  std::array<float, kGasPlatser> gGasDiuresKoeff{};
  std::array<float, kGasPlatser> gGasAndningKoeff{};
  std::array<float, kGasPlatser> gInspGas{};           // inspired level
  std::array<float, kGasPlatser> gSystemGas{};         // level in the breathing-system reservoir
  std::array<float, kGasPlatser> gGasAlveolar{};       // alveolar level; carried
  std::array<float, kGasPlatser> gGasArteriell{};      // arterial level; carried
  std::array<float, kGasPlatser> gGasVenos{};          // mixed venous level; carried
  std::array<float, kGasPlatser> gGasVavnad1{};        // levels in tissue groups 1..3; carried
  std::array<float, kGasPlatser> gGasVavnad2{};
  std::array<float, kGasPlatser> gGasVavnad3{};
  std::array<float, kGasPlatser> gGasHjarna{};         // brain level = level of tissue group 1

  // --- tissue groups of the inhalation kinetics ---
  float gVavnadsVolym1 = 6.0f;      // volumes of tissue groups 1..3
  float gVavnadsVolym2 = 33.0f;
  float gVavnadsVolym3 = 15.0f;
  float gVavnadsFlode1 = 0.76f;     // shares of the cardiac output to tissue groups 1..3
  float gVavnadsFlode2 = 0.18f;
  float gVavnadsFlode3 = 0.06f;

  // --- effect channels (recomputed each second from drugs and agents; defaults are the no-drug values) ---
  float gKontraktilitet = 1.0f;     // contractility factor of the output, 0.1..2
  float gLMSympatikusFaktor = 1.0f; // factor on the sympathetic index
  float gLMVagusFaktor = 1.0f;      // factor on vagal tone, 0.1..2
  float gAndningsdriv = 1.0f;       // factor on the drive of spontaneous breathing, 0.1..1.4
  float gDiuretikaFaktor = 1.0f;    // factor on urine production, 0.1 and up
  float gSVRTakSankning = 0.0f;     // lowering of the resistance ceiling (vasodilation)
  float gSVRGolvHojning = 0.0f;     // raising of the resistance floor (vasoconstriction)
  float gTOFKvot = 1.0f;            // train-of-four ratio 0.01..1, 1 without block
  float gMuskelstyrka = 1.0f;       // twitch height 0.01..1, 1 without block
  float gAnalgesiFaktor = 0.85f;    // damping of the sympathetic index by hypnosis and analgesia, 0..0.85 (0.85 with no drug)
  float gAnestesiDjup = 0.0f;       // depth of anaesthesia, 0 and up (below 0.5 awake, 1 adequate)
  float gSovnDjup = 0.0f;           // hypnotic depth, for the face view
};

// The lung gas volume in litres, for formulas that meet it with flows in l/min.
inline float LungvolymLiter(const ModelState& m) { return m.gFRC * 0.001f; }

}  // namespace qv
