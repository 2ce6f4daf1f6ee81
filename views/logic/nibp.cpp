#include "views/logic/nibp.h"

#include <cmath>

#include "common/numbers.h"
#include "engine/simulation.h"
#include "engine/journal.h"

namespace qv {

NIBPIntervall NIBPSpinn(const std::string& label, bool ned) {
  // The interval labels in the order a downward step runs through them.
  static const char* const kOrdning[] = {"5min", "2min", "1min", "---"};
  int i = 3;
  for (int k = 0; k < 4; ++k) if (label == kOrdning[k]) i = k;
  const int ny = ned ? (i + 1) % 4 : (i + 3) % 4;
  NIBPIntervall r;
  r.label = kOrdning[ny];
  r.klockFaktor = NIBPKlockFaktor(r.label);
  r.matNu = r.klockFaktor != 0;
  return r;
}

int NIBPKlockFaktor(const std::string& label) {
  if (label == "5min") return 30;
  if (label == "2min") return 12;
  if (label == "1min") return 6;
  return 0;
}

int32_t NIBPTimerIntervall(int32_t klockIntervallMs, int klockFaktor) {
  return CLng(static_cast<double>(klockIntervallMs) * klockFaktor * 1000.0 / 1000.0);
}

std::string MinSekText(const Simulation& s) {
  const int32_t sek = CLng(s.gSimTid);
  return Format(sek / 60, "00") + ":" + Format(sek % 60, "00");
}

// The cuff reads the heart's own pressures, without the heart-lung machine's term that the
// arterial line shows (VisatMedeltryck, engine/ecc_flows.h): it finds the pressure by the
// pulsations of the artery under it, and the pump's flow is steady. On the clamped aorta the
// heart's own systolic is a few mmHg, so the cuff shows "---/---" as a real one fails on bypass;
// its trend slot gets the same value, which an arterial line's minute sample overwrites.
void MatNIBP(Simulation& s, NIBPVisning& v, char dec) {
  SparaNIBPTrend(s);
  if (s.gSystolisktTryck >= 30) {
    v.tryck = Format(s.gSystolisktTryck, "###", dec) + " / " + Format(s.gDiastolisktTryck, "###", dec);
    v.medel = Format(s.MAP, "###", dec);
  } else {
    v.tryck = "---/---";
    v.medel = "---";
  }
  v.tid = MinSekText(s);
}

bool NIBPTick(Simulation& s) {
  if (++s.NIBPRakning < 10) return false;
  s.NIBPRakning = 0;
  return true;
}

std::array<double, 4> TOFHojder(float kvot, float muskelstyrka) {
  // Fade is the fourth twitch against the first, and the first is as strong as the muscle:
  // bars of twitch x ratio to the power 1, 2, 3, 4 would show the ratio cubed between them.
  std::array<double, 4> h{};
  const double forsta = 1035.0 * muskelstyrka;
  for (int i = 0; i < 4; ++i) h[static_cast<std::size_t>(i)] = forsta * std::pow(static_cast<double>(kvot), i / 3.0);
  return h;
}

std::array<double, 4> TOFHojder(const Simulation& s) { return TOFHojder(s.gTOFKvot, s.gMuskelstyrka); }

}  // namespace qv
