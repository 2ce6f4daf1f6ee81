#include "views/logic/ansikte.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/smoothing.h"
#include "engine/ecc_flows.h"
#include "engine/rytm.h"
#include "engine/simulation.h"

namespace qv {

namespace {
// A colour component rounded as the model rounds, within 0..255.
uint8_t Komponent(double v) {
  const int c = CInt(v);
  return static_cast<uint8_t>(std::clamp(c, 0, 255));
}

// Consciousness goes some 10-15 s after the brain's blood flow stops; the EEG is flat after
// about 30 s. The count never goes past that, so a long arrest clears as fast as a short one.
constexpr float kUtanCirkulationMax_s = 30.0f;
constexpr float kOgonenSluts_s = 12.0f;
constexpr float kEEGSjunker_s = 10.0f;
}  // namespace

bool UtanCerebralCirkulation(const Simulation& s) {
  // The arteries carry the heart's own pressure and the heart-lung machine's together: on a
  // clamped aorta the heart's term is only its floor of output while the pump perfuses.
  if (VisatMedeltryck(s) < 20.0f) return true;
  return UtanPuls(s.Rytm) && !(s.gECCFlode > 0.0f);
}

double CerebralAndel(float sekunderUtan) {
  return std::clamp(1.0 - (sekunderUtan - kEEGSjunker_s) / (kUtanCirkulationMax_s - kEEGSjunker_s), 0.0, 1.0);
}

void FoljCerebralCirkulation(Simulation& s) {
  // Simulated seconds since the last refresh: the refresh runs once a real second at any
  // speed; a clock that went back (a new or opened session) counts as no time.
  const float dt = std::clamp(s.gSimTid - s.gAnsikteSimTid, 0.0f, kUtanCirkulationMax_s);
  s.gAnsikteSimTid = s.gSimTid;
  const float steg = UtanCerebralCirkulation(s) ? dt : -dt;
  s.gSekunderUtanCirkulation = std::clamp(s.gSekunderUtanCirkulation + steg, 0.0f, kUtanCirkulationMax_s);
  // A patient who has died stops the clock; the face goes out at once.
  if (s.gDodRapporterad == -1) s.gSekunderUtanCirkulation = kUtanCirkulationMax_s;
}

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
  FoljCerebralCirkulation(s);
  const bool medveten = s.gSekunderUtanCirkulation < kOgonenSluts_s;
  const bool oppna = (d <= 0.8f && medveten) || s.gOgonkontroll == -1;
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
  // A brain without blood reads flat whatever the drugs; the depth itself is left alone.
  const double bis = std::max(0.0, 180 - std::sqrt(std::max(0.0f, s.gSovnDjup) + 1.0) * 80);
  const double andel = CerebralAndel(s.gSekunderUtanCirkulation);
  s.gBIS = static_cast<float>(bis * andel);
  v.bis = Format(s.gBIS, "##0", dec);

  // The bar goes down to its deepest with the index.
  const double e = std::min(2.1, std::min(d, 2.1f) * andel + 2.1 * (1 - andel));
  v.stapelDjup = e;
  v.stapelTopp = 450 + 600 * e;
  v.stapelHojd = 1295 - 600 * e;
  v.stapelFarg = {0, Komponent(100 * (2.2 - e)), Komponent(50 * e)};

  const std::string satt = s.Text(s.gKontrolleradVentilation == -1 ? 650 : 651);
  v.status = satt + " " + Str(CInt(s.gAndningsfrekvens)) + s.Text(653) + "  " +
             Str(CInt(100.0 * s.gTidalvolym) * 10) + s.Text(655);
  return v;
}

}  // namespace qv
