// Venous return, cardiac output, resistances and pressures, and the oxygen balance of the
// two ventricles that limits the heart's pumping.
#include <algorithm>
#include <cmath>

#include "common/smoothing.h"
#include "engine/circulation_limits.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

namespace {

// The slowest rate the rhythm model produces (34 - 3 /min, a rate below 34 jittered by up to 3
// either way); a rate below it, which only a state set from outside can hold, counts as this
// in the per-beat divisions.
constexpr double kLagstaPuls = 31.0;
// The heart's own output never falls below this (l/min); the flow divisions use it as floor.
constexpr double kMinstaFlode = 0.1;
// The mean pressure BTSymp divides by is at least this (mmHg): at or below 0 the pressure
// reflex is simply at its strongest.
constexpr double kMinstaMedeltryck = 0.1;

double PerSlag(float puls) { return puls < kLagstaPuls ? kLagstaPuls : puls; }

// Supply over demand, at most 1. A demand of exactly 0 (stroke work cancelling the basal
// need) counts as fully supplied when any supply is left, as unsupplied when none is.
float SyrgasMal(float tillgang, float behov) {
  if (behov == 0.0f) return tillgang > 0.0f ? 1.0f : 0.0f;
  return std::min(static_cast<float>(static_cast<double>(tillgang) / behov), 1.0f);
}
float ArbetsMal(float arbete, float max) {
  return arbete > max ? static_cast<float>(static_cast<double>(max) / arbete) : 1.0f;
}

// One of the heart's four ratios: its target from the state, the share of itself it keeps
// each second, and its floor.
struct HjartKvot {
  const char* namn;
  float ModelState::*kvot;
  float (*mal)(const Simulation&);
  float behall, golv;
};
constexpr HjartKvot kHjartKvoter[] = {
    {"gVKSyrgasKvot", &ModelState::gVKSyrgasKvot,
     [](const Simulation& s) { return SyrgasMal(s.gVKSyrgasTillgang, s.gVKSyrgasBehov); }, 0.95f, 0.17f},
    {"gHKSyrgasKvot", &ModelState::gHKSyrgasKvot,
     [](const Simulation& s) { return SyrgasMal(s.gHKSyrgasTillgang, s.gHKSyrgasBehov); }, 0.95f, 0.32f},
    {"gVKArbetsKvot", &ModelState::gVKArbetsKvot,
     [](const Simulation& s) { return ArbetsMal(s.gVKArbete, s.gVKMaxArbete); }, 0.8f, 0.05f},
    {"gHKArbetsKvot", &ModelState::gHKArbetsKvot,
     [](const Simulation& s) { return ArbetsMal(s.gHKArbete, s.gHKMaxArbete); }, 0.8f, 0.21f},
};

}  // namespace

// Filling pressures from the blood volume, table tilt and airway pressure; a failing right
// ventricle raises the venous pressure and lowers the left filling. The left filling pressure
// sets the Starling preload of the output, best at 8 mmHg.
void BeraknaVenosAterflode(Simulation& s) {
  Utjamna(s.gLageEffekt, s.gLage, 0.9f);
  s.gCVP = static_cast<float>((s.gBlodvolymAndring * 0.005 + 6.0 + s.gLageEffekt + s.gMedelLuftvagsTryck * 0.2) *
                              s.gECCVenosOppning / 100.0);
  // The right ventricle's ratios have floors 0.32 and 0.21, so the product is above 0.
  s.gCVP = static_cast<float>(s.gCVP / (static_cast<double>(s.gHKSyrgasKvot) * s.gHKArbetsKvot));
  if (s.gCVP < -5.0f) s.gCVP = static_cast<float>(s.slump.Rnd() - 6.0);
  s.gPCWP = static_cast<float>(static_cast<double>(s.gHKSyrgasKvot) * s.gHKArbetsKvot * (s.gCVP + 2.0));
  s.gLVEDP = static_cast<float>(static_cast<double>(s.gVKSyrgasKvot) * s.gVKArbetsKvot * s.gPCWP -
                                s.gMedelLuftvagsTryck * 0.3);
  const float x = static_cast<float>((s.gLVEDP - 8.0) / 6.0);
  const double x2 = static_cast<double>(x) * x;
  const float mal = static_cast<float>(4.0 / (x2 * x2 + 4.0));
  Utjamna(s.PreloadFaktor, mal, 0.75f);
}

