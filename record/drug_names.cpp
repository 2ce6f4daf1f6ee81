#include "record/drug_names.h"

#include <filesystem>
#include <system_error>

#include "common/files.h"
#include "common/text.h"
#include "engine/simulation.h"
#include "engine/tables.h"

namespace qv {

namespace fs = std::filesystem;

std::string AktuellLMNamnFil(const std::string& userDir, const std::string& dataDir) {
  std::string p = FindFileNoCase(userDir, kLMNamnFil);
  return p.empty() ? FindFileNoCase(dataDir, kLMNamnFil) : p;
}

std::string StartNamnMapp(const std::string& userDir, std::string* varning) {
  if (varning) varning->clear();
  if (userDir.empty()) return {};
  const std::string egen = FindFileNoCase(userDir, kLMNamnFil);
  if (egen.empty()) return {};
  std::array<std::string, kLMPlatser> namn{};
  std::string fel;
  if (LasLMNamnFil(egen, namn, &fel)) return userDir;
  if (varning) {
    std::error_code ec;
    *varning = "Your own drug names cannot be read from " + fs::absolute(egen, ec).string() + " (" + fel +
               "). This run uses the drug names the program came with; the file is left as it is.";
  }
  return {};
}

bool LasNamnTillTabell(const std::string& path, std::array<std::string, kLMPlatser>& gLMNamn, std::string* fel) {
  std::array<std::string, kLMPlatser> namn{};
  if (path.empty()) {
    if (fel) *fel = "the name file is missing";
    return false;
  }
  if (!LasLMNamnFil(path, namn, fel)) return false;
  for (int n = 1; n <= kAntalLM; ++n)
    gLMNamn[static_cast<std::size_t>(n)] = Fixed(namn[static_cast<std::size_t>(n)], kLMNamnTabellBredd);
  return true;
}

bool BytLMNamn(Simulation& s, int n, const std::string& namn, const std::string& userDir,
               const std::string& dataDir, std::string* fel) {
  if (n < 1 || n > kAntalLM) {
    if (fel) *fel = "there is no drug number " + std::to_string(n);
    return false;
  }
  if (Trim(namn).empty()) {
    if (fel) *fel = "a drug needs a name";
    return false;
  }
  if (Utf8Length(namn) > kLMNamnMaxLangd) {
    if (fel) *fel = "a drug name has at most 48 characters";
    return false;
  }
  // The file holds Windows-1252: a character it has no byte for would be written as '?', a
  // name other than the one typed.
  if (const std::string fremmande = UtanforCp1252(namn); !fremmande.empty()) {
    if (fel) *fel = "the name file cannot hold the characters " + fremmande;
    return false;
  }
  auto u = static_cast<std::size_t>(n);
  s.gLMNamn[u] = Fixed(RTrim(namn), kLMNamnTabellBredd);

  // The other programs renaming at the same time wait, so no rename is lost.
  std::string mal = (fs::path(userDir) / kLMNamnFil).string();
  FileLock las(mal, kFileLockWaitMs, fel);
  if (!las.held()) return false;
  std::array<std::string, kLMPlatser> fil{};
  if (!LasLMNamnFil(AktuellLMNamnFil(userDir, dataDir), fil, nullptr))
    for (int k = 1; k <= kAntalLM; ++k) fil[static_cast<std::size_t>(k)] = RTrim(s.gLMNamn[static_cast<std::size_t>(k)]);
  fil[u] = namn;
  if (!WriteFileAtomic(mal, LMNamnFilData(fil), fel)) return false;
  return LasNamnTillTabell(mal, s.gLMNamn, fel);
}

bool KopieraFil(const std::string& from, const std::string& to, std::string* fel) {
  std::error_code ec;
  if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) return true;
  FileLock las(to, kFileLockWaitMs, fel);
  if (!las.held()) return false;
  std::string data;
  if (!ReadWholeFile(from, data)) {
    if (fel) *fel = "cannot read " + from;
    return false;
  }
  return WriteFileAtomic(to, data, fel);
}

}  // namespace qv
