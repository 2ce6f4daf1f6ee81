#include "engine/init.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "common/text.h"
#include "engine/cases.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "engine/journal.h"

namespace qv {
namespace {

constexpr int kAntalLakemedel = 50;
constexpr int kAntalPumpar = 4;
constexpr int kAntalDropp = 4;
constexpr int kPasarAttTomma = 40;          // bags 1..40 of the 50-entry bag table
constexpr std::size_t kVatskaNamnBredd = 20;
constexpr int kAntalPoangRaknare = 12;
constexpr std::size_t kTryckEnhetBredd = 5;

std::string Gemener(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t;
}

// Values the patient starts from, derived from the case just chosen.
void HarleddaFallvarden(Simulation& s) {
  s.gTotaltFlode = s.CardiacOutput;
  s.gBlodvolym = kNormalBlodvolym - s.gPreopBlodforlust;
  s.gErytrocytvolym = s.gEVFPreop * s.gBlodvolym;
  s.gEVF = s.gEVFPreop;
  s.gKirTraumaMal = s.KirTrauma;  // the stimulation starts at rest on its own target
}

// Air in the breathing system and in the lungs, a calm patient with no losses yet, no
// surgery, the clock standing at 0.
void Startvarden(Simulation& s) {
  s.gLevereradN2 = 79.0f;
  s.gSystemN2 = 79.0f;
  s.gLevereradO2 = 21.0f;
  s.gSystemO2 = 21.0f;
  s.gLevereradN2O = 0.0f;
  s.gLevereradHalotan = 0.0f;
  s.gLevereradIsofluran = 0.0f;
  s.gLevereradDesfluran = 0.0f;
  s.gLevereradSevofluran = 0.0f;

  s.gAlveolarPO2 = 18.0f;
  s.gAutoPEEP = 0.0f;
  // The airway pressures of the last patient's ventilator must not raise this one's venous
  // pressure: the new patient starts breathing at ambient pressure.
  s.gLuftvagsTryck = 0.0f;
  s.gMedelLuftvagsTryck = 0.0f;
  s.gFRC = 2000.0f;
  s.gSystemVolym = 8.0f;

  s.gAndningsfrekvens = 20.0f;
  s.gInspFraktion = 0.33f;
  s.gCO2Forrad = 5000.0f;
  s.gRQ = 0.83f;

  s.gVKSyrgasKvot = 1.0f;
  s.gHKSyrgasKvot = 1.0f;
  s.gVKArbetsKvot = 1.0f;
  s.gHKArbetsKvot = 1.0f;
  s.gMyokardFaktor = 1.0f;

  s.gVagusDivisor = 1.0f;
  s.gVagusMal = 1.0f;
  s.gVagusHandelse = 1.0f;

  s.gTOFKvot = 1.0f;
  s.gMuskelstyrka = 1.0f;

  s.gPH = 7.4f;
  s.gTemperatur = 37.0f;

  s.gBlodforlust = 0.0f;
  s.gSugVolym = 0.0f;
  s.gDiuresTotal = 0.0f;
  s.gVatskeForlust = 0.0f;
  s.gECCVolymBalans[1] = 0.0f;
  s.gECCVolymBalans[2] = 0.0f;

  s.gKirAktivitet = 0.0f;
  s.gOpSlut = 0.0f;
  s.gHandelseTid = 0.0f;  // the clock starts counting at 1, so no scripted event can run
  s.gAortaKlammad = 0;

  s.gLage = 0.0f;
  s.gLageEffekt = 0.0f;
  s.gPupillStorlek = 150.0f;
  s.gSekunderUtanCirkulation = 0.0f;
  s.gAnsikteSimTid = 0.0f;

  s.gSimTid = 0.0f;
  // Kept in step with the clock: the first trend sample of the new session, taken before
  // the clock ticks, must land in minute 0 and not in the last minute of the previous one.
  s.gSimMinuter = 0.0f;
  s.gSimHastighet = 1.0f;

  s.gPoang = 0;
}

// The machine, airway, lines and delivery as a new patient arrives: air from the machine,
// not intubated, only the small cannula in, no special drug given, no bag hung.
void UtrustningOchTillforsel(Simulation& s) {
  s.gFarskgasN2 = 79.0f;
  s.gFarskgasO2 = 21.0f;
  s.gFarskgasN2O = 0.0f;
  s.gVaporHalotan = 0.0f;
  s.gVaporIsofluran = 0.0f;
  s.gVaporDesfluran = 0.0f;
  s.gVaporSevofluran = 0.0f;

  s.gIntuberad = 0;
  s.gVenflon10 = -1;
  // A previous patient's cannulas, catheter balloon and bypass cannulation must not carry
  // over; the equipment choice sets the lines of the new patient afterwards.
  s.gVenflon14 = 0;
  s.gVenflon20 = 0;
  s.gPABallong = 0;
  s.gKanylerad = 0;
  s.gECCVenosOppning = 100.0f;

  s.gMaxInfusion = 1600.0f;
  s.gPromit = 0;
  s.gHeparin = 0;
  s.gKardioplegiTill = 0;
  s.gAntalInfusioner = 0;
}

void TommaTabeller(Simulation& s) {
  for (int n = 1; n <= kAntalLakemedel; ++n) {
    const auto i = static_cast<std::size_t>(n);
    s.gLMCentral[i] = 0.0f;
    s.gLMPerifer1[i] = 0.0f;
    s.gLMPerifer2[i] = 0.0f;
    s.gLMEffektTillskott[i] = 0.0f;
    s.gLMPlasmaKonc[i] = 0.0f;
    s.gLMEffektKonc[i] = 0.0f;
    s.gLMPeriferKonc1[i] = 0.0f;
    s.gLMPeriferKonc2[i] = 0.0f;
  }
  for (int n = 1; n <= kAntalPumpar; ++n) s.gPumpVolym[static_cast<std::size_t>(n)] = 0.0f;
  for (int n = 1; n <= kAntalDropp; ++n) {
    s.gDroppTakt[static_cast<std::size_t>(n)] = 0;
    s.gDroppVatska[static_cast<std::size_t>(n)] = 0;
  }
  for (int n = 1; n <= kPasarAttTomma; ++n) {
    const auto i = static_cast<std::size_t>(n);
    s.gVatskaKvar[i] = 0.0f;
    s.gVatskaTakt[i] = 0.0f;
    s.gVatskaVolym[i] = 0.0f;
    s.gVatskaVolymEffekt[i] = 0.0f;
    s.gVatskaErytro[i] = 0.0f;
    s.gVatskaNamn[i] = std::string(kVatskaNamnBredd, ' ');
  }
  for (int n = 1; n <= kAntalPoangRaknare; ++n) s.gPoangRaknare[static_cast<std::size_t>(n)] = 0;

  s.gTrendHF.fill(0);
  s.gTrendSBT.fill(0);
  s.gTrendCI.fill(0.0f);
  s.gTrendCVT.fill(0.0f);
  s.gTrendSaO2.fill(0);
  s.gTrendEtCO2.fill(0.0f);
  s.gTrendMV.fill(0.0f);
  s.gTrendSvO2.fill(0);
  s.gTrendBIS.fill(0);
  s.gTrendDiures.fill(0);

  for (int n = 1; n <= kJournalMaxRader; ++n)
    s.gJournalRader[static_cast<std::size_t>(n)] = std::string(kJournalRadBredd, ' ');
  s.gJournalAntal = 0;  // the premedication's line becomes line 1

  for (int n = 1; n <= kAntalGaser; ++n) {
    const auto i = static_cast<std::size_t>(n);
    s.gSystemGas[i] = 0.0f;
    s.gInspGas[i] = 0.0f;
    s.gGasHjarna[i] = 0.0f;
    s.gGasVavnad1[i] = 0.0f;
    s.gGasVavnad2[i] = 0.0f;
    s.gGasVavnad3[i] = 0.0f;
    s.gGasAlveolar[i] = 0.0f;
    s.gGasArteriell[i] = 0.0f;
    s.gGasVenos[i] = 0.0f;
  }
}

void LasInstallningar(Simulation& s, const InstallningsLasare& inst) {
  s.gAllSound = LasFlagga(inst, "Sound", "AllSound", true);
  s.gHRSound = LasFlagga(inst, "Sound", "HRSound", false);
  s.gAlarmSound = LasFlagga(inst, "Sound", "AlarmSound", true);
  s.gTryckEnhet = Fixed(inst.Las("Pressure", "Unit", "kPa  "), kTryckEnhetBredd);
}

// Tissue groups of the inhalation kinetics: the vessel-rich group, muscle and fat, by volume
// and by their share of the cardiac output.
void VavnadsGrupper(Simulation& s) {
  s.gVavnadsVolym1 = 6.0f;
  s.gVavnadsVolym2 = 33.0f;
  s.gVavnadsVolym3 = 15.0f;
  s.gVavnadsFlode1 = 0.76f;
  s.gVavnadsFlode2 = 0.18f;
  s.gVavnadsFlode3 = 0.06f;
}

// Copies the named members from one state to another.
template <class T, class... M>
void KopieraFalt(const T& fran, T& till, M T::*... falt) {
  ((till.*falt = fran.*falt), ...);
}

// The drug and gas tables and the drug names, read once at start-up (a rename or a name set
// changes the names while the program runs).
void KopieraTabeller(const ModelState& fran, ModelState& till) {
  KopieraFalt(fran, till,
    &ModelState::gLMNamn, &ModelState::gLMV1, &ModelState::gLMV2, &ModelState::gLMV3,
    &ModelState::gLMk10, &ModelState::gLMk12, &ModelState::gLMk21, &ModelState::gLMk13,
    &ModelState::gLMk31, &ModelState::gLMke0, &ModelState::gLMEC50, &ModelState::gLMHypnosKoeff,
    &ModelState::gLMAnalgesiKoeff, &ModelState::gLMTOFKoeff, &ModelState::gLMMuskelKoeff,
    &ModelState::gLMVasodilKoeff, &ModelState::gLMVasokonstrKoeff, &ModelState::gLMSympatikusKoeff,
    &ModelState::gLMVagusKoeff, &ModelState::gLMKontraktilKoeff, &ModelState::gLMDiuresKoeff,
    &ModelState::gLMAndningKoeff, &ModelState::gGasMAC, &ModelState::gGasBlodGas,
    &ModelState::gGasVavnadGas1, &ModelState::gGasVavnadGas2, &ModelState::gGasVavnadGas3,
    &ModelState::gGasVavnadBlod1, &ModelState::gGasVavnadBlod2, &ModelState::gGasVavnadBlod3,
    &ModelState::gGasHypnosKoeff, &ModelState::gGasAnalgesiKoeff, &ModelState::gGasTOFKoeff,
    &ModelState::gGasMuskelKoeff, &ModelState::gGasVasodilKoeff, &ModelState::gGasVasokonstrKoeff,
    &ModelState::gGasSympatikusKoeff, &ModelState::gGasVagusKoeff,
    &ModelState::gGasKontraktilKoeff, &ModelState::gGasDiuresKoeff, &ModelState::gGasAndningKoeff);
}

// The open flags of the views and dialogs (a window that outlives the session, the special
// values, stays open, and its flag with it) and the menu items the main window keeps.
void KopieraFonsterFlaggor(const SessionState& fran, SessionState& till) {
  KopieraFalt(fran, till,
    &SessionState::gPatientOppen, &SessionState::gMaxiMonitorOppen,
    &SessionState::gMiniMonitorOppen, &SessionState::gAnsikteOppen, &SessionState::gRESPOppen,
    &SessionState::gJournalBladOppen, &SessionState::gDEFOppen, &SessionState::gECCOppen,
    &SessionState::gFysiologiOppen, &SessionState::gFarmakologiOppen, &SessionState::gSpecialOppen,
    &SessionState::gPoangFormOppen, &SessionState::gINFInputOppen, &SessionState::gLMInf1Oppen,
    &SessionState::gLMInf2Oppen, &SessionState::gLMInf3Oppen, &SessionState::gLMInf4Oppen,
    &SessionState::MenyStartaAktiv, &SessionState::MenyIntubationAktiv,
    &SessionState::MenyExtubationAktiv);
}

}  // namespace

void NyttTillstand(Simulation& s) {
  auto ny = std::make_unique<Simulation>();
  ny->texter = s.texter;
  ny->slumpBas = s.slumpBas;
  ny->ut = std::move(s.ut);
  KopieraTabeller(s, *ny);
  static_cast<SettingsState&>(*ny) = s;
  KopieraFonsterFlaggor(s, *ny);
  // The pumps keep what their windows were set to; only the volume infused starts anew.
  KopieraFalt<DeliveryState>(s, *ny, &DeliveryState::gPumpTakt, &DeliveryState::gPumpKonc, &DeliveryState::gPumpEnhet,
                             &DeliveryState::gPumpLM);
  static_cast<MonitorLokal&>(*ny) = s;
  static_cast<DroppLokal&>(*ny) = s;
  static_cast<UtrustningLokal&>(*ny) = s;
  static_cast<UtrustningLokal2&>(*ny) = s;
  s = std::move(*ny);
}

void StartaFall(Simulation& s, int rad, const InstallningsLasare& installningar) {
  NyttTillstand(s);
  PatData(s, rad == 0 ? 4 : rad);
  s.gPatientNr = static_cast<int16_t>(rad);
  InitSimulering(s, installningar);
}

int16_t LasFlagga(const InstallningsLasare& inst, const std::string& section, const std::string& key,
                  bool standard) {
  const std::string t = Gemener(Trim(inst.Las(section, key, standard ? "True" : "False")));
  if (t == "true") return -1;
  if (t == "false") return 0;
  // A number is a truth value too: any but 0 is on.
  if (!t.empty()) {
    char* slut = nullptr;
    const double v = std::strtod(t.c_str(), &slut);
    if (slut == t.c_str() + t.size() && std::isfinite(v)) return v != 0.0 ? int16_t{-1} : int16_t{0};
  }
  return standard ? int16_t{-1} : int16_t{0};
}

void InitSimulering(Simulation& s, const InstallningsLasare& installningar) {
  HarleddaFallvarden(s);
  Startvarden(s);
  UtrustningOchTillforsel(s);
  TommaTabeller(s);
  LasInstallningar(s, installningar);
  VavnadsGrupper(s);
}

}  // namespace qv
