// The saved simulation's field table: every field of the record in disk order, its variable and its
// plausible range, and the access to a field's elements.
#include "record/savedsim_detail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/numbers.h"
#include "drugs/drips.h"
#include "engine/cases.h"
#include "engine/circulation_limits.h"
#include "engine/ecc_flows.h"
#include "engine/events.h"
#include "engine/journal.h"
#include "engine/rytm.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"
#include "engine/ventilation_limits.h"
#include "record/savedsim.h"

namespace qv::sparfil {

// The most blood the patient of a record can hold, ml: the case's own volume at the start (the
// normal volume until the first second takes the loss before surgery), every bag hung run in
// whole, and where the case has them the heart-lung machine's full reservoir and what the
// aortic clamp gives back.
double MestBlod(const Simulation& s) {
  double mest = kNormalBlodvolym - std::min(static_cast<double>(s.gPreopBlodforlust), 0.0);
  if (FalletHarHjartlungmaskin(s.gPatientNr)) mest += TillModell(s, ECCReservoarVolym(0.0f));
  if (FalletHarAortaklamp(s.gPatientNr)) mest += kKlamVatskaTillbaka;
  const int antal = std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  for (int i = 1; i <= antal; ++i) {
    const auto b = static_cast<std::size_t>(i);
    mest += static_cast<double>(s.gVatskaVolym[b]) * s.gVatskaVolymEffekt[b];
  }
  return mest;
}

std::size_t ElementOffset(const SparFalt& f, int e) {
  return f.offset + static_cast<std::size_t>(e) * f.bredd;
}

namespace {

// ---- the field table ----

constexpr uint16_t Bredd(DiskTyp t) {
  return (t == DiskTyp::Heltal || t == DiskTyp::Flagga) ? 2 : 4;
}
constexpr double TypMin(DiskTyp t) {
  switch (t) {
    case DiskTyp::Heltal: return -32768;
    case DiskTyp::Flagga: return -1;
    case DiskTyp::Lang: return -2147483648.0;
    default: return -kInf;
  }
}
constexpr double TypMax(DiskTyp t) {
  switch (t) {
    case DiskTyp::Heltal: return 32767;
    case DiskTyp::Flagga: return 0;
    case DiskTyp::Lang: return 2147483647.0;
    default: return kInf;
  }
}

SparFalt Tal(uint16_t off, DiskTyp t, SparMedlem m, const char* namn, double min = -kInf, double max = kInf,
             FaltRegel r = FaltRegel::Kopieras) {
  return {off, t, Bredd(t), 1, 0, m, namn, r, std::max(min, TypMin(t)), std::min(max, TypMax(t))};
}
// The most blood any case can hold, ml: the largest start volume, fifty of the largest bags
// at the largest effect run in, the heart-lung machine's full reservoir and the aortic clamp's
// return (what one case can hold is checked with the whole record).
double MestBlod() {
  const double sf = FallSpann(FallTal::StorleksFaktor).second;
  return kNormalBlodvolym - FallSpann(FallTal::PreopBlodforlust).first +
         kMaxVatskePasar * StorstaVatska(&VatskeSort::volym) * StorstaVatska(&VatskeSort::volymEffekt) * sf +
         ECCReservoarVolym(0.0f) * sf + kKlamVatskaTillbaka;
}

// A number of the case sheet: the range is its span over the cases and the values the
// surgeon's events put in its place.
SparFalt Fall(uint16_t off, DiskTyp t, SparMedlem m, const char* namn, FallTal tal, float h1 = NAN, float h2 = NAN,
              float h3 = NAN) {
  auto [min, max] = FallSpann(tal);
  for (float h : {h1, h2, h3})
    if (!std::isnan(h)) {
      min = std::min(min, h);
      max = std::max(max, h);
    }
  return Tal(off, t, m, namn, min, max);
}
SparFalt Serie(uint16_t off, DiskTyp t, uint16_t antal, uint16_t forsta, SparMedlem m, const char* namn,
               double min = -kInf, double max = kInf) {
  return {off, t, Bredd(t), antal, forsta, m, namn, FaltRegel::Kopieras, std::max(min, TypMin(t)),
          std::min(max, TypMax(t))};
}
SparFalt Txt(uint16_t off, uint16_t bredd, SparMedlem m, const char* namn, FaltRegel r = FaltRegel::Kopieras) {
  return {off, DiskTyp::Text, bredd, 1, 0, m, namn, r, 0, 0};
}
SparFalt Texter(uint16_t off, uint16_t bredd, uint16_t antal, uint16_t forsta, SparMedlem m, const char* namn) {
  return {off, DiskTyp::Text, bredd, antal, forsta, m, namn, FaltRegel::Kopieras, 0, 0};
}
// A flag the opener takes as set whenever its field is not zero.
SparFalt NagonFlagga(uint16_t off, SparMedlem m, const char* namn) {
  return {off, DiskTyp::Flagga, 2, 1, 0, m, namn, FaltRegel::Kopieras, TypMin(DiskTyp::Heltal), TypMax(DiskTyp::Heltal)};
}
SparFalt Reserv(uint16_t off, DiskTyp t) {
  return {off, t, Bredd(t), 1, 0, std::monostate{}, "reserved", FaltRegel::Reserverad, 0, 0};
}

#define QV_M(x) &Simulation::x, #x

constexpr DiskTyp H = DiskTyp::Heltal, F = DiskTyp::Flagga, E = DiskTyp::Enkel;

// A field the model divides by, takes a root or a logarithm of, or raises to a power holds
// the range the model keeps it in (the heart's supply and work ratios, the sympathetic index,
// the saturation ...) or, where the model states none, the range the quantity has (gas levels
// in % of one atmosphere, amounts and factors not below 0): a record holding anything else is
// damaged, for opened it would make the patient's figures "NaN" within seconds.
std::vector<SparFalt> ByggFalttabell() {
  std::vector<SparFalt> t = {
      // ---- the case (0..247) ----
      Txt(0, 80, std::monostate{}, "description", FaltRegel::Beskrivning),
      Txt(80, 40, QV_M(gPatientNamn), FaltRegel::KopierasTrimmad),
      Tal(120, H, QV_M(gPatientNr), 1, 20),
      Txt(122, 10, QV_M(gPatientAlder)),
      // The case's own values, which no session changes but where a surgeon's event of the
      // session puts its own (KontrolleraFallet holds each to the saved case): here each range
      // is the span of the case table and of those events.
      Fall(132, E, QV_M(gLangd), FallTal::Langd),  // m; the airway pressure divides by it
      Fall(136, E, QV_M(gVikt), FallTal::Vikt),  // kg; doses and the pressures of a small patient scale with it
      Fall(140, E, QV_M(gStorleksFaktor), FallTal::StorleksFaktor),  // flows divide by it
      Fall(144, E, QV_M(gKroppsyta), FallTal::Kroppsyta),  // m2
      Fall(148, E, QV_M(gEVFPreop), FallTal::EVFPreop),  // haematocrit before surgery
      Fall(152, E, QV_M(gKreatinin), FallTal::Kreatinin),  // umol/l; the urine divides by it
      Txt(156, 40, QV_M(gOperation)),
      Fall(196, E, QV_M(gMaxSlagvolym), FallTal::MaxSlagvolym),  // l
      // ml, negative for more blood than normal
      Fall(200, E, QV_M(gPreopBlodforlust), FallTal::PreopBlodforlust),
      // mmHg*min/l; the resistance is held between them; the clamped aorta widens them
      Fall(204, E, QV_M(gSVRGolv), FallTal::SVRGolv, kKlamSVRGolv),
      Fall(208, E, QV_M(gSVRTak), FallTal::SVRTak, kKlamSVRTak),
      // mmHg*ml; the heart's work ratios divide by them
      Fall(212, E, QV_M(gVKMaxArbete), FallTal::VKMaxArbete),
      Fall(216, E, QV_M(gHKMaxArbete), FallTal::HKMaxArbete),
      Fall(220, E, QV_M(gNormalPuls), FallTal::NormalPuls),  // /min
      Fall(224, E, QV_M(gMaxPuls), FallTal::MaxPuls),    // /min
      Fall(228, H, QV_M(gNormalMAP), FallTal::NormalMAP),  // mmHg
      Fall(230, H, QV_M(gSpontanFrekvens), FallTal::SpontanFrekvens),  // /min
      // ml/cmH2O; the airway pressures divide by it; one-lung ventilation and after
      Fall(232, E, QV_M(LungCompliance), FallTal::LungCompliance, kEnlungaCompliance, kEfterEnlungaCompliance),
      Fall(236, E, QV_M(gShuntFaktor), FallTal::ShuntFaktor, kEnlungaShunt, kEfterEnlungaShunt, kEmbolusBortShunt),
      // cmH2O, drawn between 0 and the top of the case's range; the compliance divides by its
      // distance
      Tal(240, E, QV_M(gOptimalPEEP), 0, FallSpann(FallTal::PEEPSpann).second),
      // the embolectomy lowers it to a share of the case's own
      Tal(244, E, QV_M(gPulmResFaktor), FallSpann(FallTal::PulmResFaktor).first * kEmbolusBortPulmRes,
          FallSpann(FallTal::PulmResFaktor).second),
      // ---- drugs, bags and gases (248..4277); drug n, bag n and agent n at element n - 1 ----
      Serie(248, E, 50, 1, QV_M(gLMCentral), 0, kMaxLakemedel),
      Serie(448, E, 50, 1, QV_M(gLMEffektTillskott), 0, kMaxLakemedel),
      Serie(648, E, 50, 1, QV_M(gLMPerifer1), 0, kMaxLakemedel),
      Serie(848, E, 50, 1, QV_M(gLMPerifer2), 0, kMaxLakemedel),
      Serie(1048, E, 50, 1, QV_M(gLMPlasmaKonc), 0, kMaxLakemedel),
      Serie(1248, E, 50, 1, QV_M(gLMEffektKonc), 0, kMaxLakemedel),
      Serie(1448, E, 50, 1, QV_M(gLMPeriferKonc1), 0, kMaxLakemedel),
      Serie(1648, E, 50, 1, QV_M(gLMPeriferKonc2), 0, kMaxLakemedel),
      Tal(1848, H, QV_M(gAntalInfusioner), 0, kMaxVatskePasar),
      // The bags: the list's sizes run at most at the fastest lines' rate; the volume and
      // red-cell effects are ml per ml run in times the size factor. What they run in
      // together is checked against the blood volume after the fields.
      Serie(1850, E, kMaxVatskePasar, 1, QV_M(gVatskaKvar), 0, StorstaVatska(&VatskeSort::volym)),
      Serie(2050, E, kMaxVatskePasar, 1, QV_M(gVatskaTakt), 0, kMaxPasTakt),
      Serie(2250, E, kMaxVatskePasar, 1, QV_M(gVatskaVolym), 0, StorstaVatska(&VatskeSort::volym)),
      Serie(2450, E, kMaxVatskePasar, 1, QV_M(gVatskaVolymEffekt), 0,
            StorstaVatska(&VatskeSort::volymEffekt) * FallSpann(FallTal::StorleksFaktor).second),
      Serie(2650, E, kMaxVatskePasar, 1, QV_M(gVatskaErytro), 0,
            StorstaVatska(&VatskeSort::erytro) * FallSpann(FallTal::StorleksFaktor).second),
      Texter(2850, 20, 50, 1, QV_M(gVatskaNamn)),
      Tal(3850, E, QV_M(gLevereradO2), 0, kMaxGas),
      Tal(3854, E, QV_M(gLevereradN2O), 0, kMaxGas),
      // An agent delivered follows its vaporiser's setting and never passes the scale's top.
      Tal(3858, E, QV_M(gLevereradIsofluran), 0, kMaxIsofluran),
      Tal(3862, E, QV_M(gLevereradHalotan), 0, kMaxHalotan),
      Tal(3866, E, QV_M(gLevereradDesfluran), 0, kMaxDesfluran),
      Tal(3870, E, QV_M(gLevereradSevofluran), 0, kMaxSevofluran),
      Tal(3874, E, QV_M(gLevereradN2), 0, kMaxGas),
      Tal(3878, E, QV_M(gAlveolarPO2), 0, kMaxGas),
      Tal(3882, E, QV_M(gFarskgasN2O), 0, kMaxGas),
      Tal(3886, E, QV_M(gVaporIsofluran), 0, kMaxIsofluran),
      Tal(3890, E, QV_M(gVaporHalotan), 0, kMaxHalotan),
      Tal(3894, E, QV_M(gVaporDesfluran), 0, kMaxDesfluran),
      Tal(3898, E, QV_M(gVaporSevofluran), 0, kMaxSevofluran),
      Tal(3902, E, QV_M(gFarskgasN2), 0, kMaxGas),
      Tal(3906, E, QV_M(gSystemO2), 0, kMaxGas),
      Tal(3910, E, QV_M(gSystemN2), 0, kMaxGas),
      Serie(3914, E, 10, 1, QV_M(gInspGas), 0, kMaxGas),
      Serie(3954, E, 10, 1, QV_M(gSystemGas), 0, kMaxGas),
      Serie(3994, E, 10, 1, QV_M(gGasHjarna), 0, kMaxGas),
      Serie(4034, E, 10, 1, QV_M(gGasVavnad1), 0, kMaxGas),
      Serie(4074, E, 10, 1, QV_M(gGasVavnad2), 0, kMaxGas),
      Serie(4114, E, 10, 1, QV_M(gGasVavnad3), 0, kMaxGas),
      Serie(4154, E, 10, 1, QV_M(gGasAlveolar), 0, kMaxGas),
      Serie(4194, E, 10, 1, QV_M(gGasArteriell), 0, kMaxGas),
      Serie(4234, E, 10, 1, QV_M(gGasVenos), 0, kMaxGas),
      Tal(4274, F, QV_M(gPromit)),
      Tal(4276, F, QV_M(gHeparin)),
      // ---- trends, minutes 0..180, and the line count (4278..9347) ----
      // The trends only draw: -100 marks a minute not measured; above it the sampled value
      // (a pressure or filling pressure can go a little below 0).
      Serie(4278, H, 181, 0, QV_M(gTrendHF), -100, kTypMax),
      Serie(4640, H, 181, 0, QV_M(gTrendSBT), -100, kTypMax),
      Serie(5002, E, 181, 0, QV_M(gTrendCI), -100, kMaxTrend),
      Serie(5726, E, 181, 0, QV_M(gTrendCVT), -100, kMaxTrend),
      Serie(6450, H, 181, 0, QV_M(gTrendSaO2), -100, kTypMax),
      Serie(6812, E, 181, 0, QV_M(gTrendEtCO2), -100, kMaxTrend),
      Serie(7536, E, 181, 0, QV_M(gTrendMV), -100, kMaxTrend),
      Serie(8260, H, 181, 0, QV_M(gTrendSvO2), -100, kTypMax),
      Serie(8622, H, 181, 0, QV_M(gTrendBIS), -100, kTypMax),
      Serie(8984, H, 181, 0, QV_M(gTrendDiures), -100, kTypMax),
      Tal(9346, H, QV_M(gJournalAntal), 0, kJournalMaxRader),
      // ---- physiology (9348..9577) ----
      // /min, 0 before the first second; the rhythm holds it below the case's maximum or at the
      // fibrillation's 200 (checked against the case's own with the whole record)
      Tal(9348, E, QV_M(gPuls), 0, HogstaPuls(FallSpann(FallTal::MaxPuls).second)),
      Txt(9352, 20, QV_M(Rytm), FaltRegel::KopierasTrimmad),
      Tal(9372, E, QV_M(gPumpFaktor), 0, 1),  // 1, 0.75, 0.5 or 0
      Tal(9376, E, QV_M(MAP), 0, kMAPStorst),  // mmHg, below the circulation's ceiling
      Tal(9380, E, QV_M(Sympaticus), 1, 11),
      Tal(9384, E, QV_M(gVagusDivisor), 1, 10),
      Tal(9388, E, QV_M(gVagusHandelse), 0.5, 10),  // 1, 1.1, 4, 2, 0.8 or 5
      Tal(9392, E, QV_M(KirTrauma), 0, 20),  // stimulation 1..10, more in a sudden event
      Tal(9396, E, QV_M(CardiacOutput), 0, 100),  // l/min
      // the case's own, 0 while the aorta is cross-clamped and 1 once it is open again
      Tal(9400, E, QV_M(gKoronarFlode), 0, std::max(FallSpann(FallTal::KoronarFlode).second, kKoronarOppnad)),
      Tal(9404, E, QV_M(gVKSyrgasKvot), 0.17, 1),
      Tal(9408, E, QV_M(gHKSyrgasKvot), 0.32, 1),
      Tal(9412, E, QV_M(gHKArbetsKvot), 0.21, 1),
      Tal(9416, E, QV_M(gVKArbetsKvot), 0.05, 1),
      Tal(9420, E, QV_M(PreloadFaktor), 0, 1),
      // mmol/l; the cases start at -8..2.6, and acidosis kills (pH 6.8) near -18 at a normal
      // CO2. The model only lowers it or draws it back towards 0 (and the buffer halves a
      // deficit), so no session holds more than the highest start.
      Tal(9424, E, QV_M(BE), -20, FallSpann(FallTal::BE).second),
      // The factors of the sympathetic index, each 1 and up (the pressure factor 0.8 and up);
      // the index is their product, held to 1..11.
      Tal(9428, E, QV_M(BTSymp), 0.8, 10000),
      Tal(9432, E, QV_M(COSymp), 1, 10000),
      Tal(9436, E, QV_M(CO2Symp), 1, 1000),
      Tal(9440, E, QV_M(O2Symp), 1, 50),
      Tal(9444, E, QV_M(SlagVolymSymp), 0, 100),  // shown only; the cases 1..1.006
      Tal(9448, E, QV_M(pHSymp), 1, 10),
      Tal(9452, E, QV_M(gAnalgesiFaktor), 0, 0.85),
      // mmHg*min/l, held between the floor and the ceiling, each times the blood's viscosity
      Tal(9456, E, QV_M(SVR), 0, std::max(FallSpann(FallTal::SVRTak).second, kKlamSVRTak) * Viskositet(1.0)),
      // % of an atmosphere; at a normal base excess acidosis kills above about 21 %, and the
      // ventilator's most lowers it to about 1 %. The CO2 store is 950 times it.
      Tal(9460, E, QV_M(ArteriellpCO2), 1, 30),
      Tal(9464, E, QV_M(SyrgasMattnad), 1, 100),
      Tal(9468, E, QV_M(gLVEDP), -1000, 1000),  // mmHg; recomputed every second
      Tal(9472, E, QV_M(gLageEffekt), -4, 4),
      Tal(9476, E, QV_M(gLage), -4, 4),
      Tal(9480, E, QV_M(gCO2Forrad), 950, 28500),  // 950 x the arterial CO2
      // ml counted since the start of the session; a week of losses is far below the bound
      Tal(9484, E, QV_M(gBlodforlust), 0, kMaxForlust),
      Tal(9488, E, QV_M(gDiuresTotal), 0, kMaxForlust),
      // the aortic clamp gives back what the lower body held
      Tal(9492, E, QV_M(gVatskeForlust), -kKlamVatskaTillbaka, kMaxForlust),
      Tal(9496, E, QV_M(gErytrocytvolym), 0, MestBlod()),  // ml; checked against the blood volume
      Reserv(9500, E),
      Tal(9504, E, QV_M(gMaxInfusion), 0, kMaxPasTakt),  // ml/h, the sum of the open accesses
      Tal(9508, E, QV_M(gBlodningsFaktor), 0, 2),  // the cases 0..2, a controlled source 0.2
      Tal(9512, E, QV_M(gSugVolym), 0, kMaxForlust),
      // ml from the normal; the blood volume stops at 0 and is checked against what the case,
      // its bags and the heart-lung machine can give
      Tal(9516, E, QV_M(gBlodvolymAndring), -kNormalBlodvolym, MestBlod() - kNormalBlodvolym),
      Tal(9520, E, QV_M(gMyokardFaktor), 0, 1),  // the product of four ratios of 0..1
      Reserv(9524, E),
      Tal(9528, E, QV_M(gKirAktivitet), 0, 1),
      Tal(9532, F, QV_M(gIntuberad), -kInf, kInf, FaltRegel::Kopia),
      Tal(9534, E, QV_M(gAnestesiDjup), 0, 1000),  // 0 awake, 1 adequate
      // degC; consumption grows exponentially with it. The heart-lung machine's heat exchanger
      // sets 20..40; a patient left uncovered cools, one warmed does not pass 42.
      Tal(9538, E, QV_M(gTemperatur), 20, 42),
      // cmH2O, smoothed from the airway pressure, whose every breath the ventilation holds
      // within its safety valve's either way: a stiff lung under volume control takes it past
      // the gauge's 80, never past the valve
      Tal(9542, E, QV_M(gMedelLuftvagsTryck), -kLuftvagsTryckTak, kLuftvagsTryckTak),
      Tal(9546, E, QV_M(gAutoPEEP), 0, 20),  // the expiration leaves at most 20 cmH2O
      Tal(9550, E, QV_M(gAterandning), 0, 1),
      Tal(9554, E, QV_M(gFarskgasflode), 0, 20),  // l/min, two flowmeters of 0..10
      Tal(9558, E, QV_M(gInspO2), 0, kMaxGas),
      Tal(9562, E, QV_M(gExpO2), 0, kMaxGas),
      Tal(9566, E, QV_M(gInspN2O), 0, kMaxGas),
      Tal(9570, E, QV_M(gExpN2O), 0, kMaxGas),
      Tal(9574, E, QV_M(gShunt), 0, 0.66),
      // ---- the session (9578..9731) ----
      // s; a float still counts whole seconds up to 2^24 (194 days)
      Tal(9578, E, QV_M(gSimTid), 0, kMaxTid),
      Tal(9582, H, QV_M(gPoang)),  // any whole number: +1 or -1 a second
      Tal(9584, E, QV_M(gKirAktivitet), -kInf, kInf, FaltRegel::Kopia),
      // The schedule: clock times in s, 0 when not set.
      Tal(9588, E, QV_M(gOpStart), 0, kMaxTid),
      Reserv(9592, E),
      Tal(9596, E, QV_M(gHandelseTid), 0, kMaxTid),
      Reserv(9600, DiskTyp::Lang),
      Tal(9604, H, QV_M(gHandelseKod), 0, 99),  // the surgeon's event codes 0..5 and 79..99
      Tal(9606, E, QV_M(gAAAKlamVarningTid), 0, kMaxTid),
      Tal(9610, E, QV_M(gAAAKlamTid), 0, kMaxTid),
      Tal(9614, E, QV_M(gAAAAvklamVarningTid), 0, kMaxTid),
      Tal(9618, E, QV_M(gAAAAvklamTid), 0, kMaxTid),
      NagonFlagga(9622, QV_M(gAortaKlammad)),
      NagonFlagga(9624, QV_M(gKanylerad)),
      Tal(9626, H, QV_M(gKardioplegiTill)),  // s; any whole number (0 when never given)
      Tal(9628, E, QV_M(gAAAEfterTid), 0, kMaxTid),
      Tal(9632, E, QV_M(gOpSlut), 0, kMaxTid),
      NagonFlagga(9636, QV_M(gHRSound)),
      NagonFlagga(9638, QV_M(gAllSound)),
      Tal(9640, F, QV_M(gIntuberad)),
      Txt(9642, 20, QV_M(gLarmFil)),  // as the settings window set it, cut to 20; back with its blanks
      Tal(9662, F, QV_M(gVenflon10)),
      Tal(9664, F, QV_M(gVenflon14)),
      Tal(9666, F, QV_M(gVenflon20)),
      // Where the last traces ended on their canvases; redrawn from there.
      Tal(9668, E, QV_M(gPASista), -kMaxKanvas, kMaxKanvas),
      Tal(9672, E, QV_M(gSvepX), -kMaxKanvas, kMaxKanvas),
      Tal(9676, F, QV_M(gGrundMonitorering)),
      Tal(9678, F, QV_M(gCVKInlagd)),
      Tal(9680, F, QV_M(gFysVentilationVisas)),
      Tal(9682, F, QV_M(gFysCirkulationVisas)),
      Tal(9684, F, QV_M(gGasanalysAnslutet)),
      Tal(9686, F, QV_M(gFysMetabolismVisas)),
      Tal(9688, F, QV_M(gFysNervsystemVisas)),
      Tal(9690, F, QV_M(gFysNjurarVisas)),
      Tal(9692, F, QV_M(gFysHjartaVisas)),
      Reserv(9694, H),
      Tal(9696, F, QV_M(gPAKatInlagd)),
      Tal(9698, F, QV_M(gPABallong)),
      Tal(9700, F, QV_M(gArtKatInlagd)),
      Tal(9702, F, QV_M(gKADInlagd)),
      Reserv(9704, H),
      Tal(9706, F, QV_M(gTEEInlagd)),
      Serie(9708, H, 12, 1, QV_M(gPoangRaknare), 0, kTypMax),  // seconds counted
      // ---- windows and record lines ----
      {static_cast<uint16_t>(kFonsterOffset), DiskTyp::Lang, static_cast<uint16_t>(kFonsterBlockStorlek),
       kAntalFonsterBlock, 0, std::monostate{}, "window blocks", FaltRegel::Fonsterblock, 0, 0},
      {static_cast<uint16_t>(kRaderOffset), DiskTyp::Text, static_cast<uint16_t>(kJournalRadBredd),
       kSparadeRadplatser, 1, std::monostate{}, "record lines", FaltRegel::Journalrader, 0, 0},
  };
  return t;
}

#undef QV_M

// ---- element access ----

template <class T>
struct ArEnArray : std::false_type {};
template <class T, std::size_t N>
struct ArEnArray<std::array<T, N>> : std::true_type {};

// Visits element e of a field's variable with a reference to it (nothing for fields without one).
template <class S, class Fn>
void MedElement(S& s, const SparFalt& f, int e, Fn&& fn) {
  std::visit(
      [&](auto m) {
        using M = decltype(m);
        if constexpr (!std::is_same_v<M, std::monostate>) {
          auto& v = s.*m;
          using V = std::remove_cv_t<std::remove_reference_t<decltype(v)>>;
          if constexpr (ArEnArray<V>::value)
            fn(v.at(static_cast<std::size_t>(f.forsta + e)));
          else
            fn(v);
        }
      },
      f.medlem);
}


}  // namespace

}  // namespace qv::sparfil

