// Case 17, reduction of a dislocated hip in a man with left main stem disease: a short full
// relaxation, and a heart that tolerates no change of pressure or rate.
#include "courses.h"
#include "vakter.h"

namespace qv::testing {
namespace {

void Modell(Kurs& k) {
  k.Serie("TOF", [](const Simulation& x) { return x.gTOFKvot; });
  // An arterial line to see every beat; Hartmann's at 300 ml/h.
  k.ArteriellLinje();
  k.Dropp(4, Vatska::Ringer, 300);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0);
  // His pain drives his heart: fentanyl 1 µg/kg, and esmolol 0.5 mg/kg should the rate
  // stay above 90 (at most every three minutes); phenylephrine 1 µg/kg should the MAP fall
  // below 80.
  k.BolusUg(lm::kFentanyl, 1.0);
  k.Vakt([nastaE = 0, nastaF = 0](Kurs& kk) mutable {
    if (kk.s.gPuls > 90.0f && kk.Tid() >= nastaE) {
      nastaE = kk.Tid() + 180;
      kk.Bolus(lm::kEsmolol, 0.5);
    }
    if (kk.r.induktionVid > 0 && kk.s.MAP < 80.0f && kk.Tid() >= nastaF) {
      nastaF = kk.Tid() + 120;
      kk.BolusUg(lm::kFenylefrin, 1.0);
    }
  });
  k.Minuter(3);
  // Fentanyl 1 µg/kg more, propofol 1.25 mg/kg slowly over 30 s, suxamethonium 1.5 mg/kg
  // for the few minutes of full relaxation, the tube at 60 s.
  k.BolusUg(lm::kFentanyl, 1.0);
  k.BolusUg(lm::kAlfentanil, 10.0, 3);
  k.Bolus(lm::kPropofol, 1.25, 30);
  k.Bolus(lm::kSuxameton, 1.5);
  k.Sekunder(55);
  DjuptNogForTub(k);
  k.Intubera();
  // Volume control 12/min, 7 ml/kg, PEEP 5; oxygen and air 1.5 + 1.5 l/min; sevoflurane 2 %,
  // titrated to a MAP of 80-100.
  // Oxygen and air 3 + 3 l/min for ten minutes to wash the agent in, then 1.5 + 1.5; the
  // knife once the agent has come up, two minutes after the tube.
  k.Kontrollerad(12, 7.0, 5);
  Inskoljning(k, 3.0, 3.0, k.Tid() + 600, 1.5, 1.5);
  k.Vaporisator(Agens::Sevofluran, 2.5);
  k.Agensvakt(Agens::Sevofluran, 80.0f, 100.0f, 1.0, 3.0);
  Djupvakt(k, lm::kPropofol, 0.3, 1.2f);
  k.Minuter(2);
  k.StartaKirurgi();
  // The surgeon needs the muscles relaxed until the hip is in: mivacurium 0.15 mg/kg.
  k.Sekunder(60);
  k.Bolus(lm::kMivakurium, 0.15);
  k.KorTillOpKlar();
  // Reduced: the agent off, oxygen 6 l/min; the tube out once he breathes.
  k.Vaporisator(Agens::Sevofluran, 0.0);
  k.Farskgas(Flik::Cirkel, kGasValO2Luft, 6.0, 0.0);
}

// The rate and the pressure kept within a tenth or so of his own through the induction and
// the manipulation, and the muscles relaxed when the hip goes in.
std::string Lektion(const KursResultat& r) {
  const int ind = r.induktionVid;
  const float egen = r.Medel("MAP", ind - 60, ind);
  const float lag = r.LagstaMAP(ind, r.opKlarVid), hog = r.HogstaMAP(ind, r.opKlarVid);
  if (lag < 0.65f * egen || hog > 1.2f * egen)
    return "MAP " + std::to_string(lag) + "-" + std::to_string(hog) + " against his own " + std::to_string(egen);
  const float puls = r.Hogsta("HR", ind, r.opKlarVid);
  if (puls > 100.0f) return "heart rate rose to " + std::to_string(puls);
  const int hoft = r.HandelseVid(kKodHoftprotes);
  if (hoft == 0) return "the hip did not go in";
  if (r.Varde("TOF", hoft) > 0.3f) return "TOF " + std::to_string(r.Varde("TOF", hoft)) + " when the hip went in";
  return "";
}

}  // namespace

const KursRad kKurs17 = [] {
  KursRad r;
  r.fall = 17;
  r.poangGolv = 55.0;
  r.kurs = "arterial line; fentanyl 1 µg/kg, esmolol 0.5 mg/kg for a rate above 90; alfentanil 10 µg/kg, propofol "
           "1.25 mg/kg over 30 s, suxamethonium 1.5 mg/kg, tube; sevoflurane 2.5 % (6 l/min for 10 min) titrated, "
           "propofol 0.3 mg/kg on the face's depth bar and BIS; the knife 2 min after the tube; mivacurium 0.15 mg/kg; phenylephrine "
           "for a MAP below 80";
  r.modell = Modell;
  r.lektion = Lektion;
  return r;
}();

}  // namespace qv::testing
