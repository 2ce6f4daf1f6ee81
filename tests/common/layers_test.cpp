// The program's layers, lowest first. A file may include headers of its own layer and of the
// layers below it, never above; the Qt-free layers include no Qt header. Each layer's library
// in CMakeLists.txt links only libraries below it and is linked whole on its own
// (tests/*_link_check), so a call the wrong way also fails to link.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder (relative to the source root) -> layer. Every folder of the program's sources is
// listed; those of the tests and tools are in kUtanforLagren.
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

// Folders whose sources belong to no layer: they may include any header.
const std::set<std::string> kUtanforLagren = {"tests", "bench", "fuzz", "tools"};

// The layer of a path such as "engine/qt/engine_host.h": its folder's, or -1 for a path in
// no folder of the table (every folder of the layers is listed, so a new one must be placed).
int Lager(const std::string& path) {
  auto it = kLager.find(fs::path(path).parent_path().generic_string());
  return it == kLager.end() ? -1 : it->second;
}

// The first folder of a path: "engine" for "engine/qt/engine_host.h", "" for a bare name.
std::string ToppMapp(const std::string& path) {
  const std::size_t snedstreck = path.find('/');
  return snedstreck == std::string::npos ? std::string() : path.substr(0, snedstreck);
}

// A top folder of the layers: "engine" for "engine/qt".
bool ProjektMapp(const std::string& mapp) {
  return std::any_of(kLager.begin(), kLager.end(), [&](const auto& l) { return ToppMapp(l.first + "/") == mapp; });
}

// Every file of the layers with the project headers it includes and whether it includes Qt.
struct Fil {
  std::string path;
  std::vector<std::string> inkluderar;
  bool qt = false;
};

// The target of an include line: the quoted name (`"x/y.h"`) or a project header written with
// angle brackets (`<engine/clock.h>`, a top folder of the layers), or a Qt header's `<Q...>`
// marked by `qt`. Empty for any other line.
std::string Inkluderar(const std::string& rad, bool& qt) {
  qt = false;
  std::size_t i = rad.find_first_not_of(" \t");
  if (i == std::string::npos || rad[i] != '#') return {};
  i = rad.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || rad.compare(i, 7, "include") != 0) return {};
  i = rad.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (rad[i] != '<' && rad[i] != '"')) return {};
  const std::size_t slut = rad.find(rad[i] == '<' ? '>' : '"', i + 1);
  if (slut == std::string::npos) return {};
  std::string namn = rad.substr(i + 1, slut - i - 1);
  if (rad[i] == '"') return namn;
  if (ProjektMapp(ToppMapp(namn))) return namn;
  qt = namn.starts_with('Q');
  return {};
}

// Every source file of the layers, with the project headers it includes and whether it
// includes Qt; `utanfor` gets every source that is in no layer and in no folder outside them.
std::vector<Fil> LasKallor(const fs::path& rot, std::vector<std::string>& utanfor) {
  std::vector<Fil> filer;
  for (auto it = fs::recursive_directory_iterator(rot); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), rot).generic_string();
    const std::string namn = it->path().filename().string();
    if (it->is_directory()) {
      // The build trees, the version control's folder and the folders outside the layers.
      if (it.depth() == 0 && (namn.starts_with(".") || namn.starts_with("build") || kUtanforLagren.contains(namn)))
        it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    if (Lager(rel) < 0) {
      utanfor.push_back(rel);
      continue;
    }
    Fil f{rel, {}, false};
    std::ifstream in(it->path());
    std::string rad;
    while (std::getline(in, rad)) {
      bool qt = false;
      std::string inc = Inkluderar(rad, qt);
      if (!inc.empty()) f.inkluderar.push_back(std::move(inc));
      f.qt = f.qt || qt;
    }
    filer.push_back(std::move(f));
  }
  return filer;
}

// Every include that goes up a layer or to no layer, and every Qt header in a Qt-free file,
// a line each; "" when there is none.
std::string Granska(const std::vector<Fil>& filer) {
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
  return fel.str();
}

TEST(Layers, EveryIncludeGoesDownOrSideways) {
  std::vector<std::string> utanfor;
  const auto filer = LasKallor(QV_SOURCE_DIR, utanfor);
  ASSERT_GT(filer.size(), 100u);
  EXPECT_EQ(Granska(filer), "");
  std::string lista;
  for (const std::string& f : utanfor) lista += f + "\n";
  EXPECT_EQ(lista, "") << "sources in no layer: put their folder into the table kLager";
}

// The checker itself: folders map to their layers, include lines are read, and a wrong-way
// include is reported however it is written.
TEST(Layers, TheTableOrdersTheFolders) {
  EXPECT_EQ(Lager("engine/journal.h"), 1);
  EXPECT_EQ(Lager("engine/qt/engine_host.h"), 3);
  EXPECT_EQ(Lager("views/logic/larm.h"), 2);
  EXPECT_EQ(Lager("views/maxi_monitor.h"), 4);
  EXPECT_LT(Lager("record/journal.h"), Lager("record/ui/journal_window.h"));
  EXPECT_LT(Lager("views/teaching/fysiologi.h"), Lager("session/program.h"));
  EXPECT_EQ(Lager("tests/gui/main.cpp"), -1);
  EXPECT_EQ(Lager("engine/new_folder/x.h"), -1);
  struct Rad {
    const char* text;
    const char* mal;
    bool qt;
  };
  const Rad rader[] = {
      {"#include \"record/savedsim.h\"", "record/savedsim.h", false},
      {"  #  include   \"a.h\"  // x", "a.h", false},
      {"#include <record/savedsim.h>", "record/savedsim.h", false},
      {"#include <engine/qt/engine_host.h>", "engine/qt/engine_host.h", false},
      {"#include <QWidget>", "", true},
      {"#include <vector>", "", false},
      {"#include <gtest/gtest.h>", "", false},
      {"// #include \"x.h\"", "", false},
  };
  for (const Rad& r : rader) {
    bool qt = true;
    EXPECT_EQ(Inkluderar(r.text, qt), r.mal) << r.text;
    EXPECT_EQ(qt, r.qt) << r.text;
  }
  auto fil = [](const char* path, const char* rad) {
    bool qt = false;
    Fil f{path, {}, false};
    if (std::string inc = Inkluderar(rad, qt); !inc.empty()) f.inkluderar.push_back(inc);
    f.qt = qt;
    return f;
  };
  EXPECT_EQ(Granska({fil("engine/clock.cpp", "#include <record/savedsim.h>")}),
            "engine/clock.cpp (layer 1) includes record/savedsim.h (layer 2)\n");
  EXPECT_EQ(Granska({fil("engine/clock.cpp", "#include \"engine/journal.h\""),
                     fil("session/road.cpp", "#include <engine/journal.h>"), fil("views/monitor.cpp", "#include <QLabel>")}),
            "");
  EXPECT_EQ(Granska({fil("engine/clock.cpp", "#include <QString>")}),
            "engine/clock.cpp is Qt-free but includes a Qt header\n");
  EXPECT_EQ(Granska({fil("drugs/bolus.cpp", "#include <engine/gone/x.h>")}),
            "drugs/bolus.cpp includes engine/gone/x.h, which belongs to no layer\n");
}

}  // namespace
