/*
 * Reads the drug table, the drug names and the gas table, decoding each float from its byte offset
 * in the layout header and checking every record before anything is stored. Only when all three
 * files pass does it copy into the Simulation's per-drug and per-agent arrays. On the way it turns
 * the per-minute rate constants into per-second ones and derives the peripheral volumes and the
 * tissue/blood coefficients. It also reads name-set files into a name array and builds the bytes
 * of one from names, in the same record form as "LMNamn.dat".
 */
#include "engine/tables.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/files.h"
#include "common/text.h"
#include "engine/simulation.h"

namespace qv {

namespace {

// Builds the 32-bit pattern low byte first and copies it into a float, so the result is the same
// on any host byte order; the caller must ensure off + 3 lies within d, which ReadTable's length
// check gives for every record.
float F32(const std::string& d, std::size_t off) {
  uint32_t u = static_cast<uint32_t>(static_cast<unsigned char>(d[off])) |
               static_cast<uint32_t>(static_cast<unsigned char>(d[off + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(d[off + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(d[off + 3])) << 24;
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Always returns false so callers can write `return Fail(...)`; the message is stored only when
// the caller passed an error string.
bool Fail(std::string* error, const std::string& msg) {
  if (error) *error = msg;
  return false;
}

// An empty path from FindFileNoCase counts as a missing file. Only a file shorter than the records
// is refused and extra bytes are ignored: 42 drug records of 182 bytes need 7644 bytes.
bool ReadTable(const std::string& dir, const char* name, std::size_t recSize, int records,
               std::string& data, std::string* error) {
  std::string path = FindFileNoCase(dir, name);
  if (path.empty()) return Fail(error, std::string(name) + ": the file is missing");
  if (!ReadWholeFile(path, data)) return Fail(error, std::string(name) + ": the file cannot be read");
  if (data.size() < recSize * static_cast<std::size_t>(records))
    return Fail(error, std::string(name) + ": the file is too short (" + std::to_string(data.size()) +
                           " bytes, " + std::to_string(recSize * records) + " needed for " +
                           std::to_string(records) + " records)");
  return true;
}

std::string RecordName(const char* file, int n) {
  return std::string(file) + ", record " + std::to_string(n);
}

// isfinite also turns away infinities, which pass a bare `v > 0` test.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool NonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

// One decoded record, held until it passes the checks; koeff follows the order of kKoeffKolumner.
struct LMFarmPost {
  float V1, k12, k21, k13, k31, k10, ke0, EC50;
  float koeff[kAntalKoeff];
};

struct GasFarmPost {
  float MAC, BlodGas, VavnadGas[3];
  float koeff[kAntalKoeff];
};

// Fills names[1..kAntalLM] and leaves index 0 as it was. The caller must already have checked that
// data holds 42 records. The 16-bit length prefix selects how many bytes are taken, and trimming
// drops the blank padding that LMNamnFilData writes.
bool ParseNames(const std::string& data, const char* file, std::array<std::string, kLMPlatser>& names,
                std::string* error) {
  for (int n = 1; n <= kAntalLM; ++n) {
    std::size_t off = static_cast<std::size_t>(n - 1) * kLMNamnPostSize;
    std::size_t len = static_cast<unsigned char>(data[off]) | static_cast<unsigned char>(data[off + 1]) << 8;
    if (len > kLMNamnMaxLangd)
      return Fail(error, RecordName(file, n) + ": the name is " + std::to_string(len) +
                             " characters long (at most " + std::to_string(kLMNamnMaxLangd) + ")");
    names[n] = RTrim(Cp1252ToUtf8(data.substr(off + kLMNamnTextOffset, len)));
  }
  return true;
}

}  // namespace

// With no '/' in the path, find_last_of gives npos and npos + 1 is 0, so the whole path names the
// file in messages. Parsing goes into tmp, so `names` changes only when every record is accepted.
bool LasLMNamnFil(const std::string& path, std::array<std::string, kLMPlatser>& names, std::string* error) {
  std::string data;
  std::string file = path.substr(path.find_last_of('/') + 1);
  if (!ReadWholeFile(path, data)) return Fail(error, file + ": the file is missing or cannot be read");
  if (data.size() < kLMNamnPostSize * kAntalLM)
    return Fail(error, file + ": the file is too short for " + std::to_string(kAntalLM) + " names");
  std::array<std::string, kLMPlatser> tmp{};
  if (!ParseNames(data, file.c_str(), tmp, error)) return false;
  names = tmp;
  return true;
}

// Every record's length prefix is the full width 48, not the name's own length, so the padded text
// is what a later read sees before it trims the trailing blanks; the output is 42 × 50 = 2100
// bytes.
std::string LMNamnFilData(const std::array<std::string, kLMPlatser>& names) {
  std::string out(kLMNamnPostSize * kAntalLM, '\0');
  for (int n = 1; n <= kAntalLM; ++n) {
    std::string name = FixedBytes(Utf8ToCp1252(names[n]), kLMNamnMaxLangd);
    std::size_t off = static_cast<std::size_t>(n - 1) * kLMNamnPostSize;
    out[off] = static_cast<char>(kLMNamnMaxLangd & 0xFF);
    out[off + 1] = 0;
    out.replace(off + kLMNamnTextOffset, kLMNamnMaxLangd, name);
  }
  return out;
}

bool LasFarmakologiData(Simulation& s, const std::string& dataDir, std::string* error,
                        const std::string& nameDir) {
  // Everything is read and checked first, then stored, so a refused file changes nothing.
  std::string lm, namn, gas;
  if (!ReadTable(dataDir, "LMFarm.dat", kLMFarmPostSize, kAntalLM, lm, error)) return false;
  std::array<LMFarmPost, kLMPlatser> drugs{};
  for (int n = 1; n <= kAntalLM; ++n) {
    std::size_t b = static_cast<std::size_t>(n - 1) * kLMFarmPostSize;
    LMFarmPost& p = drugs[n];
    p.V1 = F32(lm, b + FaltOffset(kLMFarmFalt, "V1"));
    p.k12 = F32(lm, b + FaltOffset(kLMFarmFalt, "k12"));
    p.k21 = F32(lm, b + FaltOffset(kLMFarmFalt, "k21"));
    p.k13 = F32(lm, b + FaltOffset(kLMFarmFalt, "k13"));
    p.k31 = F32(lm, b + FaltOffset(kLMFarmFalt, "k31"));
    p.k10 = F32(lm, b + FaltOffset(kLMFarmFalt, "k10"));
    p.ke0 = F32(lm, b + FaltOffset(kLMFarmFalt, "ke0"));
    p.EC50 = F32(lm, b + FaltOffset(kLMFarmFalt, "EC50"));
    // Coefficient k lies at offset 90 + 4k; the last, k = 10, ends at byte 134, inside the
    // 182-byte record.
    for (std::size_t k = 0; k < kAntalKoeff; ++k) p.koeff[k] = F32(lm, b + kLMFarmKoeffOffset + 4 * k);
    std::string where = RecordName("LMFarm.dat", n);
    if (!Positive(p.V1)) return Fail(error, where + ": V1 must be a number above 0");
    if (!Positive(p.EC50)) return Fail(error, where + ": EC50 must be a number above 0");
    for (float k : {p.k12, p.k21, p.k13, p.k31, p.k10, p.ke0})
      if (!NonNegative(k)) return Fail(error, where + ": a rate constant is negative or not a number");
    for (float c : p.koeff)
      if (!std::isfinite(c)) return Fail(error, where + ": an effect coefficient is not a number");
  }

  // An empty nameDir means the names are read from the same directory as the tables.
  const std::string& nd = nameDir.empty() ? dataDir : nameDir;
  if (!ReadTable(nd, "LMNamn.dat", kLMNamnPostSize, kAntalLM, namn, error)) return false;
  std::array<std::string, kLMPlatser> names{};
  if (!ParseNames(namn, "LMNamn.dat", names, error)) return false;

  if (!ReadTable(dataDir, "GasFarm.dat", kGasFarmPostSize, kAntalGaser, gas, error)) return false;
  std::array<GasFarmPost, kGasPlatser> gases{};
  for (int n = 1; n <= kAntalGaser; ++n) {
    std::size_t b = static_cast<std::size_t>(n - 1) * kGasFarmPostSize;
    GasFarmPost& g = gases[n];
    g.MAC = F32(gas, b + FaltOffset(kGasFarmFalt, "MAC"));
    g.BlodGas = F32(gas, b + FaltOffset(kGasFarmFalt, "BlodGas"));
    g.VavnadGas[0] = F32(gas, b + FaltOffset(kGasFarmFalt, "VavnadGas1"));
    g.VavnadGas[1] = F32(gas, b + FaltOffset(kGasFarmFalt, "VavnadGas2"));
    g.VavnadGas[2] = F32(gas, b + FaltOffset(kGasFarmFalt, "VavnadGas3"));
    for (std::size_t k = 0; k < kAntalKoeff; ++k) g.koeff[k] = F32(gas, b + kGasFarmKoeffOffset + 4 * k);
    std::string where = RecordName("GasFarm.dat", n);
    if (!Positive(g.MAC)) return Fail(error, where + ": MAC must be a number above 0");
    if (!Positive(g.BlodGas)) return Fail(error, where + ": the blood/gas coefficient must be a number above 0");
    // A tissue group with no solubility would take up nothing, and its kinetics would stand still.
    for (int i = 0; i < 3; ++i)
      if (!Positive(g.VavnadGas[i]))
        return Fail(error, where + ": the tissue/gas coefficient of tissue group " + std::to_string(i + 1) +
                               " must be a number above 0");
    for (float c : g.koeff)
      if (!std::isfinite(c)) return Fail(error, where + ": an effect coefficient is not a number");
  }

  for (int n = 1; n <= kAntalLM; ++n) {
    const LMFarmPost& p = drugs[n];
    // Per-minute constants become per-second for the once-a-second step: a k10 of 0.6/min is
    // stored as 0.01/s.
    s.gLMk12[n] = p.k12 / 60.0f;
    s.gLMk21[n] = p.k21 / 60.0f;
    s.gLMk13[n] = p.k13 / 60.0f;
    s.gLMk31[n] = p.k31 / 60.0f;
    s.gLMk10[n] = p.k10 / 60.0f;
    s.gLMke0[n] = p.ke0 / 60.0f;
    s.gLMV1[n] = p.V1;
    s.gLMEC50[n] = p.EC50;
    s.gLMHypnosKoeff[n] = p.koeff[0];
    s.gLMAnalgesiKoeff[n] = p.koeff[1];
    s.gLMTOFKoeff[n] = p.koeff[2];
    s.gLMMuskelKoeff[n] = p.koeff[3];
    s.gLMVasodilKoeff[n] = p.koeff[4];
    s.gLMVasokonstrKoeff[n] = p.koeff[5];
    s.gLMSympatikusKoeff[n] = p.koeff[6];
    s.gLMVagusKoeff[n] = p.koeff[7];
    s.gLMKontraktilKoeff[n] = p.koeff[8];
    s.gLMDiuresKoeff[n] = p.koeff[9];
    s.gLMAndningKoeff[n] = p.koeff[10];
    // Each peripheral volume is V1 times the ratio of its in and out constants, computed in
    // double; the /60 cancels in the ratio. With k12 = 0.3, k21 = 0.1 and V1 = 4 this gives V2 =
    // 12. A zero return constant gives a volume of 0 instead of a division by zero.
    s.gLMV2[n] = s.gLMk21[n] > 0.0f ? static_cast<float>(static_cast<double>(s.gLMk12[n]) / s.gLMk21[n] * p.V1) : 0.0f;
    s.gLMV3[n] = s.gLMk31[n] > 0.0f ? static_cast<float>(static_cast<double>(s.gLMk13[n]) / s.gLMk31[n] * p.V1) : 0.0f;
    s.gLMNamn[n] = Fixed(names[n], 30);
  }
  for (int n = 1; n <= kAntalGaser; ++n) {
    const GasFarmPost& g = gases[n];
    s.gGasMAC[n] = g.MAC;
    s.gGasBlodGas[n] = g.BlodGas;
    s.gGasVavnadGas1[n] = g.VavnadGas[0];
    s.gGasVavnadGas2[n] = g.VavnadGas[1];
    s.gGasVavnadGas3[n] = g.VavnadGas[2];
    s.gGasHypnosKoeff[n] = g.koeff[0];
    s.gGasAnalgesiKoeff[n] = g.koeff[1];
    s.gGasTOFKoeff[n] = g.koeff[2];
    s.gGasMuskelKoeff[n] = g.koeff[3];
    s.gGasVasodilKoeff[n] = g.koeff[4];
    s.gGasVasokonstrKoeff[n] = g.koeff[5];
    s.gGasSympatikusKoeff[n] = g.koeff[6];
    s.gGasVagusKoeff[n] = g.koeff[7];
    s.gGasKontraktilKoeff[n] = g.koeff[8];
    s.gGasDiuresKoeff[n] = g.koeff[9];
    s.gGasAndningKoeff[n] = g.koeff[10];
    // Tissue/blood is tissue/gas divided by blood/gas, and the check above keeps BlodGas above 0:
    // 2.0 over 0.5 gives 4.0.
    s.gGasVavnadBlod1[n] = g.VavnadGas[0] / g.BlodGas;
    s.gGasVavnadBlod2[n] = g.VavnadGas[1] / g.BlodGas;
    s.gGasVavnadBlod3[n] = g.VavnadGas[2] / g.BlodGas;
  }
  return true;
}

}  // namespace qv
