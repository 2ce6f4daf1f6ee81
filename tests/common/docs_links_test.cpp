// The README and the guides in docs/ point at each other by relative paths and section
// anchors. A section renamed or a guide moved leaves a link that leads nowhere, and no build
// notices it; these checks do, the way a reader of the repository's pages follows the links.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

const fs::path kRot = QV_SOURCE_DIR;

// The lines a reader sees as text: fenced and indented code blocks left out (a link or a
// heading written in an example is neither), and inline code spans blanked.
std::vector<std::string> Textrader(const fs::path& fil) {
  std::ifstream in(fil);
  std::vector<std::string> ut;
  bool staket = false;
  for (std::string rad; std::getline(in, rad);) {
    if (rad.rfind("```", 0) == 0) {
      staket = !staket;
      continue;
    }
    if (staket || rad.rfind("    ", 0) == 0 || rad.rfind("\t", 0) == 0) continue;
    std::string utan;
    bool kod = false;
    for (char c : rad) {
      if (c == '`') kod = !kod;
      else if (!kod) utan += c;
    }
    ut.push_back(utan);
  }
  return ut;
}

// The anchor a heading gets on the repository's pages: lower case, punctuation dropped,
// blanks made hyphens; a second heading of the same text gets "-1", a third "-2".
std::set<std::string> Ankare(const fs::path& fil) {
  std::set<std::string> ut;
  std::map<std::string, int> sedda;
  for (const std::string& rad : Textrader(fil)) {
    const std::size_t n = rad.find_first_not_of('#');
    if (n == 0 || n == std::string::npos || n > 6 || rad[n] != ' ') continue;
    std::string a;
    for (unsigned char c : rad.substr(n + 1)) {
      if (std::isalnum(c) || c == '-' || c == '_' || c >= 0x80) a += static_cast<char>(std::tolower(c));
      else if (c == ' ') a += '-';
    }
    const int gang = sedda[a]++;
    ut.insert(gang == 0 ? a : a + "-" + std::to_string(gang));
  }
  return ut;
}

std::vector<fs::path> Sidorna() {
  std::vector<fs::path> ut = {kRot / "README.md"};
  for (const auto& e : fs::directory_iterator(kRot / "docs"))
    if (e.path().extension() == ".md") ut.push_back(e.path());
  return ut;
}

struct Lank {
  fs::path fran;
  std::string mal;
};

// Each "](target)" of a line, the target running to its closing parenthesis without a blank.
// (Scanned by hand: std::regex trips a false uninitialised-value warning of this compiler
// under the sanitisers' optimisation.)
std::vector<Lank> Lankarna(const fs::path& fil) {
  std::vector<Lank> ut;
  for (const std::string& rad : Textrader(fil)) {
    for (std::size_t i = rad.find("]("); i != std::string::npos; i = rad.find("](", i + 1)) {
      const std::size_t b = i + 2;
      std::size_t e = b;
      while (e < rad.size() && rad[e] != ')' && !std::isspace(static_cast<unsigned char>(rad[e]))) ++e;
      if (e > b && e < rad.size() && rad[e] == ')') ut.push_back({fil, rad.substr(b, e - b)});
    }
  }
  return ut;
}

bool Extern(const std::string& mal) {
  return mal.rfind("http://", 0) == 0 || mal.rfind("https://", 0) == 0 || mal.rfind("mailto:", 0) == 0;
}

TEST(DocsLinks, EveryRelativeLinkLeadsToAFileAndItsSection) {
  int provade = 0;
  for (const fs::path& sida : Sidorna()) {
    for (const Lank& l : Lankarna(sida)) {
      if (Extern(l.mal)) continue;
      ++provade;
      const std::size_t h = l.mal.find('#');
      const std::string vag = l.mal.substr(0, h);
      const fs::path mal = vag.empty() ? sida : (sida.parent_path() / vag).lexically_normal();
      const std::string var = sida.filename().string() + ": " + l.mal;
      if (!fs::exists(mal)) {
        ADD_FAILURE() << var << " leads to no file";
        continue;
      }
      if (h == std::string::npos) continue;
      ASSERT_EQ(mal.extension(), ".md") << var << ": a section of a file that has none";
      const std::set<std::string> ankare = Ankare(mal);
      EXPECT_TRUE(ankare.count(l.mal.substr(h + 1))) << var << " names no heading of " << mal.filename();
    }
  }
  EXPECT_GT(provade, 50) << "the pages' links were not found";
}

// A guide no page links to is lost to the reader who starts from the README.
TEST(DocsLinks, EveryGuideIsReachedFromTheReadme) {
  std::set<fs::path> nadda;
  for (const Lank& l : Lankarna(kRot / "README.md"))
    if (!Extern(l.mal)) nadda.insert((kRot / l.mal.substr(0, l.mal.find('#'))).lexically_normal());
  for (const fs::path& sida : Sidorna()) {
    if (sida.filename() == "README.md") continue;
    EXPECT_TRUE(nadda.count(sida.lexically_normal())) << sida.filename();
  }
}

}  // namespace
}  // namespace qv
