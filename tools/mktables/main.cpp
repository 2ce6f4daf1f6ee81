// mktables: turns the readable drug, gas and name tables into the fixed-record binary files
// the program loads at start-up, and the tables the engine compiles in into C++ initialisers.
//
//   mktables <srcdir> <outdir>
//   mktables --engine <srcdir> <gendir>
//
// The first reads drugs.tsv, gases.tsv, names_generic.tsv and names_trade.tsv from <srcdir> and
// writes LMFarm.dat, GasFarm.dat, LMNamn.dat, SubstansLMNamn.dat and PreparatLMNamn.dat to
// <outdir>. The second reads heart_rate_by_age.tsv and writes heart_rate_by_age.inc to <gendir>,
// the rows of the evaluation's table of a child's heart rate.
// Any fault in a source row stops the build with the file and line, so the program never
// ships a table with a missing drug, a zero volume or a name that does not fit its record.
// The records are laid out as engine/table_layout.h lists them, the same list the program
// reads them by.

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/table_layout.h"

namespace {

using qv::kAntalKoeff;
using qv::kKoeffKolumner;
using qv::TabellFalt;

struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw TableError(where + ": " + what);
}

// One data row of a tab-separated source, with the place it came from for messages.
struct Row {
  std::string where;  // "file:line"
  std::vector<std::string> cells;
};

struct Table {
  std::string file;
  std::vector<std::string> header;
  std::vector<Row> rows;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// Reads a table: '#' lines and blank lines are comments, the first other line is the header,
// every later line must have exactly as many cells as the header.
Table ReadTable(const std::filesystem::path& path, const std::vector<std::string>& expected) {
  Table t;
  t.file = path.filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(t.file, "cannot open " + path.string());
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = t.file + ":" + std::to_string(number);
    auto cells = SplitTabs(line);
    if (t.header.empty()) {
      if (cells.size() < expected.size()) Fail(where, "header has too few columns");
      for (std::size_t i = 0; i < expected.size(); ++i) {
        if (cells[i] != expected[i])
          Fail(where, "header column " + std::to_string(i + 1) + " is '" + cells[i] +
                          "', expected '" + expected[i] + "'");
      }
      t.header = std::move(cells);
      continue;
    }
    if (cells.size() != t.header.size())
      Fail(where, "row has " + std::to_string(cells.size()) + " columns, header has " +
                      std::to_string(t.header.size()));
    t.rows.push_back(Row{where, std::move(cells)});
  }
  if (t.header.empty()) Fail(t.file, "no header row");
  return t;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

int ParseNumber(const Row& row, int count) {
  const std::string text = Trim(row.cells[0]);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0)
    Fail(row.where, "number '" + row.cells[0] + "' is not a whole number");
  if (v < 1 || v > count)
    Fail(row.where, "number " + text + " is outside 1.." + std::to_string(count));
  return static_cast<int>(v);
}

float ParseFloat(const Row& row, const Table& t, std::size_t column) {
  const std::string text = Trim(row.cells[column]);
  const std::string& name = t.header[column];
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0') Fail(row.where, name + " '" + row.cells[column] + "' is not a number");
  const float f = static_cast<float>(v);
  if (errno == ERANGE || !std::isfinite(v) || !std::isfinite(f))
    Fail(row.where, name + " '" + row.cells[column] + "' is not a finite value");
  return f;
}

// Windows-1252 code of a Unicode code point, if it has one.
std::optional<unsigned char> ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  static constexpr std::array<char32_t, 32> kHigh = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

