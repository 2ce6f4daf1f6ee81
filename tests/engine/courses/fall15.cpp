// Case 15, the healthy adult's day case (arthroscopy): the first anaesthetic to give.
#include "courses.h"
#include "vakter.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  // From the induction on: ephedrine 0.1 mg/kg should the MAP fall below 60, atropine
  // should the heart stay below 50 for half a minute with a low pressure; sevoflurane turned
  // up by half a per cent when the pressure climbs above 100 under the surgery, down when it
  // falls below 65 (1-4 %).
  k.Blodtrycksvakt(60.0f);
  k.Agensvakt(Agens::Sevofluran, 65.0f, 100.0f, 1.0, 4.0);
  // A cannula in the left hand and a Ringer's drip at 500 ml/h.
  k.Venflon(true);
  k.Dropp(1, Vatska::Ringer, 500);
  // Oxygen by face mask on the circle, 6 l/min, for three minutes.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
  // Fentanyl 1.5 µg/kg, then propofol 2 mg/kg over 20 s.
  k.BolusUg(lm::kFentanyl, 1.5);
  k.Sekunder(60);
  k.Bolus(lm::kPropofol, 2.0, 20);
  // The plan's laryngeal mask is not on this machine: the airway is secured with a tube
  // instead, after rocuronium 0.6 mg/kg, and the patient ventilated, by the mask with
  // sevoflurane 1.5 % in 6 l/min while the block comes on: on top of the propofol more agent
  // takes the pressure below 50 and the depth past what the evaluation allows.
  k.Bolus(lm::kRokuronium, 0.6);
  AgensPaMask(k, Agens::Sevofluran, 1.5, 12, 7.0);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 180);
  k.Intubera();
  // Volume control 12/min, 7 ml/kg, PEEP 5; oxygen and air 3 + 3 l/min for ten minutes, then
  // 1 + 1 l/min; sevoflurane 2 %.
  Inskoljning(k, 3.0, 3.0, k.Tid() + 600, 1.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  k.Minuter(3);
  k.StartaKirurgi();
  // The surgery felt: fentanyl 1 µg/kg when the heart rate climbs above 110 with the pressure
  // not low, until the surgeon's twenty minutes' warning (a quick wake-up).
  Analgesivakt(k, 110.0f, 65.0f, 1.0, kKodOperationSnartKlar);
  // The tourniquet and the arthroscope: a second dose of fentanyl when the surgeon says
  // twenty minutes are left keeps the wake-up comfortable.
  k.NarHandelse(kKodOperationSnartKlar, [](Kurs& kk) { kk.BolusUg(lm::kFentanyl, 1.0); });
  k.KorTillOpKlar();
  // The wound is closed: the agent off, oxygen 6 l/min, the block reversed; the tube out
  // once the patient breathes and the block has gone.
  k.Vaknar();
}

// A smooth anaesthetic: the pressure kept near the patient's own, the saturation never
// falling, and the patient awake and breathing soon after the wound is closed.
std::string Lektion(const KursResultat& r) {
  if (const float map = r.LagstaMAP(r.induktionVid, r.opKlarVid); map < 50.0f) return "MAP held at " + std::to_string(map);
  if (const float map = r.HogstaMAP(r.induktionVid, r.opKlarVid); map > 120.0f) return "MAP held at " + std::to_string(map);
  if (r.minstaSaO2 < 95.0f) return "SaO2 fell to " + std::to_string(r.minstaSaO2);
  if (r.vakenVid == 0 || r.vakenVid > r.opKlarVid + 1800) return "not awake within 30 min of the end";
  return "";
}

}  // namespace

const KursRad kKurs15 = [] {
  KursRad r;
  r.fall = 15;
  r.poangGolv = 58.0;
  r.kurs = "fentanyl 1.5 µg/kg, propofol 2 mg/kg, rocuronium 0.6 mg/kg, mask ventilation with "
           "sevoflurane 1.5 % at 6 l/min, tube, sevoflurane 2 % in O2/air (6 l/min for 10 min), "
           "Ringer's, fentanyl 1 µg/kg for a heart rate above 110; reversal and extubation";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
