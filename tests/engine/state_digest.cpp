#include "state_digest.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/simulation.h"

namespace qv::testing {
namespace {

class Hasher;

// One function per struct of the state, reading every field. A field added to a struct
// must be added here too; the test GoldenRun.TheDigestReadsEveryFieldOfTheState names any
// that is missing.
void Las(Hasher& h, const KurvPunkt& v);
void Las(Hasher& h, const AndningsKurva& v);
void Las(Hasher& h, const DroppVy& v);
void Las(Hasher& h, const RESPReglage& v);
void Las(Hasher& h, const EngineMessage& v);
void Las(Hasher& h, const EngineOutbox& v);
void Las(Hasher& h, const Slump& v);

template <class T>
struct ArLista : std::false_type {};
template <class T, std::size_t N>
struct ArLista<std::array<T, N>> : std::true_type {};
template <class T>
struct ArLista<std::vector<T>> : std::true_type {};

// FNV-1a over the bytes of each value, one running hash per group.
class Hasher {
 public:
  explicit Hasher(std::map<std::string, std::set<std::string>>* falt = nullptr,
                  std::map<std::string, uint64_t>* varden = nullptr)
      : falt_(falt), varden_(varden) {}

  // The fields that follow go into the group `namn` (made when it is new).
  void Grupp(const char* namn) {
    for (std::size_t i = 0; i < grupper.size(); ++i)
      if (grupper[i].namn == namn) {
        aktuell_ = i;
        return;
      }
    grupper.push_back({namn, kStart});
    aktuell_ = grupper.size() - 1;
  }
  // The fields that follow belong to the struct `namn` (for the list of fields read).
  void Struct(const char* namn) {
    struct_ = namn;
    if (falt_) (*falt_)[namn];
  }
  template <class T>
  void Falt(const char* namn, const T& v) {
    if (falt_) (*falt_)[struct_].insert(namn);
    const char* yttre = struct_;
    const char* faltet = falt_namn_;
    falt_namn_ = namn;
    if (varden_ && djup_ == 0) {
      Hasher ett;
      ett.Grupp("falt");
      ett.Add(v);
      (*varden_)[std::string(struct_) + "." + namn] = ett.grupper[0].varde;
    }
    ++djup_;
    Add(v);
    --djup_;
    struct_ = yttre;
    falt_namn_ = faltet;
  }
  // A field left out of the digest on purpose.
  void Utan(const char* namn) {
    if (falt_) (*falt_)[struct_].insert(namn);
  }

  template <class T>
  void Add(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
      if (!std::isfinite(v)) IckeAndligt();
      Tal(std::bit_cast<uint32_t>(v));
    } else if constexpr (std::is_same_v<T, double>) {
      if (!std::isfinite(v)) IckeAndligt();
      Tal(std::bit_cast<uint64_t>(v));
    } else if constexpr (std::is_enum_v<T>) {
      Tal(static_cast<uint64_t>(static_cast<std::underlying_type_t<T>>(v)));
    } else if constexpr (std::is_integral_v<T>) {
      Tal(static_cast<uint64_t>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
      Tal(v.size());
      for (char c : v) Byte(static_cast<unsigned char>(c));
    } else if constexpr (ArLista<T>::value) {
      Tal(v.size());
      for (const auto& e : v) Add(e);
    } else {
      Las(*this, v);
    }
  }

  std::vector<DigestGrupp> grupper;
  // The first field met that holds a number that is not finite, as "Struct.field"; "" if none.
  std::string forstaIckeAndliga;

 private:
  void IckeAndligt() {
    if (forstaIckeAndliga.empty()) forstaIckeAndliga = std::string(struct_) + "." + falt_namn_;
  }
  static constexpr uint64_t kStart = 0xcbf29ce484222325ull;
  static constexpr uint64_t kPrim = 0x100000001b3ull;
  void Byte(unsigned char b) {
    uint64_t& h = grupper[aktuell_].varde;
    h = (h ^ b) * kPrim;
  }
  void Tal(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(v >> (8 * i)));
  }

