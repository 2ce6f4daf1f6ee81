// The program's layers, lowest first. A file may include headers of its own layer and of the
// layers below it, never above; the Qt-free layers include no Qt header. The libraries in
// CMakeLists.txt link in the same order, so a call the wrong way also fails to link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

// The target of an include line: the quoted name (`"x/y.h"`), or a Qt header's `<Q...>`
// marked by `qt`. Empty for any other line.
std::string Inkluderar(const std::string& rad, bool& qt) {
  qt = false;
  std::size_t i = rad.find_first_not_of(" \t");
  if (i == std::string::npos || rad[i] != '#') return {};
  i = rad.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || rad.compare(i, 7, "include") != 0) return {};
  i = rad.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos) return {};
  if (rad[i] == '<') {
    qt = i + 1 < rad.size() && rad[i + 1] == 'Q';
    return {};
  }
  if (rad[i] != '"') return {};
  const std::size_t slut = rad.find('"', i + 1);
  return slut == std::string::npos ? std::string() : rad.substr(i + 1, slut - i - 1);
}

std::vector<Fil> LasKallor(const fs::path& rot) {
  std::vector<Fil> filer;
  for (const auto& [mapp, lager] : kLager) {
    (void)lager;
    for (const auto& e : fs::directory_iterator(rot / mapp)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      Fil f{fs::relative(e.path(), rot).generic_string(), {}, false};
      std::ifstream in(e.path());
      std::string rad;
      while (std::getline(in, rad)) {
        bool qt = false;
        std::string inc = Inkluderar(rad, qt);
        if (!inc.empty()) f.inkluderar.push_back(std::move(inc));
        f.qt = f.qt || qt;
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

// The checker itself: folders map to their layers and include lines are read.
TEST(Layers, TheTableOrdersTheFolders) {
  EXPECT_EQ(Lager("engine/journal.h"), 1);
  EXPECT_EQ(Lager("engine/qt/engine_host.h"), 3);
  EXPECT_EQ(Lager("views/logic/larm.h"), 2);
  EXPECT_EQ(Lager("views/maxi_monitor.h"), 4);
  EXPECT_LT(Lager("record/journal.h"), Lager("record/ui/journal_window.h"));
  EXPECT_LT(Lager("views/teaching/fysiologi.h"), Lager("session/program.h"));
  EXPECT_EQ(Lager("tests/gui/main.cpp"), -1);
  bool qt = false;
  EXPECT_EQ(Inkluderar("#include \"record/savedsim.h\"", qt), "record/savedsim.h");
  EXPECT_EQ(Inkluderar("  #  include   \"a.h\"  // x", qt), "a.h");
  EXPECT_FALSE(qt);
  EXPECT_EQ(Inkluderar("#include <QWidget>", qt), "");
  EXPECT_TRUE(qt);
  EXPECT_EQ(Inkluderar("#include <vector>", qt), "");
  EXPECT_FALSE(qt);
  EXPECT_EQ(Inkluderar("// #include \"x.h\"", qt), "");
}

}  // namespace
