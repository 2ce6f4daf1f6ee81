/*
 * Carries out the one-shot drug menu commands against the Simulation through the Fragor question
 * interface. Each command first tests a state field and, if the drug does not apply, shows a
 * notice and returns; otherwise it asks, and only a Yes changes the state, in most cases followed
 * by a journal line. Heparin and protamine share gHeparin: heparin sets it to -1, while protamine
 * requires -1 and zero ECC flow and sets it back to 0.
 */
#include "drugs/special.h"

#include <cmath>

#include "common/dialogs.h"
#include "common/numbers.h"
#include "engine/simulation.h"
#include "engine/journal.h"

namespace qv {

void MenyHeparin_Click(Simulation& s, Fragor& f) {
  if (s.gHeparin == -1) {
    f.Notis(s.Text(563), s.Text(566));
    return;
  }
  if (!f.Fraga(s.Text(563), s.Text(564), 81)) return;
  s.gHeparin = -1;
  SkrivJournalRad(s, s.Text(2121));
}

void MenyKardioplegi_Click(Simulation& s, Fragor& f) {
  if (s.gAortaKlammad == 0) {
    f.Notis(s.Text(561), s.Text(562));
    return;
  }
  if (!f.Fraga(s.Text(561), s.Text(560), 82)) return;
  // Each Yes while clamped moves the end of the arrest to ten minutes from now.
  s.gKardioplegiTill = CInt(static_cast<double>(s.gSimTid) + 600.0);
  SkrivJournalRad(s, s.Text(2122));
}

void MenyProtamin_Click(Simulation& s, Fragor& f) {
  if (s.gECCFlode != 0.0f || s.gHeparin != -1) {
    f.Notis(s.Text(567), s.Text(568));
    return;
  }
  if (!f.Fraga(s.Text(567), s.Text(569), 83)) {
    // A No gets its own notice here, unlike the other commands, which return silently.
    f.Notis(s.Text(1), s.Text(2124));
    return;
  }
  s.gHeparin = 0;
  f.Notis(s.Text(1), s.Text(2123));
  SkrivJournalRad(s, s.Text(2123));
}

void Promiten_Click(Simulation& s, Fragor& f) {
  if (s.gPromit == -1) {
    f.Notis(s.Text(21), s.Text(20));
    return;
  }
  if (!f.Fraga(s.Text(21), s.Text(22), 79)) return;
  // This drug writes no journal line.
  s.gPromit = -1;
}

int16_t TribonatVolym(float be, float vikt) {
  // Example: a BE of -8 at 70 kg gives -0.25*-8*70 = 140; Tribonat_Click calls this only for a BE
  // at or below -5, so the result is never negative there.
  return CInt(-0.25 * static_cast<double>(be) * static_cast<double>(vikt));
}

void Tribonat_Click(Simulation& s, Fragor& f) {
  // Written as a negated conjunction, so a NaN BE or pH also counts as not indicated.
  if (!(s.BE <= -5.0f && s.gPH <= 7.4f)) {
    f.Notis(s.Text(24), s.Text(23));
    return;
  }
  int16_t v = TribonatVolym(s.BE, s.gVikt);
  std::string text = s.Text(77) + kNyRad + s.Text(78) + kNyRad + s.Text(79) + kNyRad + Str(v) + s.Text(80);
  if (!f.Fraga(s.Text(24), text, 80)) return;
  // A Yes halves the base excess, for example -8 becomes -4, whatever volume was offered.
  s.BE = s.BE / 2.0f;
  SkrivJournalRad(s, s.Text(82));
}

}  // namespace qv
