#pragma once
// Start states for the physiology tests: a patient as the case data and the start of a
// session leave it, set field by field so these tests need nothing but the sub-models.
#include <initializer_list>
#include <vector>

#include "engine/simulation.h"

namespace qv::test {

// The case values the physiology reads, for the two patients the tests use.
struct FallVarden {
  float langd, vikt, storlek, evfPreop, kreatinin, preopForlust, blodning;
  float normalPuls, maxPuls;
  int16_t normalMAP;
  float map, co, svr, svrGolv, svrTak;
  float maxSlagvolym, preload, koronar, vkMax, hkMax, pulmRes;
  float kirTrauma, symp, btSymp, coSymp, co2Symp, o2Symp, phSymp;
  int16_t spontanFrekvens;
  float compliance, shuntFaktor, optimalPEEP, paCO2, sat, be;
};

// Case 1: the 13-month-old child (size factor 4). Case 4: a healthy 31-year-old adult.
// The optimal PEEP is drawn per case; the middle of its range stands here.
inline constexpr FallVarden kFall1{0.81f, 13, 4, 0.35f, 33, 200, 0,   92, 173, 64, 67, 5.4f, 12.355f, 1, 30,
                                   0.1f, 0.97f, 1, 8000, 2000, 2, 2.026f, 2.725f, 0.876f, 1.221f, 1, 1, 1,
                                   18, 50, 1, 2.5f, 4.8f, 98, 2.6f};
inline constexpr FallVarden kFall4{1.8f, 76, 1, 0.4f, 72, 400, 0, 51, 174, 102, 93, 5.9f, 16, 1, 30,
                                   0.2f, 1, 0.9f, 10000, 2000, 2.5f, 3, 3.7f, 1, 1, 1, 1, 1,
                                   11, 36, 1, 3, 5.2f, 99, 0.2f};

// The case's values and the start of a session's derived and start values.
inline void StartaPatient(Simulation& s, const FallVarden& f) {
  s.gLangd = f.langd;
  s.gVikt = f.vikt;
  s.gStorleksFaktor = f.storlek;
  s.gEVFPreop = f.evfPreop;
  s.gKreatinin = f.kreatinin;
  s.gPreopBlodforlust = f.preopForlust;
  s.gBlodningsFaktor = f.blodning;
  s.gNormalPuls = f.normalPuls;
  s.gMaxPuls = f.maxPuls;
  s.Rytm = "SR";
  s.gNormalMAP = f.normalMAP;
  s.MAP = f.map;
  s.CardiacOutput = f.co;
  s.SVR = f.svr;
  s.gSVRGolv = f.svrGolv;
  s.gSVRTak = f.svrTak;
  s.gMaxSlagvolym = f.maxSlagvolym;
  s.PreloadFaktor = f.preload;
  s.gKoronarFlode = f.koronar;
  s.gVKMaxArbete = f.vkMax;
  s.gHKMaxArbete = f.hkMax;
  s.gPulmResFaktor = f.pulmRes;
  s.KirTrauma = f.kirTrauma;
  s.Sympaticus = f.symp;
  s.BTSymp = f.btSymp;
  s.COSymp = f.coSymp;
  s.CO2Symp = f.co2Symp;
  s.O2Symp = f.o2Symp;
  s.pHSymp = f.phSymp;
  s.gSpontanFrekvens = f.spontanFrekvens;
  s.LungCompliance = f.compliance;
  s.gShuntFaktor = f.shuntFaktor;
  s.gOptimalPEEP = f.optimalPEEP;
  s.ArteriellpCO2 = f.paCO2;
  s.SyrgasMättnad = f.sat;
  s.BE = f.be;

  // Derived from the case at the start of the session.
  s.gTotaltFlode = s.CardiacOutput;
  s.gBlodvolym = 6080.0f - s.gPreopBlodforlust;
  s.gErytrocytvolym = s.gEVFPreop * s.gBlodvolym;
  s.gEVF = s.gEVFPreop;
  s.gKirTraumaMal = s.KirTrauma;

  // Start values of the session.
  s.gLevereradN2 = s.gSystemN2 = 79.0f;
  s.gLevereradO2 = s.gSystemO2 = 21.0f;
  s.gLevereradN2O = 0.0f;
  s.gAlveolarPO2 = 18.0f;
  s.gAutoPEEP = 0.0f;
  s.gFRC = 2000.0f;
  s.gSystemVolym = 8.0f;
  s.gAndningsfrekvens = 20.0f;
  s.gInspFraktion = 0.33f;
  s.gCO2Forrad = 5000.0f;
  s.gRQ = 0.83f;
  s.gVKSyrgasKvot = s.gHKSyrgasKvot = s.gVKArbetsKvot = s.gHKArbetsKvot = s.gMyokardFaktor = 1.0f;
  s.gVagusDivisor = s.gVagusMal = s.gVagusHandelse = 1.0f;
  s.gTOFKvot = s.gMuskelstyrka = 1.0f;
  s.gPH = 7.4f;
  s.gTemperatur = 37.0f;
  s.gBlodforlust = s.gSugVolym = s.gDiuresTotal = s.gVatskeForlust = 0.0f;
  s.gECCVolymBalans = {};
  s.gKirAktivitet = 0.0f;
  s.gAortaKlammad = 0;
  s.gLage = s.gLageEffekt = 0.0f;
  s.gSimTid = 0.0f;
  s.gFarskgasN2 = 79.0f;
  s.gFarskgasO2 = 21.0f;
  s.gFarskgasN2O = 0.0f;
  s.gECCVenosOppning = 100.0f;
  s.gHeparin = 0;
  s.gKardioplegiTill = 0;
  s.gAntalInfusioner = 0;
}

// The hand-computed circulation: level table, no airway pressure, venous line fully to the
// heart, every ventricular ratio 1, haematocrit 0.4, resting tone, SR at 60 /min, SVR 20
// inside 1..30, and last second's mean pressure at the set point of 86 mmHg. The first draw
// of the rhythm is 0 so the rate is exactly the base rate; no other draw triggers anything.
inline void HandraknadCirkulation(Simulation& s) {
  s.gBlodvolymAndring = 0.0f;
  s.gBlodvolym = 6080.0f;
  s.gLage = s.gLageEffekt = 0.0f;
  s.gMedelLuftvagsTryck = 0.0f;
  s.gECCVenosOppning = 100.0f;
  s.gECCFlode = 0.0f;
  s.gVKSyrgasKvot = s.gHKSyrgasKvot = s.gVKArbetsKvot = s.gHKArbetsKvot = 1.0f;
  s.gEVF = 0.4f;
  s.Sympaticus = 1.0f;
  s.gKontraktilitet = 1.0f;
  s.PreloadFaktor = 1.0f;
  s.Rytm = "SR";
  s.gNormalPuls = 60.0f;
  s.gMaxPuls = 170.0f;
  s.gVagusDivisor = 1.0f;
  s.gPH = 7.4f;
  s.gTemperatur = 37.0f;
  s.SyrgasMättnad = 98.0f;
  s.SVR = 20.0f;
  s.gSVRTak = 30.0f;
  s.gSVRGolv = 1.0f;
  s.gSVRTakSankning = s.gSVRGolvHojning = 0.0f;
  s.gPulmResFaktor = 2.0f;
  s.gNormalMAP = 86;
  s.gMedelartartryck = 86.0f;
  s.MAP = 80.0f;
  s.CardiacOutput = 4.0f;
  s.gECCTryck = 0.0f;
  s.gMaxSlagvolym = 0.1f;
  s.gKoronarFlode = 1.0f;
  s.gVKMaxArbete = 8000.0f;
  s.gHKMaxArbete = 2000.0f;
  s.gStorleksFaktor = 1.0f;
  s.gAortaKlammad = 0;
  s.COSymp = 1.0f;
}

// The draws of one heart-rhythm step that always happen, in order: the rate's noise, then the
// tests for alkalotic tachycardia, fibrillation, shock fibrillation, return to sinus and the
// two hypoxic vagal events. Where the tachycardia does not fire, the only other draws (rate
// cap, rate floor) come after these.
inline std::vector<double> RytmDrag(double brus = 0.0, double vt = 0.5, double ff = 0.5, double vf = 0.5,
                                    double sr = 0.5, double hypoxi20 = 0.5, double hypoxi50 = 0.5) {
  return {brus, vt, ff, vf, sr, hypoxi20, hypoxi50};
}

}  // namespace qv::test
