#pragma once
// Watches a trainee keeps through a long or bloody operation, beside the course's own steps:
// the ventilation kept to the end-tidal carbon dioxide, the blood lost given back as it goes,
// and analgesia topped up when the heart rate says the patient feels the surgery.
#include <vector>

#include "../course.h"

namespace qv::testing {

// Every two minutes on controlled ventilation: two breaths a minute more when the end-tidal
// CO2 is above `mal` + 0.4 %, two fewer when below `mal` - 0.4 % (rate 8 to `hogst`), the
// tidal volume and PEEP left as they are.
inline void Koldioxidvakt(Kurs& k, float mal, int hogst = 30) {
  k.Vakt([=, nasta = 0](Kurs& kk) mutable {
    const Simulation& s = kk.s;
    if (s.gKontrolleradVentilation != -1 || kk.Tid() < nasta) return;
    nasta = kk.Tid() + 120;
    int frekvens = s.RESP.VRull1;
    if (s.gEtCO2 > mal + 0.4f && frekvens < hogst) frekvens = std::min(hogst, frekvens + 2);
    else if (s.gEtCO2 < mal - 0.4f && frekvens > 8) frekvens -= 2;
    else return;
    kk.Ventilator(frekvens, s.RESPVRull2 / s.gVikt, s.RESP.VRull3);
  });
}

// The volume given back as it is lost: every half minute, when the blood volume (as the
// physiology window shows it) is below `mal` ml, each drip of `dropp` runs at the lines'
// maximum: packed cells while the haematocrit is below `evfGolv` (on every drip but the
// second, which keeps starch), starch otherwise; drips after the second join only when the
// volume is short by more than 500 ml. Once the volume is above `mal` + 150 ml the drips
// stop, except the first while it still gives blood for a low haematocrit (up to `mal` + 400).
inline void Volymvakt(Kurs& k, float mal, float evfGolv = 0.30f, std::vector<int> dropp = {1, 2}) {
  k.Vakt([=, nasta = 0](Kurs& kk) mutable {
    const Simulation& s = kk.s;
    if (kk.Tid() < nasta) return;
    nasta = kk.Tid() + 30;
    const bool anemi = s.gEVF < evfGolv;
    for (std::size_t i = 0; i < dropp.size(); ++i) {
      const int d = dropp[i];
      const bool blod = anemi && i != 1;
      bool ga = s.gBlodvolym < mal && (i < 2 || s.gBlodvolym < mal - 500.0f);
      if (i == 0 && blod && s.gBlodvolym < mal + 400.0f) ga = true;
      const int p = s.gDroppVatska[d];
      const auto u = static_cast<std::size_t>(p);
      if (!ga) {
        if (s.gDroppTakt[d] > 0 && s.gBlodvolym > mal + 150.0f) kk.StoppaDropp(d);
        continue;
      }
      const bool somOnskat = p != 0 && s.gVatskaKvar[u] > 0.0f && (s.gVatskaErytro[u] > 0.0f) == blod;
      if (somOnskat && s.gDroppTakt[d] > 0) continue;
      if (somOnskat) kk.DroppTakt(d, Kurs::kMax);
      else kk.Dropp(d, blod ? Vatska::Erytrocyter : Vatska::HES, Kurs::kMax);
    }
  });
}

// Fentanyl `ugPerKg` µg/kg when, from the start of surgery on, the heart rate is above
// `pulsTak` with the pressure not low (above `mapGolv`): the surgery is felt. At most every
// five minutes, and no more once the surgeon's event `tillsKod` has run (for a quick
// wake-up, the twenty minutes' warning).
inline void Analgesivakt(Kurs& k, float pulsTak, float mapGolv, double ugPerKg = 1.0, int tillsKod = kKodOperationKlar) {
  k.Vakt([=, nasta = 0](Kurs& kk) mutable {
    if (kk.r.kirurgiVid == 0 || kk.r.opKlarVid != 0 || kk.Tid() < nasta) return;
    if (kk.r.HandelseVid(tillsKod) != 0) return;
    if (kk.s.gPuls > pulsTak && kk.s.MAP > mapGolv) {
      nasta = kk.Tid() + 300;
      kk.BolusUg(lm::kFentanyl, ugPerKg);
    }
  });
}

}  // namespace qv::testing