  std::map<std::string, std::set<std::string>>* falt_;
  std::map<std::string, uint64_t>* varden_;
  int djup_ = 0;  // fields within a field's value are not listed by themselves
  std::size_t aktuell_ = 0;
  const char* struct_ = "";
  const char* falt_namn_ = "";
};

#define QV_FALT(f) h.Falt(#f, v.f)

// The generator's state is private: a copy's next draw stands for it, with the scripted
// draws still waiting.
void Las(Hasher& h, const Slump& v) {
  Slump kopia = v;
  h.Add(kopia.Queued());
  h.Add(kopia.Rnd());
}

void Las(Hasher& h, const KurvPunkt& v) {
  h.Struct("KurvPunkt");
  QV_FALT(x); QV_FALT(y);
}

void Las(Hasher& h, const AndningsKurva& v) {
  h.Struct("AndningsKurva");
  QV_FALT(fas); QV_FALT(tryck); QV_FALT(flode); QV_FALT(co2);
}

void Las(Hasher& h, const DroppVy& v) {
  h.Struct("DroppVy");
  QV_FALT(caption); QV_FALT(hojd); QV_FALT(skalHojd); QV_FALT(farg); QV_FALT(tooltip); QV_FALT(tackHojd);
}

void Las(Hasher& h, const RESPReglage& v) {
  h.Struct("RESPReglage");
  QV_FALT(GroupPush3D1); QV_FALT(GroupPush3D2); QV_FALT(Option3D2); QV_FALT(Option3D3); QV_FALT(VRull1);
  QV_FALT(VRull3); QV_FALT(Vrull5); QV_FALT(VRull6); QV_FALT(HScroll2); QV_FALT(Anestesigas);
  QV_FALT(VRull1Pa); QV_FALT(VRull2Pa); QV_FALT(Vrull5Pa); QV_FALT(VRull6Pa); QV_FALT(Option3D2Pa);
  QV_FALT(Option3D3Pa); QV_FALT(HScroll2Pa); QV_FALT(Label10Pa); QV_FALT(Label11Pa); QV_FALT(Panel3D9Pa);
  QV_FALT(Panel3D10Pa); QV_FALT(Command1Pa); QV_FALT(SSPanel2Synlig); QV_FALT(SSPanel6Synlig);
  QV_FALT(SSPanel7Synlig); QV_FALT(Hojd); QV_FALT(Etikett4); QV_FALT(Etikett13); QV_FALT(Etikett34);
  QV_FALT(Etikett17); QV_FALT(Etikett23); QV_FALT(Etikett22); QV_FALT(Label9); QV_FALT(ProgressBar2Tips);
  QV_FALT(Etikett29); QV_FALT(RESPText3); QV_FALT(Etikett38); QV_FALT(Etikett39); QV_FALT(Etikett40);
  QV_FALT(Etikett6); QV_FALT(Etikett7); QV_FALT(Etikett8); QV_FALT(Etikett9); QV_FALT(Panel3D10);
  QV_FALT(SSPanel7); QV_FALT(Text1); QV_FALT(Text2); QV_FALT(Image1); QV_FALT(Image2); QV_FALT(Image3);
  QV_FALT(HjalpKontext); QV_FALT(Timer1Pa); QV_FALT(Timer2Pa);
}

void Las(Hasher& h, const EngineMessage& v) {
  h.Struct("EngineMessage");
  QV_FALT(title); QV_FALT(text); QV_FALT(picture);
}

void Las(Hasher& h, const EngineOutbox& v) {
  h.Struct("EngineOutbox");
  QV_FALT(messages); QV_FALT(sounds); QV_FALT(deathRaised);
  h.Utan("notANumber");  // set only together with deathRaised, which the digest reads
}

void Las(Hasher& h, const CaseState& v) {
  h.Struct("CaseState");
  QV_FALT(gPatientNr); QV_FALT(gPatientNamn); QV_FALT(gPatientAlder); QV_FALT(gOperation); QV_FALT(gLangd);
  QV_FALT(gVikt); QV_FALT(gStorleksFaktor); QV_FALT(gKroppsyta); QV_FALT(gKreatinin); QV_FALT(gEVFPreop);
  QV_FALT(gPreopBlodforlust); QV_FALT(gBlodningsFaktor); QV_FALT(gNormalPuls); QV_FALT(gMaxPuls);
  QV_FALT(gNormalMAP); QV_FALT(gMaxSlagvolym); QV_FALT(gVKMaxArbete); QV_FALT(gHKMaxArbete);
  QV_FALT(gSVRGolv); QV_FALT(gSVRTak); QV_FALT(gPulmResFaktor); QV_FALT(gKoronarFlode);
  QV_FALT(SlagVolymSymp); QV_FALT(LungCompliance); QV_FALT(gSpontanFrekvens); QV_FALT(gShuntFaktor);
  QV_FALT(gOptimalPEEP);
}

void Las(Hasher& h, const DeliveryState& v) {
  h.Struct("DeliveryState");
  QV_FALT(gHeparin); QV_FALT(gPromit); QV_FALT(gPumpTakt); QV_FALT(gPumpKonc); QV_FALT(gPumpEnhet);
  QV_FALT(gPumpLM); QV_FALT(gPumpStartad); QV_FALT(gPumpVolym); QV_FALT(PumpVolymText); QV_FALT(gDroppNr);
  QV_FALT(gDroppVatska); QV_FALT(gDroppTakt); QV_FALT(gMaxInfusion); QV_FALT(gNyVatskaVald);
  QV_FALT(gAntalInfusioner); QV_FALT(gVatskaNamn); QV_FALT(gVatskaTakt); QV_FALT(gVatskaVolym);
  QV_FALT(gVatskaKvar); QV_FALT(gVatskaErytro); QV_FALT(gVatskaVolymEffekt);
}

void Las(Hasher& h, const EquipmentState& v) {
  h.Struct("EquipmentState");
  QV_FALT(gFarskgasO2); QV_FALT(gFarskgasN2O); QV_FALT(gFarskgasN2); QV_FALT(gFarskgasflode);
  QV_FALT(gVaporHalotan); QV_FALT(gVaporIsofluran); QV_FALT(gVaporDesfluran); QV_FALT(gVaporSevofluran);
  QV_FALT(RESPFlik); QV_FALT(RESPGasVal); QV_FALT(FlodeO2); QV_FALT(FlodeBlandgas); QV_FALT(RESPVRull2);
  QV_FALT(RESPGauge1); QV_FALT(gKontrolleradVentilation); QV_FALT(gTryckkontroll); QV_FALT(gInstFrekvens);
  QV_FALT(gInstTidalvolym); QV_FALT(gPEEP); QV_FALT(gInspFraktion); QV_FALT(gIntuberad);
  QV_FALT(gGrundMonitorering); QV_FALT(gGasanalysAnslutet); QV_FALT(gKADInlagd); QV_FALT(gArtKatInlagd);
  QV_FALT(gCVKInlagd); QV_FALT(gPAKatInlagd); QV_FALT(gPABallong); QV_FALT(gPAKatPosition);
  QV_FALT(gTEEInlagd); QV_FALT(gVenflon10); QV_FALT(gVenflon14); QV_FALT(gVenflon20); QV_FALT(gECCFlode);
  QV_FALT(gECCSug); QV_FALT(gECCVenosOppning); QV_FALT(gECCGasflode); QV_FALT(gECCO2);
  QV_FALT(gECCIsofluran); QV_FALT(gECCTemp); QV_FALT(gECCReservoarEVF); QV_FALT(ECCReservoarNiva); QV_FALT(ECCReservoarFull);
  QV_FALT(ECCProgressBar1); QV_FALT(ECCText1); QV_FALT(ECCText6); QV_FALT(ECCText7);
  QV_FALT(ECCSSPanel17Bredd); QV_FALT(ECCTimer1Intervall); QV_FALT(DEFSynk); QV_FALT(DEFFrys);
}

void Las(Hasher& h, const AndningLokal& v) {
  h.Struct("AndningLokal");
  QV_FALT(AndningsBild); QV_FALT(AndningsBildX); QV_FALT(AndningsBildY); QV_FALT(AndningsBildRensad);
  QV_FALT(AndningsKurvorRitade);
}

void Las(Hasher& h, const FallLokal& v) {
  h.Struct("FallLokal");
  (void)v;  // no field yet
}

void Las(Hasher& h, const TillforselLokal& v) {
  h.Struct("TillforselLokal");
  (void)v;  // no field yet
}

void Las(Hasher& h, const DroppLokal& v) {
  h.Struct("DroppLokal");
  QV_FALT(PatientDropp); QV_FALT(DroppFas);
}

void Las(Hasher& h, const EkoLokal& v) {
  h.Struct("EkoLokal");
  QV_FALT(TEEKlipp); QV_FALT(TEEUppspelning); QV_FALT(TEENotisSynlig); QV_FALT(TEEIngenSond);
  QV_FALT(TEEPanelSynlig);
}

void Las(Hasher& h, const UtrustningLokal& v) {
  h.Struct("UtrustningLokal");
  QV_FALT(RESP); QV_FALT(RESPFlodeO2); QV_FALT(RESPFlodeBlandgas); QV_FALT(RESPVantandeRad);
  QV_FALT(BlasVolym); QV_FALT(BlasAnsikteOppen); QV_FALT(BlasStatusText);
}

void Las(Hasher& h, const UtrustningLokal2& v) {
  h.Struct("UtrustningLokal2");
  QV_FALT(VenInfartLaddad); QV_FALT(ECCSenastFlode); QV_FALT(ECCSenastVenos); QV_FALT(ECCSenastTemp);
}

void Las(Hasher& h, const KinetikLokal& v) {
  h.Struct("KinetikLokal");
  QV_FALT(gGasVavnadAndel1); QV_FALT(gGasVavnadAndel2); QV_FALT(gGasVavnadAndel3); QV_FALT(gGasEffekt);
  QV_FALT(gHypnosAnalgesi);
}

void Las(Hasher& h, const MonitorLokal& v) {
  h.Struct("MonitorLokal");
  QV_FALT(RitSlump); QV_FALT(ArtSista); QV_FALT(PletNiva2); QV_FALT(PletNiva4); QV_FALT(PAFormakNiva);
  QV_FALT(NIBPRakning); QV_FALT(LarmIkonFas); QV_FALT(AnsiktsBildNamn);
}

void Las(Hasher& h, const FysiologiLokal& v) {
  h.Struct("FysiologiLokal");
  QV_FALT(gCO2EliminFaktor); QV_FALT(gDodRapporterad);
}

void Las(Hasher& h, const JournalLokal& v) {
  h.Struct("JournalLokal");
  (void)v;  // no field yet
}

void Las(Hasher& h, const SessionLokal& v) {
  h.Struct("SessionLokal");
  (void)v;  // no field yet
}

void Las(Hasher& h, const ModelState& v) {
  h.Struct("ModelState");
  QV_FALT(CardiacOutput); QV_FALT(gSlagvolym); QV_FALT(MAP); QV_FALT(gMedelartartryck);
  QV_FALT(gSystolisktTryck); QV_FALT(gDiastolisktTryck); QV_FALT(SVR); QV_FALT(gSVRMin); QV_FALT(gSVRMax);
  QV_FALT(gPVR); QV_FALT(gPAMP); QV_FALT(gPCWP); QV_FALT(gCVP); QV_FALT(gLVEDP); QV_FALT(PreloadFaktor);
  QV_FALT(gTotaltFlode); QV_FALT(gECCTryck); QV_FALT(gECCDranage); QV_FALT(gLage); QV_FALT(gLageEffekt);
  QV_FALT(gVKArbete); QV_FALT(gHKArbete); QV_FALT(gVKSyrgasTillgang); QV_FALT(gHKSyrgasTillgang);
  QV_FALT(gVKSyrgasBehov); QV_FALT(gHKSyrgasBehov); QV_FALT(gVKSyrgasKvot); QV_FALT(gHKSyrgasKvot);
  QV_FALT(gVKArbetsKvot); QV_FALT(gHKArbetsKvot); QV_FALT(gMyokardFaktor); QV_FALT(gSTII); QV_FALT(gSTV5);
  QV_FALT(gPuls); QV_FALT(Rytm); QV_FALT(gPumpFaktor); QV_FALT(Sympaticus); QV_FALT(BTSymp); QV_FALT(COSymp);
  QV_FALT(CO2Symp); QV_FALT(O2Symp); QV_FALT(pHSymp); QV_FALT(gVagusDivisor); QV_FALT(gVagusMal);
  QV_FALT(gVagusHandelse); QV_FALT(KirTrauma); QV_FALT(gKirTraumaMal); QV_FALT(gKirAktivitet);
  QV_FALT(gAortaKlammad); QV_FALT(gKardioplegiTill); QV_FALT(gAndningsfrekvens); QV_FALT(gTidalvolym);
  QV_FALT(gMinutvolym); QV_FALT(gToppTryck); QV_FALT(gAlveolarVentilation); QV_FALT(gShunt);
  QV_FALT(gAlveolarPO2); QV_FALT(SyrgasMattnad); QV_FALT(gEtCO2); QV_FALT(gInspCO2); QV_FALT(ArteriellpCO2);
  QV_FALT(gCO2Forrad); QV_FALT(gMedelLuftvagsTryck); QV_FALT(gLuftvagsTryck); QV_FALT(gAutoPEEP);
  QV_FALT(gFRC); QV_FALT(gLevereradO2); QV_FALT(gLevereradN2O); QV_FALT(gLevereradN2);
  QV_FALT(gLevereradHalotan); QV_FALT(gLevereradIsofluran); QV_FALT(gLevereradDesfluran);
  QV_FALT(gLevereradSevofluran); QV_FALT(gInspO2); QV_FALT(gExpO2); QV_FALT(gInspN2O); QV_FALT(gExpN2O);
  QV_FALT(gInspN2); QV_FALT(gExpN2); QV_FALT(gAterandning); QV_FALT(gSystemO2); QV_FALT(gSystemN2);
  QV_FALT(gSystemVolym); QV_FALT(gDO2); QV_FALT(gVO2); QV_FALT(gVCO2); QV_FALT(gRQ); QV_FALT(gSvO2);
  QV_FALT(BE); QV_FALT(gPH); QV_FALT(gBlodvolymAndring); QV_FALT(gBlodvolym); QV_FALT(gErytrocytvolym);
  QV_FALT(gEVF); QV_FALT(gBlodforlust); QV_FALT(gSugVolym); QV_FALT(gVatskeForlust);
  QV_FALT(gECCVolymBalans); QV_FALT(gTimdiures); QV_FALT(gDiuresTotal);
  QV_FALT(gTemperatur);
  h.Grupp("tables");
  QV_FALT(gLMNamn); QV_FALT(gLMV1); QV_FALT(gLMV2); QV_FALT(gLMV3); QV_FALT(gLMk10); QV_FALT(gLMk12);
  QV_FALT(gLMk21); QV_FALT(gLMk13); QV_FALT(gLMk31); QV_FALT(gLMke0); QV_FALT(gLMEC50);
  QV_FALT(gLMHypnosKoeff); QV_FALT(gLMAnalgesiKoeff); QV_FALT(gLMTOFKoeff); QV_FALT(gLMMuskelKoeff);
  QV_FALT(gLMVasodilKoeff); QV_FALT(gLMVasokonstrKoeff); QV_FALT(gLMSympatikusKoeff); QV_FALT(gLMVagusKoeff);
  QV_FALT(gLMKontraktilKoeff); QV_FALT(gLMDiuresKoeff); QV_FALT(gLMAndningKoeff);
  h.Grupp("model");
  QV_FALT(gLMCentral); QV_FALT(gLMPerifer1); QV_FALT(gLMPerifer2); QV_FALT(gLMPlasmaKonc);
  QV_FALT(gLMPeriferKonc1); QV_FALT(gLMPeriferKonc2); QV_FALT(gLMEffektKonc); QV_FALT(gLMEffektTillskott);
  QV_FALT(gLMEffekt);
  h.Grupp("tables");
  QV_FALT(gGasMAC); QV_FALT(gGasBlodGas); QV_FALT(gGasVavnadGas1); QV_FALT(gGasVavnadGas2);
  QV_FALT(gGasVavnadGas3); QV_FALT(gGasVavnadBlod1); QV_FALT(gGasVavnadBlod2); QV_FALT(gGasVavnadBlod3);
  QV_FALT(gGasHypnosKoeff); QV_FALT(gGasAnalgesiKoeff); QV_FALT(gGasTOFKoeff); QV_FALT(gGasMuskelKoeff);
  QV_FALT(gGasVasodilKoeff); QV_FALT(gGasVasokonstrKoeff); QV_FALT(gGasSympatikusKoeff);
  QV_FALT(gGasVagusKoeff); QV_FALT(gGasKontraktilKoeff); QV_FALT(gGasDiuresKoeff); QV_FALT(gGasAndningKoeff);
  h.Grupp("model");
  QV_FALT(gInspGas); QV_FALT(gSystemGas); QV_FALT(gGasAlveolar); QV_FALT(gGasArteriell); QV_FALT(gGasVenos);
  QV_FALT(gGasVavnad1); QV_FALT(gGasVavnad2); QV_FALT(gGasVavnad3); QV_FALT(gGasHjarna);
  QV_FALT(gVavnadsVolym1); QV_FALT(gVavnadsVolym2); QV_FALT(gVavnadsVolym3); QV_FALT(gVavnadsFlode1);
  QV_FALT(gVavnadsFlode2); QV_FALT(gVavnadsFlode3); QV_FALT(gKontraktilitet); QV_FALT(gLMSympatikusFaktor);
  QV_FALT(gLMVagusFaktor); QV_FALT(gAndningsdriv); QV_FALT(gDiuretikaFaktor); QV_FALT(gSVRTakSankning);
  QV_FALT(gSVRGolvHojning); QV_FALT(gTOFKvot); QV_FALT(gMuskelstyrka); QV_FALT(gAnalgesiFaktor);
  QV_FALT(gAnestesiDjup); QV_FALT(gSovnDjup);
}

void Las(Hasher& h, const RecordState& v) {
  h.Struct("RecordState");
  QV_FALT(gNyRad); QV_FALT(gJournalRader); QV_FALT(gJournalAntal); QV_FALT(JournalText);
  QV_FALT(JournalKlocka); QV_FALT(gTrendHF); QV_FALT(gTrendSBT); QV_FALT(gTrendCI); QV_FALT(gTrendCVT);
  QV_FALT(gTrendSaO2); QV_FALT(gTrendEtCO2); QV_FALT(gTrendMV); QV_FALT(gTrendSvO2); QV_FALT(gTrendBIS);
  QV_FALT(gTrendDiures);
}

void Las(Hasher& h, const SessionState& v) {
  h.Struct("SessionState");
  QV_FALT(gSimTid); QV_FALT(gSimMinuter); QV_FALT(gSimHastighet); QV_FALT(gAndningsFas);
  QV_FALT(TimerKlockaIntervall); QV_FALT(TimerHjartslagIntervall); QV_FALT(TimerAndningIntervall);
  QV_FALT(TimerAndningPa); QV_FALT(gOpStart); QV_FALT(gOpSlut); QV_FALT(gHandelseTid); QV_FALT(gHandelseKod);
  QV_FALT(gAAAKlamVarningTid); QV_FALT(gAAAKlamTid); QV_FALT(gAAAAvklamVarningTid); QV_FALT(gAAAAvklamTid);
  QV_FALT(gAAAEfterTid); QV_FALT(gKanylerad); QV_FALT(gPatientOppen); QV_FALT(gMaxiMonitorOppen);
  QV_FALT(gMiniMonitorOppen); QV_FALT(gAnsikteOppen); QV_FALT(gRESPOppen); QV_FALT(gJournalBladOppen);
  QV_FALT(gDEFOppen); QV_FALT(gECCOppen); QV_FALT(gFysiologiOppen); QV_FALT(gFarmakologiOppen);
  QV_FALT(gSpecialOppen); QV_FALT(gPoangFormOppen); QV_FALT(gINFInputOppen); QV_FALT(gLMInf1Oppen);
  QV_FALT(gLMInf2Oppen); QV_FALT(gLMInf3Oppen); QV_FALT(gLMInf4Oppen); QV_FALT(gFysCirkulationVisas);
  QV_FALT(gFysHjartaVisas); QV_FALT(gFysVentilationVisas); QV_FALT(gFysMetabolismVisas);
  QV_FALT(gFysNervsystemVisas); QV_FALT(gFysNjurarVisas); QV_FALT(gPoang); QV_FALT(gPoangRaknare);
  QV_FALT(MenyStartaAktiv); QV_FALT(MenyIntubationAktiv); QV_FALT(MenyExtubationAktiv); QV_FALT(gLMNr);
  QV_FALT(gBIS); QV_FALT(gPupillStorlek); QV_FALT(gOgonkontroll);
  QV_FALT(gSekunderUtanCirkulation); QV_FALT(gAnsikteSimTid); QV_FALT(gSvepX); QV_FALT(gPASista);
  QV_FALT(gFFSlump); QV_FALT(KlockTextVy); QV_FALT(OpSalGauge1); QV_FALT(PatientFasTextNr);
  QV_FALT(PatientKirurgSynlig); QV_FALT(PatientKirurgForberedSynlig); QV_FALT(PatientImage4Synlig);
  QV_FALT(PatientBalgTopp); QV_FALT(PatientBild);
}

void Las(Hasher& h, const SettingsState& v) {
  h.Struct("SettingsState");
  QV_FALT(gTryckEnhet); QV_FALT(gAllSound); QV_FALT(gHRSound); QV_FALT(gAlarmSound); QV_FALT(gLarmFil);
  QV_FALT(InstallningarHastighet);
}

#undef QV_FALT

void LasAllt(Hasher& h, const Simulation& s) {
  // Each struct is a group; a local struct still without fields goes with its area.
  h.Grupp("case");
  Las(h, static_cast<const CaseState&>(s));
  Las(h, static_cast<const FallLokal&>(s));
  h.Grupp("model");
  Las(h, static_cast<const ModelState&>(s));  // the drug and gas tables go into "tables"
  h.Grupp("session");
  Las(h, static_cast<const SessionState&>(s));
  Las(h, static_cast<const SessionLokal&>(s));
  h.Grupp("equipment");
  Las(h, static_cast<const EquipmentState&>(s));
  h.Grupp("delivery");
  Las(h, static_cast<const DeliveryState&>(s));
  Las(h, static_cast<const TillforselLokal&>(s));
  h.Grupp("record");
  Las(h, static_cast<const RecordState&>(s));
  Las(h, static_cast<const JournalLokal&>(s));
  h.Grupp("settings");
  Las(h, static_cast<const SettingsState&>(s));
  h.Grupp("kinetics");
  Las(h, static_cast<const KinetikLokal&>(s));
  h.Grupp("physiology");
  Las(h, static_cast<const FysiologiLokal&>(s));
  h.Grupp("breathing");
  Las(h, static_cast<const AndningLokal&>(s));
  h.Grupp("monitor");
  Las(h, static_cast<const MonitorLokal&>(s));
  h.Grupp("machine");
  Las(h, static_cast<const UtrustningLokal&>(s));
  h.Grupp("equipment2");
  Las(h, static_cast<const UtrustningLokal2&>(s));
  h.Grupp("drips");
  Las(h, static_cast<const DroppLokal&>(s));
  h.Grupp("echo");
  Las(h, static_cast<const EkoLokal&>(s));
  h.Struct("Simulation");
  h.Grupp("random");
  h.Falt("slump", s.slump);
  h.Falt("slumpBas", s.slumpBas);
  h.Grupp("outbox");
  h.Falt("ut", s.ut);
  h.Utan("texter");  // the string table the texts come from: a pointer, not state
}

}  // namespace

