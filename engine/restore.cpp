#include "engine/restore.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/breathing.h"
#include "engine/cases.h"
#include "engine/clock.h"
#include "engine/ecc_flows.h"
#include "engine/size_factor.h"
#include "engine/submodels.h"
#include "engine/surgery.h"

namespace qv {

namespace {

// The depth at which a catheter lies in the pulmonary artery, cm.
constexpr float kPAKateterIArtaren = 46.0f;

// Where the anaesthetic machine's window is open and its flowmeters are not the saved mixture's
// tenths, the machine delivers what they show.
void FarskgasflodeUrMatarna(Simulation& s, bool flodenUrBlandningen) {
  if (!flodenUrBlandningen && s.gRESPOppen == -1) s.gFarskgasflode = FlodesmatarnasFlode(s.FlodeO2, s.FlodeBlandgas);
}

}  // namespace

void AterstallSession(Simulation& s, bool flodenUrBlandningen) {
  PAKateterUrPosten(s);
  FarskgasflodeUrMatarna(s, flodenUrBlandningen);
  FarskgasensSyre(s);
  KirTraumaMalUrPosten(s);
  CirkelnsReservoarUrPosten(s);
  LungansGasUrPosten(s);
  s.gECCVolymBalans[1] = static_cast<float>(MaskinensNettovolym(s));
  // The blood volume and the haematocrit as the balance leaves them each second.
  BlodvolymOchEVF(s);
  // The machine's window, where it came back, filled its reservoir with a fresh prime.
  if (s.gECCOppen == -1) ReservoarUrPosten(s);
  // The record's clock reads the saved time from the start, not the session that was ended.
  s.gSimMinuter = SimMinuter(s.gSimTid);
  // What the model derives each second and carries into the next, from the saved values.
  LuftvagsTryckUrMedel(s);
  Sattning(s);
  // The systemic flow the record does not hold, as the circulation makes it from the saved
  // output and the restored pump: the gas kinetics mix the pump's blood by it before the
  // circulation's first step.
  s.gTotaltFlode = static_cast<float>(KroppensFlode(s));
}

const std::vector<std::string_view>& AterbyggdaVarden() {
  static const std::vector<std::string_view> lista = {
      "gPAKatPosition", "gFarskgasflode", "gFarskgasO2", "gKirTraumaMal", "gECCVolymBalans", "gBlodvolym",
      "gEVF", "ECCReservoarNiva", "gECCReservoarEVF", "gSimMinuter", "gLuftvagsTryck", "gTotaltFlode"};
  return lista;
}

void PAKateterUrPosten(Simulation& s) {
  if (s.gPAKatInlagd == -1) s.gPAKatPosition = kPAKateterIArtaren;
}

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
  return BlodGenomMaskinen(s) || std::abs(MaskinensNettovolym(s)) > kMaskinBalansTolerans;
}

void ReservoarUrPosten(Simulation& s) {
  const double sug = SugensBlod(s);
  s.gECCVolymBalans[2] = static_cast<float>(sug);
  s.ECCReservoarNiva = ECCReservoarTopp(ECCReservoarVolym(kECCReservoarStart) - TillEgen(s, MaskinensNettovolym(s)) + sug);
  // A reservoir that stood full has told of it in the record already.
  s.ECCReservoarFull = s.ECCReservoarNiva <= 0.0f ? int16_t{-1} : int16_t{0};
  s.gECCReservoarEVF = MaskinenHarFlyttatBlod(s) ? s.gEVF : 0.0f;
}

void FarskgasensSyre(Simulation& s) {
  const auto blandning = FlodesmatarnaBlandar(s)
                             ? FlodesmatarnasBlandning(s.RESPGasVal, s.FlodeO2, s.FlodeBlandgas, s.gFarskgasflode)
                             : std::nullopt;
  s.gFarskgasO2 = blandning ? blandning->o2 : ReglagensSyre(s.gFarskgasN2O, s.gFarskgasN2);
}

void LungansGasUrPosten(Simulation& s) {
  const double o2 = std::max(static_cast<double>(s.gAlveolarPO2), 0.0);
  double medel = 0;
  for (std::size_t a = 1; a <= 4; ++a) medel += static_cast<double>(s.gGasAlveolar[a]);
  const double n2o = s.gGasAlveolar[5];
  const double helt = o2 + medel + n2o;
  if (!(o2 + medel + n2o * std::max(0.0, 1.0 - medel / 100.0) > 100.0 + kLungansRundning)) return;
  // Every gas scaled by k, the nitrous oxide's share shrinks with the agents' k too:
  // k x (O2 + agents + N2O) - k^2 x N2O x agents / 100 = 100, the smaller root, written so it
  // stays exact without an agent.
  const double k = 200.0 / (helt + std::sqrt(std::max(helt * helt - 4.0 * n2o * medel, 0.0)));
  s.gAlveolarPO2 = static_cast<float>(o2 * k);
  for (std::size_t a = 1; a <= 5; ++a) s.gGasAlveolar[a] = static_cast<float>(s.gGasAlveolar[a] * k);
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
