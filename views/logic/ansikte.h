#pragma once
// The face: pupils, skin colour, face picture, depth bar, BIS-like index and breathing line.
#include <string>

#include "common/trace_canvas.h"

namespace qv {

struct Simulation;

// What the face window shows after one refresh (positions in twips of the window design).
struct AnsiktsVisning {
  bool pupillerSynliga = false;
  double pupillBredd = 0;          // both pupils, 0.6 x the smoothed pupil size
  double vansterLeft = 0, hogerLeft = 0;  // keep the pupils centred at x 620 and 2120
  Rgb hud;                          // skin colour patch
  std::string bildNamn;             // face picture file
  bool nyBild = false;              // the picture changed and is to be loaded
  std::string bis;                  // the index as shown
  double stapelDjup = 0;                  // the depth the bar is drawn at, 0 to 2.1
  double stapelTopp = 0, stapelHojd = 0;  // depth bar inside its column
  Rgb stapelFarg;
  std::string status;               // breathing mode, rate and tidal volume
};

// Target of the pupil size (twips) for a depth of anaesthesia and sympathetic tone: wide
// when awake and aroused, narrowing with depth, dilating through excitation at a depth of
// 0.8 to 1 and again when very deep; fixed and wide in circulatory arrest.
float PupillMal(float djup, float sympaticus, float totaltFlode);
// The face picture file for the state (grade by haematocrit, cyanosis, closed eyes).
std::string AnsiktsBildNamn(int patientNr, float evf, float saturation, bool ogonOppna);

// True while the brain gets no blood: ventricular fibrillation or asystole without the
// heart-lung machine's flow, or an arterial pressure (the heart's and the machine's together)
// below 20 mmHg.
bool UtanCerebralCirkulation(const Simulation& s);
// The share of the drugs' index that a brain shows after `sekunderUtan` seconds without a
// circulation: all of it for 10 s, then falling to nothing at 30 s, when the EEG is flat.
double CerebralAndel(float sekunderUtan);
// Counts the seconds without a circulation up to 30 while it lasts and back down, second by
// simulated second, once it has returned; a patient who has died counts as 30 at once.
void FoljCerebralCirkulation(Simulation& s);

// The once-a-second refresh; smooths the pupil size and sets the index. Some 12 s into a
// circulatory arrest the eyes close and the index falls to 0 (the depth bar to its deepest),
// whatever the drugs allow; all come back within as long again once the circulation returns.
AnsiktsVisning AnsikteUtmatning(Simulation& s, char dec = '.');

}  // namespace qv
