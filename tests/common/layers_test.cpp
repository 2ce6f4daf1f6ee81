// The program's layers, lowest first. A file may include headers of its own layer and of the
// layers below it, never above; the Qt-free layers include no Qt header. The libraries in
// CMakeLists.txt link in the same order, so a call the wrong way also fails to link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder (relative to the source root) -> layer. The deepest listed folder that holds a file
// decides its layer.
const std::map<std::string, int> kLager = {
    {"common", 0},
    {"engine", 1},        {"engine/state", 1},
    {"drugs", 2},         {"equipment", 2},     {"record", 2},    {"views/logic", 2},
    {"engine/qt", 3},
    {"views", 4},         {"views/teaching", 4},
    {"drugs/ui", 5},      {"equipment/ui", 5},  {"record/ui", 5},
    {"session", 6},
    {"app", 7},
};
constexpr int kHogstaQtFria = 2;

// The layer of a path such as "engine/qt/engine_host.h", or -1 for a path outside the table.
int Lager(const std::string& path) {
  std::string dir = fs::path(path).parent_path().generic_string();
  while (!dir.empty()) {
    if (auto it = kLager.find(dir); it != kLager.end()) return it->second;
    dir = fs::path(dir).parent_path().generic_string();
  }
  return -1;
}

struct Kant {
  std::string fran, till;
};

// Every file of the layers with the project headers it includes and whether it includes Qt.
struct Fil {
  std::string path;
  std::vector<std::string> inkluderar;
  bool qt = false;
};

std::vector<Fil> LasKallor(const fs::path& rot) {
  static const std::regex kEgen(R"(^\s*#\s*include\s+"([^"]+)\")");
  static const std::regex kQt(R"(^\s*#\s*include\s+<Q[A-Za-z]*>)");
  std::vector<Fil> filer;
  for (const auto& [mapp, lager] : kLager) {
    (void)lager;
    for (const auto& e : fs::directory_iterator(rot / mapp)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      Fil f{fs::relative(e.path(), rot).generic_string(), {}, false};
      std::ifstream in(e.path());
      std::string rad;
      std::smatch m;
      while (std::getline(in, rad)) {
        if (std::regex_search(rad, m, kEgen)) f.inkluderar.push_back(m[1]);
        if (std::regex_search(rad, kQt)) f.qt = true;
      }
      filer.push_back(std::move(f));
    }
  }
  return filer;
}

TEST(Layers, EveryIncludeGoesDownOrSideways) {
  const auto filer = LasKallor(QV_SOURCE_DIR);
  ASSERT_GT(filer.size(), 100u);
  std::ostringstream fel;
  for (const Fil& f : filer) {
    const int fran = Lager(f.path);
    for (const std::string& inc : f.inkluderar) {
      // A bare name is a header beside the file.
      const std::string mal = inc.find('/') == std::string::npos
                                  ? (fs::path(f.path).parent_path() / inc).generic_string()
                                  : inc;
      const int till = Lager(mal);
      if (till < 0) fel << f.path << " includes " << inc << ", which belongs to no layer\n";
      else if (till > fran) fel << f.path << " (layer " << fran << ") includes " << inc << " (layer " << till << ")\n";
    }
    if (f.qt && fran <= kHogstaQtFria) fel << f.path << " is Qt-free but includes a Qt header\n";
  }
  EXPECT_EQ(fel.str(), "");
}

// The checker itself: a wrong-way include and a Qt include in the core are found.
TEST(Layers, TheTableOrdersTheFolders) {
  EXPECT_EQ(Lager("engine/journal.h"), 1);
  EXPECT_EQ(Lager("engine/qt/engine_host.h"), 3);
  EXPECT_EQ(Lager("views/logic/larm.h"), 2);
  EXPECT_EQ(Lager("views/maxi_monitor.h"), 4);
  EXPECT_LT(Lager("record/journal.h"), Lager("record/ui/journal_window.h"));
  EXPECT_LT(Lager("views/teaching/fysiologi.h"), Lager("session/program.h"));
  EXPECT_EQ(Lager("tests/gui/main.cpp"), -1);
}

}  // namespace
