// Case 7, the bleeding trauma patient (laparotomy and femoral fixation): inducing a patient
// whose pressure lives on her sympathetic drive.
#include "courses.h"
#include "vakter.h"

namespace qv::testing {
namespace {

// The volume she had before the accident, ml (the physiology window's normal).
constexpr float kMalVolym = 5800.0f;

void Modell(Kurs& k) {
  k.Serie("Volym", [](const Simulation& x) { return x.gBlodvolym; });
  k.Serie("EVF", [](const Simulation& x) { return x.gEVF; });
  // Arterial, central venous line and urinary catheter on the way in; oxygen by mask at
  // once; two large cannulas beside the one she came with.
  k.Utrustning(UtrustningsVal::Avancerad);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  k.Venflon(true, true);
  // The blood lost given back: packed cells on the first drip while the haematocrit is
  // below 30 %, starch on the second and third, all at the lines' maximum, until the volume
  // is back.
  Volymvakt(k, kMalVolym, 0.30f, {1, 2, 3});
  k.Blodtrycksvakt(55.0f);
  // Five minutes of resuscitation before she is put to sleep.
  k.Minuter(5);
  // A full stomach: rapid sequence with a small dose that spares the sympathetic drive:
  // fentanyl 1 µg/kg, ketamine 0.5 mg/kg, suxamethonium 1.5 mg/kg, the tube at 45 s.
  k.BolusUg(lm::kFentanyl, 1.0);
  k.Bolus(lm::kKetamin, 1.0, 10);
  k.Bolus(lm::kSuxameton, 1.5);
  k.Sekunder(40);
  DjuptNogForTub(k);
  k.Intubera();
  // Volume control 12/min, 7 ml/kg, PEEP 5, oxygen and air 2 + 1 l/min, sevoflurane 1.5 %
  // titrated to the pressure; rocuronium 0.6 mg/kg for the laparotomy.
  k.Kontrollerad(12, 7.0, 5);
  Inskoljning(k, 4.0, 2.0, k.Tid() + 600, 2.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  k.Agensvakt(Agens::Sevofluran, 65.0f, 100.0f, 1.0, 3.0);
  Djupvakt(k, lm::kKetamin, 0.25);
  Koldioxidvakt(k, 4.5f);
  k.Bolus(lm::kRokuronium, 0.6);
  k.Minuter(1);
  k.StartaKirurgi();
  Analgesivakt(k, 110.0f, 70.0f);
  k.KorTillOpKlar();
}

// Neglect: the same anaesthetic, no lines beyond the one she came with and no fluids.
void Forsummelse(Kurs& k) {
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 8.0);
  k.Minuter(5);
  k.BolusUg(lm::kFentanyl, 1.0);
  k.Bolus(lm::kKetamin, 1.0, 10);
  k.Bolus(lm::kSuxameton, 1.5);
  k.Sekunder(40);
  DjuptNogForTub(k);
  k.Intubera();
  k.Kontrollerad(12, 7.0, 5);
  Inskoljning(k, 4.0, 2.0, k.Tid() + 600, 2.0, 1.0);
  k.Vaporisator(Agens::Sevofluran, 2.0);
  k.Bolus(lm::kRokuronium, 0.6);
  k.Minuter(1);
  k.StartaKirurgi();
  k.KorTillOpKlar();
}

// Resuscitated before the induction, she keeps her pressure through it; the volume and the
// red cells are kept up while she bleeds.
std::string Lektion(const KursResultat& r) {
  const int ind = r.induktionVid;
  const float fore = r.Varde("MAP", ind - 1);
  if (fore < 65.0f) return "MAP only " + std::to_string(fore) + " when she was induced";
  const float efter = r.LagstaMAP(ind, ind + 300);
  if (efter < 50.0f) return "MAP fell from " + std::to_string(fore) + " to " + std::to_string(efter) + " at the induction";
  if (const float map = r.LagstaMAP(r.induktionVid, r.opKlarVid); map < 45.0f) return "MAP held at " + std::to_string(map);
  const float volym = r.Minsta("Volym", r.kirurgiVid, r.opKlarVid);
  if (volym < 0.85f * kMalVolym) return "blood volume fell to " + std::to_string(volym);
  const float evf = r.Varde("EVF", r.opKlarVid);
  if (evf < 0.25f) return "haematocrit " + std::to_string(evf) + " at the end";
  return "";
}

// The same induction without the volume: the pressure falls much further.
std::string ForsummelseLektion(const KursResultat& m, const KursResultat& f) {
  const float modell = m.LagstaMAP(m.induktionVid, m.induktionVid + 300);
  const float forsummad = f.LagstaMAP(f.induktionVid, f.induktionVid + 300);
  if (forsummad > modell - 15.0f)
    return "unresuscitated, MAP after the induction " + std::to_string(forsummad) + " against " + std::to_string(modell);
  return "";
}

}  // namespace

const KursRad kKurs07 = [] {
  KursRad r;
  r.fall = 7;
  r.poangGolv = 47.0;
  r.kurs = "two large cannulas and lines; packed cells and starch at the lines' maximum for 5 min before "
           "and all through; fentanyl 1 µg/kg, ketamine 1 mg/kg, suxamethonium 1.5 mg/kg, tube; "
           "sevoflurane 2 % at 6 l/min for 10 min, titrated; ketamine 0.25 mg/kg on the face's depth bar and BIS; rocuronium";
  r.modell = Modell;
  r.forsummelse = Forsummelse;
  r.lektion = Lektion;
  r.forsummelseLektion = ForsummelseLektion;
  return r;
}();

}  // namespace qv::testing