// The sources are UTF-8; the records hold 8-bit Windows-1252 text.
std::string Utf8ToCp1252(const Row& row, const std::string& utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    char32_t c = 0;
    std::size_t len = 0;
    if (b0 < 0x80) { c = b0; len = 1; }
    else if ((b0 & 0xE0) == 0xC0) { c = b0 & 0x1F; len = 2; }
    else if ((b0 & 0xF0) == 0xE0) { c = b0 & 0x0F; len = 3; }
    else if ((b0 & 0xF8) == 0xF0) { c = b0 & 0x07; len = 4; }
    else Fail(row.where, "name is not valid UTF-8");
    if (i + len > utf8.size()) Fail(row.where, "name is not valid UTF-8");
    for (std::size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) Fail(row.where, "name is not valid UTF-8");
      c = (c << 6) | (b & 0x3F);
    }
    const auto code = ToCp1252(c);
    if (!code) Fail(row.where, "name '" + utf8 + "' has a character outside Windows-1252");
    out.push_back(static_cast<char>(*code));
    i += len;
  }
  return out;
}

std::string ParseName(const Row& row, std::size_t column) {
  const std::string name = Utf8ToCp1252(row, Trim(row.cells[column]));
  if (name.empty()) Fail(row.where, "name is empty");
  if (name.size() > qv::kLMNamnMaxLangd)
    Fail(row.where, "name '" + row.cells[column] + "' is longer than " +
                        std::to_string(qv::kLMNamnMaxLangd) + " characters");
  return name;
}

void PutFloat(std::vector<unsigned char>& buf, std::size_t offset, float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) buf[offset + static_cast<std::size_t>(i)] =
      static_cast<unsigned char>((bits >> (8 * i)) & 0xFFu);
}

void PutText(std::vector<unsigned char>& buf, std::size_t offset, std::size_t width, const std::string& s) {
  for (std::size_t i = 0; i < width; ++i)
    buf[offset + i] = static_cast<unsigned char>(i < s.size() ? s[i] : ' ');
}

void CheckAbove0(const Row& row, const std::string& column, float v) {
  if (!(v > 0.0f)) Fail(row.where, column + " must be above 0");
}

template <typename Record>
std::vector<Record> CollectByNumber(const Table& t, int count, Record (*parse)(const Row&, const Table&)) {
  std::vector<std::optional<Record>> byNumber(static_cast<std::size_t>(count) + 1);
  for (const Row& row : t.rows) {
    const int n = ParseNumber(row, count);
    if (byNumber[static_cast<std::size_t>(n)]) Fail(row.where, "number " + std::to_string(n) + " appears twice");
    byNumber[static_cast<std::size_t>(n)] = parse(row, t);
  }
  std::vector<Record> out;
  for (int n = 1; n <= count; ++n) {
    if (!byNumber[static_cast<std::size_t>(n)]) Fail(t.file, "number " + std::to_string(n) + " is missing");
    out.push_back(*byNumber[static_cast<std::size_t>(n)]);
  }
  return out;
}

// A record's source columns: number and name, its float fields, the coefficients, then two
// columns of prose.
template <std::size_t N>
std::vector<std::string> Columns(const std::array<TabellFalt, N>& fields) {
  std::vector<std::string> c = {"number", "name"};
  for (const TabellFalt& f : fields) c.emplace_back(f.kolumn);
  for (std::string_view k : kKoeffKolumner) c.emplace_back(k);
  c.emplace_back("source");
  c.emplace_back("notes");
  return c;
}

// Puts the values (the fields in list order, then the coefficients) into a record.
template <std::size_t N, std::size_t V>
void PutRecord(std::vector<unsigned char>& buf, std::size_t base, const std::string& name,
               const std::array<TabellFalt, N>& fields, std::size_t coefficients,
               const std::array<float, V>& values) {
  static_assert(V == N + kAntalKoeff);
  PutText(buf, base, qv::kPostNamnBredd, name);
  for (std::size_t i = 0; i < N; ++i) PutFloat(buf, base + fields[i].offset, values[i]);
  for (std::size_t i = 0; i < kAntalKoeff; ++i) PutFloat(buf, base + coefficients + 4 * i, values[N + i]);
}

// ---- drugs -------------------------------------------------------------------------------

