#pragma once
// What the record window, the laboratory report and the equipment windows show each
// second, computed from the state without any window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct Simulation;

// ---- Record window: infusion totals ----
struct InfusionRad {
  std::string ordinerat, kvar, infunderat;  // "1000ml", "380ml", "120ml"
};
// Rows 0..10 the fluid kinds, 11 crystalloids, 12 colloids, 13 total.
struct InfusionSummor {
  std::array<InfusionRad, 14> rader;
  std::string maxFlode;  // SSPanel2: the maximum total flow and " ml/h"
};
InfusionSummor JournalInfusionUtmatning(const Simulation& s);

// ---- Record window: one trend page ----
struct TrendPunkt {
  int minut;
  float varde;
};
struct TrendSida {
  bool harKurvor = false;          // tabs 1..5
  std::string rodEtikett, blaEtikett;
  int lag = 0, hog = 0;            // value scale, bottom and top
  std::array<std::string, 4> vardeEtiketter;  // top, two thirds, one third, bottom
  std::vector<TrendPunkt> rod, bla;
};
// `flik` is the selected tab 1..8.
TrendSida VisaJournalTrend(const Simulation& s, int flik);
// Time-axis labels for a span of 30, 60, 120 or 180 minutes: "0", span/3, 2 span/3, span.
std::array<std::string, 4> TidsEtiketter(int minuter);

// The record clock once a second: every record line copies it as its time stamp.
void JournalTidUtmatning(Simulation& s);

// ---- Printed record ----
// Time span of the printed chart for the simulated minutes: 30, 60, 120 or 180.
int UtskriftTidsomfang(double minuter);
// The moment the record is printed, as the wall clock reads it.
struct Klockslag {
  int ar = 0, manad = 0, dag = 0;
  int timme = 0, minut = 0, sekund = 0;
};
// Header lines of the printed record's event page (patient, surgery, date and time of the
// print: "yyyy-mm-dd" and "hh:mm:ss", 24 hours).
std::array<std::string, 3> UtskriftHuvud(const Simulation& s, const Klockslag& nu);
// The record's lines as the print gives them, each whole and without the blanks that fill a
// stored line: the lines of the record window's text, where a line keeps what the store
// cuts after its 90th character. None while the record is empty.
std::vector<std::string> UtskriftRader(const Simulation& s);

// ---- Record window: patient page measures ----
std::string PatientMatt(const Simulation& s);
// The comment the trainee saves: appended to the event text and, unlike a bare comment,
// kept as a record line so the print and a saved simulation keep it.
void SparaKommentar(Simulation& s, const std::string& kommentar);

// ---- Laboratory report ----
struct LabRapport {
  std::string meddelande;  // the message window's text
  std::string journalRad;  // the record line (always kPa, BE without deviation)
};
// Draws one random number for the shown base excess.
LabRapport BeraknaLabRapport(Simulation& s);
// The Lab menu item: message with the sample picture, and a record line.
void MenyLab_Click(Simulation& s);

// ---- Anaesthetic machine and heart-lung machine read-outs ----
struct RESPTexter {
  std::string frekvens, tidalvolym, minutvolym, toppTryck;
};
RESPTexter RESPUtmatning(const Simulation& s);

struct Farg {
  int r = 0, g = 0, b = 0;
  uint32_t BGR() const { return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16; }
};
struct ECCVisning {
  std::string flodesIndex;      // pump flow index "#0.0"
  bool venosNy = false;         // the venous colour and SvO2 text were recomputed
  std::string svO2;             // "#0" and "%"
  Farg venos, reservoar;
  bool arteriellNy = false;
  Farg arteriell;
  std::string reservoarTips;    // tooltip of the reservoir
};
ECCVisning ECCUtmatning(const Simulation& s);

// ---- Echo view ----
// Once a beat while the probe is in: the clip for the state of the heart and its play rate.
void TEEUtmatning(Simulation& s);

}  // namespace qv
