// Case 19, the pulmonary embolectomy: a right ventricle failing against the clot, whose
// pressure lives on the patient's own sympathetic drive; the induction takes it away and the
// circulation collapses, so everything is ready first and the bypass comes as soon as it can.
#include "hjartlungmaskin.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Utrustning(UtrustningsVal::Avancerad);
  Fenylefrinvakt(k, 65.0f, 2.0);
  Atropinvakt(k);
  Ventilationsvakt(k, 7.0, 5);
  k.Venflon(true, true);
  k.Dropp(1, Vatska::Ringer, 250);  // she has had a lot of fluid already
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  k.Minuter(3);
  // Heparin before the induction: the surgeon can cannulate the moment the patient sleeps.
  k.Heparin();
  // Ketamine 1 mg/kg with a little fentanyl keeps the most tone an induction can, rocuronium
  // for the tube; the pressure still falls.
  k.BolusUg(lm::kFentanyl, 1.0, 10);
  k.Bolus(lm::kKetamin, 1.0, 20);
  k.Bolus(lm::kRokuronium, 0.6);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 180);
  k.Intubera();
  k.Kontrollerad(12, 7.0, 5);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 4.0, 0.0);
  k.Vaporisator(Agens::Isofluran, 0.5);
  // A propofol infusion keeps her asleep once the ketamine wanes, through the bypass as well;
  // ketamine 0.5 mg/kg more when the face shows her lightening while the infusion builds up
  // (without it the depth drifted down to 0.83 under the sternotomy before the pump).
  k.Pump(1, lm::kPropofol, 2.5);
  Djupvakt(k, lm::kKetamin, 0.5);
  k.StartaKirurgi();
  Bypassen(k, 34.0, Vatska::HES, 0.6);
  k.KorTillOpKlar();
}

// The collapse at induction: even the gentlest induction takes the pressure down within five
// minutes of the dose, and the pressor holds it above 45 mmHg until the pump takes over.
std::string Lektion(const KursResultat& r) {
  const float fore = r.Medel("MAP", 60, r.induktionVid);
  const float lagst = r.Minsta("MAP", r.induktionVid, r.induktionVid + 300);
  if (lagst > 0.95f * fore)
    return "the pressure did not fall at induction: " + std::to_string(fore) + " to " + std::to_string(lagst);
  const float fore_pump = r.Minsta("MAP", r.induktionVid, r.HandelseVid(kKodKanylering));
  if (fore_pump < 45.0f) return "the pressure fell to " + std::to_string(fore_pump) + " before the bypass";
  return LektionHjartlungmaskin(r);
}

}  // namespace

const KursRad kKurs19 = BypassRad(19,
    "arterial and central lines; heparin before induction; fentanyl 1 µg/kg, ketamine 1 mg/kg, "
    "rocuronium 0.6 mg/kg, tube, oxygen, isoflurane 0.5 %, propofol 2.5 mg/kg/h, ketamine 0.5 mg/kg on the face's "
    "depth bar and BIS, phenylephrine 2 µg/kg for a "
    "MAP below 65; bypass at 2.4 l/min/m² as soon as cannulated, topped up with starch, 34 °C, cardioplegia, "
    "rewarming, weaning, protamine",
    Modell, Lektion, 35.0, 0.9f);

}  // namespace qv::testing