std::optional<KvotUnderMal> HjartkvotUnderSinMal(const Simulation& s) {
  // A heart that does not pump, beats at the rhythm's jittered floor or fills from the venous
  // pressure's random floor moves its supply and demand by chance from second to second: the
  // opened state's say nothing of the second that saved it.
  if (s.gPumpFaktor == 0.0f || s.gPuls < kLagstaPuls + 6.0f || s.gCVP <= -5.0f) return std::nullopt;
  for (const HjartKvot& k : kHjartKvoter) {
    const double lagst = std::max(static_cast<double>(k.behall) * k.golv + (1.0 - k.behall) * 0.5 * k.mal(s),
                                  static_cast<double>(k.golv));
    if (s.*k.kvot < lagst) return KvotUnderMal{k.namn, s.*k.kvot, lagst};
  }
  return std::nullopt;
}

float MyokardFaktor(const Simulation& s) {
  return static_cast<float>(static_cast<double>(s.gHKSyrgasKvot) * s.gVKSyrgasKvot * s.gHKArbetsKvot *
                            s.gVKArbetsKvot);
}

// Myocardial oxygen: stroke work plus a temperature-dependent basal need against a coronary
// supply that falls with the square of the heart rate; the smoothed ratios, and the work
// capacity of each ventricle, make the myocardial factor of the output and the ST deviations.
void BeraknaOrganPerfusion(Simulation& s) {
  const float bL = std::max(static_cast<float>((s.gTemperatur - 30.0) * 1200.0 / 7.0), 400.0f);
  const float bR = std::max(static_cast<float>((s.gTemperatur - 30.0) * 200.0 / 7.0), 60.0f);
  const double puls = PerSlag(s.gPuls);

  s.gVKArbete = static_cast<float>((static_cast<double>(s.gMedelartartryck) - s.gECCTryck - s.gCVP) *
                                   s.CardiacOutput / puls * 1000.0);
  s.gHKArbete = static_cast<float>((static_cast<double>(s.gPAMP) - s.gPCWP) * s.CardiacOutput / puls * 1000.0);
  s.gVKSyrgasBehov = static_cast<float>((s.gVKArbete + static_cast<double>(bL)) * 0.08);
  s.gHKSyrgasBehov = static_cast<float>((s.gHKArbete + static_cast<double>(bR)) * 0.2);

  const double c = s.gKoronarFlode * (80.0 / puls / puls) * 25.0 * s.SyrgasMattnad * s.gEVF;
  s.gVKSyrgasTillgang = std::max(static_cast<float>((static_cast<double>(s.gMedelartartryck) - s.gPCWP) * c), 0.0f);
  s.gHKSyrgasTillgang = std::max(static_cast<float>((static_cast<double>(s.gMedelartartryck) - s.gCVP) * c), 0.0f);

  for (const HjartKvot& k : kHjartKvoter) {
    Utjamna(s.*k.kvot, k.mal(s), k.behall);
    s.*k.kvot = std::max(s.*k.kvot, k.golv);
  }

  s.gMyokardFaktor = MyokardFaktor(s);
  s.gSTII = static_cast<float>((1.0 - s.gHKSyrgasKvot) * -10.0);
  s.gSTV5 = static_cast<float>((1.0 - s.gVKSyrgasKvot) * -10.0);
}

