/*
 * Builds the texts, picture names and fill levels of the case-choice, premedication, equipment,
 * theatre and evaluation views, and writes the trainee's choices back into the state.
 * Premedication fills one drug's compartments and the record's first line. Equipment sets the
 * inserted-device flags, the infusion limit and record lines. BedomPremedDos sorts a typed dose
 * into its outcomes, while GePremed applies whatever dose it is handed. The readers return an
 * empty optional when the clock or an index leaves nothing to show.
 */
#include "views/logic/vagen.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/text.h"
#include "drugs/bolus.h"
#include "engine/simulation.h"
#include "engine/size_factor.h"
#include "engine/journal.h"

namespace qv {

namespace {

// The premedication was given half an hour before the simulated clock starts; its line takes
// the place of the blank and the record clock of an ordinary line.
constexpr const char* kPremedTid = "-00:30:00       ";

// Negative values and NaN fail `v > 0` and give 0, and anything above 1 is capped; for example,
// 150 ml/h over 100 gives 1.5, which shows as 1.
double Klamp01(double v) {
  if (!(v > 0)) return 0;
  return std::min(v, 1.0);
}

std::string Heltal(double v) { return std::to_string(CInt(v)); }

}  // namespace

// ---- case choice ----

std::string FallRadText(const Simulation& s, int rad) {
  // Row 0 has a text of its own. Every other row joins a heading text, its number and two texts
  // picked by the row's offset.
  if (rad == 0) return s.Text(144);
  return s.Text(143) + " " + Str(rad) + " - " + s.Text(100 + rad) + " - " + s.Text(120 + rad);
}

std::string FallKroppsdata(const Simulation& s) {
  // Height is held in metres and the haematocrit as a fraction, so both are scaled by 100 for cm
  // and %.
  return s.Text(1962) + Str(s.gLangd * 100.0f) + "cm" + kNyRad +  //
         s.Text(1963) + Str(s.gVikt) + "kg" + kNyRad +            //
         s.Text(1964) + Str(s.gEVFPreop * 100.0f) + "%" + kNyRad + //
         s.Text(1965) + Str(s.gKreatinin) + "µM" + kNyRad + kNyRad;
}

// Row 3 gives "Patient103".
std::string FallBildNamn(int rad) { return "Patient" + std::to_string(100 + rad); }

// ---- premedication ----

namespace {

// The shares are what a first-order model of each drug leaves in its compartments 30 minutes
// after the dose.
constexpr Premedicin kMorfinSkopolamin{24, 10, 0.1360622, 0.5469095, 0.0025863, " ml i.m.", 210, 217};
constexpr Premedicin kMorfinIV{4, 1, 0.1360622, 0.5469095, 0.0025863, " mg i.v.", 211, 216};
constexpr Premedicin kMidazolamIV{21, 1, 0.2656083, 0.5103718, 0.0057147, " mg i.v.", 213, 216};
constexpr Premedicin kMidazolamPO{21, 0.5, 0.2656083, 0.5103718, 0.0057147, " mg p.o.", 214, 216};

}  // namespace

// Ingen falls through to the oral midazolam entry, so every choice returns a valid reference; with
// Ingen chosen, that data is used only for limits and texts.
const Premedicin& PremedData(PremedVal val) {
  switch (val) {
    case PremedVal::MorfinSkopolamin: return kMorfinSkopolamin;
    case PremedVal::MorfinIV: return kMorfinIV;
    case PremedVal::MidazolamIV: return kMidazolamIV;
    case PremedVal::MidazolamPO:
    case PremedVal::Ingen: break;
  }
  return kMidazolamPO;
}

// The ceiling is the dose whose scaled amount `k * d` just reaches kLMStorstaDos, so a drug with a
// larger k allows a smaller typed number.
double StorstaPremedDos(PremedVal val) { return kLMStorstaDos / PremedData(val).k; }

// A comma is accepted as the decimal sign, so "2,5" parses as 2.5.
DosBedomning BedomPremedDos(PremedVal val, const std::string& text) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  const double d = Val(t);
  // With no premedication chosen the box is hidden and its text no longer counts.
  if (val == PremedVal::Ingen) return {DosUtfall::Ingen, 0};
  // A NaN passes this test and is then caught as ForHog by the isfinite check.
  if (d < 0) return {DosUtfall::Negativ, d};
  // No dose is too high to be given: a trainee may overdose. Only what no syringe holds, as
  // for a bolus, is refused.
  if (!std::isfinite(d) || d > StorstaPremedDos(val)) return {DosUtfall::ForHog, d};
  // Zero is tested after the ceiling, so a dose of 0 means no premedication rather than an error.
  if (d == 0) return {DosUtfall::Ingen, 0};
  return {DosUtfall::Ges, d};
}