std::vector<DigestGrupp> StateDigest(const Simulation& s) {
  Hasher h;
  LasAllt(h, s);
  return h.grupper;
}

std::string ForstaIckeAndligaFalt(const Simulation& s) {
  Hasher h;
  LasAllt(h, s);
  return h.forstaIckeAndliga;
}

std::map<std::string, uint64_t> FaltDigest(const Simulation& s) {
  std::map<std::string, uint64_t> varden;
  Hasher h(nullptr, &varden);
  LasAllt(h, s);
  return varden;
}

std::map<std::string, std::set<std::string>> DigestFalt() {
  std::map<std::string, std::set<std::string>> falt;
  Hasher h(&falt);
  // The default state's lists are empty (no breath drawn, no message): the structs they hold
  // are read once on their own.
  LasAllt(h, Simulation{});
  h.Grupp("lists");
  h.Add(AndningsKurva{});
  h.Add(KurvPunkt{});
  h.Add(EngineMessage{});
  return falt;
}

namespace {

// `t` without what lies between `open` and `close` (nested), the brackets included.
std::string UtanInom(const std::string& t, char open, char close) {
  std::string ut;
  int djup = 0;
  for (char c : t) {
    if (c == open) ++djup;
    else if (c == close && djup > 0) --djup;
    else if (djup == 0) ut += c;
  }
  return ut;
}

bool Ordtecken(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool Blanktecken(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// `t` with its line comments removed and each string literal emptied, in one pass, so that
// a quote inside a comment or a "//" inside a literal is taken for what it is.
std::string UtanKommentarer(const std::string& t) {
  std::string ut;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, 2, "//") == 0) {
      while (i < t.size() && t[i] != '\n') ++i;
      if (i < t.size()) ut += '\n';
    } else if (t[i] == '"') {
      for (++i; i < t.size() && t[i] != '"'; ++i)
        if (t[i] == '\\') ++i;
      ut += "\"\"";
    } else {
      ut += t[i];
    }
  }
  return ut;
}

