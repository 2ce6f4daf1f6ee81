#include "common/numbers.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qv {

namespace {
template <typename T>
T RoundToInt(double v) {
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
  if (r < static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r > static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}
}  // namespace

int16_t CInt(double v) { return RoundToInt<int16_t>(v); }
int32_t CLng(double v) { return RoundToInt<int32_t>(v); }

double RoundAway(double v, int decimals) {
  if (!std::isfinite(v)) return v;
  double scale = std::pow(10.0, decimals);
  double x = std::fabs(v) * scale;
  // From 2^52 up a double is whole (and x + 0.5 would round to even, one too far).
  if (x >= 4503599627370496.0) return v;
  // A tiny nudge keeps values such as 2.675 (stored as 2.67499..) rounding as written: a
  // billionth of the value, but never more than a millionth of the last digit kept, which is
  // still above what storing a decimal loses below 2^32. A larger nudge moved large numbers
  // off their own digits (4294967296 was written 4294967300).
  double r = std::floor(x + 0.5 + std::min(1e-9 * std::max(1.0, x), 1e-6));
  return std::copysign(r / scale, v);
}

std::string Format(double v, const std::string& pattern, char decimalSep) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  std::size_t dot = pattern.find('.');
  std::string intPat = dot == std::string::npos ? pattern : pattern.substr(0, dot);
  std::string fracPat = dot == std::string::npos ? std::string() : pattern.substr(dot + 1);
  int minInt = 0;
  for (char c : intPat) if (c == '0') ++minInt;
  int maxFrac = static_cast<int>(fracPat.size());
  int minFrac = 0;
  for (char c : fracPat) {
    if (c == '0') ++minFrac; else break;
  }
  double r = RoundAway(v, maxFrac);
  bool negative = r < 0;
  double a = std::fabs(r);
  char buf[512];
  if (maxFrac == 0 && a < 1e18) {
    // A whole number (most read-outs, several each beat) is written without the formatter:
    // the same digits, at a fraction of the cost.
    char* slut = std::to_chars(buf, buf + sizeof buf - 1, static_cast<uint64_t>(a)).ptr;
    *slut = '\0';
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", maxFrac, a);
  }
  std::string s(buf);
  std::string ip = s, fp;
  if (std::size_t p = s.find('.'); p != std::string::npos) {
    ip = s.substr(0, p);
    fp = s.substr(p + 1);
  }
  while (static_cast<int>(fp.size()) > minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();
  // Leading zeros of the integer part: keep at least minInt digits.
  std::size_t nz = ip.find_first_not_of('0');
  if (nz == std::string::npos) ip.clear(); else ip.erase(0, nz);
  if (static_cast<int>(ip.size()) < minInt) ip.insert(0, static_cast<std::size_t>(minInt) - ip.size(), '0');
  std::string out = ip;
  if (!fp.empty()) {
    out += decimalSep;
    out += fp;
  }
  if (out.empty()) out.push_back('0');
  bool allZero = out.find_first_not_of(std::string("0") + decimalSep) == std::string::npos;
  if (negative && !allZero) out.insert(out.begin(), '-');
  return out;
}

std::string General(double v, int digits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  std::string s(buf);
  // Drop trailing zeros of a fraction (never of an exponent).
  std::size_t e = s.find('E');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  std::string expo = e == std::string::npos ? std::string() : s.substr(e);
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  if (!expo.empty()) {
    // "E+05" -> "E+5" keeps the general format compact.
    char sign = expo.size() > 1 ? expo[1] : '+';
    std::string d = expo.substr(2);
    std::size_t nz = d.find_first_not_of('0');
    d = nz == std::string::npos ? "0" : d.substr(nz);
    expo = std::string("E") + sign + d;
  }
  return mant + expo;
}

std::string Str(double v) {
  std::string g = General(v, 7);
  if (!(v < 0)) g.insert(g.begin(), ' ');
  return g;
}

double Val(const std::string& text) {
  std::size_t i = 0, n = text.size();
  auto skipBlanks = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skipBlanks();
  std::string num;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    num += text[i++];
    skipBlanks();
  }
  bool digits = false;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) { num += text[i++]; digits = true; }
  if (i < n && text[i] == '.') {
    num += text[i++];
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) { num += text[i++]; digits = true; }
  }
  if (!digits) return 0.0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t save = i;
    std::string ex = "e";
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ex += text[i++];
    bool expDigits = false;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) { ex += text[i++]; expDigits = true; }
    if (expDigits) num += ex; else i = save;
  }
  // A number too large for a double is still a number, and far out of any range: it reads as
  // an infinity of its sign, so range checks refuse it instead of taking it for "no number".
  // One too small reads as 0 (or the nearest subnormal), which it all but is.
  return std::strtod(num.c_str(), nullptr);
}

}  // namespace qv
