// Case 12, the ruptured abdominal aortic aneurysm: an old man in haemorrhagic shock, his heart
// held slow by beta-blockers and short of oxygen. The answer: every line and blood before the
// induction, a small induction on the table with the surgeons scrubbed, then the clamp's rise
// met by a deeper agent and nitroglycerin, both taken away before the clamp comes off, and
// the fall caught with fluid and a pressor.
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

// The central venous pressure the fluids are run to, mmHg: a full circulation, and the extra
// volume that meets the legs opening up when the clamp comes off.
constexpr float kCVPMal = 8.0f, kCVPMalEfterAvklamning = 12.0f;
constexpr float kEVFMal = 0.33f;  // the haematocrit blood is given to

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
// emergency; the tube, the ventilator and isoflurane in oxygen-rich gas.
void Sovning(Kurs& k) {
  k.BolusUg(lm::kFentanyl, 2.0);
  // Analgesia that takes the surgery's sympathetic drive away without a bolus's fall of
  // pressure: remifentanil 0.15 µg/kg/min from the induction to the end.
  k.Pump(2, lm::kRemifentanil, 0.15);
  k.Bolus(lm::kPropofol, 1.25, 30);
  k.Bolus(lm::kRokuronium, 1.0);
  k.Sekunder(60);
  k.Intubera();
  k.Kontrollerad(12, 7.0, 5);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 3.0, 1.0);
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

  // The clamp: the pressure jumps. Nitroglycerin 1 µg/kg/min while it stays high.
  // The pump is turned only when the dose changes (each turn is a line in the record).
  auto nitro = std::make_shared<double>(0.0);
  k.NarHandelse(kKlamPa, [nitro](Kurs& x) {
    x.Pump(1, kNitroglycerin, 1.0);
    *nitro = 1.0;
  });
  k.Vakt([nitro](Kurs& x) {
    if (x.r.HandelseVid(kKlamPa) == 0 || x.r.HandelseVid(kAvklamVarning) != 0) return;
    if (x.Tid() % 60 != 0) return;
    const double dos = x.s.MAP > 110.0f ? 2.0 : x.s.MAP < 80.0f ? 0.5 : *nitro;
    if (dos != *nitro) x.PumpDos(1, dos);
    *nitro = dos;
  });
  // Five minutes before the clamp comes off: nitroglycerin off, the agent lighter.
  // The kidneys, short of blood below the clamp, get mannitol 2 ml/kg of 150 mg/ml (0.3 g/kg)
  // before the reperfusion.
  k.NarHandelse(kAvklamVarning, [](Kurs& x) {
    x.PumpStopp(1);
    x.Vaporisator(Agens::Isofluran, 0.6);
    x.Bolus(lm::kMannitol, 2.0, 60);
  });
  // Off: the legs open up and the pressure falls. The drips run to a fuller circulation for
  // ten minutes, with phenylephrine 1.5 µg/kg whenever the mean is below 60 (at most every
  // two minutes); then the volume goes back to its normal goal.
  k.NarHandelse(kKlamAv, [cvpMal](Kurs&) { *cvpMal = kCVPMalEfterAvklamning; });
  k.Vakt([cvpMal, nasta = 0](Kurs& x) mutable {
    const int av = x.r.HandelseVid(kKlamAv);
    if (av == 0) return;
    if (x.Tid() < av + 600 && x.s.MAP < 60.0f && x.Tid() >= nasta) {
      nasta = x.Tid() + 120;
      x.BolusUg(lm::kFenylefrin, 1.5);
    }
    if (x.Tid() >= av + 600) *cvpMal = kCVPMal;
  });
  k.KorTillOpKlar();

  // The wound closed: the agent off, the block reversed, breathing, the tube out.
  k.Vaporisator(Agens::Isofluran, 0.0);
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
// vagal event of half a minute decides none of them).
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
  // The fall when the clamp comes off lasts only seconds in the model, under this course's
  // volume and pressor (the README's "What the system does not do"): no window's median
  // shows it, so it is still judged on the lowest second.
  const float foreAv = r.MedianAv("MAP", av - 120, av), efterAv = r.Minsta("MAP", av, av + 120);
  if (!(efterAv < 0.92f * foreAv)) {
    std::snprintf(text, sizeof text, "no fall when the clamp came off (MAP %.0f before, lowest %.0f after); ", foreAv, efterAv);
    fel += text;
  }
  return fel;
}

KursRad Rad() {
  KursRad r;
  r.fall = 12;
  r.poangGolv = -50.0;
  r.kurs =
      "oxygen by mask; 1.4 and 2.0 mm cannulas, central and arterial lines; packed cells and gelatin on all four "
      "drips at the lines' maximum to a CVP of 8 (blood while the haematocrit is below 0.33); fentanyl 2 µg/kg, "
      "remifentanil 0.15 µg/kg/min, propofol 1.25 mg/kg over 30 s, rocuronium 1 mg/kg; intubation, 12/min 7 ml/kg PEEP 5 (the rate turned to "
      "an end-tidal CO2 of 4.5-5.5 kPa), isoflurane 0.6 % turned to the pressure; ephedrine below a MAP of 50, "
      "atropine below 40/min; clamp: nitroglycerin 1-2 µg/kg/min; five minutes before unclamping: nitroglycerin "
      "off, isoflurane 0.6 %, mannitol 2 ml/kg; unclamped: CVP to 12, phenylephrine 1.5 µg/kg below a MAP of 60; isoflurane off, "
      "reversal, extubation";
  r.modell = Modell;
  r.forsummelse = Forsummelse;
  r.lektion = Lektion;
  return r;
}

}  // namespace

const KursRad kKurs12 = Rad();

}  // namespace qv::testing
