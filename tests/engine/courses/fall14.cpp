// Case 14, the retained placenta an hour after birth: a rapid sequence for the full stomach
// after labour, and the circulation restored while she goes on bleeding.
#include "courses.h"
#include "vakter.h"

namespace qv::testing {
namespace {

// The volume she had before the delivery, ml (the physiology window's normal).
constexpr float kMalVolym = 5800.0f;

// Oxygen by mask; with `fullstandig` two large cannulas, a central line and the volume
// given back (starch on two drips, packed cells on the first once the haematocrit is below
// 30 %, at the lines' maximum) for four minutes before and all through. A rapid sequence:
// ketamine 1 mg/kg, suxamethonium 1.5 mg/kg, the tube at 45 s; volume control 12/min,
// 7 ml/kg, PEEP 5, oxygen and air 2 + 1 l/min; sevoflurane 2 % relaxes the uterus for the
// manual removal and goes off when the placenta is out, so that the uterus can contract.
void Anestesi(Kurs& k, bool fullstandig) {
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  if (fullstandig) {
    k.Venflon(true, true);
    Volymvakt(k, kMalVolym, 0.30f, {1, 2, 3});
    k.Blodtrycksvakt(55.0f);
  }
  k.BolusUg(lm::kFentanyl, 1.0);
  k.Minuter(4);
  k.Bolus(lm::kKetamin, 1.0, 10);
  k.Bolus(lm::kSuxameton, 1.5);
  k.Sekunder(40);
  k.Intubera();
  k.Kontrollerad(12, 7.0, 5);
  Inskoljning(k, 4.0, 2.0, k.Tid() + 600, 2.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  if (fullstandig) Koldioxidvakt(k, 4.5f);
  k.StartaKirurgi();
  k.KorTillOpKlar();
}

void Modell(Kurs& k) {
  k.Serie("Volym", [](const Simulation& x) { return x.gBlodvolym; });
  k.Serie("Tub", [](const Simulation& x) { return x.gIntuberad == -1 ? 1.0f : 0.0f; });
  k.Utrustning(UtrustningsVal::Avancerad);
  Anestesi(k, true);
  // The placenta is out: the agent off so that the uterus contracts; oxygen 6 l/min; the
  // suxamethonium has gone, and she is woken and extubated once she breathes.
  k.Vaporisator(Agens::Sevofluran, 0.0);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0, 0.0);
}

// Neglect: the same anaesthetic through the one cannula she came with, and no fluid.
void Forsummelse(Kurs& k) { Anestesi(k, false); }

// The airway secured quickly with no desaturation, and the circulation restored while she
// bleeds: volume and pressure up by the end of the removal.
std::string Lektion(const KursResultat& r) {
  int tub = 0;
  for (int t = r.induktionVid; t < r.opKlarVid && tub == 0; ++t)
    if (r.Varde("Tub", t) > 0.5f) tub = t;
  if (tub == 0 || tub - r.induktionVid > 90) return "the tube was not in within 90 s of the induction";
  if (r.minstaSaO2 < 92.0f) return "SaO2 fell to " + std::to_string(r.minstaSaO2);
  if (const float map = r.LagstaMAP(r.induktionVid, r.opKlarVid); map < 50.0f) return "MAP held at " + std::to_string(map);
  const float volym = r.Minsta("Volym", r.kirurgiVid, r.opKlarVid);
  if (volym < 0.85f * kMalVolym) return "blood volume fell to " + std::to_string(volym);
  return "";
}

}  // namespace

const KursRad kKurs14 = [] {
  KursRad r;
  r.fall = 14;
  r.poangGolv = 50.0;
  r.kurs = "two large cannulas and lines; starch and packed cells at the lines' maximum for 4 min before "
           "and all through; fentanyl 1 µg/kg, ketamine 1 mg/kg, suxamethonium 1.5 mg/kg, tube at 45 s; sevoflurane 2 % "
           "at 6 l/min for 10 min for the removal, off at the end";
  r.modell = Modell;
  r.forsummelse = Forsummelse;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
