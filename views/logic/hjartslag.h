#pragma once
// The beat-by-beat traces of the patient monitor and the defibrillator strip.
#include <optional>
#include <string>

namespace qv {

struct Simulation;
class TraceCanvas;

// The pictures a beat draws on; a null picture is a window that is not there.
struct MonitorBilder {
  TraceCanvas* picture2 = nullptr;  // standard tab: ECG II and V5, pulse oximeter
  TraceCanvas* picture4 = nullptr;  // circulation tab: ECG, arterial, PA, CVP, pulse oximeter
  TraceCanvas* bild1 = nullptr;     // the defibrillator's ECG strip
};

// The monitor's read-outs that a beat writes (captions as shown); a read-out the beat does
// not write keeps what it showed.
struct KurvPaneler {
  std::optional<std::string> artarTryck;             // arterial pressure "sys / dia"
  std::optional<std::string> artarTryckVentilation;  // its copy on the ventilation tab
  std::optional<std::string> paTryck;                // pulmonary-artery pressure
  std::optional<std::string> co;                     // cardiac output
  std::optional<std::string> svO2;                   // mixed venous saturation
  std::optional<std::string> cvp;
  std::optional<std::string> wedge;                  // last wedge reading
  bool slagLampa = false; // the beat lamp was lit by this beat
  std::string slagTyp;    // the beat type drawn by the last beat
};

// Picture sizes in user units and the baselines of the traces.
inline constexpr double kMonitorBredd = 600, kMonitorHojd = 400;
inline constexpr double kDefBredd = 400, kDefHojd = 100, kDefBaslinje = 30;

// The heart rate the traces are drawn at: the model's rate, but one that is zero or broken
// draws at the rate of the beats actually coming (the heartbeat timer keeps its last
// interval), one below 10 /min at 10, so that a beat never draws more than a sweep, and
// one above 600 at 600, so that the pulse oximeter still moves each picture's sweep on.
float RitPuls(const Simulation& s);

// One beat on every picture: the beat lamp, the beat type, the defibrillator strip (while
// the defibrillator is open and not frozen), ECG and pulse oximeter on both monitor
// pictures, arterial, pulmonary-artery and central venous pressure while their lines are
// in, and the read-outs of those pressures.
void MaxiKurvUtmatning(Simulation& s, MonitorBilder& b, KurvPaneler& p);
// Erases the gap ahead of the pen on each picture.
void RaderaSvepLucka(Simulation& s, MonitorBilder& b);
// The defibrillator's heart-rate panel: rate and " /min", dashes in VF and asystole.
std::string DEFUtmatning(const Simulation& s);
// One beat of the pulmonary-artery trace on the circulation picture, by catheter depth.
void MaxiPAKurvUtmatning(Simulation& s, TraceCanvas& bild, double xStart, double slagFaktor,
                         KurvPaneler& p);

// The beat type of this beat: ventricular extra beats from sympathetic tone or a catheter
// tip in the right ventricle, else the rhythm; asystole always stays asystole. Draws two
// random numbers.
std::string SlagTyp(Simulation& s);

// Steps of a trace segment "i = a to K / HR": the last i (K / HR in single precision).
inline double SlingSlut(double k, float puls) { return static_cast<float>(k) / puls; }

}  // namespace qv
