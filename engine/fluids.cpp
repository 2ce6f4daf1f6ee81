// Infusions, bleeding, the heart-lung machine's volume balance, blood volume and
// haematocrit; urine production; body temperature.
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "engine/ecc_flows.h"
#include "engine/simulation.h"
#include "engine/submodels.h"

namespace qv {

namespace {

// Below this blood volume (ml) the haematocrit is no longer a meaningful ratio; it keeps its
// last value. The highest haematocrit the model carries (red cells in a blood volume smaller
// than themselves); the lowest is kMinstaEVF (submodels.h).
constexpr double kMinstaBlodvolymForEVF = 1.0;
constexpr float kStorstaEVF = 1.0f;

}  // namespace

double InfusionsVolymEffekt(const Simulation& s) {
  double v = 0.0;
  const int antal = std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  for (int i = 1; i <= antal; ++i) {
    const auto b = static_cast<std::size_t>(i);
    v += (static_cast<double>(s.gVatskaVolym[b]) - s.gVatskaKvar[b]) * s.gVatskaVolymEffekt[b];
  }
  return v;
}

double BlodvolymAndringUtanECC(const Simulation& s, float infusion) {
  return static_cast<double>(infusion) - s.gPreopBlodforlust - s.gBlodforlust - s.gDiuresTotal * 0.4 -
         s.gVatskeForlust * 0.4;
}

// Bags drain into the circulation at their rates and add their volume effect; blood is lost
// at random (more with pressure and the case's bleeding tendency), by surgery (more under
// heparin, now and then a sudden bleed), partly recovered by the machine's suction; the
// machine's pump and drainage move blood and red cells in and out.
void BeraknaVatskaOchBlod(Simulation& s) {
  double r = 0.0;
  const int antal = std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  for (int i = 1; i <= antal; ++i) {
    const auto b = static_cast<std::size_t>(i);
    s.gVatskaKvar[b] = static_cast<float>(s.gVatskaKvar[b] - s.gVatskaTakt[b] / 3600.0);
    if (s.gVatskaKvar[b] < 0.0f) {
      s.gVatskaKvar[b] = 0.0f;
      s.gVatskaTakt[b] = 0.0f;
    } else {
      r += static_cast<double>(s.gVatskaErytro[b]) * s.gVatskaTakt[b] / 3600.0;
    }
  }
  const auto infusion = static_cast<float>(InfusionsVolymEffekt(s));

  const float b1 = static_cast<float>(s.slump.Rnd() * s.gBlodningsFaktor * s.MAP / 80.0);
  float kir = static_cast<float>(s.slump.Rnd() * s.gKirAktivitet * s.MAP / 80.0 * (2.0 - s.gHeparin) / 2.0);
  if (s.slump.Rnd() < 0.005 && s.gKirAktivitet != 0.0f) kir = static_cast<float>(kir + s.gKirAktivitet * 200.0);
  double l = static_cast<double>(kir) + b1;
  // A patient cannot bleed more than the blood he still has: both parts shrink alike.
  const double kvar = std::max(static_cast<double>(s.gBlodvolym), 0.0);
  if (l > kvar) {
    const double andel = kvar / l;
    kir = static_cast<float>(kir * andel);
    l = kvar;
  }

  // Blood crossing between the patient (the 70 kg adult's millilitres) and the machine (the
  // patient's own, as its reservoir and pump show them) is converted by the size factor. The
  // suction's setting is the patient's own millilitres too, so its cap on what it takes of
  // the second's bleeding is the model's after conversion: a child's pump takes the same
  // share of a child's bleed as an adult's of an adult's.
  if (s.gECCOppen != 0) {
    const double u = std::min(l, TillModell(s, s.gECCSug / 10.0));
    l -= u;
    const double uEgen = TillEgen(s, u);
    s.gECCVolymBalans[2] = static_cast<float>(s.gECCVolymBalans[2] + uEgen);
    s.ECCReservoarNiva = static_cast<float>(s.ECCReservoarNiva - uEgen * 0.5);
    s.ECCText7 = Format(s.gECCVolymBalans[2], "###0");
  }

  s.gBlodforlust = static_cast<float>(s.gBlodforlust + l);
  s.gSugVolym = static_cast<float>(static_cast<double>(s.gSugVolym) + kir);
  s.gErytrocytvolym = static_cast<float>(s.gErytrocytvolym + r - s.gEVF * l +
                                         ECCFlodeModell(s) * static_cast<double>(s.gECCReservoarEVF) * kMlPerSekundPerLMin -
                                         s.gECCDranage * static_cast<double>(s.gEVF) * kMlPerSekundPerLMin);
  // Red cells cannot be fewer than none.
  if (s.gErytrocytvolym < 0.0f) s.gErytrocytvolym = 0.0f;
  s.gECCVolymBalans[1] = static_cast<float>(
      s.gECCVolymBalans[1] + (ECCFlodeModell(s) - s.gECCDranage) * kMlPerSekundPerLMin);
  s.gVatskeForlust = static_cast<float>(s.gVatskeForlust + kOkansligForlustPerSekund);

  s.gBlodvolymAndring = static_cast<float>(BlodvolymAndringUtanECC(s, infusion) + s.gECCVolymBalans[1]);
  BlodvolymOchEVF(s);
}

void BlodvolymOchEVF(Simulation& s) {
  // The losses keep counting after the blood is gone (insensible loss, urine); the volume
  // itself stops at 0.
  const double normal = kNormalBlodvolym;
  if (s.gBlodvolymAndring < -normal) s.gBlodvolymAndring = static_cast<float>(-normal);
  s.gBlodvolym = static_cast<float>(s.gBlodvolymAndring + normal);
  const double volym = s.gBlodvolymAndring + normal;
  if (volym >= kMinstaBlodvolymForEVF) {
    s.gEVF = std::clamp(static_cast<float>(s.gErytrocytvolym / volym), kMinstaEVF, kStorstaEVF);
  }
}

// Urine follows the perfusion pressure and the left filling pressure (none below a mean
// pressure of 35 mmHg), falls with creatinine and sympathetic tone, and rises with diuretics.
// On bypass the kidney sees the machine's flow instead of a filling heart.
void BeraknaDiures(Simulation& s) {
  const double medel = s.gMedelartartryck;
  if (medel < 35.0) {
    s.gTimdiures = 0.0f;
    return;
  }
  double u;
  if (s.gECCFlode > 2.0f) {
    u = medel > 75.0 ? (s.gLVEDP + 6.0) * 600.0 + 4000.0 : (s.gLVEDP + 8.0) * (medel - 35.0) * 20.0;
  } else {
    if (s.gLVEDP < 0.0f) {
      s.gTimdiures = 0.0f;
      return;
    }
    u = medel > 75.0 ? s.gLVEDP * 600.0 + 4000.0 : (s.gLVEDP + 2.0) * (medel - 35.0) * 20.0;
  }
  // A left filling pressure far below 0 (airway pressure on an emptied heart) on bypass makes
  // no urine, as off bypass; the kidney never takes any back.
  s.gTimdiures = static_cast<float>(std::max(u, 0.0) / (s.gKreatinin + 30.0));
  const float f = static_cast<float>(1.0 / (static_cast<double>(s.Sympaticus) * s.Sympaticus / 16.0 + 1.0) *
                                     s.gDiuretikaFaktor);
  s.gTimdiures = static_cast<float>(static_cast<double>(s.gTimdiures) * f);
  s.gDiuresTotal = static_cast<float>(s.gDiuresTotal + s.gTimdiures / 3600.0);
}

// Metabolism warms and a 22 degree room cools the body (balanced at 37 degrees by a
// consumption of 250 ml/min); the heat exchanger pulls it toward its set temperature in
// proportion to the pump flow and inversely to body weight.
void BeraknaTemperatur(Simulation& s) {
  const float d = static_cast<float>(s.gVO2 * 0.000003 - (s.gTemperatur - 22.0) / 20000.0);
  s.gTemperatur = static_cast<float>(static_cast<double>(s.gTemperatur) + d);
  // A stopped pump exchanges no heat; skipping it also keeps a state without a patient's
  // weight (no case chosen) from dividing 0 by 0.
  if (s.gECCFlode != 0.0f && s.gVikt > 0.0f) {
    const float e =
        static_cast<float>((static_cast<double>(s.gECCTemp) - s.gTemperatur) * s.gECCFlode / 60.0 / s.gVikt);
    s.gTemperatur = static_cast<float>(static_cast<double>(s.gTemperatur) + e);
  }
}

}  // namespace qv
