#include "engine/restore.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/clock.h"
#include "engine/ecc_flows.h"
#include "engine/size_factor.h"
#include "engine/submodels.h"
#include "engine/surgery.h"
#include "engine/breathing.h"
#include "engine/cases.h"

namespace qv {

namespace {

// The fluid balance's bounds on the haematocrit (fluids.cpp): below 1 ml of blood it keeps its
// value; it stays within 0.01..1.
constexpr double kMinstaBlodvolymForEVF = 1.0;
constexpr float kMinstaEVF = 0.01f, kStorstaEVF = 1.0f;

}  // namespace

void BlodvolymUrAndringen(Simulation& s) {
  // In the balance's own precision: the volume in double, the ratio rounded once to float.
  const double volym = std::max(static_cast<double>(s.gBlodvolymAndring), -static_cast<double>(kNormalBlodvolym)) +
                       kNormalBlodvolym;
  s.gBlodvolym = static_cast<float>(volym);
  if (volym >= kMinstaBlodvolymForEVF)
    s.gEVF = std::clamp(static_cast<float>(s.gErytrocytvolym / volym), kMinstaEVF, kStorstaEVF);
}

void InfusionUrPasarna(Simulation& s) { s.gInfusionVolymEffekt = static_cast<float>(InfusionsVolymEffekt(s)); }

double MaskinensNettovolym(const Simulation& s) {
  if (!FalletHarHjartlungmaskin(s.gPatientNr)) return 0.0;
  // The balance stops the volume at -kNormalBlodvolym and then no longer adds the machine's
  // share: the record cannot say what it held.
  if (s.gBlodvolymAndring <= -kNormalBlodvolym) return 0.0;
  const auto infusion = static_cast<float>(InfusionsVolymEffekt(s));
  return static_cast<double>(s.gBlodvolymAndring) - BlodvolymAndringUtanECC(s, infusion);
}

double SugensBlod(const Simulation& s) {
  if (!FalletHarHjartlungmaskin(s.gPatientNr) || s.gBlodningsFaktor != 0.0f) return 0.0;
  return std::max(TillEgen(s, static_cast<double>(s.gSugVolym) - s.gBlodforlust), 0.0);
}

bool MaskinenHarFlyttatBlod(const Simulation& s) {
  return s.gECCFlode > 0.0f || s.gECCVenosOppning < 100.0f ||
         std::abs(MaskinensNettovolym(s)) > kMaskinBalansTolerans;
}

void ReservoarUrPosten(Simulation& s) {
  const double sug = SugensBlod(s);
  s.gECCVolymBalans[2] = static_cast<float>(sug);
  const double volym = ECCReservoarVolym(kECCReservoarStart) - TillEgen(s, MaskinensNettovolym(s)) + sug;
  s.ECCReservoarNiva =
      std::clamp(static_cast<float>(kECCReservoarHojd - volym / kECCMlPerTwip), 0.0f, kECCReservoarHojd);
  // A reservoir that stood full has told of it in the record already.
  s.ECCReservoarFull = s.ECCReservoarNiva <= 0.0f ? int16_t{-1} : int16_t{0};
  s.gECCReservoarEVF = MaskinenHarFlyttatBlod(s) ? s.gEVF : 0.0f;
}

double StorstaDranage(double blodvolym) { return ECCDranageFlode(blodvolym, 0.0, 4.0); }

std::optional<std::pair<float, float>> FlodesmatareUrBlandningen(int16_t gasVal, float fgf, float farskgasN2O,
                                                                  float farskgasN2) {
  // FarskgasFranFlodesmatare: N2 = second x 79 / (fgf + 0.01) for air, N2O = second x 100 /
  // (fgf + 0.01) for nitrous oxide; the total is the two flows' sum.
  double andel = 0.0;
  if (gasVal == kGasValO2Luft) andel = farskgasN2 / 79.0;
  else if (gasVal == kGasValO2N2O) andel = farskgasN2O / 100.0;
  else return std::nullopt;
  const double andra = std::round(andel * (static_cast<double>(fgf) + 0.01) * 10.0) / 10.0;
  const double syre = std::round((fgf - andra) * 10.0) / 10.0;
  if (syre < 0.0) return std::nullopt;
  return std::pair{static_cast<float>(syre), static_cast<float>(andra)};
}

void FarskgasensSyre(Simulation& s) {
  s.gFarskgasO2 = std::clamp(100.0f - s.gFarskgasN2O - s.gFarskgasN2, 0.0f, 100.0f);
}

void KirTraumaMalUrPosten(Simulation& s) { s.gKirTraumaMal = KirTraumaMalIFasen(s); }

void LuftvagsTryckUrMedel(Simulation& s) { s.gLuftvagsTryck = s.gMedelLuftvagsTryck; }

#define QV_T(x) SattVarde{#x, &ModelState::x, nullptr, nullptr, nullptr}
#define QV_LM(x) SattVarde{#x, nullptr, &ModelState::x, nullptr, nullptr}
#define QV_GAS(x) SattVarde{#x, nullptr, nullptr, &KinetikLokal::x, nullptr}
#define QV_LOKAL(x) SattVarde{#x, nullptr, nullptr, nullptr, &KinetikLokal::x}

const std::vector<SattVarde>& SattningsVarden() {
  static const std::vector<SattVarde> lista = {
      // circulation and the heart's work
      QV_T(gSlagvolym), QV_T(gMedelartartryck), QV_T(gSystolisktTryck), QV_T(gDiastolisktTryck), QV_T(gCVP),
      QV_T(gPCWP), QV_T(gPAMP), QV_T(gPVR), QV_T(gTotaltFlode), QV_T(gECCDranage), QV_T(gECCTryck),
      QV_T(gKontraktilitet), QV_T(gSVRMin), QV_T(gSVRMax), QV_T(gSVRGolvHojning), QV_T(gSVRTakSankning),
      QV_T(gVKArbete), QV_T(gHKArbete), QV_T(gVKSyrgasBehov), QV_T(gHKSyrgasBehov), QV_T(gVKSyrgasTillgang),
      QV_T(gHKSyrgasTillgang), QV_T(gSTII), QV_T(gSTV5), QV_T(gVagusMal),
      // breathing and gas exchange
      QV_T(gTidalvolym), QV_T(gAndningsfrekvens), QV_T(gAndningsdriv), QV_T(gMinutvolym),
      QV_T(gAlveolarVentilation), QV_T(gLuftvagsTryck), QV_T(gToppTryck), QV_T(gEtCO2), QV_T(gInspCO2),
      QV_T(gInspN2), QV_T(gExpN2), QV_T(gFRC), QV_T(gSystemVolym),
      // oxygen, carbon dioxide and acid-base
      QV_T(gSvO2), QV_T(gVO2), QV_T(gVCO2), QV_T(gDO2), QV_T(gRQ), QV_T(gPH),
      // kidneys and the tissues' flows
      QV_T(gTimdiures), QV_T(gVavnadsFlode1), QV_T(gVavnadsFlode2), QV_T(gVavnadsFlode3),
      QV_T(gVavnadsVolym1), QV_T(gVavnadsVolym2), QV_T(gVavnadsVolym3),
      // the drugs' effects
      QV_LM(gLMEffekt), QV_T(gLMSympatikusFaktor), QV_T(gLMVagusFaktor), QV_T(gDiuretikaFaktor),
      QV_T(gSovnDjup), QV_T(gTOFKvot), QV_T(gMuskelstyrka),
      QV_GAS(gGasVavnadAndel1), QV_GAS(gGasVavnadAndel2), QV_GAS(gGasVavnadAndel3), QV_GAS(gGasEffekt),
      QV_LOKAL(gHypnosAnalgesi),
  };
  return lista;
}

#undef QV_T
#undef QV_LM
#undef QV_GAS
#undef QV_LOKAL

void Sattning(Simulation& s, int steg) {
  auto kopia = std::make_unique<Simulation>();
  for (int varv = 0; varv < steg; ++varv) {
    *kopia = s;
    SimuleraSekund(*kopia);
    for (const SattVarde& v : SattningsVarden()) {
      if (v.tal) s.*v.tal = (*kopia).*v.tal;
      if (v.lm) s.*v.lm = (*kopia).*v.lm;
      if (v.gas) s.*v.gas = (*kopia).*v.gas;
      if (v.lokal) s.*v.lokal = (*kopia).*v.lokal;
    }
  }
}

}  // namespace qv
