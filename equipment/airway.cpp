#include "equipment/airway.h"

#include "engine/simulation.h"
#include "engine/surgery.h"
#include "equipment/anaesthetic_machine.h"
#include "engine/journal.h"

namespace qv {

namespace {
// A patient between light and adequate anaesthesia reacts violently to the laryngoscope.
bool Excitationsfas(float djup) { return djup > 0.7f && djup < 1.0f; }
}  // namespace

void Intubation_Click(Simulation& s) {
  const float x = s.gAnestesiDjup;
  const float p = s.gMuskelstyrka * s.gTOFKvot;
  if (Excitationsfas(x)) {
    VisaMeddelande(s, s.Text(1932), s.Text(1933), "lskoptub.gif");
    SkrivJournalRad(s, s.Text(1932));
  }
  s.KirTrauma = 9.0f;
  s.gKirTraumaMal = kKirTraumaMalEfterLaryngoskop;
  if (s.slump.Rnd() < 0.1) s.gVagusHandelse = 1.1f;
  // Airway reflexes of a light patient: coughing with strong muscles, pain.
  if (x < 0.5f) {
    if (p > 0.5f) SpelaLjud(s, "Hosthost.WAV");
    if (p > 0.3f) SpelaLjud(s, "Ouch.WAV");
  }
  if (x < 0.7f && p > 0.5f) SpelaLjud(s, "Ouch.WAV");
  // The depth is never negative, so the divisor is at least 0.5.
  const double r = s.slump.Rnd();
  if (r <= p * 0.5 / (x + 0.5)) {
    VisaMeddelande(s, s.Text(1928), s.Text(kTextIntubationMisslyckad), "lskoptub.gif");
    SkrivJournalRad(s, s.Text(kTextIntubationMisslyckad));
    return;
  }
  s.gIntuberad = -1;
  if (s.gRESPOppen == -1) s.RESP.Image2 = "Tub48.gif";
  s.PatientBild = "TubPat";
  SpelaLjud(s, "Tada.WAV");
  VisaMeddelande(s, s.Text(1928), s.Text(kTextIntuberad), "lskoptub.gif");
  SkrivJournalRad(s, s.Text(kTextIntuberad));
}

void Extubation_Click(Simulation& s) {
  const float x = s.gAnestesiDjup;
  const float p = s.gMuskelstyrka * s.gTOFKvot;
  if (Excitationsfas(x)) VisaMeddelande(s, s.Text(1926), s.Text(1927), "MASK.bmp");
  s.PatientBild = s.RESPGasVal == kGasValLuft ? "Pat" : "MaskPat";
  s.gIntuberad = 0;
  s.KirTrauma = 5.0f;
  s.gKirTraumaMal = kKirTraumaMalEfterOp;
  s.gTidalvolym = static_cast<float>(p * 0.475);
  SpelaLjud(s, "Tada.WAV");
  VisaMeddelande(s, s.Text(1928), s.Text(kTextExtuberad), "lskoptub.gif");
  SkrivJournalRad(s, s.Text(kTextExtuberad));
  if (p > 0.5f) SpelaLjud(s, "Hosthost.WAV");
  if (s.gRESPOppen == -1) s.RESP.Image2 = "Mask48.gif";
}

}  // namespace qv
