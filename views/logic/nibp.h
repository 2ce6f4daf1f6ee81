#pragma once
// The monitor's non-invasive blood pressure unit and its train-of-four nerve stimulator.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

struct Simulation;

// What the NIBP unit shows; the start texts are those of a unit with no reading yet.
struct NIBPVisning {
  std::string tryck = "--- / --";  // systolic / diastolic
  std::string medel = " ---";      // mean
  std::string tid = "- -:- -";     // time of the reading
};

// One step of the interval spin button from the label now shown: the new label, the
// interval as a multiple of the engine clock's interval (0: automatic measurement off),
// and whether a reading is taken at once (every step into a running state).
struct NIBPIntervall {
  std::string label;
  int klockFaktor = 0;
  bool matNu = false;
};
NIBPIntervall NIBPSpinn(const std::string& label, bool ned);
// The multiple of the clock interval for a label ("5min" 30, "2min" 12, "1min" 6, else 0).
int NIBPKlockFaktor(const std::string& label);
// The NIBP timer's interval in ms: the clock interval times the multiple, rounded.
int32_t NIBPTimerIntervall(int32_t klockIntervallMs, int klockFaktor);

// "mm:ss" of the simulated clock (minutes with at least two digits).
std::string MinSekText(const Simulation& s);

// One reading: the systolic trend slot of this minute, the pressure (dashes when the
// systolic is below 30, no measurable pressure) and its time.
void MatNIBP(Simulation& s, NIBPVisning& v, char dec = '.');
// One tick of the automatic timer; true on every tenth, when a reading is due.
bool NIBPTick(Simulation& s);

// The four twitch heights of a train of four, in twips of the full height 1035, as the
// trainee reads them: the first is the twitch height, the fourth over the first is the
// train-of-four ratio, and the middle two fade evenly between them (each the one before it
// times the cube root of the ratio). No block leaves all four at full height.
std::array<double, 4> TOFHojder(float kvot, float muskelstyrka);
std::array<double, 4> TOFHojder(const Simulation& s);

}  // namespace qv
