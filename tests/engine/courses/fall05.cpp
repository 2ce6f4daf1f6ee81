// Case 5, the bleeding mother (emergency caesarean section for abruption): fluid and blood
// while inducing, a rapid sequence for the full stomach, the baby.
#include "courses.h"
#include "vakter.h"

namespace qv::testing {
namespace {

// The volume she had before the abruption, ml (the physiology window's normal).
constexpr float kMalVolym = 5800.0f;

// The anaesthetic itself, the same with and without the resuscitation: oxygen by mask
// while the lines go in, a rapid sequence with ketamine 0.75 mg/kg (a small dose for a
// mother in shock) and suxamethonium 1.5 mg/kg, the tube at 45 s, volume control 12/min,
// 7 ml/kg, PEEP 5, oxygen and air 2 + 1 l/min, sevoflurane 1.5 %, rocuronium 0.6 mg/kg once
// the suxamethonium wears off, and the knife.
void Anestesi(Kurs& k, bool fullstandig) {
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  if (fullstandig) {
    // Two large cannulas and a central line (arterial line and catheter from the equipment
    // choice); starch on two drips and packed cells on the first once the haematocrit is
    // below 30 %, at the lines' maximum, until her volume is back.
    k.Venflon(true, true);
    Volymvakt(k, kMalVolym, 0.30f, {1, 2, 3});
    k.Blodtrycksvakt(55.0f);
  }
  // Four minutes of oxygen and volume while the team scrubs.
  k.Minuter(4);
  k.BolusUg(lm::kAlfentanil, 10.0, 3);
  k.Bolus(lm::kKetamin, 1.5, 10);
  k.Bolus(lm::kSuxameton, 1.5);
  k.Sekunder(40);
  DjuptNogForTub(k);
  k.Intubera();
  k.Kontrollerad(12, 7.0, 5);
  Inskoljning(k, 4.0, 2.0, k.Tid() + 600, 2.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  if (fullstandig) {
    k.Agensvakt(Agens::Sevofluran, 65.0f, 100.0f, 1.0, 3.0);
    Djupvakt(k, lm::kKetamin, 0.25);
    Koldioxidvakt(k, 4.5f);
  }
  k.StartaKirurgi();
  k.Minuter(3);
  k.Bolus(lm::kRokuronium, 0.6);
  // The baby is out: now the mother gets her analgesia, fentanyl 2 µg/kg, and more as the
  // heart rate asks for it.
  k.NarHandelse(kKodBarnFott, [fullstandig](Kurs& kk) {
    kk.BolusUg(lm::kFentanyl, 2.0);
    if (fullstandig) Analgesivakt(kk, 110.0f, 70.0f);
  });
  k.KorTillOpKlar();
}

void Modell(Kurs& k) {
  k.Serie("Volym", [](const Simulation& x) { return x.gBlodvolym; });
  k.Serie("EVF", [](const Simulation& x) { return x.gEVF; });
  k.Utrustning(UtrustningsVal::Avancerad);
  Anestesi(k, true);
}

// Neglect: the same anaesthetic through the one cannula she came with, and no fluid.
void Forsummelse(Kurs& k) { Anestesi(k, false); }

// Her pressure is restored before she is put to sleep and kept through the birth, and the
// birth is seen in the volume it costs.
std::string Lektion(const KursResultat& r) {
  const int ind = r.induktionVid;
  const float fore = r.Varde("MAP", ind - 1);
  if (fore < 65.0f) return "MAP only " + std::to_string(fore) + " when she was induced";
  if (const float map = r.LagstaMAP(r.induktionVid, r.opKlarVid); map < 45.0f) return "MAP held at " + std::to_string(map);
  const int fodd = r.HandelseVid(kKodBarnFott);
  if (fodd == 0) return "the baby was not born";
  const float fall = r.Varde("Volym", fodd - 1) - r.Varde("Volym", fodd);
  if (fall < 300.0f) return "the birth cost only " + std::to_string(fall) + " ml";
  const float volym = r.Minsta("Volym", fodd + 60, r.opKlarVid);
  if (volym < 0.85f * kMalVolym) return "blood volume fell to " + std::to_string(volym) + " after the birth";
  const float evf = r.Varde("EVF", r.opKlarVid);
  if (evf < 0.25f) return "haematocrit " + std::to_string(evf) + " at the end";
  return "";
}

}  // namespace

const KursRad kKurs05 = [] {
  KursRad r;
  r.fall = 5;
  r.poangGolv = 43.0;
  r.kurs = "two large cannulas and lines; starch and packed cells at the lines' maximum for 4 min before "
           "and all through; alfentanil 10 µg/kg, ketamine 1.5 mg/kg, suxamethonium "
           "1.5 mg/kg, tube; sevoflurane 2 % at 6 l/min for 10 min, titrated; ketamine 0.25 mg/kg on the face's depth bar and BIS; "
           "fentanyl 2 µg/kg after the birth";
  r.modell = Modell;
  r.forsummelse = Forsummelse;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
