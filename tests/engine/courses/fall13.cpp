// Case 13, a ventriculoperitoneal shunt in an infant of 8 kg with a raised intracranial
// pressure: an induction without coughing, straining or hypercapnia; doses and fluids per kg.
#include "courses.h"
#include "vakter.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Serie("pCO2", [](const Simulation& x) { return x.ArteriellpCO2; });
  k.Serie("Temp", [](const Simulation& x) { return x.gTemperatur; });
  // No sedative premedication for a child whose consciousness tells of his pressure. Glucose
  // 2.5 % at 4 ml/kg/h (32 ml/h) through the cannula he has.
  k.Dropp(4, Vatska::Glukos25, 32);
  // He has the cuff, every five minutes, and the pressure is what it reads. An infant's output
  // is his heart rate: atropine 20 µg/kg at once for a rate below 98, the slowest his age has
  // at rest; ephedrine 0.1 mg/kg for a MAP below 40 with the heart not slow.
  k.tryckPaMonitorn = true;
  k.Blodtrycksvakt(40.0f, 0.1, Kurs::BarnetsBradykardi(FalletsAlderManader(13)), 0.0);
  k.Barnvagusvakt();
  // Oxygen by mask, 6 l/min, for three minutes.
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
  // An intravenous induction, deep before the laryngoscope: fentanyl 2 µg/kg, propofol
  // 3 mg/kg over 15 s, rocuronium 1 mg/kg (an infant's block is slow to come on at less),
  // the tube once the block is complete.
  k.BolusUg(lm::kFentanyl, 2.0);
  k.Sekunder(30);
  k.Bolus(lm::kPropofol, 3.0, 15);
  k.Bolus(lm::kRokuronium, 1.0);
  // By the mask with sevoflurane 1 % in 6 l/min while the block comes on: the propofol has
  // him asleep, and the circle gives him the whole dial at this flow, so more agent on top of
  // it takes his pressure below 40.
  AgensPaMask(k, Agens::Sevofluran, 1.0, 24, 8.0, 4);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 180);
  k.Intubera();
  // An infant's ventilation: 24/min, 8 ml/kg, PEEP 4, the rate kept to an end-tidal CO2 of
  // 4.2 % (the arterial runs above it) so that the pressure in the head does not rise;
  // oxygen and air 2 + 2 l/min; sevoflurane 2 % titrated to an infant's MAP of 45-75.
  k.Kontrollerad(24, 8.0, 4);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 2.0, 2.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  k.Agensvakt(Agens::Sevofluran, 45.0f, 75.0f, 1.5, 3.5);
  Koldioxidvakt(k, 4.2f);
  k.Minuter(3);
  k.StartaKirurgi();
  k.KorTillOpKlar();
  // The shunt is in: the agent off, oxygen 6 l/min, the block reversed, the tube out once he
  // breathes and the block has gone.
  k.Vaknar();
}

// No hypercapnia from the induction to the end.
std::string Lektion(const KursResultat& r) {
  const float co2 = r.HogstaMedian("pCO2", 60, r.induktionVid, r.opKlarVid);
  if (co2 > 6.0f) return "PaCO2 rose to " + std::to_string(co2) + " kPa";
  return "";
}

}  // namespace

const KursRad kKurs13 = [] {
  KursRad r;
  r.fall = 13;
  r.poangGolv = 58.0;
  r.kurs = "glucose 2.5 % 4 ml/kg/h; fentanyl 2 µg/kg, propofol 3 mg/kg, rocuronium 1 mg/kg, mask ventilation with "
           "sevoflurane 1 % at 6 l/min, tube; 24/min, 8 ml/kg, EtCO2 kept at 4.2 %; sevoflurane 2 % titrated; cuff every 5 min; atropine 20 µg/kg for a slowing below 98/min seen for 5 s; reversal, extubation";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
