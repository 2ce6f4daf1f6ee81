/*
 * Measures, pads, trims and converts texts between UTF-8 and Windows-1252. Character counts treat
 * every byte that is not a UTF-8 continuation byte (10xxxxxx) as the start of a character.
 * Windows-1252 bytes map to code points directly, or through kHigh for 0x80-0x9F, and AppendUtf8
 * then encodes them. The reverse decodes with NastaTecken and looks each code point up with
 * Cp1252Byte, which UtanforCp1252 also uses, so the conversion and the check agree on what can be
 * stored.
 */
#include "common/text.h"

#include <cstdint>

namespace qv {

// Invalid UTF-8 is counted per lead byte: each byte that is not a continuation byte counts as one
// character.
std::size_t Utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Fixed(const std::string& s, std::size_t width) {
  // Width counts characters, not bytes, so a name with "µ" or "ä" keeps its place.
  std::size_t chars = 0, i = 0;
  // The loop stops at the lead byte of the first character past the width, so the continuation
  // bytes of the last kept character stay: "Bär" cut to width 2 is "Bä", which is three bytes.
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == width) break;
      ++chars;
    }
  }
  std::string out = s.substr(0, i);
  // A short text is padded: "Bär" at width 5 gets two blanks.
  if (chars < width) out.append(width - chars, ' ');
  return out;
}

std::string FixedBytes(const std::string& s, std::size_t width) {
  // This counts bytes, not characters, so it matches the visible width only for single-byte text
  // such as Windows-1252.
  if (s.size() >= width) return s.substr(0, width);
  return s + std::string(width - s.size(), ' ');
}

std::string RTrim(const std::string& s) {
  // Only blanks are trimmed; tabs and line breaks stay. A text of blanks alone gives an empty
  // string.
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

std::string LTrim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

std::string Trim(const std::string& s) { return LTrim(RTrim(s)); }

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the byte is undefined).
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string Cp1252ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) {
    char32_t c = b;
    // Bytes 0x00-0x7F and 0xA0-0xFF equal their code points (0xE4 becomes U+00E4, written C3 A4).
    // Bytes 0x80-0x9F go through the table, and the bytes it leaves undefined become '?'.
    if (b >= 0x80 && b < 0xA0) c = kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
    AppendUtf8(out, c);
  }
  return out;
}

namespace {
// One character of a UTF-8 text from byte `i` on: its code point and its length in bytes; a
// byte that starts no valid character gives 0xFFFD and length 1 (or the rest of the text).
char32_t NastaTecken(const std::string& utf8, std::size_t i, std::size_t& len) {
  const std::size_t n = utf8.size();
  const unsigned char b = static_cast<unsigned char>(utf8[i]);
  char32_t c;
  if (b < 0x80) { len = 1; return b; }
  if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
  else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
  else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
  else { len = 1; return 0xFFFD; }
  // A sequence cut off by the end of the text consumes the rest of it, so callers stepping by len
  // stop there.
  if (i + len > n) { len = n - i; return 0xFFFD; }
  for (std::size_t k = 1; k < len; ++k) {
    const unsigned char cb = static_cast<unsigned char>(utf8[i + k]);
    // A missing continuation byte consumes only the lead byte, so the next byte is examined again
    // as a possible start.
    if ((cb & 0xC0) != 0x80) { len = 1; return 0xFFFD; }
    c = (c << 6) | (cb & 0x3F);
  }
  return c;
}

// The Windows-1252 byte of a code point, 0 when the code page has none.
unsigned char Cp1252Byte(char32_t c) {
  // NUL gives 0, like an unmappable character, so callers test for it first.
  if (c == 0) return 0;
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  // c is non-zero here, so the table's 0 entries for undefined bytes never match.
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == c) return static_cast<unsigned char>(0x80 + k);
  return 0;
}
}  // namespace

std::string Utf8ToCp1252(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0, len = 0; i < utf8.size(); i += len) {
    const char32_t c = NastaTecken(utf8, i, len);
    const unsigned char b = c == 0 ? 0 : Cp1252Byte(c);
    // NUL passes through as a byte; unmappable characters, and U+FFFD from invalid bytes, become
    // '?'.
    out += c == 0 ? '\0' : (b ? static_cast<char>(b) : '?');
  }
  return out;
}

std::string UtanforCp1252(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0, len = 0; i < utf8.size(); i += len) {
    const char32_t c = NastaTecken(utf8, i, len);
    if (c == 0 || Cp1252Byte(c) != 0) continue;
    // Invalid bytes are listed as the UTF-8 of U+FFFD rather than copied raw, so the result is
    // valid UTF-8. Searching for the whole sequence lists each character once.
    const std::string tecken = c == 0xFFFD ? std::string("\xEF\xBF\xBD") : utf8.substr(i, len);
    if (out.find(tecken) == std::string::npos) out += tecken;
  }
  return out;
}

}  // namespace qv
