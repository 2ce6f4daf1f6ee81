// Every text number the program's sources ask for is in the shipped table: a scan of the
// sources for lookups by a literal number, and for the caption tables of the menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
// With -fsanitize=address,undefined GCC 12 reports a false -Wmaybe-uninitialized on a
// std::function inside the regex compiler's state; the regex code is the standard library's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>
#include <string>

#include "common/string_table.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(StringTableShipped, HoldsEveryNumberTheSourcesAskFor) {
  StringTable t;
  std::string err;
  ASSERT_TRUE(t.load(QV_TEST_DATA_DIR "/strings.tsv", &err)) << err;

  const fs::path root = QV_SOURCE_DIR;
  // s.Text(1557), T(1203), and the caption tables {"Paus", 506}.
  const std::regex lookup(R"(\b(?:Text|T)\((\d{1,4})\))");
  const std::regex caption(R"re(\{"[^"]+", (\d{2,4})\})re");
  std::set<int> used;
  int files = 0;
  for (const char* dir : {"app", "common", "engine", "drugs", "equipment", "record", "session", "views"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string src = ss.str();
      ++files;
      for (const std::regex* re : {&lookup, &caption})
        for (std::sregex_iterator it(src.begin(), src.end(), *re), end; it != end; ++it) {
          const int n = std::stoi((*it)[1]);
          used.insert(n);
          EXPECT_TRUE(t.has(n)) << "text " << n << " asked for in " << e.path().lexically_relative(root).string();
        }
    }
  }
  EXPECT_GT(files, 20);
  EXPECT_GT(used.size(), 150u);
  for (int n : {1, 12, 27, 43, 45, 500, 1203, 1930}) EXPECT_TRUE(used.count(n)) << n << " should be found by the scan";
}

}  // namespace
}  // namespace qv
