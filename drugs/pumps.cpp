/*
 * Holds the sixteen-row pump drug table and the state logic behind one syringe pump window, with
 * no widgets: the window reads the public text, flag and lamp fields after each call. PumpFonster
 * writes the chosen drug, concentration, unit and rate straight into the Simulation's per-pump
 * arrays, indexed by the pump number n_, so the simulation sees a pump's settings as soon as they
 * change. The expected order is Oppna, ValjLakemedel, Spin to set a rate, Start and Stopp, then
 * Stang. Start does nothing until a drug row has been chosen, and each change between stopped and
 * running writes one journal line.
 */
#include "drugs/pumps.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text.h"
#include "engine/control_limits.h"
#include "engine/simulation.h"
#include "engine/journal.h"

namespace qv {

// Each row's unit must be one of the two units PumpDos knows, or no dose is shown for that drug;
// the numeric concentration is what the dose formula uses, the text only what the list shows.
const std::array<PumpLakemedel, kAntalPumpLM> kPumpLakemedel = {{
    {15, "0.04 mg/ml", 0.04f, "\xC2\xB5g/kg/min", 53},
    {42, "10 mg/ml", 10.0f, "\xC2\xB5g/kg/min", 90},
    {2, "10 mg/ml", 10.0f, "mg/kg/h", 35},
    {25, "5 mg/ml", 5.0f, "\xC2\xB5g/kg/min", 67},
    {26, "4 mg/ml", 4.0f, "\xC2\xB5g/kg/min", 68},
    {17, "0.1 mg/ml", 0.1f, "\xC2\xB5g/kg/min", 55},
    {27, "0.2 mg/ml", 0.2f, "\xC2\xB5g/kg/min", 69},
    {35, "2 mg/ml", 2.0f, "\xC2\xB5g/kg/min", 46},
    {28, "1 mg/ml", 1.0f, "\xC2\xB5g/kg/min", 70},
    {29, "1 mg/ml", 1.0f, "\xC2\xB5g/kg/min", 71},
    {30, "0.04 mg/ml", 0.04f, "\xC2\xB5g/kg/min", 72},
    {9, "0.2 mg/ml", 0.2f, "mg/kg/h", 45},
    {6, "0.5 mg/ml", 0.5f, "mg/kg/h", 40},
    {41, "5 \xC2\xB5g/ml", 0.005f, "\xC2\xB5g/kg/min", 88},
    {8, "1 mg/ml", 1.0f, "mg/kg/h", 43},
    {39, "50 \xC2\xB5g/ml", 0.05f, "\xC2\xB5g/kg/min", 41},
}};

namespace {
// Indexed by pump number 1..4; index 0 is never read because PumpTitel rejects any n outside 1..4.
constexpr int kTitelText[5] = {0, 1100, 1105, 1106, 1107};
// Red marks a stopped pump; while running, Blinka swaps between the two greens.
constexpr uint32_t kRod = 0x0000FF, kGron = 0x00FF00, kMorkGron = 0x008000;
}  // namespace

// Any n outside 1..4 yields an empty title, which also leaves the title part of menyText and
// journal lines empty.
std::string PumpTitel(const Simulation& s, int n) { return n >= 1 && n <= 4 ? s.Text(kTitelText[n]) : std::string(); }

// The rate is ml/h and the concentration mg/ml, so takt*konc is mg per hour; each unit branch
// converts that per kilogram. The test is written as !(vikt > 0), so a zero, negative or NaN
// weight also gives ok false and 0.
float PumpDos(float takt, float konc, const std::string& enhet, float vikt, bool* ok) {
  *ok = true;
  if (!(vikt > 0.0f)) { *ok = false; return 0.0f; }
  // First unit: the mg/h figure times 1000, divided by 60, per kilogram. Example: 6 ml/h of 0.04
  // mg/ml for 80 kg gives 6*1000*0.04/80/60 = 0.05.
  if (enhet == "\xC2\xB5g/kg/min") return static_cast<float>(static_cast<double>(takt) * 1000.0 * konc / vikt / 60.0);
  // Second unit stays per hour: 7 ml/h of 10 mg/ml for 70 kg gives 10*7/70 = 1.0.
  if (enhet == "mg/kg/h") return static_cast<float>(static_cast<double>(konc) * takt / vikt);
  *ok = false;
  return 0.0f;
}

std::string PumpFonster::RadText(int rad) const {
  // -1, the no-drug row, yields an empty string, so caption and menyText then carry no drug part.
  if (rad < 0 || rad >= kAntalPumpLM) return {};
  const PumpLakemedel& p = kPumpLakemedel[static_cast<std::size_t>(rad)];
  // The name is passed through Fixed with width 30 before the concentration text is appended.
  return Fixed(s_.gLMNamn[static_cast<std::size_t>(p.lm)], 30) + p.koncText;
}

void PumpFonster::Oppna() {
  caption = PumpTitel(s_, n_);
  (n_ == 1 ? s_.gLMInf1Oppen : n_ == 2 ? s_.gLMInf2Oppen : n_ == 3 ? s_.gLMInf3Oppen : s_.gLMInf4Oppen) = -1;
  // Each opening starts from a stopped, empty pump: no drug row, blank labels, red lamp, and Start
  // disabled until ValjLakemedel picks a row.
  startAktiv = false;
  startNere = false;
  comboAktiv = true;
  spinAktiv = true;
  timerPa = false;
  lampa = kRod;
  taktText.clear();
  dosText.clear();
  volymText.clear();
  valdRad = -1;
  // Pump 4 has no topic of its own before a drug is chosen; it shares the pumps' topic.
  hjalpKontext = 5;
}

bool PumpFonster::KanStangas() const { return !startNere; }

void PumpFonster::Stang() {
  // Clears the pump's drug and restores the plain title in its menu entry; rate, concentration and
  // the started flag are left as they were.
  s_.gPumpLM[static_cast<std::size_t>(n_)] = 0;
  menyText = PumpTitel(s_, n_);
  (n_ == 1 ? s_.gLMInf1Oppen : n_ == 2 ? s_.gLMInf2Oppen : n_ == 3 ? s_.gLMInf3Oppen : s_.gLMInf4Oppen) = 0;
}

void PumpFonster::SattLabel1() {
  auto u = static_cast<std::size_t>(n_);
  taktText = Format(s_.gPumpTakt[u], "##0.0") + "ml/h";
  bool ok = false;
  float dos = PumpDos(s_.gPumpTakt[u], s_.gPumpKonc[u], s_.gPumpEnhet[u], s_.gVikt, &ok);
  // On an unknown unit or a non-positive weight, dosText keeps its previous value rather than
  // being cleared.
  if (ok) dosText = Format(dos, "##0.0") + s_.gPumpEnhet[u];
}

void PumpFonster::ValjLakemedel(int rad) {
  auto u = static_cast<std::size_t>(n_);
  // Start is enabled first and turned off again only for an out-of-range row.
  startAktiv = true;
  if (rad >= 0 && rad < kAntalPumpLM) {
    const PumpLakemedel& p = kPumpLakemedel[static_cast<std::size_t>(rad)];
    valdRad = rad;
    s_.gPumpLM[u] = p.lm;
    s_.gPumpKonc[u] = p.konc;
    s_.gPumpEnhet[u] = p.enhet;
    hjalpKontext = p.hjalp;
  } else {
    // An out-of-range row leaves valdRad, drug, concentration and unit from any earlier choice in
    // place; only Start is disabled.
    startAktiv = false;
  }
  // Every choice, valid or not, resets the rate to 0, so a new drug never inherits the old rate;
  // the volume label is reset to 0.0 as well.
  s_.gPumpTakt[u] = 0;
  SattLabel1();
  volymText = Format(0.0, "##0.0") + "ml";
  caption = RadText(valdRad);
  menyText = PumpTitel(s_, n_) + " - " + RadText(valdRad) + s_.Text(1103);
}

void PumpFonster::Spin(double steg) {
  auto u = static_cast<std::size_t>(n_);
  // Clamping is one-sided: a down step clips only at 0 and an up step only at kPumpTaktMax.
  double t = static_cast<double>(s_.gPumpTakt[u]) + steg;
  if (steg < 0 && t < 0) t = 0;
  if (steg > 0 && t > kPumpTaktMax) t = kPumpTaktMax;
  s_.gPumpTakt[u] = static_cast<float>(t);
  SattLabel1();
}

void PumpFonster::Start() {
  if (!startAktiv) return;  // no drug yet: a pump never runs without one
  // Whether Start was already down, so repeated Start calls write only one journal line.
  bool varNere = startNere;
  startNere = true;
  comboAktiv = false;
  timerPa = true;
  lampa = kGron;
  menyText = PumpTitel(s_, n_) + " - " + RadText(valdRad) + s_.Text(1104);
  // Set before the journal call, because SkrivPumpJournal reads it to disable the rate buttons and
  // to record the running rate.
  s_.gPumpStartad[static_cast<std::size_t>(n_)] = 1;
  if (!varNere) SkrivPumpJournal();
}

void PumpFonster::Stopp() {
  // True when the pump was already stopped; then no journal line is written.
  bool varNere = !startNere;
  startNere = false;
  comboAktiv = true;
  timerPa = false;
  lampa = kRod;
  menyText = PumpTitel(s_, n_) + " - " + RadText(valdRad) + s_.Text(1103);
  s_.gPumpStartad[static_cast<std::size_t>(n_)] = 0;
  if (!varNere) SkrivPumpJournal();
}

void PumpFonster::VisaAterstallt() {
  SattLabel1();
  // The volume text comes from the simulation's stored per-pump text instead of the 0.0ml written
  // by ValjLakemedel.
  volymText = s_.PumpVolymText[static_cast<std::size_t>(n_)];
}

// Any colour other than bright green, including the red of a stopped pump, turns bright green.
void PumpFonster::Blinka() { lampa = lampa == kGron ? kMorkGron : kGron; }

void PumpFonster::SkrivPumpJournal() {
  auto u = static_cast<std::size_t>(n_);
  // The rate buttons are enabled only while the pump is not started.
  spinAktiv = s_.gPumpStartad[u] != 1;
  std::string sep = n_ <= 2 ? ":  " : ": ";
  // Rate times the started flag: a stop line records 0.0ml/h, a start line the set rate.
  SkrivJournalRad(s_, PumpTitel(s_, n_) + sep + RadText(valdRad) + "    " +
                          Format(static_cast<double>(s_.gPumpStartad[u]) * s_.gPumpTakt[u], "##0.0") + "ml/h");
}

}  // namespace qv
