// Case 8, a man of 56 years and 96 kg with hypertension, angina and sleep apnoea for a
// laparoscopic cholecystectomy: a difficult mask airway, so the oxygen goes in before the
// induction and the tube soon after; a heart that must not race.
#include "courses.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Serie("Djup", [](const Simulation& x) { return x.gAnestesiDjup; });
  // Ephedrine for a low pressure, held up to 80 in this hypertensive whose pressure falls
  // below 60 when a vagal reflex comes on top of it; but no atropine: in this heart it sends
  // the rate to its ceiling, and the vagal reflexes of the anaesthetic pass by themselves.
  k.Blodtrycksvakt(80.0f, 0.1, 0.0f);
  k.Agensvakt(Agens::Sevofluran, 75.0f, 100.0f, 1.0, 4.0);
  // No tachycardia for his coronaries: metoprolol 0.02 mg/kg (about 2 mg) when the rate
  // stays above 95 with a pressure to spare, at most every five minutes.
  k.Vakt([nasta = 0](Kurs& kk) mutable {
    if (kk.r.induktionVid == 0 || kk.Tid() < nasta) return;
    if (kk.s.gPuls > 95.0f && kk.s.MAP > 80.0f) {
      nasta = kk.Tid() + 300;
      kk.Bolus(lm::kMetoprolol, 0.02);
    }
  });
  k.Venflon(true);
  k.Dropp(1, Vatska::Ringer, 500, true);
  // Oxygen through a tight mask for five minutes (he will desaturate fast and is hard to
  // ventilate by mask).
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  k.Minuter(5);
  // Fentanyl 2 µg/kg against the pressor response, propofol 2 mg/kg, rocuronium 0.6 mg/kg;
  // the tube as soon as the block has taken.
  k.BolusUg(lm::kFentanyl, 2.0);
  k.Sekunder(60);
  k.Bolus(lm::kPropofol, 2.0, 20);
  k.Bolus(lm::kRokuronium, 0.6);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 180);
  k.Intubera();
  // Volume control with the minute volume he breathed awake (about 11 l/min: 18/min of
  // 6.5 ml/kg), PEEP 8 against the weight and the gas in the abdomen; oxygen and air 1 + 1;
  // sevoflurane 2 %.
  k.Kontrollerad(18, 6.5, 8);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 1.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  k.Minuter(3);
  // A remifentanil infusion of 0.15 µg/kg/min on a syringe pump from before the trocars to
  // the end: the pneumoperitoneum's stimulus without a racing heart.
  k.Pump(1, lm::kRemifentanil, 0.15);
  k.Minuter(2);
  k.StartaKirurgi();
  // Morphine 0.1 mg/kg twenty minutes before the end for the pain after, and ondansetron.
  k.NarHandelse(kKodOperationSnartKlar, [](Kurs& kk) {
    kk.Bolus(lm::kMorfin, 0.05);
    kk.Bolus(lm::kOndansetron, 0.05);
  });
  k.KorTillOpKlar();
  // Reversed and extubated awake: his airway will obstruct if he is only half awake.
  k.Vaknar(true, 8.0, 1800, 0.5f);
}

std::string Lektion(const KursResultat& r) {
  if (r.minstaSaO2 < 92.0f) return "SaO2 fell to " + std::to_string(r.minstaSaO2);
  const float map = r.MinstaMedel("MAP", 30, r.induktionVid, r.opKlarVid);
  if (map < 60.0f) return "MAP held at " + std::to_string(map);
  // No lasting tachycardia while he is asleep: the minute's mean rate above 120 for at
  // most five minutes in all (a vagal reflex and its rebound, or the ephedrine given for it).
  int snabb = 0;
  for (int t = r.induktionVid; t < r.opKlarVid; ++t) snabb += r.Varde("HRmedel", t) > 120.0f;
  if (snabb > 300) return "the heart ran above 120 for " + std::to_string(snabb) + " s";
  return "";
}

}  // namespace

const KursRad kKurs08 = [] {
  KursRad r;
  r.fall = 8;
  r.poangGolv = 55.0;
  r.kurs = "five minutes' oxygen, fentanyl 2 µg/kg, propofol 2 mg/kg, rocuronium 0.6 mg/kg, tube, 18/min × 6.5 ml/kg with PEEP 8, remifentanil 0.15 µg/kg/min, "
           "sevoflurane, metoprolol against tachycardia; extubated awake";
  r.modell = [](Kurs& k) {
    // The heart rate over the last minute, as the trend shows it.
    k.Serie("HRmedel", [sum = 0.0, n = 0, fonster = std::vector<float>(60, 0.0f)](const Simulation& x) mutable {
      const std::size_t i = static_cast<std::size_t>(n % 60);
      sum += x.gPuls - fonster[i];
      fonster[i] = x.gPuls;
      ++n;
      return static_cast<float>(sum / std::min(n, 60));
    });
    Modell(k);
  };
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