// The heart's output from sympathetic tone, preload, contractility, blood viscosity, the
// myocardium and the rhythm; the baroreflex moves the systemic resistance within limits that
// drugs, tone, flow and haematocrit shift; pressures follow from flow times resistance, with
// the heart-lung machine's flow added.
void BeraknaCirkulation(Simulation& s) {
  BeraknaHjartrytm(s);

  // The saturation has a floor of 1 % in the gas exchange; a state set from outside with 0
  // counts as 1 here.
  const double mattnad = s.SyrgasMattnad < 1.0f ? 1.0 : s.SyrgasMattnad;
  s.gPVR = static_cast<float>(static_cast<double>(s.SVR) * s.gPulmResFaktor / 15.0 * (100.0 / mattnad));
  if (s.gPVR > 12.0f) s.gPVR = static_cast<float>(s.slump.Rnd() + 11.5);
  s.gPAMP = static_cast<float>(static_cast<double>(s.CardiacOutput) * s.gPVR + s.gPCWP);

  // Viscosity: thinner blood flows more easily. The haematocrit is kept above 0 by the fluid
  // model; a state set from outside without red cells counts as the fluid model's floor.
  const double evf = s.gEVF > 0.0f ? s.gEVF : 0.01;
  const float h = static_cast<float>(std::sqrt(0.2 / evf + 0.5));
  BeraknaOrganPerfusion(s);

  s.CardiacOutput = static_cast<float>((std::sqrt(static_cast<double>(s.Sympaticus)) + 1.0) * 2.0 * s.PreloadFaktor *
                                       s.gKontraktilitet * h * s.gMyokardFaktor * s.gPumpFaktor);
  s.CardiacOutput = static_cast<float>((s.gAortaKlammad + 1.0) * s.CardiacOutput * s.gECCVenosOppning / 100.0);

  s.gECCDranage = static_cast<float>(ECCDranageFlode(s.gBlodvolym, s.gECCVenosOppning, s.gLageEffekt));

  const double puls = PerSlag(s.gPuls);
  s.gSlagvolym = static_cast<float>(s.CardiacOutput / puls);
  if (s.gSlagvolym > s.gMaxSlagvolym) {
    s.CardiacOutput = MinstaVarde(static_cast<float>(s.gMaxSlagvolym * puls), s.CardiacOutput);
    s.gSlagvolym = s.gMaxSlagvolym;
  }
  if (s.CardiacOutput < 0.1f) s.CardiacOutput = 0.1f;

  s.gTotaltFlode = static_cast<float>(KroppensFlode(s));
  const double q = s.gTotaltFlode < kMinstaFlode ? kMinstaFlode : s.gTotaltFlode;
  if (s.gTotaltFlode < 6.0f) {
    s.COSymp = static_cast<float>(36.0 / q / q);
  } else {
    Utjamna(s.COSymp, 1.0f, 0.5f);
  }

  if (s.gMedelartartryck > s.gNormalMAP + 10.0f) {
    s.SVR = static_cast<float>(s.SVR * 0.97);
  } else if (s.gMedelartartryck < s.gNormalMAP - 10.0f) {
    s.SVR = static_cast<float>(s.SVR * 1.03);
  }

  const double w = std::min(100.0 / (q * q), 20.0);
  const double term = 0.05 * w;
  s.gSVRMax = static_cast<float>(static_cast<double>(s.gSVRTak) - s.gSVRTakSankning - term);
  s.gSVRMin = static_cast<float>(static_cast<double>(s.gSVRGolvHojning) + s.gSVRGolv + 4.0 * s.Sympaticus);
  if (s.gSVRMax < s.gSVRMin) {
    const float mitt = static_cast<float>((static_cast<double>(s.gSVRMin) + s.gSVRMax) * 0.5);
    s.gSVRMin = mitt;
    s.gSVRMax = mitt;
  }
  if (s.gSVRMax < s.gSVRGolv) s.gSVRMax = s.gSVRGolv;
  if (s.gSVRMax > s.gSVRTak) s.gSVRMax = s.gSVRTak;
  if (s.gSVRMin > s.gSVRTak) s.gSVRMin = s.gSVRTak;
  if (s.gSVRMin < s.gSVRGolv) s.gSVRMin = s.gSVRGolv;
  const double viskositet = Viskositet(s.gEVF);
  s.gSVRMin = static_cast<float>(s.gSVRMin * viskositet);
  s.gSVRMax = static_cast<float>(s.gSVRMax * viskositet);
  if (s.SVR < s.gSVRMin) s.SVR = s.gSVRMin;
  if (s.SVR > s.gSVRMax) s.SVR = s.gSVRMax;

  s.MAP = static_cast<float>(static_cast<double>(s.CardiacOutput) * s.SVR);
  if (s.MAP < 0.0f) s.MAP = 0.1f;
  s.gECCTryck = static_cast<float>(ECCFlodeModell(s) * s.SVR);
  s.gMedelartartryck = static_cast<float>(static_cast<double>(s.gCVP) + s.MAP + s.gECCTryck);
  const double medel = s.gMedelartartryck < kMinstaMedeltryck ? kMinstaMedeltryck : s.gMedelartartryck;
  s.BTSymp = std::max(static_cast<float>(s.gNormalMAP / medel), 0.8f);

  if (s.MAP > kMAPTak) {
    s.MAP = static_cast<float>(s.slump.Rnd() * kMAPSpridning + kMAPOmTaket);
    // SVR is at least the floor times the viscosity factor, above 0 for every case.
    s.CardiacOutput = static_cast<float>((static_cast<double>(s.MAP) - s.gCVP) / s.SVR);
  }
  s.gSystolisktTryck = static_cast<float>(s.MAP * 1.36);
  s.gDiastolisktTryck = static_cast<float>(s.MAP * 0.82);
}

}  // namespace qv
