#pragma once
// Number conversions and display formats shared by every window and the engine.
#include <cstdint>
#include <string>

namespace qv {

// Real to integer the way the model stores whole numbers: nearest, halves to even,
// clamped to the target type's range (a NaN becomes 0).
int16_t CInt(double v);
int32_t CLng(double v);

// Rounds half away from zero to the given number of decimals (display rounding).
double RoundAway(double v, int decimals);

// Formats v by a digit pattern: '0' always written, '#' written when significant, '.' the
// decimal separator (written as `decimalSep`). "##0", "#0.0", "00", "##0.0##", "#00".
// Rounds half away from zero; a negative value gets a leading minus (never "-0").
std::string Format(double v, const std::string& pattern, char decimalSep = '.');

// General format: at most `digits` significant digits, no trailing zeros.
std::string General(double v, int digits = 7);

// Number-to-text as captions join it: general format, a leading blank when not negative.
std::string Str(double v);

// Text-to-number: the longest leading numeric part (blanks skipped, '.' as decimal
// separator, optional sign and exponent); 0 when the text does not start with a number. A
// number beyond the range of a double ("1e309", a long run of nines) reads as an infinity of
// its sign, never as 0, so that callers refuse it as out of range.
double Val(const std::string& text);

}  // namespace qv