namespace {

void SattKinetik(Simulation& s, const Premedicin& p, double d) {
  // The entry's drug index selects the slot in each per-drug array.
  const auto n = static_cast<std::size_t>(p.lm);
  // The central, first peripheral and effect compartments each receive their share of the scaled
  // dose, and the second peripheral compartment is emptied, so any earlier state of this drug is
  // overwritten.
  s.gLMCentral[n] = static_cast<float>(p.c1 * p.k * d);
  // A drug table without a central volume would divide by zero: the concentration stays 0
  // until the first model step computes it.
  s.gLMPlasmaKonc[n] = s.gLMV1[n] > 0.0f ? s.gLMCentral[n] / s.gLMV1[n] : 0.0f;
  s.gLMPerifer1[n] = static_cast<float>(p.c2 * p.k * d);
  s.gLMPerifer2[n] = 0.0f;
  s.gLMEffektKonc[n] = static_cast<float>(p.c3 * p.k * d);
  // The line goes into the record's first slot with the -00:30:00 time, and is followed by the
  // dose with up to two decimals and the drug's unit.
  SattForstaJournalRad(s, std::string(kPremedTid) + RTrim(s.gLMNamn[n]) + " " + Format(d, "##0.0#") + p.enhet +
                              s.Text(215));
}

}  // namespace

void GePremedMorfinSkopolamin(Simulation& s, double d) { SattKinetik(s, kMorfinSkopolamin, d); }
void GePremedMorfinIV(Simulation& s, double d) { SattKinetik(s, kMorfinIV, d); }
void GePremedMidazolamIV(Simulation& s, double d) { SattKinetik(s, kMidazolamIV, d); }
void GePremedMidazolamPO(Simulation& s, double d) { SattKinetik(s, kMidazolamPO, d); }

void GePremed(Simulation& s, PremedVal val, double d) {
  switch (val) {
    case PremedVal::MorfinSkopolamin: GePremedMorfinSkopolamin(s, d); break;
    case PremedVal::MorfinIV: GePremedMorfinIV(s, d); break;
    case PremedVal::MidazolamIV: GePremedMidazolamIV(s, d); break;
    case PremedVal::MidazolamPO: GePremedMidazolamPO(s, d); break;
    case PremedVal::Ingen: break;
  }
}

// Fills the same first record slot as SattKinetik, so the record opens with a premedication line
// either way.
void IngenPremed(Simulation& s) { SattForstaJournalRad(s, std::string(kPremedTid) + s.Text(209)); }

std::string ForHogDosText(const Simulation& s, PremedVal val) {
  const Premedicin& p = PremedData(val);
  // Only the morphine-scopolamine entry has k == 10, and its dose is typed in ml; every other
  // entry is typed in mg.
  return s.Text(218) + Format(StorstaPremedDos(val), "##0") + (p.k == 10 ? " ml" : " mg") + s.Text(219);
}

// ---- monitoring-equipment choice ----

std::array<RutaLage, 5> ExtraRutor(UtrustningsVal val) {
  // Standard clears all five boxes, Avancerad sets the first three one way and clears the last
  // two, and Eget sets all five the same other way.
  std::array<RutaLage, 5> r{};
  for (int i = 0; i < 5; ++i) {
    const auto u = static_cast<std::size_t>(i);
    switch (val) {
      case UtrustningsVal::Standard: r[u] = {false, false, false}; break;
      case UtrustningsVal::Avancerad: r[u] = i < 3 ? RutaLage{true, false, true} : RutaLage{false, false, false}; break;
      case UtrustningsVal::Eget: r[u] = {false, true, true}; break;
    }
  }
  return r;
}

std::string UtrustningsBild(UtrustningsVal val) {
  switch (val) {
    case UtrustningsVal::Standard: return "MonitorVal1.gif";
    case UtrustningsVal::Avancerad: return "MonitorVal2.gif";
    case UtrustningsVal::Eget: break;
  }
  return "MonitorVal3.gif";
}

std::string ExtraBild(int ruta) {
  switch (ruta) {
    case 7: return "MonitorVal8.gif";
    case 8: return "MonitorVal4.gif";
    case 9: return "MonitorVal5.gif";
    case 10: return "MonitorVal6.gif";
    default: break;
  }
  return "MonitorVal7.gif";
}

void TillampaUtrustning(Simulation& s, UtrustningsVal val, const Extrautrustning& extra) {
  // Only Eget keeps the caller's ticks. The other two choices replace them with a fixed set, so
  // the boxes cannot change the result.
  Extrautrustning e = extra;
  if (val == UtrustningsVal::Standard) e = {};
  if (val == UtrustningsVal::Avancerad) e = {true, true, true, false, false};
  // The limit is reset on every call and raised to 4200 only when a central line goes in.
  s.gMaxInfusion = 1600.0f;
  auto inlagd = [&s](int16_t& flagga, int text, int slut) {
    // -1 is the state's "on" value, the same value UppdateraFonster treats as open. Each device
    // adds a record line in the order of the tests below.
    flagga = -1;
    SkrivJournalRad(s, s.Text(text) + s.Text(slut));
  };
  if (e.kad) inlagd(s.gKADInlagd, 1557, 1567);
  if (e.artar) inlagd(s.gArtKatInlagd, 1558, 1567);
  if (e.cvk) {
    inlagd(s.gCVKInlagd, 1559, 1567);
    s.gMaxInfusion = 4200.0f;
  }
  if (e.pa) inlagd(s.gPAKatInlagd, 1560, 1567);
  if (e.tee) inlagd(s.gTEEInlagd, 1561, 1568);
}

