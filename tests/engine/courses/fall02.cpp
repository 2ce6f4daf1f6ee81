// Case 2, a boy of 6 years and 21 kg with appendicitis: the full stomach of a child, a rapid
// sequence induction; a little dry after a day of vomiting. The model has no regurgitation
// or aspiration, so a slow induction with mask ventilation costs nothing here: the lesson is
// the sequence itself (oxygen first, the drugs together, the tube within a minute, awake
// before the tube comes out), and there is no neglect course.
#include "courses.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  // On the cuff's readings every five minutes: ephedrine 0.1 mg/kg below a MAP of 45 with the
  // heart not slow, atropine 20 µg/kg at once for a rate below 59 (the slowest of his age at
  // rest).
  k.tryckPaMonitorn = true;
  k.Blodtrycksvakt(45.0f, 0.1, Kurs::BarnetsBradykardi(FalletsAlderManader(2)), 0.0);
  k.Barnvagusvakt();
  k.Agensvakt(Agens::Sevofluran, 50.0f, 78.0f, 1.5, 4.0);
  // He is dry: 20 ml/kg of Ringer's over the first half hour (840 ml/h) through a 1.4 mm
  // cannula, then his maintenance by 4-2-1 (61 ml/h).
  k.Venflon(true);
  k.Dropp(1, Vatska::Ringer, 840);
  k.Vakt([sankt = false](Kurs& kk) mutable {
    if (!sankt && kk.Infunderat(1) >= 20.0f * kk.s.gVikt) {
      sankt = true;
      kk.DroppTakt(1, 61);
    }
  });
  // Three minutes of oxygen through a tight mask (the circle, 6 l/min of pure oxygen): no
  // mask ventilation once he is asleep. Fentanyl 2 µg/kg at its start, to be at its peak
  // for the laryngoscope.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.BolusUg(lm::kFentanyl, 2.0);
  k.Minuter(3);
  // Rapid sequence: alfentanil 20 µg/kg, propofol 3.25 mg/kg and at once suxamethonium 2 mg/kg,
  // cricoid pressure, the tube after 45 s. The laryngoscope more than halves the depth for
  // some seconds and there is no time to wait for more: alfentanil 10 µg/kg left it at 0.82,
  // the eyes a breath from opening; 20 leaves 0.94.
  k.BolusUg(lm::kAlfentanil, 20.0, 3);
  k.Bolus(lm::kPropofol, 3.25, 10);
  k.Bolus(lm::kSuxameton, 2.0, 3);
  k.Sekunder(40);
  DjuptNogForTub(k, 40);
  k.Intubera();
  // Oxygen and air 3 + 3 l/min for three minutes to wash the agent in, then 1 + 1;
  // sevoflurane 0.5 % until the knife (nothing stimulates him while the suxamethonium wears
  // off, and at 2 l/min the circle brings most of the dial to him within minutes), titrated
  // to the pressure from then on.
  k.Kontrollerad(20, 8.0, 4);
  Inskoljning(k, 3.0, 3.0, k.Tid() + 180, 1.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 0.5);
  // Analgesia for the appendix and after: morphine 0.05 mg/kg before the end; ondansetron
  // 0.1 mg/kg against the vomiting.
  // Once the suxamethonium has worn off, atracurium 0.3 mg/kg keeps him still for the
  // surgeon.
  k.KorTills([](const Simulation& x) { return x.gMuskelstyrka * x.gTOFKvot > 0.25f; }, 900);
  k.Bolus(lm::kAtrakurium, 0.3);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  Djupvakt(k, lm::kPropofol, 0.5);
  k.StartaKirurgi();
  k.Minuter(5);
  k.Bolus(lm::kMorfin, 0.05);
  k.Bolus(lm::kOndansetron, 0.1);
  k.KorTillOpKlar();
  // A full stomach comes out awake: reversed, the tube out once he is awake.
  k.Vaknar(true, 6.0, 1800, 0.5f);
}

std::string Lektion(const KursResultat& r) {
  // No mask ventilation between the drugs and the tube: the saturation holds on the
  // oxygen given before.
  if (r.minstaSaO2 < 94.0f) return "SaO2 fell to " + std::to_string(r.minstaSaO2);
  if (const float map = r.LagstaMAP(r.induktionVid, r.opKlarVid); map < 45.0f) return "MAP held at " + std::to_string(map);
  // The tube in within about a minute of the drugs.
  if (r.Varde("Tub", r.induktionVid + 90) != -1.0f) return "not intubated within 90 s of the induction";
  if (r.extuberadVid == 0) return "not extubated";
  if (r.Varde("Djup", r.extuberadVid) >= 0.5f) return "extubated before he was awake";
  return "";
}

}  // namespace

const KursRad kKurs02 = [] {
  KursRad r;
  r.fall = 2;
  r.poangGolv = 55.0;
  r.djupGolv = 0.9f;  // the laryngoscope leaves 0.94
  r.kurs = "Ringer's 20 ml/kg, preoxygenation with fentanyl 2 µg/kg, alfentanil 20 µg/kg + "
           "propofol 3.25 mg/kg + suxamethonium 2 mg/kg, tube at 45-85 s, sevoflurane 0.5 % at 6 then 2 l/min, 2 % "
           "from the knife, propofol 0.5 mg/kg on the face's depth bar and BIS, atracurium 0.3 mg/kg, morphine 0.05 mg/kg; "
           "cuff every 5 min; atropine 20 µg/kg for a slowing below 59/min seen for 5 s; extubated awake";
  r.modell = [](Kurs& k) {
    k.Serie("Tub", [](const Simulation& x) { return static_cast<float>(x.gIntuberad); });
    k.Serie("Djup", [](const Simulation& x) { return x.gAnestesiDjup; });
    Modell(k);
  };
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
