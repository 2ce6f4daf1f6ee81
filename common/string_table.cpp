/*
 * Parses the string-table file line by line into local maps, checking each number and text, and
 * moves the result in only when the whole file has been read without error. The lookups then serve
 * from that map. IsUtf8 validates each text before Unescape turns its \n escapes into CR LF, so a
 * bad byte is reported with its line number.
 */
#include "common/string_table.h"

#include <fstream>
#include <utility>

namespace qv {

namespace {

constexpr int kMaxNumber = 32767;  // numbers are 16-bit

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      // A lone continuation byte (0x80-0xBF) or a lead byte from 0xF8 up starts no character.
      return false;
    }
    // The last continuation byte must lie inside the string: for a 3-byte lead at i, bytes i+1 and
    // i+2 must exist.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;  // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // These are the smallest code points each length may encode; C0 80 decodes to 0, which is
    // below 0x80, and is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// The file's escape for a line break inside a text becomes the program's line break.
std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Only a backslash followed by n is an escape; any other backslash is kept as it stands.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += "\r\n";
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

bool StringTable::load(const std::string& path, std::string* error) {
  auto fail = [&](long line, const std::string& what) {
    if (error) *error = line > 0 ? path + ":" + std::to_string(line) + ": " + what : path + ": " + what;
    return false;
  };

  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(0, "cannot open the string table");

  // The texts are filled locally and moved into texts_ only at the end, so a failed load leaves
  // the table as it was.
  std::map<int, std::string> texts;
  std::map<int, long> first_line;
  std::string line;
  long line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The byte-order mark is removed from the first line only, after the CR has been stripped, so
    // a file saved with one still reads its first number.
    if (line_no == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (line.empty() || line[0] == '#') continue;

    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return fail(line_no, "no tab between number and text");
    const std::string num = line.substr(0, tab);
    // At most five digits keeps stoi from overflowing. Leading zeros are allowed, so "00012" is
    // number 12 and clashes with a later "12".
    if (num.empty() || num.size() > 5 || num.find_first_not_of("0123456789") != std::string::npos)
      return fail(line_no, "the number \"" + num + "\" is not a whole number from 0 to 32767");
    const int n = std::stoi(num);
    // Five digits still allow 32768 to 99999, which are refused here.
    if (n > kMaxNumber)
      return fail(line_no, "the number \"" + num + "\" is not a whole number from 0 to 32767");

    const std::string raw = line.substr(tab + 1);
    if (!IsUtf8(raw)) return fail(line_no, "the text of " + num + " is not valid UTF-8");
    // The first text of a number is kept. first_line is set only after a successful insert, so the
    // message points to where the number first appeared.
    if (auto [it, inserted] = texts.emplace(n, Unescape(raw)); !inserted) {
      return fail(line_no, "number " + num + " appears a second time (first on line " +
                               std::to_string(first_line[n]) + ")");
    }
    first_line[n] = line_no;
  }
  // getline stopping at end of file is normal; only a bad stream counts as a read error.
  if (in.bad()) return fail(line_no, "read error");

  texts_ = std::move(texts);
  path_ = path;
  return true;
}

const std::string& StringTable::text(int n) const {
  // The empty string is static, so the returned reference stays valid when the number is absent.
  static const std::string kNone;
  const auto it = texts_.find(n);
  return it == texts_.end() ? kNone : it->second;
}

bool StringTable::has(int n) const { return texts_.count(n) != 0; }

std::vector<int> StringTable::numbers() const {
  std::vector<int> out;
  out.reserve(texts_.size());
  for (const auto& [n, t] : texts_) out.push_back(n);
  return out;
}

bool StringTable::holdsAll(const std::vector<int>& required, std::string* error) const {
  std::vector<int> missing;
  for (int n : required)
    if (!has(n)) missing.push_back(n);
  // path_ is set only by a successful load, so before one the message uses a generic name for the
  // file.
  const std::string file = path_.empty() ? std::string("the string table") : path_;
  if (!missing.empty()) {
    if (error) {
      *error = file + ": " + std::to_string(missing.size()) + " of the program's " + std::to_string(required.size()) +
               " texts are missing (numbers";
      // At most the first five missing numbers are listed, in the order of required, and " ...)"
      // marks more; seven missing gives "7 of the program's N texts are missing (numbers a, b, c,
      // d, e ...)".
      for (std::size_t i = 0; i < missing.size() && i < 5; ++i) *error += (i ? ", " : " ") + std::to_string(missing[i]);
      *error += missing.size() > 5 ? " ...)" : ")";
    }
    return false;
  }
  return true;
}

}  // namespace qv
