#pragma once
// The surgeon's scripted events. Each one changes the patient where the surgery does, tells
// the trainee what the surgeon says (message and picture), writes it to the record and, in
// the longer scripts, sets the next event. UtforKirHandelse (engine/submodels.h) runs the
// pending one when the clock reaches its time.

namespace qv {

struct Simulation;

// What the events set of the patient's case values and losses, so that a saved simulation
// knows what a session may hold beyond the case sheet.
constexpr float kKlamSVRGolv = 20.0f, kKlamSVRTak = 50.0f;   // the aorta clamped: resistance bounds
constexpr float kKlamVatskaTillbaka = 1500.0f;               // fluid loss the clamp gives back, ml
constexpr float kEnlungaCompliance = 16.0f, kEnlungaShunt = 1.8f;          // one-lung ventilation
constexpr float kEfterEnlungaCompliance = 26.0f, kEfterEnlungaShunt = 1.2f;  // both lungs again
constexpr float kEmbolusBortShunt = 1.2f, kEmbolusBortPulmRes = 0.3f;       // the clot out
constexpr float kKoronarOppnad = 1.0f;  // the coronary perfusion once the aorta is declamped

// Event codes of the script, the value of gHandelseKod.
enum KirKod : int {
  kKodAAAKlamVarning = 0,
  kKodAAAKlamPa = 1,
  kKodAAAAvklamVarning = 2,
  kKodAAAKlamAv = 3,
  kKodOperationSnartKlar = 4,
  kKodOperationKlar = 5,
  kKodMayfield = 79,
  kKodKraniotomi = 80,
  kKodKlipsSnart = 81,
  kKodKlipsPa = 82,
  kKodHoftprotes = 83,
  kKodLADKanylering = 85,
  kKodStoppaECC = 89,
  kKodKanylering = 90,
  kKodAortaKlamPa = 91,
  kKodAortaKlamAv = 92,
  kKodDekanylering = 93,
  kKodEmbolusBort = 94,
  kKodGraftKlara = 95,
  kKodKlaffKlar = 96,
  kKodEnlungaStart = 97,
  kKodEnlungaStopp = 98,
  kKodBarnFott = 99,
};

// Ruptured aortic aneurysm: the clamp is announced, goes on, is announced off, comes off.
void HandelseAAAKlamVarning(Simulation& s);
void HandelseAAAKlamPa(Simulation& s);
void HandelseAAAAvklamVarning(Simulation& s);
void HandelseAAAKlamAv(Simulation& s);
// End of the operation: twenty minutes left; finished (the patient is woken).
void HandelseOperationSnartKlar(Simulation& s);
void HandelseOperationKlar(Simulation& s);
// Cerebral aneurysm: head support, craniotomy, the clip announced, the clip on.
void HandelseMayfield(Simulation& s);
void HandelseKraniotomi(Simulation& s);
void HandelseKlipsSnart(Simulation& s);
void HandelseKlipsPa(Simulation& s);
// Dislocated hip: the prosthesis is back in place.
void HandelseHoftprotes(Simulation& s);
// Heart-lung machine cases: the bypass decision, cannulation, the aortic cross-clamp on and
// off, the repair, stopping the machine and decannulation. Cannulation waits for heparin,
// the clamp for pump flow and decannulation for the pump to stop and the heart to beat.
void HandelseLADKanylering(Simulation& s);
void HandelseKanylering(Simulation& s);
void HandelseAortaKlamPa(Simulation& s);
void HandelseKlaffKlar(Simulation& s);
void HandelseEmbolusBort(Simulation& s);
void HandelseGraftKlara(Simulation& s);
void HandelseAortaKlamAv(Simulation& s);
void HandelseStoppaECC(Simulation& s);
void HandelseDekanylering(Simulation& s);
// Lobectomy: one lung collapsed for the resection, then both ventilated again.
void EnlungaStart(Simulation& s);
void EnlungaStopp(Simulation& s);
// Caesarean section: the child is born, with the blood the delivery costs.
void HandelseBarnFott(Simulation& s);

}  // namespace qv
