// Case 18, the aortic valve replacement for a tight stenosis: the thick, stiff ventricle lives
// on its filling, a slow sinus rhythm and the pressure that perfuses its coronaries; then the
// bypass as a perfusionist runs it.
#include "hjartlungmaskin.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  // Arterial and central venous lines and a urinary catheter before the induction.
  k.Utrustning(UtrustningsVal::Avancerad);
  Fenylefrinvakt(k, 75.0f, 1.0);
  Metoprololvakt(k, 85.0f, 80.0f, 4);
  Atropinvakt(k);
  Ventilationsvakt(k, 8.0, 5);
  k.Venflon(true, true);
  k.Dropp(1, Vatska::Ringer, 500);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
  // A slow opioid induction: fentanyl 5 µg/kg over half a minute, a small dose of propofol,
  // rocuronium for the tube.
  k.BolusUg(lm::kFentanyl, 5.0, 30);
  k.Sekunder(60);
  k.Bolus(lm::kPropofol, 1.0, 30);
  // A propofol infusion keeps him asleep through the stimulation the small dose would not cover.
  k.Pump(1, lm::kPropofol, 3.0);
  k.Bolus(lm::kRokuronium, 0.6);
  // A little more propofol while the block sets in: the laryngoscope is the strongest stimulus
  // before the knife, and the dose needs a minute or two to reach the brain.
  k.Sekunder(30);
  k.Bolus(lm::kPropofol, 0.5, 10);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 240);
  k.Sekunder(30);
  k.Intubera();
  k.Kontrollerad(16, 8.0, 5);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 2.0, 2.0);
  k.Vaporisator(Agens::Isofluran, 1.0);
  k.Minuter(3);
  k.StartaKirurgi();
  // Heparin 350 U/kg as soon as the sternum is open, well before the surgeon cannulates.
  k.Sekunder(120);
  k.Heparin();
  Bypassen(k, 32.0, Vatska::HES, 1.0);
  k.KorTillOpKlar();
}

// The stiff ventricle at induction: no fall of the pressure, no tachycardia; then the bypass.
std::string Lektion(const KursResultat& r) {
  const int kir = r.kirurgiVid;
  if (r.Minsta("MAP", r.induktionVid, kir) < 60.0f)
    return "the pressure fell at induction to " + std::to_string(r.Minsta("MAP", r.induktionVid, kir));
  // The rate the patient came in with (75/min, his ceiling) does not rise.
  const float fore = r.Medel("HR", 60, r.induktionVid);
  if (r.Medel("HR", r.induktionVid, kir) > fore + 5.0f) return "the heart rate rose at induction";
  return LektionHjartlungmaskin(r);
}

}  // namespace

const KursRad kKurs18 = BypassRad(18,
    "arterial and central lines; fentanyl 5 µg/kg, propofol 1 + 0.5 mg/kg and 3 mg/kg/h, rocuronium 0.6 mg/kg, "
    "tube, isoflurane 1 %, phenylephrine 1 µg/kg for a MAP below 75, atropine 5 µg/kg for a vagal slowing that lasts; heparin; "
    "bypass at 2.4 l/min/m² topped up with starch, isoflurane in the oxygenator, mannitol, 32 °C, cardioplegia, "
    "rewarming, defibrillation, weaning, protamine",
    Modell, Lektion, 30.0);

}  // namespace qv::testing
