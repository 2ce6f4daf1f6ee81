/*
 * Five parallel tables, indexed by case number with an empty row 0, hold each built-in case's
 * body, heart, capacity, sympathetic and lung values, and a sixth holds its age. PatData copies
 * one row of every table into the Simulation, looks up the name, operation and age unit in its
 * string table, and draws the optimal PEEP. FallVarde reads a single number through the FallTal
 * enum, and FallSpann scans it across all cases. FalletsAlderManader and FalletsKirTrauma read one
 * column without touching any state. Each entry point checks the range 1..kAntalFall first, so row
 * 0 is never read.
 */
#include "engine/cases.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/simulation.h"

namespace qv {
namespace {

// The values of one case, in the groups the case sheets use. Flows, volumes and
// resistances in the units of a 70 kg adult.
struct Kropp {
  float gLangd, gVikt, gKroppsyta, gStorleksFaktor, gEVFPreop, gKreatinin, gPreopBlodforlust, gBlodningsFaktor;
};
// Rytm points at a string literal held in the table itself, so the pointer stays valid for the
// whole program; gNormalMAP is an integer while MAP is a float.
struct Hjarta {
  float gNormalPuls, gMaxPuls;
  const char* Rytm;
  int16_t gNormalMAP;
  float MAP, CardiacOutput, SVR, gSVRGolv, gSVRTak;
};
// The values shape the heart's performance; the SlagVolymSymp column differs from 1.0 only
// slightly, at 1.006, in four cases.
struct Kapacitet {
  float gMaxSlagvolym, PreloadFaktor, gKoronarFlode, gVKMaxArbete, gHKMaxArbete, gPulmResFaktor, SlagVolymSymp;
};
struct Sympatikus {
  float KirTrauma, Sympaticus, BTSymp, COSymp, CO2Symp, O2Symp, pHSymp;
};
// gSpontanFrekvens is an integer count of breaths per minute; FallVarde widens it to float.
struct Lunga {
  int16_t gSpontanFrekvens;
  float LungCompliance, gShuntFaktor;
  float peepSpann;  // gOptimalPEEP is drawn uniformly from 0 up to this, cmH2O
  float ArteriellpCO2, SyrgasMattnad, BE;
};
struct Alder {
  int tal;
  int enhetText;  // 141 years, 142 months
};

constexpr int kNamnText = kFallNamnText;
constexpr int kOperationText = kFallOperationText;
// These two values serve as string numbers that PatData passes to s.Text for the age unit, and
// also as the test that FalletsAlderManader uses to tell months from years.
constexpr int kAr = 141, kManader = 142;

// Index 0 is unused so that row n is case n.
constexpr std::array<Alder, kAntalFall + 1> kAlder{{
    {0, 0},
    {13, kManader}, {6, kAr}, {22, kAr}, {31, kAr}, {33, kAr}, {43, kAr}, {47, kAr}, {56, kAr}, {62, kAr},
    {68, kAr}, {73, kAr}, {76, kAr}, {8, kManader}, {26, kAr}, {32, kAr}, {38, kAr}, {71, kAr}, {48, kAr},
    {68, kAr}, {76, kAr},
}};

// gLangd m, gVikt kg, gKroppsyta m2, gStorleksFaktor, gEVFPreop, gKreatinin umol/l,
// gPreopBlodforlust ml (negative: more blood than normal), gBlodningsFaktor
constexpr std::array<Kropp, kAntalFall + 1> kKropp{{
    {},
    {0.81f, 13.0f, 0.52f, 4.0f, 0.35f, 33.0f, 200.0f, 0.0f},  // 1
    {1.12f, 21.0f, 0.79f, 2.5f, 0.42f, 52.0f, 300.0f, 0.0f},  // 2
    {1.6f, 61.0f, 1.63f, 1.25f, 0.35f, 62.0f, 500.0f, 0.5f},  // 3
    {1.8f, 76.0f, 1.95f, 1.0f, 0.4f, 72.0f, 400.0f, 0.0f},  // 4
    {1.6f, 81.0f, 1.84f, 1.0f, 0.35f, 62.0f, 1800.0f, 1.0f},  // 5
    {1.74f, 91.0f, 2.06f, 0.9f, 0.5f, 82.0f, 200.0f, 0.0f},  // 6
    {1.5f, 57.0f, 1.52f, 1.3f, 0.2f, 65.0f, 1300.0f, 1.0f},  // 7
    {1.8f, 96.0f, 2.15f, 0.8f, 0.4f, 72.0f, 200.0f, 0.0f},  // 8
    {1.62f, 71.0f, 1.76f, 1.4f, 0.41f, 81.0f, 200.0f, 0.0f},  // 9
    {1.7f, 76.0f, 1.87f, 1.3f, 0.32f, 69.0f, 200.0f, 0.0f},  // 10
    {1.9f, 59.0f, 1.83f, 1.4f, 0.5f, 112.0f, 0.0f, 0.0f},  // 11
    {1.9f, 98.0f, 2.26f, 1.0f, 0.32f, 146.0f, 1200.0f, 2.0f},  // 12
    {0.83f, 8.0f, 0.42f, 5.0f, 0.38f, 46.0f, 0.0f, 0.0f},  // 13
    {1.7f, 58.0f, 1.67f, 1.3f, 0.32f, 86.0f, 1300.0f, 2.0f},  // 14
    {1.82f, 69.0f, 1.88f, 1.1f, 0.32f, 86.0f, 0.0f, 0.0f},  // 15
    {1.7f, 68.0f, 1.78f, 1.1f, 0.42f, 86.0f, 80.0f, 0.0f},  // 16
    {1.72f, 61.0f, 1.73f, 1.4f, 0.52f, 82.0f, 200.0f, 0.0f},  // 17
    {1.92f, 92.0f, 2.22f, 0.7f, 0.52f, 106.0f, 300.0f, 0.0f},  // 18
    {1.56f, 54.0f, 1.54f, 1.3f, 0.35f, 146.0f, -1700.0f, 0.0f},  // 19
    {1.64f, 49.0f, 1.52f, 1.8f, 0.42f, 146.0f, 200.0f, 0.0f},  // 20
}};

// gNormalPuls /min, gMaxPuls /min, Rytm, gNormalMAP mmHg, MAP mmHg, CardiacOutput l/min,
// SVR mmHg*min/l, gSVRGolv, gSVRTak
constexpr std::array<Hjarta, kAntalFall + 1> kHjarta{{
    {},
    {92.0f, 173.0f, "SR", 64, 67.0f, 5.4f, 12.355f, 1.0f, 30.0f},  // 1
    {87.0f, 177.0f, "SR", 65, 68.0f, 5.1f, 13.3f, 1.0f, 30.0f},  // 2
    {62.0f, 157.0f, "SR", 80, 73.0f, 5.2f, 14.0f, 1.0f, 30.0f},  // 3
    {51.0f, 174.0f, "SR", 102, 93.0f, 5.9f, 16.0f, 1.0f, 30.0f},  // 4
    {70.0f, 161.0f, "SR", 90, 20.0f, 0.8f, 28.0f, 1.0f, 30.0f},  // 5
    {75.0f, 147.0f, "FF", 102, 94.0f, 4.3f, 22.0f, 1.0f, 30.0f},  // 6
    {51.0f, 138.0f, "SR", 102, 37.0f, 1.9f, 19.0f, 1.0f, 25.0f},  // 7
    {71.0f, 127.0f, "SR", 113, 97.0f, 5.3f, 18.5f, 1.0f, 30.0f},  // 8
    {60.0f, 137.0f, "SR", 97, 80.0f, 5.3f, 15.3f, 1.0f, 30.0f},  // 9
    {77.0f, 127.0f, "SR", 102, 93.0f, 5.5f, 16.9f, 1.0f, 30.0f},  // 10
    {61.0f, 137.0f, "SR", 102, 91.0f, 5.4f, 16.8f, 1.0f, 30.0f},  // 11
    {65.0f, 75.0f, "SR", 99, 71.0f, 5.03f, 18.0f, 1.0f, 20.0f},  // 12: on beta-blockers the heart gains little above its rest
    {95.0f, 198.0f, "SR", 58, 61.0f, 5.3f, 19.0f, 1.0f, 30.0f},  // 13
    {65.0f, 152.0f, "SR", 99, 45.0f, 1.7f, 14.0f, 1.0f, 30.0f},  // 14
    {65.0f, 168.0f, "SR", 99, 84.0f, 5.6f, 15.0f, 1.0f, 30.0f},  // 15
    {65.0f, 137.0f, "SR", 99, 101.0f, 5.3f, 19.0f, 1.0f, 30.0f},  // 16
    {65.0f, 116.0f, "SR", 99, 103.0f, 5.43f, 19.0f, 1.0f, 30.0f},  // 17
    {65.0f, 75.0f, "SR", 99, 101.0f, 4.1f, 14.0f, 1.0f, 30.0f},  // 18: the stiff ventricle fills in a long diastole
    {65.0f, 124.0f, "SR", 99, 61.0f, 3.2f, 19.0f, 1.0f, 20.0f},  // 19
    {65.0f, 75.0f, "SR", 99, 90.0f, 4.4f, 20.0f, 1.0f, 30.0f},  // 20: beta-blocked; her resistance holds 135/75
}};

// gMaxSlagvolym l, PreloadFaktor, gKoronarFlode, gVKMaxArbete, gHKMaxArbete, gPulmResFaktor,
// SlagVolymSymp
constexpr std::array<Kapacitet, kAntalFall + 1> kKapacitet{{
    {},
    {0.1f, 0.97f, 2.0f, 8000.0f, 2000.0f, 2.0f, 1.0f},  // 1: a healthy heart's coronary reserve
    {0.15f, 1.0f, 2.0f, 8000.0f, 2000.0f, 2.0f, 1.0f},  // 2: a healthy heart's coronary reserve
    {0.2f, 0.9f, 2.0f, 8000.0f, 2000.0f, 2.0f, 1.0f},  // 3: a healthy heart's coronary reserve
    {0.2f, 1.0f, 2.0f, 10000.0f, 2000.0f, 2.5f, 1.006f},  // 4: a healthy heart's coronary reserve
    {0.2f, 0.08f, 1.0f, 8000.0f, 2000.0f, 2.0f, 1.0f},  // 5
    {0.15f, 1.0f, 0.8f, 8000.0f, 2000.0f, 2.5f, 1.006f},  // 6
    {0.15f, 0.19f, 1.0f, 8000.0f, 2000.0f, 2.0f, 1.0f},  // 7
    {0.2f, 1.0f, 0.8f, 8000.0f, 2000.0f, 2.0f, 1.0f},  // 8
    {0.18f, 1.0f, 1.0f, 8000.0f, 2000.0f, 2.0f, 1.006f},  // 9
    {0.2f, 1.0f, 2.0f, 8000.0f, 2000.0f, 3.5f, 1.006f},  // 10: a healthy heart's coronary reserve
    {0.12f, 1.0f, 1.0f, 8000.0f, 2000.0f, 3.0f, 1.0f},  // 11
    {0.05f, 0.19f, 0.6f, 3000.0f, 2000.0f, 3.0f, 1.0f},  // 12
    {0.06f, 1.0f, 2.0f, 8000.0f, 2000.0f, 2.0f, 1.0f},  // 13: a healthy heart's coronary reserve
    {0.15f, 0.2f, 1.0f, 8000.0f, 2000.0f, 2.0f, 1.0f},  // 14
    {0.25f, 1.0f, 2.0f, 8000.0f, 2000.0f, 2.0f, 1.0f},  // 15: a healthy heart's coronary reserve
    {0.16f, 1.0f, 1.0f, 8000.0f, 2000.0f, 2.5f, 1.0f},  // 16
    {0.09f, 0.99f, 0.4f, 8000.0f, 2000.0f, 2.5f, 1.0f},  // 17
    {0.05f, 0.95f, 0.6f, 3000.0f, 1500.0f, 4.0f, 1.0f},  // 18
    {0.08f, 0.47f, 1.0f, 6000.0f, 800.0f, 9.0f, 1.0f},  // 19
    {0.05f, 0.96f, 0.3f, 4000.0f, 1000.0f, 3.0f, 1.0f},  // 20
}};

// KirTrauma 1..10, Sympaticus 1..11, BTSymp, COSymp, CO2Symp, O2Symp, pHSymp
constexpr std::array<Sympatikus, kAntalFall + 1> kSympatikus{{
    {},
    {2.026f, 2.725f, 0.876f, 1.221f, 1.0f, 1.0f, 1.0f},  // 1
    {2.0f, 3.0f, 0.873f, 1.376f, 1.0f, 1.0f, 1.02f},  // 2
    {2.0f, 3.3f, 1.04f, 1.0f, 1.0f, 1.0f, 1.0f},  // 3
    {3.0f, 3.7f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},  // 4
    {3.0f, 10.0f, 5.7f, 73.0f, 1.0f, 1.0f, 1.0f},  // 5
    {1.5f, 4.3f, 1.0f, 1.9f, 1.0f, 1.0f, 1.0f},  // 6
    {2.9f, 9.6f, 2.9f, 9.6f, 1.0f, 1.0f, 1.1f},  // 7
    {1.3f, 2.69f, 1.0f, 1.3f, 1.0f, 1.0f, 1.0f},  // 8
    {1.2f, 2.8f, 1.1f, 1.3f, 1.0f, 1.0f, 1.0f},  // 9
    {2.1f, 3.1f, 1.03f, 1.2f, 1.0f, 1.0f, 1.0f},  // 10
    {2.1f, 3.5f, 1.05f, 1.2f, 1.0f, 1.0f, 1.0f},  // 11
    {3.0f, 9.4f, 3.6f, 13.6f, 1.0f, 1.1f, 1.2f},  // 12
    {2.1f, 3.87f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f},  // 13
    {2.5f, 8.8f, 2.3f, 13.0f, 1.0f, 1.0f, 1.2f},  // 14
    {1.1f, 2.7f, 1.1f, 1.2f, 1.0f, 1.0f, 1.0f},  // 15
    {2.2f, 3.3f, 0.9f, 1.3f, 1.0f, 1.0f, 1.0f},  // 16
    {2.5f, 3.7f, 0.9f, 1.2f, 1.0f, 1.0f, 1.0f},  // 17
    {1.4f, 4.3f, 0.92f, 2.1f, 1.0f, 1.0f, 1.0f},  // 18
    {1.9f, 9.3f, 1.3f, 3.4f, 1.0f, 1.0f, 1.2f},  // 19
    {1.5f, 4.3f, 1.03f, 1.8f, 1.0f, 1.0f, 1.1f},  // 20
}};

// gSpontanFrekvens /min, LungCompliance ml/cmH2O, gShuntFaktor, range of gOptimalPEEP cmH2O,
// ArteriellpCO2 %, SyrgasMattnad %, BE mmol/l
constexpr std::array<Lunga, kAntalFall + 1> kLunga{{
    {},
    {18, 50.0f, 1.0f, 5.0f, 4.8f, 98.0f, 2.6f},  // 1
    {19, 50.0f, 1.0f, 5.0f, 5.1f, 98.0f, -1.8f},  // 2
    {11, 60.0f, 1.0f, 5.0f, 5.2f, 98.0f, -0.6f},  // 3
    {11, 36.0f, 1.0f, 6.0f, 5.2f, 99.0f, 0.2f},  // 4
    {15, 30.0f, 1.0f, 5.0f, 5.2f, 54.0f, -3.8f},  // 5
    {11, 32.0f, 1.0f, 6.0f, 5.1f, 98.0f, 0.15f},  // 6
    {13, 28.0f, 1.0f, 8.0f, 5.1f, 57.0f, -5.0f},  // 7
    {12, 28.0f, 1.0f, 6.0f, 5.2f, 99.0f, 0.2f},  // 8
    {11, 36.0f, 1.0f, 6.0f, 5.2f, 99.0f, 0.2f},  // 9
    {11, 26.0f, 1.3f, 8.0f, 5.2f, 98.0f, 0.2f},  // 10
    {11, 36.0f, 1.0f, 6.0f, 5.0f, 99.0f, 0.1f},  // 11
    {11, 30.0f, 1.2f, 12.0f, 5.3f, 47.0f, -8.0f},  // 12
    {22, 40.0f, 1.0f, 4.0f, 4.9f, 98.0f, 0.0f},  // 13
    {11, 30.0f, 1.0f, 8.0f, 5.2f, 69.0f, -8.0f},  // 14
    {11, 30.0f, 1.0f, 5.0f, 5.0f, 99.0f, 1.0f},  // 15
    {11, 30.0f, 1.0f, 12.0f, 5.2f, 98.0f, -1.0f},  // 16
    {10, 30.0f, 1.0f, 12.0f, 5.1f, 99.0f, -1.0f},  // 17
    {9, 30.0f, 1.0f, 12.0f, 5.2f, 98.0f, -1.0f},  // 18
    {13, 20.0f, 1.5f, 12.0f, 5.1f, 92.0f, -8.0f},  // 19
    {10, 30.0f, 1.0f, 12.0f, 5.15f, 96.0f, -2.0f},  // 20
}};

}  // namespace

// Reaches only the body, heart, capacity and lung groups, because FallTal names no sympathetic
// field and none of Rytm, MAP, CardiacOutput or SVR. For example, FallVarde(13, FallTal::Vikt)
// returns 8.0, and FallVarde(0, any) returns 0.
float FallVarde(int nr, FallTal t) {
  if (nr < 1 || nr > kAntalFall) return 0.0f;
  // The cast happens only after the range check, so the index lies in 1..kAntalFall and is valid
  // in arrays of size kAntalFall + 1.
  const auto i = static_cast<std::size_t>(nr);
  const Kropp& k = kKropp[i];
  const Hjarta& h = kHjarta[i];
  const Kapacitet& c = kKapacitet[i];
  const Lunga& l = kLunga[i];
  switch (t) {
    case FallTal::Langd: return k.gLangd;
    case FallTal::Vikt: return k.gVikt;
    case FallTal::Kroppsyta: return k.gKroppsyta;
    case FallTal::StorleksFaktor: return k.gStorleksFaktor;
    case FallTal::EVFPreop: return k.gEVFPreop;
    case FallTal::Kreatinin: return k.gKreatinin;
    case FallTal::PreopBlodforlust: return k.gPreopBlodforlust;
    case FallTal::MaxSlagvolym: return c.gMaxSlagvolym;
    case FallTal::SVRGolv: return h.gSVRGolv;
    case FallTal::SVRTak: return h.gSVRTak;
    case FallTal::VKMaxArbete: return c.gVKMaxArbete;
    case FallTal::HKMaxArbete: return c.gHKMaxArbete;
    case FallTal::NormalPuls: return h.gNormalPuls;
    case FallTal::MaxPuls: return h.gMaxPuls;
    case FallTal::NormalMAP: return h.gNormalMAP;
    case FallTal::SpontanFrekvens: return l.gSpontanFrekvens;
    case FallTal::LungCompliance: return l.LungCompliance;
    case FallTal::ShuntFaktor: return l.gShuntFaktor;
    case FallTal::PEEPSpann: return l.peepSpann;
    case FallTal::PulmResFaktor: return c.gPulmResFaktor;
    case FallTal::BE: return l.BE;
    case FallTal::KoronarFlode: return c.gKoronarFlode;
  }
  // Reached only by a FallTal value that the switch does not name, such as an integer cast to the
  // enum.
  return 0.0f;
}

// Seeds both ends with case 1 and folds the minimum and maximum over cases 2..kAntalFall; since
// every call uses a valid case number, the out-of-range 0 never enters the result. For example,
// StorleksFaktor spans 0.7 (case 18) to 5.0 (case 13).
std::pair<float, float> FallSpann(FallTal t) {
  std::pair<float, float> spann{FallVarde(1, t), FallVarde(1, t)};
  for (int nr = 2; nr <= kAntalFall; ++nr) {
    spann.first = std::min(spann.first, FallVarde(nr, t));
    spann.second = std::max(spann.second, FallVarde(nr, t));
  }
  return spann;
}

// The range check comes before any write, so an invalid number leaves every field, the name texts
// and the random generator untouched.
void PatData(Simulation& s, int nr) {
  if (nr < 1 || nr > kAntalFall) return;
  const auto i = static_cast<std::size_t>(nr);

  const Alder& a = kAlder[i];
  // The string numbers are the base plus the case number: case 3 reads its name from string 103
  // and its operation from string 123.
  s.gPatientNamn = s.Text(kNamnText + nr);
  s.gOperation = s.Text(kOperationText + nr);
  // The last case's age text was typed with a single blank; the record prints it as it is.
  s.gPatientAlder = std::to_string(a.tal) + (nr == kAntalFall ? " " : "  ") + s.Text(a.enhetText);

  // Every field in each group is overwritten, which is why nothing of a previously chosen case can
  // survive a new choice.
  const Kropp& k = kKropp[i];
  s.gLangd = k.gLangd;
  s.gVikt = k.gVikt;
  s.gKroppsyta = k.gKroppsyta;
  s.gStorleksFaktor = k.gStorleksFaktor;
  s.gEVFPreop = k.gEVFPreop;
  s.gKreatinin = k.gKreatinin;
  s.gPreopBlodforlust = k.gPreopBlodforlust;
  s.gBlodningsFaktor = k.gBlodningsFaktor;

  // The SVR bounds come from the table as they stand; PatData does not check SVR against gSVRGolv
  // and gSVRTak here.
  const Hjarta& h = kHjarta[i];
  s.gNormalPuls = h.gNormalPuls;
  s.gMaxPuls = h.gMaxPuls;
  s.Rytm = h.Rytm;
  s.gNormalMAP = h.gNormalMAP;
  s.MAP = h.MAP;
  s.CardiacOutput = h.CardiacOutput;
  s.SVR = h.SVR;
  s.gSVRGolv = h.gSVRGolv;
  s.gSVRTak = h.gSVRTak;

  const Kapacitet& c = kKapacitet[i];
  s.gMaxSlagvolym = c.gMaxSlagvolym;
  s.PreloadFaktor = c.PreloadFaktor;
  s.gKoronarFlode = c.gKoronarFlode;
  s.gVKMaxArbete = c.gVKMaxArbete;
  s.gHKMaxArbete = c.gHKMaxArbete;
  s.gPulmResFaktor = c.gPulmResFaktor;
  s.SlagVolymSymp = c.SlagVolymSymp;

  // This group reaches the state only through PatData; of its columns, only KirTrauma is also
  // readable separately, through FalletsKirTrauma.
  const Sympatikus& y = kSympatikus[i];
  s.KirTrauma = y.KirTrauma;
  s.Sympaticus = y.Sympaticus;
  s.BTSymp = y.BTSymp;
  s.COSymp = y.COSymp;
  s.CO2Symp = y.CO2Symp;
  s.O2Symp = y.O2Symp;
  s.pHSymp = y.pHSymp;

  // Besides the copies, the lung group makes the one random draw: s.slump.Rnd() times peepSpann,
  // so each case choice advances the generator once. For example, case 12 with a range of 12 and a
  // draw of 0.5 gets an optimal PEEP of 6 cmH2O.
  const Lunga& l = kLunga[i];
  s.gSpontanFrekvens = l.gSpontanFrekvens;
  s.LungCompliance = l.LungCompliance;
  s.gShuntFaktor = l.gShuntFaktor;
  // Where the lung works best differs from patient to patient, so it is drawn per choice.
  s.gOptimalPEEP = static_cast<float>(s.slump.Rnd() * l.peepSpann);
  s.ArteriellpCO2 = l.ArteriellpCO2;
  s.SyrgasMattnad = l.SyrgasMattnad;
  s.BE = l.BE;
}

// Entries marked as months return their number unchanged and years return twelve times it: case 1
// (13 months) gives 13 and case 2 (6 years) gives 72. Since every case age is positive, -1 cannot
// be mistaken for a real age.
int FalletsAlderManader(int nr) {
  if (nr < 1 || nr > kAntalFall) return -1;
  const Alder& a = kAlder[static_cast<std::size_t>(nr)];
  return a.enhetText == kManader ? a.tal : 12 * a.tal;
}

// Reads the KirTrauma column straight from the table, so a caller can learn a case's starting
// stimulation without running PatData or writing any state.
float FalletsKirTrauma(int nr) {
  return nr >= 1 && nr <= kAntalFall ? kSympatikus[static_cast<std::size_t>(nr)].KirTrauma : 0.0f;
}

}  // namespace qv
