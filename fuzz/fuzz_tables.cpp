// Feeds arbitrary bytes to the start-up table reader: the first byte picks the file that the
// rest replaces ("LMFarm.dat", "LMNamn.dat", "GasFarm.dat", or a name set read on its own); the
// other tables are the shipped ones. A refused file must leave the state as it was.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/simulation.h"
#include "engine/tables.h"
#include "fuzz/scratch_folder.h"

namespace fs = std::filesystem;

namespace {
const char* const kFiler[] = {"LMFarm.dat", "LMNamn.dat", "GasFarm.dat"};
fs::path gMapp;  // a scratch folder of this fuzzing process (set once, before the first input)

void Skriv(const fs::path& p, const std::string& d) { std::ofstream(p, std::ios::binary | std::ios::trunc) << d; }

// The shipped tables, read once: each input starts from them again, written with plain stream
// I/O (a file-system copy may be interrupted by the fuzzer's timer signal and throw).
std::array<std::string, 3> gSkeppade;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gMapp = qv::fuzz::ScratchFolder("qv_fuzz_tables");
  for (std::size_t i = 0; i < gSkeppade.size(); ++i) {
    std::ifstream in(fs::path(QV_DATA_DIR) / kFiler[i], std::ios::binary);
    gSkeppade[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (gSkeppade[i].empty()) std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int val = data[0] % 4;
  std::string d(reinterpret_cast<const char*>(data + 1), size - 1);
  for (std::size_t i = 0; i < gSkeppade.size(); ++i) Skriv(gMapp / kFiler[i], gSkeppade[i]);
  std::string fel;
  if (val == 3) {
    Skriv(gMapp / "Set.dat", d);
    std::array<std::string, qv::kLMPlatser> namn{};
    namn[1] = "unchanged";
    if (!qv::LasLMNamnFil((gMapp / "Set.dat").string(), namn, &fel) && namn[1] != "unchanged") std::abort();
    return 0;
  }
  Skriv(gMapp / kFiler[val], d);
  qv::Simulation s;
  s.gLMNamn[1] = "unchanged";
  if (!qv::LasFarmakologiData(s, gMapp.string(), &fel)) {
    if (s.gLMNamn[1] != "unchanged" || s.gLMV1[1] != 0.0f || fel.empty()) std::abort();
  }
  return 0;
}
