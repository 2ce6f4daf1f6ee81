#include "record/savedsim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <type_traits>

#include "common/files.h"
#include "common/numbers.h"
#include "common/text.h"
#include "drugs/drips.h"
#include "drugs/pumps.h"
#include "engine/breathing.h"
#include "engine/cases.h"
#include "engine/clock.h"
#include "engine/control_limits.h"
#include "engine/ecc_flows.h"
#include "engine/events.h"
#include "engine/init.h"
#include "engine/journal.h"
#include "engine/restore.h"
#include "engine/submodels.h"
#include "engine/surgery.h"
#include "record/readouts.h"

namespace qv {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::size_t kRaderOffset = 11772;
constexpr std::size_t kFonsterOffset = 9732;
// Drug amounts (mg) and concentrations are never negative; a kilogram of any drug is far past
// anything a session gives, and the effect divides by the effect-site level plus its EC50.
constexpr double kMaxLakemedel = 1e6;
// The fastest a bag can run (ml/h): the five venous accesses open together.
constexpr double kMaxPasTakt = kMaxInfusionAlla;
// The most of one column of the fluid list: the largest bag (ml), the largest volume and
// red-cell effects per ml run in.
double StorstaVatska(float VatskeSort::*kolumn) {
  float mest = 0;
  for (const VatskeSort& v : kVatskeSorter) mest = std::max(mest, v.*kolumn);
  return mest;
}
// A volume lost or collected over a session, ml: about eight times the blood volume, half the
// total urine the model keeps to and three days of the insensible loss.
constexpr double kMaxForlust = 50000;
// Clock times, s: a float counts whole seconds exactly only up to 2^24.
constexpr double kMaxTid = 16777216;
// A sampled trend value and a place on a trace's canvas.
constexpr double kMaxTrend = 100000;
constexpr double kMaxKanvas = 1000000;
// As large as the field's type allows.
constexpr double kTypMax = kInf;
// The tops of the vaporisers' scales, %: what the machine can set of each agent.
constexpr double kMaxHalotan = VaporTopp(0), kMaxIsofluran = VaporTopp(1), kMaxDesfluran = VaporTopp(2),
                 kMaxSevofluran = VaporTopp(3);
// The four agents of one gas mixture together: the scales' tops added up. The model gives
// oxygen, nitrous oxide and nitrogen what the agents and CO2 leave of 100 %, so agents near
// 100 % would leave them a share below 0.
constexpr double kMaxMedel = kMaxHalotan + kMaxIsofluran + kMaxDesfluran + kMaxSevofluran;
constexpr std::size_t kN2OPlats = 5;  // the gas arrays: 1..4 the agents, 5 nitrous oxide
// A gas level, % of one atmosphere: the model's single-precision shares may pass 100 by the
// rounding of their last bit (an inspired oxygen of 100.000008 at a flow of pure oxygen).
const double kMaxGas = std::nextafter(100.0f, 200.0f);

// ---- little-endian encodings ----

void Put16(std::string& d, std::size_t off, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  d[off] = static_cast<char>(u & 0xFF);
  d[off + 1] = static_cast<char>(u >> 8);
}
void Put32(std::string& d, std::size_t off, uint32_t u) {
  for (int i = 0; i < 4; ++i) d[off + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}
int16_t Get16(const std::string& d, std::size_t off) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(d[off]) |
                                                    static_cast<unsigned char>(d[off + 1]) << 8));
}
uint32_t Get32(const std::string& d, std::size_t off) {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = u << 8 | static_cast<unsigned char>(d[off + static_cast<std::size_t>(i)]);
  return u;
}
void PutFloat(std::string& d, std::size_t off, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  Put32(d, off, u);
}
float GetFloat(const std::string& d, std::size_t off) {
  uint32_t u = Get32(d, off);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// A text (UTF-8 in memory) as a field stores it: Windows-1252 bytes, NUL bytes (which mark
// unwritten space) as blanks, cut or padded to the field's width.
std::string FaltText(const std::string& v, std::size_t bredd) {
  std::string b = Utf8ToCp1252(v);
  std::replace(b.begin(), b.end(), '\0', ' ');
  return FixedBytes(b, bredd);
}

bool Fail(std::string* fel, const std::string& text) {
  if (fel) *fel = text;
  return false;
}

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

// The most blood the patient of a record can hold, ml: the case's own volume at the start,
// every bag hung run in whole, the heart-lung machine's full reservoir and what the aortic
// clamp gives back.
double MestBlod(const Simulation& s) {
  double mest = kNormalBlodvolym - static_cast<double>(s.gPreopBlodforlust) + TillModell(s, ECCReservoarVolym(0.0f)) +
                kKlamVatskaTillbaka;
  const int antal = std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  for (int i = 1; i <= antal; ++i) {
    const auto b = static_cast<std::size_t>(i);
    mest += static_cast<double>(s.gVatskaVolym[b]) * s.gVatskaVolymEffekt[b];
  }
  return mest;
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
      Serie(1850, E, 50, 1, QV_M(gVatskaKvar), 0, StorstaVatska(&VatskeSort::volym)),
      Serie(2050, E, 50, 1, QV_M(gVatskaTakt), 0, kMaxPasTakt),
      Serie(2250, E, 50, 1, QV_M(gVatskaVolym), 0, StorstaVatska(&VatskeSort::volym)),
      Serie(2450, E, 50, 1, QV_M(gVatskaVolymEffekt), 0,
            StorstaVatska(&VatskeSort::volymEffekt) * FallSpann(FallTal::StorleksFaktor).second),
      Serie(2650, E, 50, 1, QV_M(gVatskaErytro), 0,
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
      Tal(9348, E, QV_M(gPuls), 0, 400),  // /min; 200 in fibrillation, the ceiling at most 350
      Txt(9352, 20, QV_M(Rytm), FaltRegel::KopierasTrimmad),
      Tal(9372, E, QV_M(gPumpFaktor), 0, 1),  // 1, 0.75, 0.5 or 0
      Tal(9376, E, QV_M(MAP), 0, 400),  // mmHg, the range the circulation keeps it in
      Tal(9380, E, QV_M(Sympaticus), 1, 11),
      Tal(9384, E, QV_M(gVagusDivisor), 1, 10),
      Tal(9388, E, QV_M(gVagusHandelse), 0.5, 10),  // 1, 1.1, 4, 2, 0.8 or 5
      Tal(9392, E, QV_M(KirTrauma), 0, 20),  // stimulation 1..10, more in a sudden event
      Tal(9396, E, QV_M(CardiacOutput), 0, 100),  // l/min
      Tal(9400, E, QV_M(gKoronarFlode), 0, 2),  // 1 perfused, 0 cross-clamped; the cases 0.3..1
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
      Tal(9456, E, QV_M(SVR), 0, 200),  // mmHg*min/l, held between the floor and the ceiling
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
      // cmH2O, smoothed from the airway pressure: a spontaneous breath draws it below 0, a
      // stiff lung under volume control past the gauge's 80 (the model holds it to neither:
      // these bounds are what a patient's filling pressures, which take a fifth of it, stand)
      Tal(9542, E, QV_M(gMedelLuftvagsTryck), -100, 500),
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

std::size_t ElementOffset(const SparFalt& f, int e) {
  return f.offset + static_cast<std::size_t>(e) * f.bredd;
}

// ---- windows ----

bool ArSparatFonster(int k) {
  return std::any_of(kSparadeFonster.begin(), kSparadeFonster.end(),
                     [k](Fonster f) { return static_cast<int>(f) == k; });
}

int16_t Flagga(int64_t v) { return v != 0 ? int16_t{-1} : int16_t{0}; }

// The slots that hold shared state, filled from the Simulation at a save.
void FyllTillstandsSlots(const Simulation& s, Fonster f, FonsterPost& p) {
  auto& sl = p.slot;
  switch (f) {
    case Fonster::Patient:
      for (int i = 1; i <= 4; ++i) sl[static_cast<std::size_t>(9 + i)] = s.gDroppVatska[static_cast<std::size_t>(i)];
      break;
    case Fonster::DEF:
      sl[0] = Flagga(s.DEFSynk);
      sl[1] = Flagga(s.DEFFrys);
      break;
    case Fonster::ECC:
      sl[0] = CLng(s.gECCVenosOppning);
      sl[1] = CLng(s.gECCTemp);
      sl[2] = CLng(s.gECCFlode);
      sl[3] = CLng(s.gECCSug);
      sl[4] = CLng(s.gECCDranage);
      sl[5] = CLng(s.gECCGasflode);
      sl[6] = CLng(s.gECCO2);
      sl[7] = CLng(s.gECCIsofluran);
      break;
    case Fonster::RESP:
      sl[0] = s.RESPFlik;
      sl[7] = s.RESPVRull2;
      sl[13] = CLng(s.FlodeO2);
      sl[14] = CLng(s.FlodeBlandgas);
      break;
    case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4: {
      auto k = static_cast<std::size_t>(PumpAvFonster(f));
      sl[3] = CLng(static_cast<double>(s.gPumpTakt[k]) * 10);
      sl[4] = CLng(static_cast<double>(s.gPumpVolym[k]) * 10);
      break;
    }
    default:
      break;
  }
}

// The range of every slot a window keeps, as far as the window itself can set it (its
// controls' limits, or the state it shows); slots a window does not have are not looked at. A
// bound of kAntalPasar stands for the number of bags hung, one of kGasflodeTopp for the top of
// the oxygenator's gas flow for the patient, one of kDranageTopp for the most the venous line
// can drain from the most blood the patient can hold. The reader calls a record holding
// anything else damaged, and a save that would hold it is refused.
constexpr int64_t kAntalPasar = -999, kGasflodeTopp = -998, kDranageTopp = -997;
constexpr int64_t kPumpSlotMax = static_cast<int64_t>(kPumpTaktMax * 10 + 0.5);
struct SlotGrans {
  Fonster f;
  int forsta, sista;
  int64_t min, max;
};
constexpr SlotGrans kSlotGranser[] = {
    {Fonster::JournalBlad, 0, 2, -1, 0},            // the time-axis options
    {Fonster::Patient, 0, 1, -1, 0},                // the table's head-down and head-up buttons
    {Fonster::Patient, 2, 5, 0, 0xFFFFFF},          // the drips' colours, &HBBGGRR
    {Fonster::Patient, 6, 9, 0, 1000},              // the drips' scale, the bag's ml (at most 1000)
    {Fonster::Patient, 10, 13, 0, kAntalPasar},     // bags on the drips
    {Fonster::DEF, 0, 1, -1, 0},                    // synchronisation and freeze switches
    {Fonster::DEF, 2, 2, kDefEnergiMin, kDefEnergiMax},  // the energy slider, J
    // The heart-lung machine's controls, each stored rounded: the venous clamp, the blood
    // temperature, the main pump, the suction, the drainage (no control: the circulation
    // computes it each second from the blood volume, the clamp and the table), the gas flow
    // (the slider's top in the patient's own l/min times the size factor), the oxygen and the
    // isoflurane.
    {Fonster::ECC, 0, 0, 0, static_cast<int64_t>(kECCVenosMax)},
    {Fonster::ECC, 1, 1, static_cast<int64_t>(kECCTempMin), static_cast<int64_t>(kECCTempMax)},
    {Fonster::ECC, 2, 2, 0, static_cast<int64_t>(kECCFlodeMax)},
    {Fonster::ECC, 3, 3, 0, static_cast<int64_t>(kECCSugMax)},
    {Fonster::ECC, 4, 4, 0, kDranageTopp},
    {Fonster::ECC, 5, 5, 0, kGasflodeTopp},
    {Fonster::ECC, 6, 6, static_cast<int64_t>(kECCO2Min), static_cast<int64_t>(kECCO2Max)},
    {Fonster::ECC, 7, 7, 0, static_cast<int64_t>(kECCIsofluranMax)},
    {Fonster::Fysiologi, 0, 0, 1, 8},               // the tab
    {Fonster::MaxiMonitor, 0, 0, -1, 0},            // the cardiac sounds
    {Fonster::MaxiMonitor, 1, 1, 1, 5},             // the tab
    {Fonster::MaxiMonitor, 2, 3, -1, 0},            // the alarm sound and the limits shown
    // The anaesthetic machine: the breathing-system tab 1..4, the option buttons, the agent
    // list's four rows, the sliders' own limits (rate 0..30, volume or pressure 0..1000,
    // vaporiser 0..50, mixture 0..100, PEEP 0..20, I:E 5..20), the spontaneous ribbon and the
    // two flowmeters of 0..10 l/min.
    {Fonster::RESP, 0, 0, 1, 4},
    {Fonster::RESP, 1, 4, -1, 0},
    {Fonster::RESP, 5, 5, 0, 3},
    {Fonster::RESP, 6, 6, 0, kRESPFrekvensMax},
    {Fonster::RESP, 7, 7, 0, kRESPVolymMax},
    {Fonster::RESP, 8, 8, 0, kVaporReglageMax},
    {Fonster::RESP, 9, 9, 0, kRESPBlandningMax},
    {Fonster::RESP, 10, 10, 0, kRESPPEEPMax},
    {Fonster::RESP, 11, 11, kRESPIEMin, kRESPIEMax},
    {Fonster::RESP, 12, 12, -1, 0},
    {Fonster::RESP, 13, 14, 0, static_cast<int64_t>(kFlodematareMax)},
    // A syringe pump: the drug list's row (-1 none), the start and stop ribbons, the rate in
    // tenths of ml/h (as far as its spin goes) and the volume given in tenths of ml (up to
    // 100 l: a hundred hours at the fastest rate).
    {Fonster::LMInf1, 0, 0, -1, kAntalPumpLM - 1}, {Fonster::LMInf1, 1, 2, -1, 0},
    {Fonster::LMInf1, 3, 3, 0, kPumpSlotMax}, {Fonster::LMInf1, 4, 4, 0, 1000000},
    {Fonster::LMInf2, 0, 0, -1, kAntalPumpLM - 1}, {Fonster::LMInf2, 1, 2, -1, 0},
    {Fonster::LMInf2, 3, 3, 0, kPumpSlotMax}, {Fonster::LMInf2, 4, 4, 0, 1000000},
    {Fonster::LMInf3, 0, 0, -1, kAntalPumpLM - 1}, {Fonster::LMInf3, 1, 2, -1, 0},
    {Fonster::LMInf3, 3, 3, 0, kPumpSlotMax}, {Fonster::LMInf3, 4, 4, 0, 1000000},
    {Fonster::LMInf4, 0, 0, -1, kAntalPumpLM - 1}, {Fonster::LMInf4, 1, 2, -1, 0},
    {Fonster::LMInf4, 3, 3, 0, kPumpSlotMax}, {Fonster::LMInf4, 4, 4, 0, 1000000},
};

// The oxygenator's gas flow at the top of its slider, in the model's l/min as slot 5 holds it:
// the slider counts tenths of the patient's own l/min.
int64_t GasflodeTopp(float storleksFaktor) {
  return CLng(static_cast<float>(kECCGasReglageMax * 0.1 * StorleksFaktor(storleksFaktor)));
}

// The most the venous line drains, l/min as the circulation makes it: the fourth power of the
// blood volume over the normal, times 5 l/min with the line open and the table's effect at
// its end.
int64_t DranageTopp(const Simulation& s) {
  const double bv = MestBlod(s) / kNormalBlodvolym;
  return CLng(bv * bv * bv * bv * 5.0 * (4.0 + 18.0) / 20.0) + 1;
}

int64_t Grans(int64_t g, const Simulation& s) {
  if (g == kAntalPasar) return std::clamp<int>(s.gAntalInfusioner, 0, kMaxVatskePasar);
  if (g == kGasflodeTopp) return GasflodeTopp(s.gStorleksFaktor);
  if (g == kDranageTopp) return DranageTopp(s);
  return g;
}

bool KontrolleraFonster(Fonster f, const FonsterPost& p, const Simulation& s, std::string* fel) {
  std::string block = "window block " + std::to_string(static_cast<int>(f)) + ": ";
  if (p.tillstand < 0 || p.tillstand > 2) return Fail(fel, block + "window state " + std::to_string(p.tillstand));
  for (const SlotGrans& g : kSlotGranser)
    if (g.f == f)
      for (int n = g.forsta; n <= g.sista; ++n) {
        int64_t v = p.slot[static_cast<std::size_t>(n)];
        if (v < g.min || v > Grans(g.max, s))
          return Fail(fel, block + "slot " + std::to_string(n) + " holds the implausible value " + std::to_string(v));
      }
  return true;
}

FonsterPost LasFonsterPost(const std::string& d, int k) {
  std::size_t b = kFonsterOffset + static_cast<std::size_t>(k) * kFonsterBlockStorlek;
  FonsterPost p;
  p.oppen = Get16(d, b);
  p.tillstand = Get16(d, b + 2);
  p.vanster = Get16(d, b + 4);
  p.topp = Get16(d, b + 6);
  for (int j = 0; j < kAntalFonsterSlots; ++j)
    p.slot[static_cast<std::size_t>(j)] = static_cast<int32_t>(Get32(d, b + 8 + 4 * static_cast<std::size_t>(j)));
  return p;
}

void SkrivFonsterPost(std::string& d, int k, const FonsterPost& p) {
  std::size_t b = kFonsterOffset + static_cast<std::size_t>(k) * kFonsterBlockStorlek;
  Put16(d, b, p.oppen);
  Put16(d, b + 2, p.tillstand);
  Put16(d, b + 4, p.vanster);
  Put16(d, b + 6, p.topp);
  for (int j = 0; j < kAntalFonsterSlots; ++j)
    Put32(d, b + 8 + 4 * static_cast<std::size_t>(j), static_cast<uint32_t>(p.slot[static_cast<std::size_t>(j)]));
}

// ---- decoding ----

// A record decoded and checked: the variables in a scratch Simulation, the window blocks and
// the stored lines.
struct AvkodadPost {
  Simulation falt;
  FonsterBlock fonster{};
  std::array<std::string, kSparadeRadplatser + 1> rader{};  // 1..200 as stored
};

std::string RadText(const std::string& d, int i) {
  return d.substr(kRaderOffset + static_cast<std::size_t>(i - 1) * kJournalRadBredd, kJournalRadBredd);
}

// A fixed-width text as stored. Space that was never written holds zero bytes (names of bags
// never hung, the lines past 99 of older saves): it reads as blanks, so a zero-filled name is
// an empty one.
std::string LasText(const std::string& d, std::size_t off, std::size_t bredd) {
  std::string v = d.substr(off, bredd);
  std::replace(v.begin(), v.end(), '\0', ' ');
  return Cp1252ToUtf8(v);
}

// The field's plausible range as the stored type holds it, so the writer and the reader agree
// on a bound that a float cannot hold exactly.
double Min(const SparFalt& f) { return f.typ == DiskTyp::Enkel ? static_cast<double>(static_cast<float>(f.min)) : f.min; }
double Max(const SparFalt& f) { return f.typ == DiskTyp::Enkel ? static_cast<double>(static_cast<float>(f.max)) : f.max; }

double LasTal(const std::string& d, const SparFalt& f, int e) {
  std::size_t off = ElementOffset(f, e);
  switch (f.typ) {
    case DiskTyp::Enkel: return static_cast<double>(GetFloat(d, off));
    case DiskTyp::Lang: return static_cast<double>(static_cast<int32_t>(Get32(d, off)));
    default: return static_cast<double>(Get16(d, off));
  }
}

// A number as the field stores it, whole-number fields rounded halves to even (they hold
// whole numbers already). Nothing is changed to fit the reader: a value outside the range it
// accepts makes the record one the save refuses, with the field named.
void SkrivTal(std::string& d, const SparFalt& f, int e, double v) {
  std::size_t off = ElementOffset(f, e);
  switch (f.typ) {
    case DiskTyp::Enkel: PutFloat(d, off, static_cast<float>(v)); break;
    case DiskTyp::Lang: Put32(d, off, static_cast<uint32_t>(CLng(v))); break;
    default: Put16(d, off, CInt(v)); break;
  }
}

std::string Faltnamn(const SparFalt& f, int e) {
  // Built by appending: GCC's optimiser warns falsely about "literal" + temporary string.
  std::string namn(f.namn);
  if (f.antal > 1) namn.append("(").append(std::to_string(f.forsta + e)).append(")");
  return namn;
}

// What is damaged, in the teacher's words: the string numbers of the clauses that follow
// "The saved simulation n is damaged: ".
constexpr int kTextSkadadBorjan = 84, kTextSkadadMitt = 85;
constexpr int kOrsakFall = 86, kOrsakKropp = 87, kOrsakMotstand = 88, kOrsakHjarta = 89, kOrsakAndning = 90;
constexpr int kOrsakLakemedel = 91, kOrsakPasar = 92, kOrsakGaser = 93, kOrsakTrender = 94, kOrsakReflexer = 95;
constexpr int kOrsakForluster = 96, kOrsakKlocka = 97, kOrsakFonster = 98, kOrsakLangd = 145, kOrsakBlodvolym = 146;
constexpr int kOrsakJournal = 147, kOrsakSyraBas = 148, kOrsakLage = 149;

// The clause of a field, by where the record holds it.
int FaltOrsak(uint16_t off) {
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

// The case values of a session are its case's own: the build and the heart never change, and
// where a surgeon's event puts a value of its own in place of the case's (the clamped aorta's
// resistance bounds, one-lung ventilation, the clot taken out) the record may hold that one.
bool KontrolleraFallet(const Simulation& s, std::string* fel, int* orsak) {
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
  if (s.gOptimalPEEP > FallVarde(nr, FallTal::PEEPSpann)) {
    *orsak = kOrsakAndning;
    return Fail(fel, "gOptimalPEEP holds " + General(s.gOptimalPEEP, 9) + ", above case " + std::to_string(nr) +
                         "'s range");
  }
  return true;
}

// What no field alone can say: the gases of one mixture share one atmosphere, a bag holds no
// more than it was hung with, and the blood the patient holds is no more than the case, its
// bags and the heart-lung machine can give. A record of a session holds these; one holding
// less is damaged.
bool KontrolleraHelheten(const Simulation& s, std::string* fel, int* orsak) {
  if (!KontrolleraFallet(s, fel, orsak)) return false;
  *orsak = kOrsakGaser;
  // Every mixture sums to 100 %; a little above it is rounding of the shares. The circle's
  // reservoir steps its oxygen towards the alveolar gas and its nitrogen towards the inspired
  // gas, so while the mixture changes their sum runs a few tenths above 100 (101.3 in case 17's
  // model course): it gets room for that.
  constexpr double kMaxSumma = 101, kMaxSummaSystem = 105;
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
    if (summa > kMaxSumma) return Fail(fel, std::string(namn) + " holds the implausible sum " + General(summa, 9));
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
    if (s.gVatskaErytro[b] > s.gVatskaVolymEffekt[b])
      return (*orsak = kOrsakPasar, Fail(fel, "gVatskaErytro(" + std::to_string(i) + ") holds more red cells than its volume, " +
                                                  General(s.gVatskaErytro[b], 9)));
  }
  *orsak = kOrsakBlodvolym;
  const double blod = kNormalBlodvolym + static_cast<double>(s.gBlodvolymAndring);
  if (blod > mest)
    return Fail(fel, "gBlodvolymAndring: a blood volume of " + General(blod, 9) + " ml, more than the " +
                         General(mest, 9) + " ml the case and its bags can give");
  if (s.gErytrocytvolym > mest)
    return Fail(fel, "gErytrocytvolym: " + General(s.gErytrocytvolym, 9) + " ml of red cells, more than the " +
                         General(mest, 9) + " ml of blood the case and its bags can give");
  return true;
}

bool Avkoda(const std::string& d, AvkodadPost& ut, std::string* fel, int* orsak) {
  *orsak = kOrsakLangd;
  if (d.size() != kSparadPostStorlek)
    return Fail(fel, "the record is " + std::to_string(d.size()) + " bytes long, not " +
                         std::to_string(kSparadPostStorlek));
  Simulation& s = ut.falt;
  for (const SparFalt& f : SparadeFalt()) {
    switch (f.regel) {
      case FaltRegel::Reserverad:
      case FaltRegel::Kopia:  // the opener takes the variable from its own place only
        continue;
      case FaltRegel::Fonsterblock:
        for (int k = 0; k < kAntalFonsterBlock; ++k) ut.fonster[static_cast<std::size_t>(k)] = LasFonsterPost(d, k);
        continue;
      case FaltRegel::Journalrader:
        // A line whose second character is a zero byte was never written and is skipped.
        for (int i = 1; i <= kSparadeRadplatser; ++i) {
          auto& rad = ut.rader[static_cast<std::size_t>(i)];
          rad = RadText(d, i)[1] == '\0' ? std::string() : LasText(d, kRaderOffset + static_cast<std::size_t>(i - 1) * kJournalRadBredd, kJournalRadBredd);
        }
        continue;
      default:
        break;
    }
    for (int e = 0; e < f.antal; ++e) {
      if (f.typ == DiskTyp::Text) {
        std::string v = LasText(d, ElementOffset(f, e), f.bredd);
        if (f.regel == FaltRegel::KopierasTrimmad) v = RTrim(v);
        if (f.regel != FaltRegel::Beskrivning) SattSparText(s, f, e, v);
        continue;
      }
      double v = LasTal(d, f, e);
      *orsak = FaltOrsak(f.offset);
      if (!std::isfinite(v)) return Fail(fel, Faltnamn(f, e) + " is not a number");
      if (v < Min(f) || v > Max(f)) return Fail(fel, Faltnamn(f, e) + " holds the implausible value " + General(v, 9));
      if (f.typ == DiskTyp::Flagga) v = Flagga(v != 0 ? 1 : 0);
      SattSparTal(s, f, e, v);
    }
  }
  if (!KontrolleraHelheten(s, fel, orsak)) return false;
  *orsak = kOrsakFonster;
  // Only the blocks of the windows the opener restores are read, and of a closed window only
  // its flag: what the rest holds is not looked at.
  for (int k = 0; k < kAntalFonsterBlock; ++k) {
    FonsterPost& p = ut.fonster[static_cast<std::size_t>(k)];
    if (!ArSparatFonster(k)) {
      p = FonsterPost{};
      continue;
    }
    std::string block = "window block " + std::to_string(k);
    if (p.oppen != 0 && p.oppen != -1) return Fail(fel, block + ": the open flag is " + std::to_string(p.oppen));
    if (p.oppen == 0) {
      p = FonsterPost{};
      continue;
    }
    if (!KontrolleraFonster(static_cast<Fonster>(k), p, s, fel)) return false;
  }
  *orsak = 0;
  return true;
}

// A saved session starts like a new one (record, trends, drips, pump volumes, speed and the
// settings read again), then the record replaces what it holds.
void NollstallForOppning(Simulation& s, const InstallningsLasare& installningar) {
  InitSimulering(s, installningar);
  s.JournalText.clear();
  s.TimerKlockaIntervall = 1000;
  s.InstallningarHastighet = 10;
  for (Fonster f : kSparadeFonster) FonsterOppen(s, f) = 0;
}

void KopieraSparadeFalt(const Simulation& fran, Simulation& till);

// The case's patient name and operation, whose fields hold 40 characters: where the stored
// text begins the case's own, the whole of it (the record prints it).
void HelaFalltexter(Simulation& s) {
  for (auto [text, falt] : {std::pair{kFallNamnText, &Simulation::gPatientNamn},
                            std::pair{kFallOperationText, &Simulation::gOperation}}) {
    const std::string hel = s.Text(text + s.gPatientNr);
    if (Utf8Length(hel) > 40 && RTrim(Fixed(hel, 40)) == RTrim(s.*falt)) s.*falt = hel;
  }
}

// Every variable the record holds, applied again after a step that may have moved it.
void AterstallSparadeFalt(const Simulation& sparad, Simulation& s) {
  KopieraSparadeFalt(sparad, s);
  HelaFalltexter(s);
}


// The blood volume and haematocrit the record does not hold, from the saved change of the
// volume and the red cells, as the fluid balance makes them each second.
void HarledBlodvolym(Simulation& s) {
  s.gBlodvolym = std::max(kNormalBlodvolym + s.gBlodvolymAndring, 0.0f);
  if (s.gBlodvolym >= 1.0f) s.gEVF = std::clamp(s.gErytrocytvolym / s.gBlodvolym, 0.01f, 1.0f);
}

// What the model derives each second and carries into the next, which the record does not
// hold: the mixed venous saturation the lung's shunt mixes into the arterial blood, the oxygen
// consumption the alveolar oxygen falls by, the tidal volume the lung's compliance depends
// on, the ventilation that washes the agents in and the carbon dioxide out, the pressures and
// the heart's work. Kept from the session that was ended, they would move the opened patient
// in its first seconds (the saturation down by 4 %, the venous pressure by 2 mmHg). The
// model's own step, run on a copy of the opened state, derives them from the saved values;
// run again from the same saved values with what the last run derived, it settles what
// depends on another derived value. The record's values, and what the opening rebuilt from
// them, stand throughout.
void HarledBurnaVarden(Simulation& s, const Simulation& sparad) {
  const std::array<float, 3> maskinen = s.gECCVolymBalans;
  const float kirurgi = s.gKirTraumaMal, farskgas = s.gFarskgasflode;
  // The airway pressure of the breathing phase the session was saved in is not held either:
  // the saved mean it is smoothed into stands for it.
  s.gLuftvagsTryck = s.gMedelLuftvagsTryck;
  for (int varv = 0; varv < 3; ++varv) {
    auto steg = std::make_unique<Simulation>(s);
    SimuleraSekund(*steg);
    static_cast<ModelState&>(s) = *steg;
    static_cast<KinetikLokal&>(s) = *steg;
    s.gCO2EliminFaktor = steg->gCO2EliminFaktor;
    AterstallSparadeFalt(sparad, s);
    s.gECCVolymBalans = maskinen;
    s.gKirTraumaMal = kirurgi;
    s.gFarskgasflode = farskgas;  // as the machine's restored flowmeters deliver it
    s.gInfusionVolymEffekt = static_cast<float>(InfusionsVolymEffekt(s));
    HarledBlodvolym(s);
  }
}

// The machine's two flowmeters, which its window block keeps in whole l/min while their spin
// buttons step in tenths: the circle and Bain systems mix the fresh gas from them every second,
// so 2.5 l/min of oxygen and 1.5 of air kept as 2 and 2 would give the patient another
// mixture. The record holds the total flow and the mixture's share of the second gas exactly
// (the flowmeters' model made them), and the two flows to a tenth follow from them; where they
// do not round to the block's whole numbers, the block's own stand.
std::optional<std::pair<float, float>> FlodenUrBlandningen(const Simulation& s, const FonsterPost& resp) {
  const int16_t val = static_cast<int16_t>(resp.slot[4] == -1 ? kGasValO2Luft : resp.slot[3] == -1 ? kGasValO2N2O : 0);
  if (resp.oppen != -1 || val == 0) return std::nullopt;
  const double andel = val == kGasValO2Luft ? s.gFarskgasN2 / 79.0 : s.gFarskgasN2O / 100.0;
  const double fgf = s.gFarskgasflode;
  const double andra = std::round(andel * (fgf + 0.01) * 10.0) / 10.0, syre = std::round((fgf - andra) * 10.0) / 10.0;
  if (syre < 0.0 || CLng(syre) != resp.slot[13] || CLng(andra) != resp.slot[14]) return std::nullopt;
  return std::pair{static_cast<float>(syre), static_cast<float>(andra)};
}

// Every variable the record holds, from a decoded record into the simulation.
void KopieraSparadeFalt(const Simulation& fran, Simulation& till) {
  for (const SparFalt& f : SparadeFalt()) {
    if (f.regel != FaltRegel::Kopieras && f.regel != FaltRegel::KopierasTrimmad) continue;
    for (int e = 0; e < f.antal; ++e) {
      if (f.typ == DiskTyp::Text)
        SattSparText(till, f, e, SparText(fran, f, e));
      else
        SattSparTal(till, f, e, SparTal(fran, f, e));
    }
  }
}

// The record's lines back into the line store and the record window's text: line 1 starts the
// text, every later line up to the count follows a line break, a long line whole again from its
// continuation lines; unwritten lines (those past the 99 of an older save) are left blank.
void AterstallRader(Simulation& s, const AvkodadPost& p, int antal) {
  for (int i = 1; i <= kJournalMaxRader; ++i) s.gJournalRader[static_cast<std::size_t>(i)] = std::string(kJournalRadBredd, ' ');
  s.gJournalAntal = static_cast<int16_t>(antal);
  s.JournalText.clear();
  std::vector<std::string> skrivna;
  for (int i = 1; i <= antal; ++i) {
    const std::string& rad = p.rader[static_cast<std::size_t>(i)];
    if (rad.empty()) continue;  // never written
    s.gJournalRader[static_cast<std::size_t>(i)] = rad;
    skrivna.push_back(rad);
  }
  for (const std::string& rad : FogaJournalRader(skrivna)) {
    if (!s.JournalText.empty() || p.rader[1].empty()) s.JournalText += s.gNyRad;
    s.JournalText += rad;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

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

int16_t& FonsterOppen(Simulation& s, Fonster f) {
  switch (f) {
    case Fonster::JournalBlad: return s.gJournalBladOppen;
    case Fonster::Patient: return s.gPatientOppen;
    case Fonster::Ansikte: return s.gAnsikteOppen;
    case Fonster::DEF: return s.gDEFOppen;
    case Fonster::MiniMonitor: return s.gMiniMonitorOppen;
    case Fonster::ECC: return s.gECCOppen;
    case Fonster::Fysiologi: return s.gFysiologiOppen;
    case Fonster::MaxiMonitor: return s.gMaxiMonitorOppen;
    case Fonster::PoangForm: return s.gPoangFormOppen;
    case Fonster::RESP: return s.gRESPOppen;
    case Fonster::Farmakologi: return s.gFarmakologiOppen;
    case Fonster::LMInf1: return s.gLMInf1Oppen;
    case Fonster::LMInf2: return s.gLMInf2Oppen;
    case Fonster::LMInf3: return s.gLMInf3Oppen;
    case Fonster::LMInf4: return s.gLMInf4Oppen;
  }
  return s.gPatientOppen;  // not reached: every window is listed above
}

int16_t FonsterOppen(const Simulation& s, Fonster f) { return FonsterOppen(const_cast<Simulation&>(s), f); }

int PumpAvFonster(Fonster f) {
  int k = static_cast<int>(f) - static_cast<int>(Fonster::LMInf1) + 1;
  return (k >= 1 && k <= 4) ? k : 0;
}

std::pair<int64_t, int64_t> SlotOmfang(Fonster f, int slot, const Simulation& falt) {
  for (const SlotGrans& g : kSlotGranser)
    if (g.f == f && slot >= g.forsta && slot <= g.sista) return {g.min, Grans(g.max, falt)};
  return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
}

int ECCGasflodeSlider(const Simulation& s) {
  // The slider stands at tenths of the patient's own litres a minute.
  return std::clamp(static_cast<int>(CLng(TillEgen(s, s.gECCGasflode) / 0.1)), 0, 50);
}

void LasPatientKontroller(const Simulation& s, FonsterPost& post) {
  auto& sl = post.slot;
  sl[0] = s.gLage > 0.0f ? -1 : 0;
  sl[1] = s.gLage < 0.0f ? -1 : 0;
  for (std::size_t d = 1; d <= 4; ++d) {
    sl[1 + d] = static_cast<int32_t>(s.PatientDropp[d].farg);
    sl[5 + d] = s.PatientDropp[d].skalHojd;
  }
}

void AterstallFonster(Simulation& s, Fonster f, const FonsterPost& p, FonsterAterstallare* fonster) {
  auto sl = [&](int n) { return p.slot[static_cast<std::size_t>(n)]; };
  if (fonster) fonster->Oppna(f, p.tillstand, p.vanster, p.topp);

  // State the controls' handlers rely on, set before the controls.
  switch (f) {
    case Fonster::DEF:
      s.DEFSynk = Flagga(sl(0));
      s.DEFFrys = Flagga(sl(1));
      break;
    case Fonster::ECC:
      s.gECCVenosOppning = static_cast<float>(sl(0));
      s.ECCText6 = Format(100.0 - s.gECCVenosOppning, "##0") + "%";
      s.ECCSSPanel17Bredd = CInt(s.gECCVenosOppning + 230.0);
      s.gECCTemp = static_cast<float>(sl(1));
      s.gECCFlode = static_cast<float>(sl(2));
      s.ECCProgressBar1 = s.gECCFlode;
      s.ECCText1 = Format(s.gECCFlode, "#0.0");
      s.gECCSug = static_cast<float>(sl(3));
      s.ECCTimer1Intervall = s.ECCProgressBar1 == 0.0f ? 0 : CLng(500.0 / s.ECCProgressBar1);
      s.gECCDranage = static_cast<float>(sl(4));
      s.gECCGasflode = static_cast<float>(sl(5));  // the window sets its slider by ECCGasflodeSlider
      s.gECCO2 = static_cast<float>(sl(6));
      s.gECCIsofluran = static_cast<float>(sl(7));
      break;
    case Fonster::RESP:
      s.RESPFlik = static_cast<int16_t>(sl(0));
      s.RESPVRull2 = CInt(sl(7));
      break;
    default:
      break;
  }

  if (fonster) fonster->SattKontroller(f, p);

  // State that follows the controls (a pump's drug choice zeroes its rate, the gas slider's
  // handler rewrites the flow from the slider's tenths).
  switch (f) {
    case Fonster::Patient: {
      for (int i = 1; i <= 4; ++i) {
        auto u = static_cast<std::size_t>(i);
        s.gDroppVatska[u] = static_cast<int16_t>(sl(9 + i));
        int bag = s.gDroppVatska[u];
        if (bag >= 1 && bag <= 50) s.gDroppTakt[u] = CInt(s.gVatskaTakt[static_cast<std::size_t>(bag)]);
      }
      // The theatre light and drapes go up with the first cut and stay until the session ends.
      if (s.gKirAktivitet > 0.0f) {
        s.PatientKirurgSynlig = -1;
        s.PatientKirurgForberedSynlig = 0;
        s.PatientImage4Synlig = -1;
        s.PatientFasTextNr = 1912;  // "Surgery"
      } else if (s.gOpStart > 0.0f || (s.gOpSlut > 0.0f && s.gSimTid > s.gOpSlut)) {
        // After the end of surgery (a started operation whose surgeon has left, or one past its
        // planned end): the awakening. The surgeon may close before the planned end.
        s.PatientKirurgSynlig = 0;
        s.PatientKirurgForberedSynlig = 0;
        s.PatientImage4Synlig = -1;
        s.PatientFasTextNr = 1908;  // "Awakening"
      } else {
        s.PatientKirurgSynlig = 0;
        s.PatientKirurgForberedSynlig = -1;
        s.PatientImage4Synlig = 0;
        s.PatientFasTextNr = 1505;  // preparation
      }
      break;
    }
    case Fonster::Ansikte:
      s.gOgonkontroll = -1;
      break;
    case Fonster::ECC:
      s.gECCGasflode = static_cast<float>(sl(5));
      // The window's load filled its reservoir with a fresh prime; the record holds neither
      // its level nor its haematocrit, which follow from what the machine has moved.
      ReservoarUrPosten(s);
      break;
    case Fonster::RESP:
      s.FlodeO2 = static_cast<float>(sl(13));
      s.FlodeBlandgas = static_cast<float>(sl(14));
      s.gFarskgasflode = s.FlodeO2 + s.FlodeBlandgas;
      break;
    case Fonster::LMInf1: case Fonster::LMInf2: case Fonster::LMInf3: case Fonster::LMInf4: {
      auto k = static_cast<std::size_t>(PumpAvFonster(f));
      s.gPumpTakt[k] = static_cast<float>(sl(3) * 0.1);
      s.gPumpVolym[k] = static_cast<float>(sl(4) * 0.1);
      s.PumpVolymText[k] = Format(s.gPumpVolym[k], "##0.0") + " ml";
      break;
    }
    default:
      break;
  }
  if (fonster) fonster->Visa(f);
}

std::string SparBeskrivning(const std::string& namn, const std::string& datum, const std::string& tid,
                            const std::string& kommentar) {
  return Fixed(namn + "   " + datum + "   " + tid + "   " + kommentar, kBeskrivningBredd);
}

std::string ByggSparadPost(const Simulation& s, const std::string& beskrivning, const FonsterAvlasare* fonster) {
  std::string d(kSparadPostStorlek, '\0');
  for (const SparFalt& f : SparadeFalt()) {
    switch (f.regel) {
      case FaltRegel::Reserverad:
        continue;
      case FaltRegel::Beskrivning:
        d.replace(f.offset, f.bredd, FaltText(beskrivning, f.bredd));
        continue;
      case FaltRegel::Fonsterblock:
        for (Fonster w : kSparadeFonster) {
          FonsterPost p;
          p.oppen = Flagga(FonsterOppen(s, w));
          if (p.oppen == -1) {
            // Without the windows (a save made headless) a window's controls stand at the
            // lowest value each control has.
            if (fonster)
              fonster->Avlas(w, p);
            else
              for (const SlotGrans& g : kSlotGranser)
                if (g.f == w)
                  for (int n = g.forsta; n <= g.sista; ++n) p.slot[static_cast<std::size_t>(n)] = static_cast<int32_t>(g.min);
            p.oppen = -1;
            FyllTillstandsSlots(s, w, p);
          }
          SkrivFonsterPost(d, static_cast<int>(w), p);
        }
        continue;
      case FaltRegel::Journalrader: {
        // Every line of the record is kept: the area has room for 200, the record holds 180.
        int n = std::clamp<int>(s.gJournalAntal, 0, kJournalMaxRader);
        for (int i = 1; i <= n; ++i)
          d.replace(kRaderOffset + static_cast<std::size_t>(i - 1) * kJournalRadBredd, kJournalRadBredd,
                    FaltText(s.gJournalRader[static_cast<std::size_t>(i)], kJournalRadBredd));
        continue;
      }
      default:
        break;
    }
    for (int e = 0; e < f.antal; ++e) {
      if (f.typ == DiskTyp::Text) {
        d.replace(ElementOffset(f, e), f.bredd, FaltText(SparText(s, f, e), f.bredd));
        continue;
      }
      SkrivTal(d, f, e, SparTal(s, f, e));
    }
  }
  return d;
}

bool KontrolleraSparadPost(const std::string& post, std::string* fel, int* orsakText) {
  auto p = std::make_unique<AvkodadPost>();
  int orsak = 0;
  const bool hel = Avkoda(post, *p, fel, &orsak);
  if (orsakText) *orsakText = hel ? 0 : orsak;
  return hel;
}

bool OppnaSparadSimulering(Simulation& s, const std::string& post, const InstallningsLasare& installningar,
                           FonsterAterstallare* fonster, std::string* fel) {
  auto p = std::make_unique<AvkodadPost>();
  int orsak = 0;
  if (!Avkoda(post, *p, fel, &orsak)) return false;

  // The new session derives its start from the saved case (blood volume, stimulation target),
  // then every saved variable replaces its start value.
  NyttTillstand(s);
  KopieraSparadeFalt(p->falt, s);
  NollstallForOppning(s, installningar);
  KopieraSparadeFalt(p->falt, s);
  HelaFalltexter(s);
  // A catheter in the pulmonary artery sits at 46 cm.
  if (s.gPAKatInlagd == -1) s.gPAKatPosition = 46.0f;
  FarskgasensSyre(s);
  // The level the surgical stimulation settles to, which the record does not hold: the one
  // the saved phase of the operation set (a session started at rest on the stimulation it was
  // saved at would settle elsewhere: down at the knife, up after the wound is closed).
  AterstallRader(s, *p, s.gJournalAntal);
  s.gKirTraumaMal = KirTraumaMalIFasen(s);
  // The sums the fluid balance carries from second to second that the record does not hold:
  // what the bags have run in, from the bags, and the heart-lung machine's net volume moved
  // into the patient, which the balance adds to the blood volume every second: what the saved
  // change of the volume holds beyond the bags, the losses and the urine. Only the cardiac
  // cases have the machine; in the others it is 0 (the aortic clamp's event moves a loss
  // after the second's balance, which would otherwise be taken for it).
  s.gInfusionVolymEffekt = static_cast<float>(InfusionsVolymEffekt(s));
  s.gECCVolymBalans[1] = static_cast<float>(MaskinensNettovolym(s));
  HarledBlodvolym(s);
  // The block and muscle strength the record does not hold, from the saved drug levels: the
  // machine's controlled ventilation, restored below, is refused for a patient who seems
  // awake, and a start value of no block at all would make every relaxed patient seem so.
  // The depth and analgesia the record holds stay as saved.
  const float djup = s.gAnestesiDjup, analgesi = s.gAnalgesiFaktor;
  HarledLakemedelseffekter(s);
  s.gAnestesiDjup = djup;
  s.gAnalgesiFaktor = analgesi;
  // The record clock reads the saved time from the start, not the session that was ended.
  s.gSimMinuter = s.gSimTid / 60.0f;
  JournalTidUtmatning(s);

  const int antal = s.gJournalAntal;
  const auto floden = FlodenUrBlandningen(s, p->fonster[static_cast<std::size_t>(Fonster::RESP)]);
  for (Fonster f : kSparadeFonster) {
    const FonsterPost& b = p->fonster[static_cast<std::size_t>(f)];
    FonsterOppen(s, f) = b.oppen;
    if (b.oppen == -1) AterstallFonster(s, f, b, fonster);
  }
  // The windows' handlers set what their controls stand for as the trainee's hand would, and
  // on their way some of the variables the record holds (the machine's tab sets the share
  // rebreathed, its vaporiser the inspired agent, its gas options the fresh gas): the opened
  // session is the saved one, so the record's own values stand.
  AterstallSparadeFalt(p->falt, s);
  FarskgasensSyre(s);
  if (floden) {
    s.FlodeO2 = floden->first;
    s.FlodeBlandgas = floden->second;
    if (fonster) fonster->Visa(Fonster::RESP);
    s.gFarskgasflode = p->falt.gFarskgasflode;
  } else if (s.gRESPOppen == -1) {
    // Flowmeters that do not make the saved total: the machine delivers what they show.
    s.gFarskgasflode = s.FlodeO2 + s.FlodeBlandgas;
  }
  HarledBurnaVarden(s, p->falt);
  // The systemic flow the record does not hold, as the circulation makes it from the saved
  // output and the restored pump: the gas kinetics mix the pump's blood by it before the
  // circulation's first step.
  s.gTotaltFlode = static_cast<float>(KroppensFlode(s));
  // The record as saved: lines the windows' handlers wrote while they were restored (a pump's
  // start at rate 0, the gas-flow text) describe no action of the trainee and are dropped.
  AterstallRader(s, *p, antal);
  return true;
}

// ---------------------------------------------------------------------------------------------

std::string SkadadText(const Simulation& s, const SparadPostInfo& info) {
  return s.Text(kTextSkadadBorjan) + std::to_string(info.nummer) + s.Text(kTextSkadadMitt) +
         s.Text(info.orsakText > 0 ? info.orsakText : kOrsakLangd) + ".";
}

std::vector<SparadPostInfo> ListaSparadePoster(std::string_view data) {
  std::vector<SparadPostInfo> ut;
  auto p = std::make_unique<AvkodadPost>();
  for (std::size_t off = 0; off < data.size(); off += kSparadPostStorlek) {
    SparadPostInfo info;
    info.nummer = static_cast<int>(ut.size()) + 1;
    const std::string post(data.substr(off, kSparadPostStorlek));
    info.beskrivning = Cp1252ToUtf8(post.substr(0, std::min(post.size(), kBeskrivningBredd)));
    info.skadad = !Avkoda(post, *p, &info.fel, &info.orsakText);
    if (!info.skadad) info.fel.clear();
    ut.push_back(std::move(info));
  }
  return ut;
}

namespace {

// The file's contents; a missing file is empty.
bool LasSparfil(const std::string& path, std::string& data, std::string* fel) {
  std::error_code ec;
  data.clear();
  if (!std::filesystem::exists(path, ec)) return true;
  // A folder reads as empty: the trainee would see no saved simulation and a save would fail
  // without saying why.
  if (std::filesystem::is_directory(path, ec)) return Fail(fel, path + " is a folder, not a file");
  if (!ReadWholeFile(path, data)) return Fail(fel, "cannot read " + path);
  return true;
}

}  // namespace

bool ListaSparfil(const std::string& path, std::vector<SparadPostInfo>& poster, std::string* fel) {
  std::string data;
  if (!LasSparfil(path, data, fel)) return false;
  poster = ListaSparadePoster(data);
  return true;
}

bool LasSparadPost(const std::string& path, int nummer, std::string& post, std::string* fel) {
  std::string data;
  if (!LasSparfil(path, data, fel)) return false;
  std::size_t off = static_cast<std::size_t>(nummer - 1) * kSparadPostStorlek;
  if (nummer < 1 || off >= data.size())
    return Fail(fel, "the file holds no saved simulation number " + std::to_string(nummer));
  post = data.substr(off, kSparadPostStorlek);
  return true;
}

bool LaggTillSparadPost(const std::string& path, const std::string& post, std::string* fel, int* orsakText) {
  if (orsakText) *orsakText = 0;
  if (post.size() != kSparadPostStorlek) return Fail(fel, "the record to save has the wrong length");
  // A record that would not open again is no saved simulation: refused before the file is read.
  std::string skada;
  if (!KontrolleraSparadPost(post, &skada, orsakText)) return Fail(fel, "it would not open again: " + skada);
  FileLock las(path, kFileLockWaitMs, fel);
  if (!las.held()) return false;
  std::string data;
  if (!LasSparfil(path, data, fel)) return false;
  std::size_t hela = (data.size() + kSparadPostStorlek - 1) / kSparadPostStorlek;
  if (hela >= static_cast<std::size_t>(kMaxSparadePoster))
    return Fail(fel, "the file already holds " + std::to_string(hela) + " saved simulations");
  data.resize(hela * kSparadPostStorlek, '\0');
  data += post;
  return WriteFileAtomic(path, data, fel);
}

bool TaBortSparadPost(const std::string& path, int nummer, std::string* fel) {
  FileLock las(path, kFileLockWaitMs, fel);
  if (!las.held()) return false;
  std::string data;
  if (!LasSparfil(path, data, fel)) return false;
  std::size_t off = static_cast<std::size_t>(nummer - 1) * kSparadPostStorlek;
  if (nummer < 1 || off >= data.size())
    return Fail(fel, "the file holds no saved simulation number " + std::to_string(nummer));
  data.erase(off, kSparadPostStorlek);
  return WriteFileAtomic(path, data, fel);
}

}  // namespace qv
