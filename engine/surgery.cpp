#include "engine/surgery.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/numbers.h"
#include "engine/cases.h"
#include "engine/simulation.h"
#include "engine/journal.h"

namespace qv {
namespace {

// The plan of each case's operation, in seconds from the start of surgery.
struct Plan {
  int fall;
  float kirAktivitet;    // amplitude of the stimulation's noise and scale of surgical bleeding
  int16_t forstaKod;     // first scripted event
  float forstaTid_s;     // when it runs
  float slut_s;          // planned end of the operation
  float kirTrauma;       // stimulation at the incision, 1..10
  float kirTraumaMal;    // level it settles to
};

constexpr std::array<Plan, 19> kPlaner{{
    {1, 0.1f, 5, 1800, 1800, 8, 6},    {2, 0.1f, 5, 1200, 1200, 7, 6},
    {3, 0.4f, 5, 600, 600, 6, 5},      {4, 0.15f, 4, 1500, 2700, 8, 6},
    {5, 0.5f, 99, 300, 2400, 8, 7},    {7, 0.5f, 4, 2400, 3600, 8, 8},
    {8, 0.1f, 5, 3000, 3000, 8, 8},    {9, 0.2f, 5, 2700, 2700, 6, 6},
    {10, 0.25f, 97, 900, 3300, 9, 7},  {11, 0.1f, 4, 1200, 2400, 8, 7},
    {12, 0.65f, 0, 700, 6600, 8, 7},   {13, 0.05f, 4, 800, 2000, 6, 7},
    {14, 0.7f, 5, 400, 400, 4, 6},     {15, 0.1f, 4, 1200, 2400, 8, 6},
    {16, 0.3f, 79, 300, 4320, 7, 7},   {17, 0.1f, 83, 400, 520, 8, 7},
    {18, 0.5f, 90, 500, 5420, 5, 7},   {19, 0.6f, 90, 300, 3280, 8, 7},
    {20, 0.3f, 85, 400, 4440, 5, 7},
}};

const Plan* PlanFor(int fall) {
  for (const Plan& p : kPlaner)
    if (p.fall == fall) return &p;
  return nullptr;
}

constexpr int kTextKirurgi = 1936;        // "Surgery", the title of the message about the operation
constexpr int kTextOpTid = 1912;          // title of the time-remaining message

// An awake patient cries out at the incision; a paralysed one cannot.
void ReaktionPaSnittet(Simulation& s) {
  const float p = s.gMuskelstyrka * s.gTOFKvot;
  if (s.gAnestesiDjup < 0.5f) {
    if (p > 0.5f) SpelaLjud(s, "Auggh.WAV");
    if (p < 0.5f) SpelaLjud(s, "Ouch.WAV");
  }
  if (s.gAnestesiDjup < 0.7f && p > 0.5f) SpelaLjud(s, "Ouch.WAV");
}

}  // namespace

void Starta(Simulation& s) {
  const float start = s.gSimTid;
  ReaktionPaSnittet(s);

  s.PatientFasTextNr = kFasKirurgi;
  s.PatientKirurgSynlig = -1;
  s.PatientImage4Synlig = -1;
  s.PatientKirurgForberedSynlig = 0;

  s.gOpStart = start;
  if (const Plan* p = PlanFor(s.gPatientNr)) {
    s.gKirAktivitet = p->kirAktivitet;
    s.gHandelseKod = p->forstaKod;
    s.gHandelseTid = start + p->forstaTid_s;
    s.gOpSlut = start + p->slut_s;
    s.KirTrauma = p->kirTrauma;
    s.gKirTraumaMal = p->kirTraumaMal;
    if (p->fall == 12) {
      s.gAAAKlamVarningTid = start + 700;
      s.gAAAKlamTid = start + 1000;
      s.gAAAAvklamVarningTid = start + 5000;
      s.gAAAAvklamTid = start + 5300;
      s.gAAAEfterTid = start + 5400;
    }
  }

  VisaMeddelande(s, s.gOperation, s.gNyRad + s.Text(kTextOperationStartad), "OPSTART.bmp");
  SkrivJournalRad(s, s.Text(kTextOperationStartad));
}

float KirTraumaMalIFasen(const Simulation& s) {
  const Plan* p = PlanFor(s.gPatientNr);
  const float operationen = p ? p->kirTraumaMal : FalletsKirTrauma(s.gPatientNr);
  // A line is a blank, the clock, seven blanks and the text.
  constexpr std::size_t kTextBorjar = 16;
  const int antal = std::clamp<int>(s.gJournalAntal, 0, kJournalMaxRader);
  for (int i = antal; i >= 1; --i) {
    const std::string& rad = s.gJournalRader[static_cast<std::size_t>(i)];
    auto ar = [&](int text) { return rad.compare(kTextBorjar, s.Text(text).size(), s.Text(text)) == 0; };
    if (rad.size() <= kTextBorjar) continue;
    if (ar(kTextIntuberad) || ar(kTextIntubationMisslyckad)) return kKirTraumaMalEfterLaryngoskop;
    if (ar(kTextExtuberad) || ar(kTextOperationKlar)) return kKirTraumaMalEfterOp;
    if (ar(kTextOperationStartad)) return operationen;
  }
  if (antal < kJournalMaxRader || s.gOpStart <= 0.0f) return FalletsKirTrauma(s.gPatientNr);
  return s.gKirAktivitet > 0.0f ? operationen : kKirTraumaMalEfterOp;
}

void Optid(Simulation& s) {
  const std::string& titel = s.Text(kTextOpTid);
  if (s.gOpSlut == 0.0f) {
    VisaMeddelande(s, titel, s.Text(1913), "SCRUBDOC.bmp");
    return;
  }
  const float kvar_s = s.gOpSlut - s.gSimTid;
  if (kvar_s < 0.0f) {
    VisaMeddelande(s, titel, s.Text(1914), "OPKLAR.bmp");
    return;
  }
  const int32_t minuter = CLng(kvar_s / 60.0f);
  if (minuter == 1)
    VisaMeddelande(s, titel, s.gNyRad + s.Text(1915), "Opsal.bmp");
  else
    VisaMeddelande(s, titel, s.gNyRad + s.Text(1916) + Str(minuter) + s.Text(1917), "Opsal.bmp");
}

void OmOp(Simulation& s) { VisaMeddelande(s, s.Text(kTextKirurgi), s.gOperation, "Opsal.bmp"); }

}  // namespace qv