// When a struct's definition begins at `i` ("struct Name [: bases] {"), its name and the
// position after its opening brace.
std::optional<std::pair<std::string, std::size_t>> StructBorjar(const std::string& t, std::size_t i) {
  if (t.compare(i, 6, "struct") != 0 || (i > 0 && Ordtecken(t[i - 1]))) return std::nullopt;
  std::size_t j = i + 6;
  if (j >= t.size() || !Blanktecken(t[j])) return std::nullopt;
  while (j < t.size() && Blanktecken(t[j])) ++j;
  const std::size_t namnStart = j;
  while (j < t.size() && Ordtecken(t[j])) ++j;
  if (j == namnStart) return std::nullopt;
  std::string namn = t.substr(namnStart, j - namnStart);
  while (j < t.size() && Blanktecken(t[j])) ++j;
  if (j < t.size() && t[j] == ':')
    while (j < t.size() && t[j] != '{' && t[j] != ';') ++j;
  if (j >= t.size() || t[j] != '{') return std::nullopt;
  return std::make_pair(std::move(namn), j + 1);
}

// The last identifier in `t` ("" when it has none).
std::string SistaNamn(const std::string& t) {
  std::string sista;
  for (std::size_t i = 0; i < t.size();) {
    if (std::isalpha(static_cast<unsigned char>(t[i])) || t[i] == '_') {
      const std::size_t b = i;
      while (i < t.size() && Ordtecken(t[i])) ++i;
      sista = t.substr(b, i - b);
    } else {
      ++i;
    }
  }
  return sista;
}

}  // namespace

