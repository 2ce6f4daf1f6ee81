#pragma once
// The twenty built-in patients. Each case is a set of constants for the same 41 variables:
// who the patient is, the body, the heart and circulation, the sympathetic start state and
// the lungs. The case choice writes them; the start of a session derives the rest.

#include <utility>

namespace qv {

struct Simulation;

constexpr int kAntalFall = 20;
// The string numbers of the case's patient name and operation: these plus the case.
constexpr int kFallNamnText = 100, kFallOperationText = 120;

// The numbers of a case sheet that describe the patient (the build, the heart, the lungs) and
// the start of the acid-base balance.
enum class FallTal {
  Langd, Vikt, Kroppsyta, StorleksFaktor, EVFPreop, Kreatinin, PreopBlodforlust, MaxSlagvolym,
  SVRGolv, SVRTak, VKMaxArbete, HKMaxArbete, NormalPuls, MaxPuls, NormalMAP, SpontanFrekvens,
  LungCompliance, ShuntFaktor,
  PEEPSpann,  // the top of the range the optimal PEEP is drawn from
  PulmResFaktor, BE,
  KoronarFlode,  // the coronary perfusion factor the case starts with
};

// The number in case `nr` (1..20) as PatData writes it (0 for another number).
float FallVarde(int nr, FallTal t);
// The lowest and the highest of the number over the twenty cases.
std::pair<float, float> FallSpann(FallTal t);

// The cardiac cases, operated on with the heart-lung machine: only their theatre has it.
constexpr bool FalletHarHjartlungmaskin(int nr) { return nr >= 18 && nr <= kAntalFall; }
// The case whose surgeon clamps the aorta (12, the aortic aneurysm), giving back fluid.
constexpr bool FalletHarAortaklamp(int nr) { return nr == 12; }

// Writes case `nr` (1..20) into the state: every case variable, so nothing of an earlier
// case survives, and a new random optimal PEEP within the case's range (one draw). Reads
// nothing of the state but the string table. A number outside 1..20 changes nothing.
void PatData(Simulation& s, int nr);

// The age of case `nr` (1..20) in whole months (a year counts 12), as its age text gives it;
// -1 for any other number.
int FalletsAlderManader(int nr);

// The surgical stimulation case `nr` (1..20) comes in with and rests at until the knife
// (KirTrauma of the case table), 1..10; 0 for any other number.
float FalletsKirTrauma(int nr);

}  // namespace qv
