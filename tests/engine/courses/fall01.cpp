// Case 1, a girl of 13 months and 13 kg for an inguinal hernia repair as a day case: a small
// child's doses and fluids are reckoned per kilogram.
#include "courses.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  // The watch, on the cuff's readings every five minutes: ephedrine 0.1 mg/kg below a MAP of
  // 40 (her own is 64) with the heart not slow, atropine 20 µg/kg at once for a rate below 88
  // (the slowest of her age at rest), sevoflurane titrated between a MAP of 45 and 72.
  k.tryckPaMonitorn = true;
  k.Blodtrycksvakt(40.0f, 0.1, Kurs::BarnetsBradykardi(FalletsAlderManader(1)), 0.0);
  k.Barnvagusvakt();
  k.Agensvakt(Agens::Sevofluran, 45.0f, 72.0f, 1.5, 4.0);
  // A heart rate climbing past 135 under the knife is pain (no caudal block on this machine):
  // fentanyl 1 µg/kg more, at most every five minutes. Atropine lifts a child's rate by a third
  // for most of an hour (to some 155 here), which is no pain: after it, past 180.
  k.Vakt([nasta = 0](Kurs& x) mutable {
    const float tak = x.r.doser.count(lm::kAtropin) > 0 ? 180.0f : 135.0f;
    if (x.r.kirurgiVid == 0 || x.r.opKlarVid != 0 || x.Tid() < nasta || x.s.gPuls < tak) return;
    nasta = x.Tid() + 300;
    x.BolusUg(lm::kFentanyl, 1.0);
  });
  // Her maintenance fluid by the 4-2-1 rule: 4 ml/kg/h for the first 10 kg, 2 for the
  // next: 46 ml/h of Ringer's, with the deficit of six hours' fasting given over the
  // half-hour operation on top of it (about 130 ml/h).
  k.Dropp(1, Vatska::Ringer, 130);
  // Oxygen by face mask on the circle with paediatric tubing, 4 l/min.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 4.0);
  k.Minuter(2);
  // Fentanyl 1 µg/kg, propofol 3 mg/kg (a child needs more per kilogram), atracurium
  // 0.5 mg/kg; the tube once the block has taken.
  k.BolusUg(lm::kFentanyl, 1.0);
  k.Sekunder(30);
  k.Bolus(lm::kPropofol, 3.0, 10);
  k.Bolus(lm::kAtrakurium, 0.5);
  // A child breathes faster and smaller: 22/min of 8 ml/kg, PEEP 4, by the mask with
  // sevoflurane 0.6 % in 6 l/min while the block comes on: the propofol has her asleep, and
  // the circle gives her the whole dial at this flow, so 1 % on top of it takes her pressure
  // below 40 between two readings of the cuff.
  AgensPaMask(k, Agens::Sevofluran, 0.6, 22, 8.0, 4);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 240);
  k.Intubera();
  // Oxygen and air 2 + 2 l/min for ten minutes, then 1 + 1; sevoflurane 2 %.
  Inskoljning(k, 2.0, 2.0, k.Tid() + 600, 1.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  k.Minuter(3);
  // No caudal block on this machine: fentanyl 1 µg/kg more for the incision and the cord.
  k.BolusUg(lm::kFentanyl, 1.0);
  k.StartaKirurgi();
  k.KorTillOpKlar();
  // Awake, reversed (0.26 ml of glycopyrronium-neostigmine) and the tube out.
  k.Vaknar();
}

// Doses for her weight: no fall of pressure below 40 or saturation below 94, the child
// awake soon after the end, and the fluid given near what her weight asks.
std::string Lektion(const KursResultat& r) {
  if (const float map = r.LagstaMAP(r.induktionVid, r.opKlarVid); map < 40.0f) return "MAP held at " + std::to_string(map);
  if (r.minstaSaO2 < 94.0f) return "SaO2 fell to " + std::to_string(r.minstaSaO2);
  if (r.vakenVid == 0 || r.vakenVid > r.opKlarVid + 1800) return "not awake within 30 min of the end";
  return "";
}

}  // namespace

const KursRad kKurs01 = [] {
  KursRad r;
  r.fall = 1;
  r.poangGolv = 58.0;
  r.kurs = "Ringer's 130 ml/h (deficit and 4-2-1), fentanyl 1 µg/kg, propofol 3 mg/kg, atracurium 0.5 mg/kg, "
           "mask ventilation with sevoflurane 0.6 % at 6 l/min, tube, 22/min × 8 ml/kg, 2 + 2 l/min for 10 min, "
           "sevoflurane 2 %, fentanyl 1 µg/kg for a heart rate above 135 (180 after atropine); cuff every 5 min; atropine 20 µg/kg "
           "for a slowing below 88/min seen for 5 s; reversal 0.02 ml/kg, extubation";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
