#pragma once
// The once-a-second numbers of the patient monitor, its gas table and the mini monitor.
#include <array>
#include <optional>
#include <string>

namespace qv {

struct Simulation;

struct MaxiTexter {
  std::string saO2;
  std::string frekvens;    // respiratory rate
  std::string tidalvolym;  // ml
  std::string toppTryck;   // peak airway pressure
  std::string stII;        // ST of lead II
  std::string stV5;        // ST of lead V5
  std::string puls;
  std::string temperatur;
  std::string compliance;
};

struct GasTexter {
  // Gas table rows oxygen, nitrous oxide, halothane, isoflurane, desflurane, sevoflurane, CO2.
  std::array<std::string, 7> insp;  // SSPanel38..43, SSPanel71
  std::array<std::string, 7> exp;   // SSPanel44..49, SSPanel13
  std::string n2Insp, n2Exp, n2System;  // nitrogen inspired, expired, in the system
  std::string etCO2;                    // in the chosen unit
};

// The dynamic compliance of the ventilator's last breath, ml/cmH2O: its tidal volume over the
// pressure it rose above PEEP. A breath the patient drew himself pulls the airway below PEEP,
// and a ventilated breath that did not rise above it has no compliance to read; neither has
// one (both windows that show it then show "---").
std::optional<double> DynamiskCompliance(const Simulation& s);

// The ST deviation the monitor prints, mm, from the model's (gSTII, gSTV5), which is in the
// trace's drawing units: five of them make a millimetre.
inline double STMillimeter(double st) { return st * 0.2; }

// `dec` is the decimal separator of the user's number format.
MaxiTexter MaxiMonitorUtmatning(const Simulation& s, char dec = '.');
// The gas table as the model step left it: the breathing system's gas moves with the
// simulated seconds, not with the monitor's refresh.
GasTexter GasUtmatning(const Simulation& s, char dec = '.');
// The six values of the mini monitor: HR, BP, SaO2, etCO2, CVP, PIP.
std::array<std::string, 6> MiniMonitorUtmatning(const Simulation& s, char dec = '.');

}  // namespace qv
