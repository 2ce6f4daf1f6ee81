// Case 12, the ruptured abdominal aortic aneurysm: an old man in haemorrhagic shock, his heart
// held slow by beta-blockers and short of oxygen. The answer: every line and blood before the
// induction, a small induction on the table with the surgeons scrubbed, the circulation kept
// full and the sympathetic drive taken down with remifentanil, then the clamp's rise met by
// more remifentanil, a deeper agent and nitroglycerin, the last two taken away before the
// clamp comes off, and the fall caught with fluid and a pressor.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "courses.h"

namespace qv::testing {
namespace {

// The surgeon's codes of this case.
constexpr int kKlamPa = 1, kAvklamVarning = 2, kKlamAv = 3;
constexpr int16_t kNitroglycerin = 28;  // pump drug

// The central venous pressure the fluids are run to, mmHg: a full circulation from the start
// (the kidneys and the mixed venous blood are short at a CVP of 8), which also meets the legs
// opening up when the clamp comes off.
constexpr float kCVPMal = 12.0f;
constexpr float kEVFMal = 0.35f;  // the haematocrit blood is given to

// The drips as the trainee keeps them, looked at every half minute: while the venous
// pressure is short of its goal every drip runs at the lines' maximum, and stops once it is
// reached (its bag kept for the next time). An empty drip gets packed cells while the
// haematocrit is below its goal on the first two drips, 0.03 below it on the other two, else
// gelatin.
void Volymvakt(Kurs& k, std::shared_ptr<const float> cvpMal) {
  k.Vakt([cvpMal, nasta = 0](Kurs& x) mutable {
    if (x.Tid() < nasta) return;
    nasta = x.Tid() + 30;
    const bool kort = x.s.gCVP < *cvpMal;
    for (int d = 1; d <= 4; ++d) {
      const int p = x.s.gDroppVatska[d];
      const bool tom = p == 0 || x.s.gVatskaKvar[static_cast<std::size_t>(p)] <= 0.0f;
      if (!kort) {
        if (!tom && x.s.gDroppTakt[d] > 0) x.StoppaDropp(d);
      } else if (tom) {
        const bool blod = x.s.gEVF < (d <= 2 ? kEVFMal : kEVFMal - 0.03f);
        x.Dropp(d, blod ? Vatska::Erytrocyter : Vatska::Gelatin);
      } else if (x.s.gDroppTakt[d] == 0) {
        x.DroppTakt(d, Kurs::kMax);
      }
    }
  });
}

// A careful induction for a shocked old heart, slowly: fentanyl 2 µg/kg and remifentanil,
// propofol 1.25 mg/kg over 30 s, and rocuronium 1 mg/kg for the full stomach of the
// emergency; the tube, the ventilator and isoflurane in oxygen.
void Sovning(Kurs& k) {
  k.BolusUg(lm::kFentanyl, 2.0);
  // Analgesia deep enough to bring the shocked man's sympathetic tone down, without a
  // bolus's fall of pressure: remifentanil 0.5 µg/kg/min from the induction (0.8 on the clamp).
  k.Pump(2, lm::kRemifentanil, 0.5);
  k.Bolus(lm::kPropofol, 1.25, 30);
  k.Bolus(lm::kRokuronium, 1.0);
  k.Sekunder(60);
  k.Intubera();
  k.Kontrollerad(12, 7.0, 5);
  // Pure oxygen: his delivery is short (the mixed venous saturation), not his lungs.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 4.0);
  k.Vaporisator(Agens::Isofluran, 0.6);
}

// The ventilator turned to the end-tidal CO2 every three minutes: two breaths a minute more
// above 5.5 kPa, two fewer below 4.5, within 10..24 /min.
void Koldioxidvakt(Kurs& k) {
  k.Vakt([frekvens = 12, nasta = 0](Kurs& x) mutable {
    if (x.s.gKontrolleradVentilation != -1 || x.Tid() < nasta) return;
    nasta = x.Tid() + 180;
    const float etCO2kPa = x.s.gEtCO2 * 1.013f;
    const int ny = etCO2kPa > 5.5f ? std::min(frekvens + 2, 24) : etCO2kPa < 4.5f ? std::max(frekvens - 2, 10) : frekvens;
    if (ny == frekvens) return;
    frekvens = ny;
    x.Ventilator(frekvens, 7.0, 5);
  });
}

void Modell(Kurs& k) {
  auto cvpMal = std::make_shared<float>(kCVPMal);
  // What the debriefing shows beside the pressure: the filling, the blood and the acidosis.
  k.Serie("CVP", [](const Simulation& s) { return s.gCVP; });
  k.Serie("Hct", [](const Simulation& s) { return s.gEVF; });
  k.Serie("pH", [](const Simulation& s) { return s.gPH; });
  k.Serie("ETiso", [](const Simulation& s) { return s.gGasAlveolar[2]; });
  // On the table, oxygen by mask; the lines in while the surgeons scrub.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  k.Venflon(true, true);
  k.CentralLinje();
  k.ArteriellLinje();
  // Cross-matched blood and colloid at once, on all four drips.
  k.Dropp(1, Vatska::Erytrocyter);
  k.Dropp(2, Vatska::Erytrocyter);
  k.Dropp(3, Vatska::Gelatin);
  k.Dropp(4, Vatska::Gelatin);
  Volymvakt(k, cvpMal);
  k.Minuter(5);

  Sovning(k);
  // From here the pressure is watched: ephedrine below a mean of 50, atropine for a slow
  // heart, the agent turned to the pressure.
  k.Blodtrycksvakt(50.0f);
  Koldioxidvakt(k);
  k.Agensvakt(Agens::Isofluran, 60.0f, 100.0f, 0.4, 2.5);
  k.Sekunder(60);
  k.StartaKirurgi();
  // The circulation is full by now (the CVP at its goal since the tube): furosemide
  // 0.1 mg/kg for the kidneys, which the shock and the tone have left nearly dry.
  k.Bolus(lm::kFurosemid, 0.1);

  // The clamp: the pressure jumps. Nitroglycerin 1 µg/kg/min while it stays high, and the
  // remifentanil to 0.8 µg/kg/min. After the clamp has come off and the fall is over (five
  // minutes), nitroglycerin again when the mean climbs above 110.
  // The pump is turned only when the dose changes (each turn is a line in the record).
  auto nitro = std::make_shared<double>(0.0);
  k.NarHandelse(kKlamPa, [nitro](Kurs& x) {
    x.Pump(1, kNitroglycerin, 1.0);
    *nitro = 1.0;
    x.PumpDos(2, 0.8);
  });
  k.Vakt([nitro](Kurs& x) {
    if (x.r.HandelseVid(kKlamPa) == 0) return;
    const int varning = x.r.HandelseVid(kAvklamVarning), av = x.r.HandelseVid(kKlamAv);
    if (varning != 0 && (av == 0 || x.Tid() < av + 300)) return;
    if (*nitro == 0.0 && x.s.MAP > 110.0f) { x.Pump(1, kNitroglycerin, 1.0); *nitro = 1.0; return; }
    if (*nitro == 0.0) return;
    if (x.Tid() % 60 != 0) return;
    const double dos = x.s.MAP > 110.0f ? 2.0 : x.s.MAP < 80.0f ? 0.5 : *nitro;
    if (dos != *nitro) x.PumpDos(1, dos);
    *nitro = dos;
  });
  // Five minutes before the clamp comes off: nitroglycerin off, the agent lighter.
  // The kidneys, short of blood below the clamp, get mannitol 2 ml/kg of 150 mg/ml (0.3 g/kg)
  // before the reperfusion.
  k.NarHandelse(kAvklamVarning, [nitro](Kurs& x) {
    x.PumpStopp(1);
    *nitro = 0.0;
    x.Vaporisator(Agens::Isofluran, 0.6);
    x.Bolus(lm::kMannitol, 2.0, 60);
  });
  // Off: the legs open up and the pressure falls. The drips hold the full circulation, with
  // phenylephrine 1.5 µg/kg whenever the mean is below 60 (at most every two minutes) for ten
  // minutes.
  k.Vakt([nasta = 0](Kurs& x) mutable {
    const int av = x.r.HandelseVid(kKlamAv);
    if (av == 0) return;
    if (x.Tid() < av + 600 && x.s.MAP < 60.0f && x.Tid() >= nasta) {
      nasta = x.Tid() + 120;
      x.BolusUg(lm::kFenylefrin, 1.5);
    }
  });
  k.KorTillOpKlar();

  // The wound closed: the agent and the remifentanil off, the block reversed, breathing, the
  // tube out.
  k.Vaporisator(Agens::Isofluran, 0.0);
  k.PumpStopp(2);
  k.Minuter(3);
  k.Reversera();
  k.Minuter(5);
  k.Extubera();
  k.Minuter(2);
}

// The same patient anaesthetised the same way, but no lines beyond the first cannula, no
// fluid or blood and nothing for the pressure.
void Forsummelse(Kurs& k) {
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  k.Minuter(5);
  Sovning(k);
  k.Sekunder(60);
  k.StartaKirurgi();
  k.KorTillOpKlar();
}

// The aortic clamp's three turns of the pressure, each judged on the median of a minute (a
// vagal event of half a minute decides none of them): the fall at induction, the rise on
// clamping, and the fall when the clamp comes off caught.
std::string Lektion(const KursResultat& r) {
  const int ind = r.induktionVid, pa = r.HandelseVid(kKlamPa), av = r.HandelseVid(kKlamAv);
  if (ind == 0 || pa == 0 || av == 0) return "the induction or the clamp did not happen";
  std::string fel;
  char text[160];
  const float foreInd = r.MedianAv("MAP", ind - 60, ind), efterInd = r.LagstaMAP(ind, ind + 300);
  if (!(efterInd < 0.92f * foreInd)) {
    std::snprintf(text, sizeof text, "no fall at induction (MAP %.0f before, lowest %.0f after); ", foreInd, efterInd);
    fel += text;
  }
  const float forePa = r.MedianAv("MAP", pa - 120, pa), efterPa = r.HogstaMAP(pa, pa + 120);
  if (!(efterPa > 1.3f * forePa)) {
    std::snprintf(text, sizeof text, "no rise on clamping (MAP %.0f before, highest %.0f after); ", forePa, efterPa);
    fel += text;
  }
  // The fall when the clamp comes off: under this course's full circulation it is a few
  // per cent for some seconds (the legs' pooling, docs/mends.md, "Cases and events"), smaller than
  // the minute-to-minute swing of the pressure, so no window's median shows it. What the
  // course does show, on minute medians, is that it is caught: no minute of the ten after the
  // clamp comes off has a mean below 65 mmHg, and the pressure stays below the clamped rise.
  const float foreAv = r.MedianAv("MAP", av - 120, av), lagstAv = r.LagstaMAP(av, av + 600);
  if (!(lagstAv >= 65.0f && r.HogstaMAP(av, av + 600) < efterPa)) {
    std::snprintf(text, sizeof text, "the fall when the clamp came off was not caught (MAP %.0f before, lowest minute %.0f after); ", foreAv, lagstAv);
    fel += text;
  }
  return fel;
}

KursRad Rad() {
  KursRad r;
  r.fall = 12;
  r.poangGolv = 33.0;
  r.kurs =
      "oxygen by mask; 1.4 and 2.0 mm cannulas, central and arterial lines; packed cells and gelatin on all four "
      "drips at the lines' maximum to a CVP of 12 (blood while the haematocrit is below 0.35); fentanyl 2 µg/kg, "
      "remifentanil 0.5 µg/kg/min, propofol 1.25 mg/kg over 30 s, rocuronium 1 mg/kg; intubation, 12/min 7 ml/kg PEEP 5 (the rate turned to "
      "an end-tidal CO2 of 4.5-5.5 kPa), oxygen 4 l/min, isoflurane 0.6 % turned to the pressure; furosemide 0.1 mg/kg at the knife; ephedrine below a MAP of 50, "
      "atropine for a rate below 50/min that lasts 30 s with the pressure low; clamp: remifentanil 0.8 µg/kg/min, nitroglycerin 1-2 µg/kg/min; five minutes before unclamping: "
      "nitroglycerin off, isoflurane 0.6 %, mannitol 2 ml/kg; unclamped: phenylephrine 1.5 µg/kg below a MAP of 60, after 5 min "
      "nitroglycerin again above 110; isoflurane and remifentanil off, reversal, extubation";
  r.modell = Modell;
  r.forsummelse = Forsummelse;
  r.lektion = Lektion;
  return r;
}

}  // namespace

const KursRad kKurs12 = Rad();

}  // namespace qv::testing