struct Drug {
  std::string name;
  // V1, k12, k21, k13, k31, k10, ke0 (per minute), EC50, then the eleven coefficients
  std::array<float, qv::kLMFarmFalt.size() + kAntalKoeff> values{};
};

Drug ParseDrug(const Row& row, const Table& t) {
  Drug d;
  d.name = ParseName(row, 1);
  for (std::size_t i = 0; i < d.values.size(); ++i) d.values[i] = ParseFloat(row, t, 2 + i);
  CheckAbove0(row, "V1", d.values[0]);
  CheckAbove0(row, "EC50", d.values[7]);
  for (std::size_t i = 1; i <= 6; ++i)
    if (d.values[i] < 0.0f) Fail(row.where, t.header[2 + i] + " must not be negative");
  return d;
}

std::vector<unsigned char> DrugRecords(const std::vector<Drug>& drugs) {
  std::vector<unsigned char> buf(drugs.size() * qv::kLMFarmPostSize, 0);
  for (std::size_t n = 0; n < drugs.size(); ++n)
    PutRecord(buf, n * qv::kLMFarmPostSize, drugs[n].name, qv::kLMFarmFalt, qv::kLMFarmKoeffOffset,
              drugs[n].values);
  return buf;
}

// ---- gases -------------------------------------------------------------------------------

struct Gas {
  std::string name;
  // MAC, BlodGas, VavnadGas1..3, then the eleven coefficients
  std::array<float, qv::kGasFarmFalt.size() + kAntalKoeff> values{};
};

Gas ParseGas(const Row& row, const Table& t) {
  Gas g;
  g.name = ParseName(row, 1);
  for (std::size_t i = 0; i < g.values.size(); ++i) g.values[i] = ParseFloat(row, t, 2 + i);
  // The uptake model divides by MAC and by each partition coefficient.
  for (std::size_t i = 0; i < qv::kGasFarmFalt.size(); ++i) CheckAbove0(row, t.header[2 + i], g.values[i]);
  return g;
}

std::vector<unsigned char> GasRecords(const std::vector<Gas>& gases) {
  std::vector<unsigned char> buf(gases.size() * qv::kGasFarmPostSize, 0);
  for (std::size_t n = 0; n < gases.size(); ++n)
    PutRecord(buf, n * qv::kGasFarmPostSize, gases[n].name, qv::kGasFarmFalt, qv::kGasFarmKoeffOffset,
              gases[n].values);
  return buf;
}

// ---- names -------------------------------------------------------------------------------

std::string ParseNameRow(const Row& row, const Table&) { return ParseName(row, 1); }

// Each record: 16-bit little-endian length, then the name blank-padded to its full width,
// the form the rename dialog writes, so a later rename leaves the file in the same shape.
std::vector<unsigned char> NameRecords(const std::vector<std::string>& names) {
  std::vector<unsigned char> buf(names.size() * qv::kLMNamnPostSize, 0);
  for (std::size_t n = 0; n < names.size(); ++n) {
    const std::size_t base = n * qv::kLMNamnPostSize;
    buf[base] = static_cast<unsigned char>(qv::kLMNamnMaxLangd & 0xFFu);
    buf[base + 1] = static_cast<unsigned char>((qv::kLMNamnMaxLangd >> 8) & 0xFFu);
    PutText(buf, base + qv::kLMNamnTextOffset, qv::kLMNamnMaxLangd, names[n]);
  }
  return buf;
}

// ---- a child's heart rate by age ------------------------------------------------------

long ParseWhole(const Row& row, const Table& t, std::size_t column) {
  const std::string text = Trim(row.cells[column]);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0)
    Fail(row.where, t.header[column] + " '" + row.cells[column] + "' is not a whole number");
  return v;
}

