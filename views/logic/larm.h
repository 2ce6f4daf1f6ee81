#pragma once
// The monitor's twelve alarms: each compares one measured value with a limit the trainee
// can edit, while the equipment that measures it is in place.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

struct Simulation;

enum class Lampa : int8_t { EjOvervakad, Inom, Utanfor };

inline constexpr int kAntalLarm = 12;
// The limits each monitor starts with, alarm 1..12 (index 0 unused).
inline constexpr std::array<const char*, kAntalLarm + 1> kLarmStandardGranser = {
    "", "40", "160", "80", "160", "3", "40", "0", "20", "90", "20", "3", "8"};

struct LarmUtfall {
  std::array<Lampa, kAntalLarm + 1> lampor{};  // alarm 1..12
  int antal = 0;                               // active alarms
  std::string rubrik;                          // the monitor's window caption
  std::string ikon;                            // "LarmOn.ICO" or "LarmOff.ICO"
  bool spelaLarm = false;                      // the alarm sound is due this second
};

// The value alarm k compares, and whether it is measured at all now.
double LarmVarde(const Simulation& s, int k);
bool LarmOvervakas(const Simulation& s, int k);
// Whether alarm k is a low alarm (value below the limit) rather than a high one.
bool LarmArLagt(int k);

// The once-a-second check. A limit is the leading number of its text (0 for none); a low
// alarm is active strictly below it, a high alarm strictly above. Counts the active alarms
// for the caption and toggles the blinking icon in seconds with an alarm.
LarmUtfall LarmUtmatning(Simulation& s, const std::array<std::string, kAntalLarm + 1>& granser);

}  // namespace qv