namespace qv {

using namespace sparfil;

const std::vector<SparFalt>& SparadeFalt() {
  static const std::vector<SparFalt> tabell = ByggFalttabell();
  return tabell;
}

double SparTal(const Simulation& s, const SparFalt& f, int e) {
  double v = 0;
  MedElement(s, f, e, [&](const auto& x) {
    if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(x)>>) v = static_cast<double>(x);
  });
  return v;
}

void SattSparTal(Simulation& s, const SparFalt& f, int e, double v) {
  MedElement(s, f, e, [&](auto& x) {
    using T = std::remove_cvref_t<decltype(x)>;
    if constexpr (std::is_same_v<T, float>) x = static_cast<float>(v);
    else if constexpr (std::is_same_v<T, int16_t>) x = CInt(v);
    else if constexpr (std::is_same_v<T, int32_t>) x = CLng(v);
  });
}

std::string SparText(const Simulation& s, const SparFalt& f, int e) {
  std::string v;
  MedElement(s, f, e, [&](const auto& x) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(x)>, std::string>) v = x;
  });
  return v;
}

void SattSparText(Simulation& s, const SparFalt& f, int e, const std::string& v) {
  MedElement(s, f, e, [&](auto& x) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(x)>, std::string>) x = v;
  });
}

}  // namespace qv
