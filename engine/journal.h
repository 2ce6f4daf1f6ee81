#pragma once
// The anaesthetic record: timed 90-character lines, the record's event text, and the
// per-minute trend samples.
#include <string>
#include <vector>

namespace qv {

struct Simulation;

constexpr int kJournalMaxRader = 180;
constexpr std::size_t kJournalRadBredd = 90;
constexpr int kTrendMaxMinut = 180;
inline constexpr const char* kNyRad = "\r\n";

// A blank, the record clock "hh:mm:ss", seven blanks and the text (not yet fitted to 90).
std::string FormaJournalRad(const Simulation& s, const std::string& text);
// A formed line as the record stores it, in lines of 90 characters. A longer line goes on in
// continuation lines, blank where the clock and its gap stand (16 characters) and the text
// going on from character 17, each broken after a word where a word ends within the width, so
// nothing of the text is lost.
std::vector<std::string> JournalRadDelar(const std::string& line);
// True for a stored line that continues the one before it.
bool ArFortsattningsrad(const std::string& rad);
// The stored lines back into the lines as they were formed: each continuation line joins the
// line before it (lines of the width stay padded as stored).
std::vector<std::string> FogaJournalRader(const std::vector<std::string>& rader);

// Forms a line with the current record clock and appends it.
void SkrivJournalRad(Simulation& s, const std::string& text);
// Appends a line formed earlier (it keeps the clock text of its moment), in as many stored
// lines as it takes. What falls past the 180th stored line is not stored, but the whole line
// still joins the event text so the trainee sees it.
void LaggTillJournalRad(Simulation& s, const std::string& line);
// The first line of a simulation: stored as line 1 and replacing the event text.
void SattForstaJournalRad(Simulation& s, const std::string& line);

// The record's lines of the moments the teacher looks for: the heart going into ventricular
// fibrillation, the heart stopping (asystole), and the death of the patient.
void SkrivVFRad(Simulation& s);
void SkrivAsystoliRad(Simulation& s);
void SkrivDodRad(Simulation& s);

// The record clock text from the simulated clock (hh from whole minutes / 60).
std::string JournalKlockText(const Simulation& s);

// Trend index of the present moment: simulated minutes to the nearest whole, halves to even.
int TrendIndex(const Simulation& s);
// One sample of the ten series at the present minute; nothing past minute 180.
void SparaTrendMinut(Simulation& s);
// A non-invasive reading's systolic value into the present minute's slot.
void SparaNIBPTrend(Simulation& s);

}  // namespace qv