void AnslutGrundmonitorering(Simulation& s) {
  s.gGrundMonitorering = -1;
  s.gGasanalysAnslutet = -1;
}

// ---- theatre view ----

OpSalMeddelande KirurgMeddelande(const Simulation& s) {
  const std::string titel = s.Text(1912);
  // An end time of 0 means no end has been set, which gets its own text and picture.
  if (s.gOpSlut == 0.0f) return {titel, s.Text(1913), "SCRUBDOC.bmp"};
  const double kvar = static_cast<double>(s.gOpSlut) - s.gSimTid;
  // Once the simulated clock has passed the end time, the operation shows as finished.
  if (kvar < 0) return {titel, s.Text(1914), "OPKLAR.bmp"};
  // The remaining seconds become whole minutes through CInt; for example, 600 s gives 10 and uses
  // the plural text, while n == 1 takes the singular text.
  const int16_t n = CInt(kvar / 60);
  if (n == 1) return {titel, std::string(kNyRad) + s.Text(1915), "Opsal.bmp"};
  return {titel, std::string(kNyRad) + s.Text(1916) + std::to_string(n) + s.Text(1917), "Opsal.bmp"};
}

OpSalMeddelande BlodningMeddelande(const Simulation& s) {
  return {s.Text(1918),
          s.Text(1919) + kNyRad + kNyRad + Heltal(TillEgen(s, s.gSugVolym)) + s.Text(1920),
          "SUGFLASK.bmp"};
}

OpSalMeddelande UrinflodeMeddelande(const Simulation& s) {
  return {s.Text(1923),
          s.Text(1921) + Heltal(TillEgen(s, s.gTimdiures)) + " ml/h." + kNyRad + kNyRad +
              s.Text(1922),
          "URO.bmp"};
}

OpSalMeddelande UrinpaseMeddelande(const Simulation& s) {
  const double total = TillEgen(s, s.gDiuresTotal);
  // Before the first simulated second there is no time to average over: the average is 0.
  const double medel = s.gSimTid > 0.0f ? total * 3600 / s.gSimTid : 0.0;
  return {s.Text(1923),
          s.Text(1924) + Heltal(total) + " ml." + kNyRad + s.Text(1925) + kNyRad + s.Text(1958) + Heltal(medel) +
              " ml/h.",
          "URO.bmp"};
}

std::optional<std::string> DroppTips(const Simulation& s, int i) {
  // Only drips 1 to 4 and fluid indices 1 to 50 have a tip; anything else gives no tip.
  if (i < 1 || i > 4) return std::nullopt;
  const int b = s.gDroppVatska[static_cast<std::size_t>(i)];
  if (b < 1 || b > 50) return std::nullopt;
  const auto u = static_cast<std::size_t>(b);
  return RTrim(s.gVatskaNamn[u]) + " " + General(s.gVatskaTakt[u]) + " ml/h";
}

OpSalFyllnad PatientUtmatning(const Simulation& s) {
  OpSalFyllnad f;
  f.urinflode = Klamp01(s.gTimdiures / 100.0);  // full at 100 ml/h
  // The bag is full at 1000 ml of urine and the suction jar at 4000 ml.
  f.urinpase = Klamp01(s.gDiuresTotal / 1000.0);
  f.sug = Klamp01(s.gSugVolym / 4000.0);
  for (std::size_t i = 1; i <= 4; ++i) {
    const int b = s.gDroppVatska[i];
    if (b < 1 || b > 50) continue;
    const auto u = static_cast<std::size_t>(b);
    // The amount run from the bag is its volume minus what is left, never below 0; an empty drip
    // slot keeps its default.
    f.tack[i] = std::max(0.0, static_cast<double>(s.gVatskaVolym[u]) - s.gVatskaKvar[u]);
  }
  return f;
}

// ---- evaluation ----

std::optional<PoangTexter> PoangUtmatning(const Simulation& s, char dec) {
  // Before the first simulated second there is no time to divide by, so the view gets no texts.
  if (s.gSimTid == 0.0f) return std::nullopt;
  const double t = s.gSimTid;
  PoangTexter p;
  // Each counter is the number of seconds spent in its state; for example, 30 of 120 s shows
  // "25%".
  for (std::size_t i = 1; i <= 12; ++i) p.procent[i] = Heltal(s.gPoangRaknare[i] / t * 100) + "%";
  // CLng's integer divided by 60 drops the remainder, so 119 s shows as 1 min.
  p.tid = s.Text(1960) + Format(static_cast<double>(CLng(t) / 60), "##0") + " min";
  p.totalt = s.Text(1961) + std::to_string(s.gPoang);
  p.perMinut = s.Text(1959) + Format(s.gPoang / t * 60, "#0.0", dec);
  return p;
}

}  // namespace qv
