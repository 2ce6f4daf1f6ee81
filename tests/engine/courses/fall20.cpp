// Case 20, the coronary bypass in an old, small woman with a left main stem: the heart's oxygen
// balance is kept by a steady rate and pressure, never a fast heart, a low or a high pressure,
// outside the bypass.
#include "hjartlungmaskin.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Utrustning(UtrustningsVal::Avancerad);
  Fenylefrinvakt(k, 70.0f, 1.0);
  Metoprololvakt(k, 85.0f, 75.0f, 4);
  Atropinvakt(k);
  Ventilationsvakt(k, 7.0, 5);
  // The agent is turned down when the pressure falls below 70 and up when it rises above 110.
  k.Agensvakt(Agens::Isofluran, 70.0f, 110.0f, 0.4, 1.5);
  k.Venflon(true, true);
  k.Dropp(1, Vatska::Ringer, 500);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  k.Minuter(3);
  // A gentle induction for the old heart: fentanyl 3 µg/kg slowly, propofol 0.5 mg/kg,
  // rocuronium.
  k.BolusUg(lm::kFentanyl, 3.0, 30);
  k.Sekunder(60);
  k.Bolus(lm::kPropofol, 0.5, 20);
  // A propofol infusion keeps her asleep beside the agent, and through the bypass.
  k.Pump(1, lm::kPropofol, 2.0);
  k.Bolus(lm::kRokuronium, 0.6);
  // A little more propofol while the block sets in, and alfentanil 10 µg/kg half a minute
  // before the laryngoscope, which more than halves the depth for some seconds (without it
  // the depth fell to 0.83, the eyes a breath from opening).
  k.Sekunder(30);
  k.Bolus(lm::kPropofol, 0.7, 10);
  k.KorTills([](const Simulation& x) { return x.gTOFKvot < 0.1f; }, 180);
  k.BolusUg(lm::kAlfentanil, 10.0, 10);
  k.Sekunder(30);
  k.Intubera();
  k.Kontrollerad(12, 7.0, 5);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 2.0, 2.0);
  k.Vaporisator(Agens::Isofluran, 0.8);
  k.Minuter(3);
  k.StartaKirurgi();
  // The surgeon asks for heparin when he decides to cannulate; it is ready at once.
  k.NarHandelse(kKodLADKanylering, [](Kurs& kk) { kk.Heparin(); });
  Bypassen(k, 32.0, Vatska::HES, 1.0);
  k.KorTillOpKlar();
}

// The oxygen balance outside the bypass: from the induction to the cannulation and from the
// pump's stop to the end, the pressure stays within 60-120 mmHg nine seconds in ten and the
// rate does not rise above the patient's own before the induction.
std::string Lektion(const KursResultat& r) {
  const float fore = r.Medel("HR", 60, r.induktionVid);
  int utanfor = 0, sekunder = 0;
  auto granska = [&](int fran, int till) {
    for (int t = fran; t < till; ++t) {
      const float p = r.Varde("MAP", t);
      ++sekunder;
      if (p < 60.0f || p > 120.0f) ++utanfor;
    }
  };
  granska(r.induktionVid, r.HandelseVid(kKodKanylering));
  granska(r.HandelseVid(kKodDekanylering), r.opKlarVid);
  if (utanfor * 10 > sekunder) return std::to_string(utanfor) + " of " + std::to_string(sekunder) + " s outside 60-120 mmHg";
  if (r.Medel("HR", r.induktionVid, r.HandelseVid(kKodKanylering)) > fore + 5.0f) return "tachycardia before bypass";
  return LektionHjartlungmaskin(r);
}

}  // namespace

const KursRad kKurs20 = BypassRad(20,
    "arterial and central lines; fentanyl 3 µg/kg, propofol 0.5 + 0.7 mg/kg and 2 mg/kg/h, rocuronium 0.6 mg/kg, "
    "alfentanil 10 µg/kg, tube, isoflurane 0.4-1.5 % to the pressure, phenylephrine 1 µg/kg for a MAP below 70, metoprolol for a "
    "rate above 85; heparin on the surgeon's word; bypass at 2.4 l/min/m² topped up with starch, the "
    "oxygenator's gas to the PaCO2, 32 °C, cardioplegia, rewarming, weaning, protamine",
    Modell, Lektion, 28.0, 0.9f);

}  // namespace qv::testing
