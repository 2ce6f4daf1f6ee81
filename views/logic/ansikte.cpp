#include "views/logic/ansikte.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/smoothing.h"
#include "engine/simulation.h"

namespace qv {

namespace {
// A colour component rounded as the model rounds, within 0..255.
uint8_t Komponent(double v) {
  const int c = CInt(v);
  return static_cast<uint8_t>(std::clamp(c, 0, 255));
}
}  // namespace

float PupillMal(float d, float sympaticus, float totaltFlode) {
  const double rotS = std::sqrt(std::max(0.0f, sympaticus));
  double t;
  if (d <= 0.8f) t = (1 - 0.4 * d) * 100 * rotS;
  else if (d <= 0.9f) t = 68 * rotS * ((d - 0.8) * 30 + 1);
  else if (d <= 1) t = (1 - (d - 0.9) * 8) * 272 * rotS;
  else if (d <= 3.5f) t = (1 - 0.05 * d) * 54 * rotS;
  else t = 45 * rotS * ((d - 3.5) * 4 + 1);
  t = std::clamp(t, 100.0, 250.0);
  if (totaltFlode < 0.2f) t = 300;
  return static_cast<float>(t);
}

std::string AnsiktsBildNamn(int patientNr, float evf, float saturation, bool ogonOppna) {
  std::string namn = patientNr == 14 ? "Ansikte14_" : "AnsikteVit";
  namn += evf > 0.3f ? "1" : evf > 0.2f ? "2" : "3";
  if (saturation <= 85) namn += "c";
  if (!ogonOppna) namn += "b";
  return namn + ".gif";
}

AnsiktsVisning AnsikteUtmatning(Simulation& s, char dec) {
  AnsiktsVisning v;
  const float d = s.gAnestesiDjup;
  Utjamna(s.gPupillStorlek, PupillMal(d, s.Sympaticus, s.gTotaltFlode), 0.5f);
  const double p = s.gPupillStorlek;
  const bool oppna = d <= 0.8f || s.gOgonkontroll == -1;
  v.pupillerSynliga = oppna;
  v.pupillBredd = 0.6 * p;
  v.vansterLeft = 620 - 0.3 * p;
  v.hogerLeft = 2120 - 0.3 * p;

  const double sat = std::max(40.0f, s.SyrgasMattnad);
  const double g = std::fabs(240 - 600.0 * s.gEVF);
  v.hud = {Komponent(70 + 1.5 * sat), Komponent(g), Komponent(100 * g / sat)};

  v.bildNamn = AnsiktsBildNamn(s.gPatientNr, s.gEVF, static_cast<float>(sat), oppna);
  v.nyBild = v.bildNamn != s.AnsiktsBildNamn;
  if (v.nyBild) s.AnsiktsBildNamn = v.bildNamn;

  // The hypnotic depth is never negative in the model; a negative one reads as awake.
  s.gBIS = static_cast<float>(std::max(0.0, 180 - std::sqrt(std::max(0.0f, s.gSovnDjup) + 1.0) * 80));
  v.bis = Format(s.gBIS, "##0", dec);

  const double e = std::min(d, 2.1f);
  v.stapelTopp = 450 + 600 * e;
  v.stapelHojd = 1295 - 600 * e;
  v.stapelFarg = {0, Komponent(100 * (2.2 - e)), Komponent(50 * e)};

  const std::string satt = s.Text(s.gKontrolleradVentilation == -1 ? 650 : 651);
  v.status = satt + " " + Str(CInt(s.gAndningsfrekvens)) + s.Text(653) + "  " +
             Str(CInt(100.0 * s.gTidalvolym) * 10) + s.Text(655);
  return v;
}

}  // namespace qv
