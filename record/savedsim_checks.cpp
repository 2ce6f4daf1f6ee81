// What a saved simulation must hold to open: the window blocks' slot ranges, the case's own values,
// and what no field alone can say (the gases of one mixture, the bags, the blood).
#include "record/savedsim_detail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "common/numbers.h"
#include "drugs/drips.h"
#include "engine/cases.h"
#include "engine/control_limits.h"
#include "engine/ecc_flows.h"
#include "engine/events.h"
#include "engine/journal.h"
#include "engine/restore.h"
#include "engine/rytm.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"
#include "engine/submodels.h"
#include "engine/ventilation_limits.h"
#include "record/savedsim.h"

namespace qv::sparfil {

namespace {

// The oxygenator's gas flow at the top of its slider, in the model's l/min as slot 5 holds it:
// the slider counts tenths of the patient's own l/min.
int64_t GasflodeTopp(float storleksFaktor) {
  return CLng(static_cast<float>(kECCGasReglageMax * 0.1 * StorleksFaktor(storleksFaktor)));
}

// The most the venous line drains of the most blood the patient can hold, l/min as the
// circulation makes it, rounded up as the slot holds it.
int64_t DranageTopp(const Simulation& s) { return CLng(StorstaDranage(MestBlod(s))) + 1; }

int64_t Grans(int64_t g, const Simulation& s) {
  if (g == kAntalPasar) return std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  if (g == kGasflodeTopp) return GasflodeTopp(s.gStorleksFaktor);
  if (g == kDranageTopp) return DranageTopp(s);
  return g;
}

}  // namespace

bool KontrolleraFonster(Fonster f, const FonsterPost& p, const Simulation& s, std::string* fel) {
  std::string block = "window block " + std::to_string(static_cast<int>(f)) + ": ";
  if (p.tillstand < 0 || p.tillstand > 2) return Fail(fel, block + "window state " + std::to_string(p.tillstand));
  for (const SlotGrans& g : kSlotGranser)
    if (g.f == f)
      for (int n = g.forsta; n <= g.sista; ++n) {
        int64_t v = p.slot[static_cast<std::size_t>(n)];
        if (f == Fonster::ECC && n == kECCTempTiondelSlot && v == 0) continue;
        if (v < g.min || v > Grans(g.max, s))
          return Fail(fel, block + "slot " + std::to_string(n) + " holds the implausible value " + std::to_string(v));
      }
  return true;
}


// The clause of a field, by where the record holds it.
int FaltOrsak(uint16_t off, double v) {
  // Only a mean the earlier version's ventilator made is told as its; any other is no session's.
  if (off == 9542)
    return v > kLuftvagsTryckTak && v <= kAldreVentilatorsMedelTak ? kOrsakAldreVentilator : kOrsakAndning;
  switch (off) {
    case 120: return kOrsakFall;
    case 204: case 208: case 9456: return kOrsakMotstand;
    case 9346: return kOrsakJournal;
    case 9424: return kOrsakSyraBas;
    case 9472: case 9476: return kOrsakLage;
    case 9480: return kOrsakAndning;  // the carbon dioxide store
    case 9534: case 9538: return kOrsakReflexer;
    case 9460: case 9464: return kOrsakAndning;
    case 9468: case 9520: return kOrsakHjarta;
    case 9528: return kOrsakKlocka;
    default: break;
  }
  if (off < 212) return kOrsakKropp;
  if (off < 230) return kOrsakHjarta;
  if (off < 248) return kOrsakAndning;
  if (off < 1848) return kOrsakLakemedel;
  if (off < 3850) return kOrsakPasar;
  if (off < 4278) return kOrsakGaser;
  if (off < 9348) return kOrsakTrender;
  if (off < 9380) return kOrsakHjarta;   // rate, rhythm, pump factor, pressure
  if (off < 9396) return kOrsakReflexer;  // sympathetic and vagal tone, stimulation
  if (off < 9428) return kOrsakHjarta;   // output, coronary flow, the heart's ratios, preload
  if (off < 9484) return kOrsakReflexer;  // the factors of the sympathetic index, analgesia
  if (off < 9520) return kOrsakForluster;
  if (off < 9578) return kOrsakAndning;
  return kOrsakKlocka;
}


namespace {

// Whether the record's last line is the defibrillator's: it writes the rhythm before and after
// the shock in the session's words around the energy, "...200J. ..." (a line broken over the
// record's lines goes on in indented ones).
bool SistEnStot(const AvkodadPost& p) {
  const int n = std::clamp<int>(p.falt.gJournalAntal, 0, kSparadeRadplatser);
  if (n == 0) return false;
  int forsta = n;
  while (forsta > 1 && ArFortsattningsrad(p.rader[static_cast<std::size_t>(forsta)])) --forsta;
  std::string rad;
  for (int i = forsta; i <= n; ++i) rad += p.rader[static_cast<std::size_t>(i)];
  const std::size_t j = rad.rfind("J. ");
  return j != std::string::npos && j > 0 && rad[j - 1] >= '0' && rad[j - 1] <= '9';
}

// The highest rate the rhythm model leaves in the record's rhythm: in every rhythm a rate above
// the case's maximum is drawn again within half of kPulsSpridning of it, so an atrial
// fibrillation's or a tachycardia's multiplied rate ends there too. A fibrillating heart counts
// kVFPuls, and keeps that count when it stops (the cold heart's asystole follows the
// fibrillation in the same second) and when a shock has just ended the fibrillation, until
// the next second (the record's last line is then the shock's). Held so, a session's rate
// opens and a rate of 200 in sinus rhythm in a case whose ceiling is 75 does not.
double PulsTak(const AvkodadPost& p) {
  const Simulation& s = p.falt;
  if (UtanPuls(s.Rytm) || (s.gPuls == kVFPuls && SistEnStot(p))) return HogstaPuls(s.gMaxPuls);
  return static_cast<double>(s.gMaxPuls) + kPulsSpridning / 2.0;
}

// The case values of a session are its case's own: the build and the heart never change, and
// where a surgeon's event puts a value of its own in place of the case's (the clamped aorta's
// resistance bounds, one-lung ventilation, the clot taken out) the record may hold that one.
bool KontrolleraFallet(const AvkodadPost& p, std::string* fel, int* orsak) {
  const Simulation& s = p.falt;
  const int nr = s.gPatientNr;
  struct Krav {
    uint16_t offset;
    FallTal tal;
    std::array<float, 3> handelser;  // NaN: none
  };
  const float inget = NAN;
  const float egenPulmRes = FallVarde(nr, FallTal::PulmResFaktor) * kEmbolusBortPulmRes;
  const Krav krav[] = {
      {132, FallTal::Langd, {inget, inget, inget}},
      {136, FallTal::Vikt, {inget, inget, inget}},
      {140, FallTal::StorleksFaktor, {inget, inget, inget}},
      {144, FallTal::Kroppsyta, {inget, inget, inget}},
      {148, FallTal::EVFPreop, {inget, inget, inget}},
      {152, FallTal::Kreatinin, {inget, inget, inget}},
      {196, FallTal::MaxSlagvolym, {inget, inget, inget}},
      {200, FallTal::PreopBlodforlust, {inget, inget, inget}},
      {204, FallTal::SVRGolv, {kKlamSVRGolv, inget, inget}},
      {208, FallTal::SVRTak, {kKlamSVRTak, inget, inget}},
      {212, FallTal::VKMaxArbete, {inget, inget, inget}},
      {216, FallTal::HKMaxArbete, {inget, inget, inget}},
      {220, FallTal::NormalPuls, {inget, inget, inget}},
      {224, FallTal::MaxPuls, {inget, inget, inget}},
      {228, FallTal::NormalMAP, {inget, inget, inget}},
      {230, FallTal::SpontanFrekvens, {inget, inget, inget}},
      {232, FallTal::LungCompliance, {kEnlungaCompliance, kEfterEnlungaCompliance, inget}},
      {236, FallTal::ShuntFaktor, {kEnlungaShunt, kEfterEnlungaShunt, kEmbolusBortShunt}},
      {244, FallTal::PulmResFaktor, {egenPulmRes, inget, inget}},
  };
  for (const Krav& k : krav) {
    const auto it = std::find_if(SparadeFalt().begin(), SparadeFalt().end(),
                                 [&](const SparFalt& f) { return f.offset == k.offset; });
    const auto v = static_cast<float>(SparTal(s, *it, 0));
    if (v == FallVarde(nr, k.tal) || std::find(k.handelser.begin(), k.handelser.end(), v) != k.handelser.end())
      continue;
    *orsak = FaltOrsak(k.offset);
    return Fail(fel, std::string(it->namn) + " holds " + General(v, 9) + ", not case " + std::to_string(nr) +
                         "'s own " + General(FallVarde(nr, k.tal), 9));
  }
  if (const double tak = PulsTak(p); s.gPuls > tak) {
    *orsak = kOrsakHjarta;
    return Fail(fel, "gPuls holds " + General(s.gPuls, 9) + " in rhythm " + s.Rytm + ", above what case " +
                         std::to_string(nr) + "'s heart beats in it, " + General(tak, 9));
  }
  if (s.gOptimalPEEP > FallVarde(nr, FallTal::PEEPSpann)) {
    *orsak = kOrsakAndning;
    return Fail(fel, "gOptimalPEEP holds " + General(s.gOptimalPEEP, 9) + ", above case " + std::to_string(nr) +
                         "'s range");
  }
  return true;
}

// A bag as the drip window hangs it for this patient: one of the fluids, its volume, and its
// volume and red-cell effects per ml in the model's units by the case's own size factor; or
// nothing at all, which adds nothing.
bool EnVatskaForFallet(const Simulation& s, std::size_t b) {
  if (s.gVatskaVolym[b] == 0.0f && s.gVatskaVolymEffekt[b] == 0.0f && s.gVatskaErytro[b] == 0.0f) return true;
  return std::any_of(kVatskeSorter.begin(), kVatskeSorter.end(), [&](const VatskeSort& k) {
    return s.gVatskaVolym[b] == k.volym && s.gVatskaVolymEffekt[b] == static_cast<float>(TillModell(s, k.volymEffekt)) &&
           s.gVatskaErytro[b] == (k.erytro > 0 ? static_cast<float>(TillModell(s, k.erytro)) : 0.0f);
  });
}

// The heart's four ratios (the supply and the work of each ventricle) are smoothed towards
// what the state gives, each held above its floor, and the myocardial factor is their product,
// made in the same step from them: a record's ratios are the factor it holds. A ratio set
// alone (the right ventricle's work at its floor of 0.21, which opened case 12 with a venous
// pressure of 62) is no state a session made.
bool KontrolleraHjartat(const Simulation& s, std::string* fel, int* orsak) {
  const float produkt = MyokardFaktor(s);
  if (produkt == s.gMyokardFaktor) return true;
  *orsak = kOrsakHjarta;
  return Fail(fel, "gMyokardFaktor holds " + General(s.gMyokardFaktor, 9) + ", not the product " + General(produkt, 9) +
                       " of gHKSyrgasKvot, gVKSyrgasKvot, gHKArbetsKvot and gVKArbetsKvot");
}

// The drips hang and run the bags: at most one running bag on each of the four, their rates
// together held within the open accesses' ceiling (gMaxInfusion; when the ceiling scales the
// rates down each is rounded to a whole ml/h, so their sum may pass it by half a ml/h a drip),
// and what the bags have run in is no more than every access open together gives over the
// session's time, with the second being counted. A record of fifty full bags at 14,400 ml/h
// each (case 15 at 670 s) opened with 47 l of blood within 270 s.
constexpr int kDroppar = 4;
constexpr double kDroppAvrundning = 0.5 * kDroppar;

// What the running bags run in within a second, ml of the model.
double SekundensInlopp(const Simulation& s) {
  double ml = 0;
  const int antal = std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  for (int i = 1; i <= antal; ++i) {
    const auto b = static_cast<std::size_t>(i);
    if (s.gVatskaTakt[b] > 0.0f) ml += static_cast<double>(s.gVatskaTakt[b]) / 3600.0 * s.gVatskaVolymEffekt[b];
  }
  return ml;
}

bool KontrolleraInloppet(const Simulation& s, std::string* fel, int* orsak) {
  *orsak = kOrsakPasar;
  int rinner = 0;
  double takt = 0, inlopp = 0;
  const int antal = std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  for (int i = 1; i <= antal; ++i) {
    const auto b = static_cast<std::size_t>(i);
    inlopp += static_cast<double>(s.gVatskaVolym[b]) - s.gVatskaKvar[b];
    if (s.gVatskaTakt[b] > 0.0f) ++rinner, takt += static_cast<double>(s.gVatskaTakt[b]);
  }
  if (rinner > kDroppar)
    return Fail(fel, "gVatskaTakt: " + std::to_string(rinner) + " bags run at once, on " + std::to_string(kDroppar) +
                         " drips");
  if (takt > static_cast<double>(s.gMaxInfusion) + kDroppAvrundning)
    return Fail(fel, "gVatskaTakt: the bags run at " + General(takt, 9) + " ml/h together, above the accesses' " +
                         General(s.gMaxInfusion, 9) + " ml/h (gMaxInfusion)");
  const double mest = (static_cast<double>(s.gSimTid) + 1.0) * kMaxInfusionAlla / 3600.0;
  if (inlopp > mest)
    return Fail(fel, "gVatskaKvar: the bags have run in " + General(inlopp, 9) + " ml, more than the " +
                         General(mest, 9) + " ml every access gives in " + General(s.gSimTid, 9) + " s");
  return true;
}

// What the heart-lung machine can have moved into the patient (ml of the model; below 0 out
// of him), from its one reservoir: into him at most the prime each load of its window fills
// it with and the shed blood its suction took back (SugensBlod, or, where the case's own
// bleeding hides that, the suction's top every second), out of him at most what fills the
// reservoir over its prime; each with the second in which the pump stops past empty or full,
// and neither more than the pump's top or the venous line's most in the session's time.
struct MaskinensSpann {
  double minst = 0, mest = 0;
};
MaskinensSpann MaskinensVolym(const Simulation& s) {
  if (!FalletHarHjartlungmaskin(s.gPatientNr)) return {};
  const double sekunder = static_cast<double>(s.gSimTid) + 1.0;
  const double prime = ECCReservoarVolym(kECCReservoarStart), full = ECCReservoarVolym(0.0f);
  const double pumpSekund = kECCFlodeMax * kMlPerSekundPerLMin;
  const double dranageSekund = TillEgen(s, StorstaDranage(MestBlod(s))) * kMlPerSekundPerLMin;
  const double sug = s.gBlodningsFaktor == 0.0f ? SugensBlod(s) : sekunder * kECCSugMax / 10.0;
  const double in = std::min(prime + sug + pumpSekund, sekunder * pumpSekund);
  const double ut = std::min(full - prime + dranageSekund, sekunder * dranageSekund);
  return {TillModell(s, -ut), TillModell(s, in)};
}

// The balance makes the saved change of the blood volume from the bags run in, the losses and
// the heart-lung machine's net volume at the end of each second (stopped at no blood at all);
// the urine is counted after it (kMaskinBalansTolerans), and a second's run-in of the running
// bags is room for a record taken in the course of a second. Before the first second the
// balance has not run and the change is the start's, none. A change that the bags, the losses
// and the machine do not give is no session's: fifty full bags hung and none run in, with
// 27,000 ml more, opened case 18 before the pump with 33 l of blood and a CVP of 141.
bool KontrolleraBalansen(const Simulation& s, std::string* fel, int* orsak) {
  const double normal = kNormalBlodvolym;
  const double utan = BlodvolymAndringUtanECC(s, static_cast<float>(InfusionsVolymEffekt(s)));
  const MaskinensSpann maskin = MaskinensVolym(s);
  const double minst = std::max(utan + maskin.minst, -normal), mest = std::max(utan + maskin.mest, -normal);
  const double tolerans = kMaskinBalansTolerans + SekundensInlopp(s);
  const double andring = s.gBlodvolymAndring;
  if (andring >= minst - tolerans && andring <= mest + tolerans) return true;
  if (s.gSimTid == 0.0f && std::abs(andring) <= tolerans) return true;
  *orsak = kOrsakBalans;
  return Fail(fel, "gBlodvolymAndring holds " + General(s.gBlodvolymAndring, 9) + " ml, not the " + General(minst, 9) +
                       (mest > minst ? " to " + General(mest, 9) : std::string()) +
                       " ml its bags, losses and heart-lung machine give");
}

// The losses go with the session's time: the insensible loss is counted every second, so it
// holds no more than the session's seconds give, and no patient bleeds more blood than he has had:
// each second takes at most what he holds, which is no more than his start volume, what the
// bags have run in (at most every access's top in the session's time), what the clamp gives
// back and what the heart-lung machine can have moved into him. A loss of 50,000 ml in 670 s
// is none. The slack is the single-precision sum of six hours and the model step each opening
// of a save runs before the clock moves.
bool KontrolleraForlusterna(const Simulation& s, std::string* fel, int* orsak) {
  *orsak = kOrsakForluster;
  const double t = s.gSimTid;
  const double klamp = FalletHarAortaklamp(s.gPatientNr) ? kKlamVatskaTillbaka : 0.0;
  const double okanslig = kOkansligForlustPerSekund * t;
  constexpr double kRelativ = 0.01, kFast = 10.0;
  const double forlust = s.gVatskeForlust;
  if (forlust > okanslig * (1 + kRelativ) + kOkansligForlustPerSekund + kFast)
    return Fail(fel, "gVatskeForlust holds " + General(forlust, 9) + " ml, not the insensible loss of " +
                         General(t, 9) + " s");
  const double haft = kNormalBlodvolym - static_cast<double>(s.gPreopBlodforlust) + InfusionsVolymEffekt(s) +
                      0.4 * klamp + std::max(MaskinensVolym(s).mest, 0.0) + SekundensInlopp(s) + kMaskinBalansTolerans;
  if (s.gBlodforlust > haft)
    return Fail(fel, "gBlodforlust holds " + General(s.gBlodforlust, 9) + " ml, more than the " + General(haft, 9) +
                         " ml of blood the patient has had");
  return true;
}

}  // namespace

// What no field alone can say: the gases of one mixture share one atmosphere, a bag holds no
// more than it was hung with, and the blood the patient holds is no more than the case, its
// bags and the heart-lung machine can give. A record of a session holds these; one holding
// less is damaged.
bool KontrolleraHelheten(const AvkodadPost& p, std::string* fel, int* orsak) {
  const Simulation& s = p.falt;
  if (!KontrolleraFallet(p, fel, orsak)) return false;
  if (!KontrolleraHjartat(s, fel, orsak)) return false;
  *orsak = kOrsakGaser;
  // Every mixture sums to 100 %; a little above it is rounding of the shares. The circle's
  // reservoir is a whole mixture again after each second, but an earlier version stepped its
  // oxygen towards the alveolar gas and its nitrogen towards the inspired gas without that, so
  // in its files the sum runs a few tenths above 100 while the mixture changes (101.3 in case
  // 17's model course): they get room for that.
  // The lung gas likewise: an earlier version let the nitrous oxide returning from the blood
  // come on top of it (108.6 % at the height of a washout), and the opening makes those whole.
  constexpr double kMaxSumma = 101, kMaxSummaSystem = 105, kMaxSummaLunga = 110;
  const std::pair<const char*, double> blandningar[] = {
      {"gFarskgasN2O + gFarskgasN2", static_cast<double>(s.gFarskgasN2O) + s.gFarskgasN2},
      // The delivered agents come on top of the carrier gases; each part is whole by itself.
      {"gLevereradO2 + gLevereradN2O + gLevereradN2",
       static_cast<double>(s.gLevereradO2) + s.gLevereradN2O + s.gLevereradN2},
      {"gLevereradIsofluran + Halotan + Desfluran + Sevofluran",
       static_cast<double>(s.gLevereradIsofluran) + s.gLevereradHalotan + s.gLevereradDesfluran +
           s.gLevereradSevofluran},
  };
  for (const auto& [namn, summa] : blandningar)
    if (summa > kMaxSumma) return Fail(fel, std::string(namn) + " holds the implausible sum " + General(summa, 9));
  if (const double summa = static_cast<double>(s.gSystemO2) + s.gSystemN2; summa > kMaxSummaSystem)
    return Fail(fel, "gSystemO2 + gSystemN2 holds the implausible sum " + General(summa, 9));
  const std::pair<const char*, const std::array<float, kGasPlatser>*> gaser[] = {
      {"gInspGas", &s.gInspGas},       {"gSystemGas", &s.gSystemGas},     {"gGasHjarna", &s.gGasHjarna},
      {"gGasVavnad1", &s.gGasVavnad1}, {"gGasVavnad2", &s.gGasVavnad2}, {"gGasVavnad3", &s.gGasVavnad3},
      {"gGasAlveolar (with gAlveolarPO2)", &s.gGasAlveolar}, {"gGasArteriell", &s.gGasArteriell}, {"gGasVenos", &s.gGasVenos}};
  // The gases as the machine makes them: the nitrous oxide level is its share of the carrier
  // gas before the agents are put on top (the inspired N2O the patient breathes is that share
  // of what the agents leave), so with an agent it may stand at 100 % beside them. What the
  // mixture holds of one atmosphere is the agents plus the nitrous oxide's share of the rest.
  for (const auto& [namn, g] : gaser) {
    double medel = 0;
    for (std::size_t a = 1; a <= 4; ++a) medel += static_cast<double>((*g)[a]);
    if (medel > kMaxMedel)
      return Fail(fel, std::string(namn) + ": its four agents hold the implausible sum " + General(medel, 9));
    double summa = g == &s.gGasAlveolar ? static_cast<double>(s.gAlveolarPO2) : 0.0;
    summa += medel + static_cast<double>((*g)[kN2OPlats]) * std::max(0.0, 1.0 - medel / 100.0);
    for (std::size_t a = kN2OPlats + 1; a < kGasPlatser; ++a) summa += static_cast<double>((*g)[a]);
    if (summa > (g == &s.gGasAlveolar ? kMaxSummaLunga : kMaxSumma))
      return Fail(fel, std::string(namn) + " holds the implausible sum " + General(summa, 9));
  }

  // The carbon dioxide store is 950 times the arterial level, which follows it within
  // seconds: a store the declamping has just filled (1500 at once) or that the ventilation and
  // the oxygenator empty stays within half the level, or 5 percentage points, of it. A level
  // far above what the store holds would empty the store below nothing in a second.
  *orsak = kOrsakAndning;
  const double lagret = static_cast<double>(s.gCO2Forrad) / 950.0, arteriellt = s.ArteriellpCO2;
  if (std::abs(lagret - arteriellt) > std::max(5.0, 0.5 * arteriellt))
    return Fail(fel, "gCO2Forrad holds " + General(s.gCO2Forrad, 9) + ", implausible beside ArteriellpCO2 " +
                         General(s.ArteriellpCO2, 9));

  // Neither the blood volume nor the red cells in it can be more than the most blood the
  // patient can hold.
  const int antal = std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  const double mest = MestBlod(s);
  for (int i = 1; i <= antal; ++i) {
    const auto b = static_cast<std::size_t>(i);
    if (s.gVatskaKvar[b] > s.gVatskaVolym[b])
      return (*orsak = kOrsakPasar,
              Fail(fel, "gVatskaKvar(" + std::to_string(i) + ") holds more than its bag, " + General(s.gVatskaKvar[b], 9)));
    // One of the fluids, so no more red cells than volume either (packed cells bring 0.8 ml a
    // ml, the others none).
    if (!EnVatskaForFallet(s, b))
      return (*orsak = kOrsakPasar,
              Fail(fel, "bag " + std::to_string(i) + " (" + General(s.gVatskaVolym[b], 9) + " ml, volume effect " +
                            General(s.gVatskaVolymEffekt[b], 9) + ", red cells " + General(s.gVatskaErytro[b], 9) +
                            ") is no fluid case " + std::to_string(s.gPatientNr) + " can be given"));
  }
  if (!KontrolleraInloppet(s, fel, orsak)) return false;
  // Only the aortic clamp gives fluid back.
  if (s.gVatskeForlust < 0.0f && !FalletHarAortaklamp(s.gPatientNr))
    return (*orsak = kOrsakForluster,
            Fail(fel, "gVatskeForlust holds " + General(s.gVatskeForlust, 9) + ", below 0 without the aortic clamp"));
  *orsak = kOrsakBlodvolym;
  const double blod = kNormalBlodvolym + static_cast<double>(s.gBlodvolymAndring);
  if (blod > mest)
    return Fail(fel, "gBlodvolymAndring: a blood volume of " + General(blod, 9) + " ml, more than the " +
                         General(mest, 9) + " ml the case and its bags can give");
  if (blod >= 1.0 && s.gErytrocytvolym > blod)
    return Fail(fel, "gErytrocytvolym: " + General(s.gErytrocytvolym, 9) + " ml of red cells in " + General(blod, 9) +
                         " ml of blood");
  if (s.gErytrocytvolym > mest)
    return Fail(fel, "gErytrocytvolym: " + General(s.gErytrocytvolym, 9) + " ml of red cells, more than the " +
                         General(mest, 9) + " ml of blood the case and its bags can give");
  // The balance lets the red cells run out (bled or drained to nothing), and keeps the
  // haematocrit at its floor of kMinstaEVF below that. Bleeding takes red cells and volume
  // alike, so only dilution lowers the haematocrit, and diluting a patient's blood to a
  // hundredth takes many times his volume of bags (at most 4 ml a second): his heart stops long
  // before. Red cells below the floor's share of the blood are no beating heart's: opened, 1 ml
  // took a case-15 patient's mean pressure to 1.5 within five minutes.
  if (!UtanPuls(s.Rytm) &&
      (s.gErytrocytvolym <= 0.0f || s.gErytrocytvolym < static_cast<double>(kMinstaEVF) * std::max(blod, 0.0)))
    return (*orsak = kOrsakUtanErytrocyter,
            Fail(fel, "gErytrocytvolym: " + General(s.gErytrocytvolym, 9) + " ml of red cells in " + General(blod, 9) +
                          " ml of blood under a beating heart (rhythm " + s.Rytm + ")"));
  if (!KontrolleraForlusterna(s, fel, orsak)) return false;
  return KontrolleraBalansen(s, fel, orsak);
}

}  // namespace qv::sparfil

namespace qv {

using namespace sparfil;

std::pair<int64_t, int64_t> SlotOmfang(Fonster f, int slot, const Simulation& falt) {
  for (const SlotGrans& g : kSlotGranser)
    if (g.f == f && slot >= g.forsta && slot <= g.sista) return {g.min, Grans(g.max, falt)};
  return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
}

}  // namespace qv
