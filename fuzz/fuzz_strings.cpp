// Feeds arbitrary bytes to the string-table reader as the contents of "strings.tsv", then asks
// the start-up question: does it hold every text the program needs? A refused file leaves the
// table as it was; an accepted one holds single-line texts (a line break only as CR LF), and
// every "no" names the file.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/string_table.h"
#include "common/text_numbers.h"
#include "fuzz/scratch_folder.h"

namespace {
std::string gFil;  // the scratch file of this fuzzing process
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFil = (qv::fuzz::ScratchFolder("qv_fuzz_strings") / "strings.tsv").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(gFil, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  qv::StringTable t;
  std::string fel;
  if (!t.load(gFil, &fel)) {
    if (fel.find(gFil) == std::string::npos || !t.numbers().empty()) std::abort();
    return 0;
  }
  for (int n : t.numbers()) {
    if (n < 0 || n > 32767) std::abort();
    const std::string& text = t.text(n);
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) std::abort();
  }
  fel.clear();
  if (!t.holdsAll(qv::ProgramTextNumbers(), &fel) && fel.find(gFil) == std::string::npos) std::abort();
  return 0;
}