std::map<std::string, std::vector<std::string>> StructFalt(const std::string& header) {
  // Comments and literals out first, so that nothing inside them counts.
  const std::string t = UtanKommentarer(header);
  std::map<std::string, std::vector<std::string>> ut;
  for (std::size_t pos = 0; pos < t.size(); ++pos) {
    const auto borjan = StructBorjar(t, pos);
    if (!borjan) continue;
    std::vector<std::string>& falt = ut[borjan->first];
    std::size_t i = borjan->second;
    pos = i - 1;  // a struct declared inside this one is found from its brace on
    int djup = 1;
    std::string sats;
    for (; i < t.size() && djup > 0; ++i) {
      const char c = t[i];
      if (c == '{') ++djup;
      if (c == '}') --djup;
      if (djup == 0) break;
      sats += c;
      if (c != ';' || djup != 1) continue;
      std::string d = UtanInom(UtanInom(sats, '<', '>'), '{', '}');
      sats.clear();
      d = d.substr(0, d.find(';'));
      const std::size_t forsta = d.find_first_not_of(" \t\r\n");
      if (forsta == std::string::npos || d.find('(') != std::string::npos) continue;  // a function
      d = d.substr(forsta);
      bool hoppa = false;
      for (const char* ord : {"using ", "static ", "friend ", "struct ", "enum ", "class "})
        hoppa = hoppa || d.starts_with(ord);
      if (hoppa) continue;
      std::size_t b = 0;
      while (b <= d.size()) {  // each declarator: the last name before its initialiser
        std::size_t e = d.find(',', b);
        if (e == std::string::npos) e = d.size();
        std::string del = d.substr(b, e - b);
        del = del.substr(0, std::min(del.find('='), del.find('[')));
        std::string sista = SistaNamn(del);
        if (!sista.empty()) falt.push_back(std::move(sista));
        b = e + 1;
      }
    }
  }
  return ut;
}

}  // namespace qv::testing