// One initialiser per age band: from and to (months), the rate below which a second counts as
// bradycardia and above which as tachycardia (/min). The bands must follow each other from
// birth to 18 years without a gap, so that every child's age finds exactly one and every older
// patient is an adult.
std::string HeartRateRows(const Table& t) {
  if (t.rows.empty()) Fail(t.file, "no age band");
  std::string out = "// Written by mktables from " + t.file + ": from_months, to_months, " +
                    "bradycardia_below, tachycardia_above.\n";
  long next = 0;
  for (const Row& row : t.rows) {
    const long from = ParseWhole(row, t, 0), to = ParseWhole(row, t, 1);
    const long below = ParseWhole(row, t, 2), above = ParseWhole(row, t, 3);
    if (from != next) Fail(row.where, "the band starts at " + std::to_string(from) + " months, the one before ends at " +
                                          std::to_string(next));
    if (to <= from) Fail(row.where, "to_months must be above from_months");
    if (below <= 0 || above <= below) Fail(row.where, "the limits must satisfy 0 < bradycardia_below < tachycardia_above");
    if (Trim(row.cells[4]).empty()) Fail(row.where, "source is empty");
    // Appended piece by piece: GCC 12 at -O3 takes "{" + std::to_string(..) for an overlapping copy.
    const char* before = "{";
    for (const long v : {from, to, below, above}) {
      out += before;
      out += std::to_string(v);
      before = ", ";
    }
    out += "},\n";
    next = to;
  }
  if (next != qv::kVuxenFranManader)
    Fail(t.rows.back().where, "the last band ends at " + std::to_string(next) + " months, not at " +
                                  std::to_string(qv::kVuxenFranManader) + " (18 years, from where a patient is an adult)");
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  const std::filesystem::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) Fail(path.string(), "cannot create");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) Fail(path.string(), "write failed");
  }
  std::filesystem::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
  const bool engine = argc == 4 && std::string(argv[1]) == "--engine";
  if (argc != 3 && !engine) {
    std::cerr << "usage: mktables <srcdir> <outdir>\n       mktables --engine <srcdir> <gendir>\n";
    return 2;
  }
  try {
    if (engine) {
      const std::filesystem::path src = argv[2];
      const std::filesystem::path out = argv[3];
      const Table heartRate = ReadTable(
          src / "heart_rate_by_age.tsv", {"from_months", "to_months", "bradycardia_below", "tachycardia_above", "source"});
      const std::string rows = HeartRateRows(heartRate);
      std::filesystem::create_directories(out);
      WriteFile(out / "heart_rate_by_age.inc", std::vector<unsigned char>(rows.begin(), rows.end()));
      return 0;
    }
    const std::filesystem::path src = argv[1];
    const std::filesystem::path out = argv[2];

    const Table drugTable = ReadTable(src / "drugs.tsv", Columns(qv::kLMFarmFalt));
    const Table gasTable = ReadTable(src / "gases.tsv", Columns(qv::kGasFarmFalt));
    const Table genericTable = ReadTable(src / "names_generic.tsv", {"number", "name"});
    const Table tradeTable = ReadTable(src / "names_trade.tsv", {"number", "name"});

    const auto drugs = CollectByNumber<Drug>(drugTable, qv::kAntalLM, ParseDrug);
    const auto gases = CollectByNumber<Gas>(gasTable, qv::kAntalGaser, ParseGas);
    const auto generic = CollectByNumber<std::string>(genericTable, qv::kAntalLM, ParseNameRow);
    const auto trade = CollectByNumber<std::string>(tradeTable, qv::kAntalLM, ParseNameRow);

    std::filesystem::create_directories(out);
    WriteFile(out / "LMFarm.dat", DrugRecords(drugs));
    WriteFile(out / "GasFarm.dat", GasRecords(gases));
    const auto genericRecords = NameRecords(generic);
    WriteFile(out / "LMNamn.dat", genericRecords);
    WriteFile(out / "SubstansLMNamn.dat", genericRecords);
    WriteFile(out / "PreparatLMNamn.dat", NameRecords(trade));
  } catch (const TableError& e) {
    std::cerr << "mktables: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "mktables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
