#pragma once
// What the three cardiac courses share: the bypass as the trainee and the perfusionist run it
// through the heart-lung machine's controls, its series and its check.
#include <cstdio>
#include <string>

#include "courses.h"
#include "engine/ecc_flows.h"
#include "engine/events.h"

namespace qv::testing {

// A pressure that falls is brought back with phenylephrine, which slows the heart a little
// instead of driving it; the stiff ventricle tolerates neither.
inline void Fenylefrinvakt(Kurs& k, float mapGolv, double ugPerKg) {
  k.Vakt([=, nasta = 0](Kurs& kk) mutable {
    if (kk.r.induktionVid == 0 || kk.s.gECCFlode > 0.0f || kk.s.gAortaKlammad == -1) return;
    // A slow heart takes the pressure down with it: that is the atropine's, not a pressor's.
    if (kk.s.MAP < mapGolv && kk.s.gPuls >= 45.0f && kk.Tid() >= nasta) {
      nasta = kk.Tid() + 120;
      kk.BolusUg(lm::kFenylefrin, ugPerKg);
    }
  });
}

// The ventilation follows the arterial carbon dioxide, as the trainee reads it from the
// end-tidal curve: every three minutes while the ventilator runs, two breaths a minute more
// above 6 kPa, two fewer below 4.5 (8-24 a minute).
inline void Ventilationsvakt(Kurs& k, double mlPerKg, int peep) {
  k.Vakt([=, nasta = 0](Kurs& kk) mutable {
    if (kk.s.gKontrolleradVentilation != -1 || kk.Tid() < nasta) return;
    nasta = kk.Tid() + 180;
    const int f = CInt(kk.s.gInstFrekvens);
    if (kk.s.ArteriellpCO2 > 6.0f && f < 24) kk.Ventilator(f + 2, mlPerKg, peep);
    if (kk.s.ArteriellpCO2 < 4.5f && f > 8) kk.Ventilator(f - 2, mlPerKg, peep);
  });
}

// A fast heart is slowed with metoprolol in small doses, 0.02 mg/kg at most every five
// minutes while the rate stays above `pulsTak` with a pressure above `mapGolv`, off bypass.
inline void Metoprololvakt(Kurs& k, float pulsTak, float mapGolv, int doser) {
  k.Vakt([=, nasta = 0, givna = 0](Kurs& kk) mutable {
    if (kk.r.induktionVid == 0 || kk.s.gECCFlode > 0.0f || kk.Tid() < nasta || givna >= doser) return;
    if (kk.s.gPuls > pulsTak && kk.s.MAP > mapGolv && kk.s.Rytm == "SR") {
      nasta = kk.Tid() + 300;
      ++givna;
      kk.Bolus(lm::kMetoprolol, 0.02);
    }
  });
}

// A vagal slowing of the heart, waited out while it is short, a real one treated with a small
// dose of atropine, 5 µg/kg (see Kurs::Vagusvakt): below 45/min the stiff or starved heart's
// output falls with its rate, and a fast one starves it as well (10 µg/kg drove the tone of
// the stimulated patient to its ceiling for the rest of the operation). New atrial
// fibrillation off the pump is cardioverted (Kurs::Rytmvakt).
inline void Atropinvakt(Kurs& k) {
  k.Vagusvakt(45.0f, 5.0);
  k.Rytmvakt();
}

// Blood only for a low haematocrit: every half minute, packed cells on drip 4 at the lines'
// maximum while the haematocrit is below 22 % on the pump (the diluted prime accepts it) or
// 26 % off it, or 30 % off it while the mixed venous saturation is below 55 % (the tissues
// short of the oxygen the blood brings), stopped once it is 3 % above.
inline void Blodvakt(Kurs& k) {
  k.Vakt([nasta = 0, pa = false](Kurs& kk) mutable {
    if (kk.r.induktionVid == 0 || kk.Tid() < nasta) return;
    nasta = kk.Tid() + 30;
    const float golv = kk.s.gECCFlode > 0.0f ? 0.22f : kk.s.gSvO2 < 55.0f ? 0.30f : 0.26f;
    if (!pa && kk.s.gEVF < golv) {
      kk.Dropp(4, Vatska::Erytrocyter, Kurs::kMax, true);
      pa = true;
    } else if (pa && kk.s.gEVF > golv + 0.03f) {
      kk.StoppaDropp(4);
      pa = false;
    }
  });
}

// The oxygenator's gas flow follows the arterial carbon dioxide as the perfusionist reads it
// from the blood gas: every three minutes on the pump, a fifth less gas below 4.5 kPa, a
// quarter more above 6 (the cooled patient makes less CO2, so the sweep comes down).
inline void Svepgasvakt(Kurs& k) {
  k.Vakt([nasta = 0](Kurs& kk) mutable {
    if (kk.ECCMal() <= 0.0 || kk.Tid() < nasta) return;
    nasta = kk.Tid() + 180;
    const double gas = kk.ECCGasflode();
    const double iso = kk.s.gECCIsofluran;
    if (kk.s.ArteriellpCO2 < 4.5f && gas > 0.5) kk.ECCGas(std::max(0.5, gas * 0.8), CLng(kk.s.gECCO2), iso);
    if (kk.s.ArteriellpCO2 > 6.0f && gas < 10.0) kk.ECCGas(std::min(10.0, gas * 1.25), CLng(kk.s.gECCO2), iso);
  });
}

// The bypass itself, common to the three cardiac courses: heparin before the cannulas, the
// machine at full flow on the surgeon's word, cooling, cardioplegia on the clamp, rewarming,
// the shock when the reperfused heart fibrillates, weaning on the surgeon's stop, protamine
// once the cannulas are out. The reservoir is topped up with `volym` (a clear fluid, as a
// perfusionist primes), blood only for a low haematocrit; isoflurane in the oxygenator's gas
// keeps the patient asleep while the lungs stand still.
inline void Bypassen(Kurs& k, double kylning, Vatska volym, double isofluran) {
  k.Perfusionist(2, volym);
  Blodvakt(k);
  Svepgasvakt(k);
  // The pressure on the pump follows the resistance: isoflurane in the oxygenator's gas is
  // turned up by 0.2 % every two minutes while the mean pressure is above 75 mmHg, down while it
  // is below 50 (0-2 %).
  k.Vakt([nasta = 0](Kurs& kk) mutable {
    if (kk.ECCMal() <= 0.0 || kk.Tid() < nasta) return;
    nasta = kk.Tid() + 120;
    const float p = static_cast<float>(VisatMedeltryck(kk.s));
    const double iso = kk.s.gECCIsofluran;
    if (p > 75.0f && iso < 2.0) kk.ECCGas(kk.ECCGasflode(), CLng(kk.s.gECCO2), iso + 0.2);
    if (p < 50.0f && iso > 0.0) kk.ECCGas(kk.ECCGasflode(), CLng(kk.s.gECCO2), std::max(0.0, iso - 0.2));
  });
  k.NarHandelse(kKodKanylering, [=](Kurs& kk) {
    if (kk.s.gKanylerad != -1 || kk.s.gECCFlode > 0.0f) return;
    // The prime dilutes the drugs: fentanyl 5 µg/kg more as the pump starts.
    kk.BolusUg(lm::kFentanyl, 5.0, 10);
    kk.ECCGas(kk.ECCFullFlode() * 0.8, 60, isofluran);
    kk.ECCSug(300);
    kk.PaBypass(kk.ECCFullFlode());
    kk.ECCTemp(kylning);
    // Mannitol 0.45 g/kg with the prime keeps the kidneys making urine on the pump.
    kk.Bolus(lm::kMannitol, 3.0, 30);
  });
  k.NarHandelse(kKodAortaKlamPa, [](Kurs& kk) {
    if (kk.s.gAortaKlammad == -1) kk.Kardioplegi();
  });
  for (int kod : {kKodKlaffKlar, kKodEmbolusBort, kKodGraftKlara})
    k.NarHandelse(kod, [](Kurs& kk) { kk.ECCTemp(37.0); });
  k.NarHandelse(kKodAortaKlamAv, [](Kurs& kk) { kk.Defibrillera(200); });
  k.NarHandelse(kKodStoppaECC, [](Kurs& kk) {
    kk.Defibrillera(200);
    // The lungs take over again: more oxygen in the fresh gas.
    kk.Farskgas(Flik::Cirkel, kGasValO2Luft, 3.0, 1.0);
    kk.ECCSug(0);
    kk.Avvanj(180);
  });
  k.NarHandelse(kKodDekanylering, [](Kurs& kk) {
    if (kk.s.gKanylerad == 0) kk.Protamin();
  });
  // Off the pump the heart fills from the drips again: the volume runs at the lines' maximum
  // while the central venous pressure is below 8 mmHg with a mean pressure below 80.
  k.Vakt([=, pa = false](Kurs& kk) mutable {
    if (kk.r.HandelseVid(kKodStoppaECC) == 0 || kk.s.gECCFlode > 0.0f) return;
    if (!pa && kk.s.gCVP < 8.0f && kk.s.MAP < 80.0f) {
      kk.Dropp(3, volym, Kurs::kMax, true);
      pa = true;
    } else if (pa && kk.s.gCVP > 11.0f) {
      kk.StoppaDropp(3);
      pa = false;
    }
  });
}

// The bypass run as a perfusionist runs it: from the minute after the pump reached full flow to
// the surgeon's stop, a flow index of at least 2 l/min/m², a mean pressure that perfuses and
// a reservoir kept by the drainage. Empty when it shows.
inline std::string LektionHjartlungmaskin(const KursResultat& r, float hogstaMedel = 90.0f) {
  const int pa = r.HandelseVid(kKodKanylering);
  const int av = r.HandelseVid(kKodStoppaECC);
  if (pa == 0 || av == 0) return "the bypass did not run from cannulation to its stop";
  // From the minute after the pump reached full flow to the surgeon's stop.
  const float index = r.Minsta("CI pump", pa + 120, av);
  if (index < 2.0f) return "the pump's flow index fell to " + std::to_string(index);
  const float medel = r.Medel("Pressure", pa + 120, av);
  if (medel < 45.0f || medel > hogstaMedel) return "mean pressure on bypass " + std::to_string(medel);
  const float reservoar = r.Minsta("Reservoir", pa + 120, av);
  std::printf("  bypass: flow index at least %.2f l/min/m2, mean pressure %.0f mmHg (%.0f-%.0f), reservoir at "
              "least %.0f ml; pressure with the pump's term at least %.0f mmHg from the induction on\n",
              index, medel, r.Minsta("Pressure", pa + 120, av), r.Hogsta("Pressure", pa + 120, av), reservoar,
              r.Minsta("Pressure", r.induktionVid, r.opKlarVid));
  if (reservoar < 100.0f) return "the reservoir ran down to " + std::to_string(reservoar);
  return "";
}

// The series the bypass check reads: the arterial pressure with the machine's term, the pump's
// flow index, the reservoir and the temperature; the others for a look with QV_KURS_DETALJ.
inline void BypassSerier(Kurs& k) {
  k.Serie("Pressure", [](const Simulation& x) { return static_cast<float>(VisatMedeltryck(x)); });
  k.Serie("CI pump", [](const Simulation& x) { return x.gKroppsyta > 0 ? x.gECCFlode / x.gKroppsyta : 0.0f; });
  k.Serie("Reservoir", [](const Simulation& x) { return x.gECCOppen == -1 ? ECCReservoarVolym(x.ECCReservoarNiva) : 1110.0f; });
  k.Serie("Temp", [](const Simulation& x) { return x.gTemperatur; });
  k.Serie("pH", [](const Simulation& x) { return x.gPH; });
  k.Serie("pCO2", [](const Simulation& x) { return x.ArteriellpCO2; });
  k.Serie("Depth", [](const Simulation& x) { return x.gAnestesiDjup; });
  k.Serie("Hct", [](const Simulation& x) { return x.gEVF; });
}

// A cardiac case's row: its course with the bypass series recorded, its lesson and floors.
inline KursRad BypassRad(int fall, const char* kurs, void (*modell)(Kurs&),
                         std::string (*lektion)(const KursResultat&), double poangGolv = -60.0,
                         float djupGolv = kSoverDjup) {
  KursRad r;
  r.fall = fall;
  r.kurs = kurs;
  r.poangGolv = poangGolv;
  r.djupGolv = djupGolv;
  r.modell = [modell](Kurs& k) {
    BypassSerier(k);
    modell(k);
  };
  r.lektion = lektion;
  return r;
}

}  // namespace qv::testing
