#include "record/drug_names.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/files.h"
#include "common/text.h"
#include "engine/simulation.h"
#include "engine/tables.h"
#include "processes.h"
#include "common/says_why.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct DrugNameFiles : ::testing::Test {
  fs::path dir;
  std::string own;  // the per-user "LMNamn.dat"

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qv_names_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    own = (dir / kLMNamnFil).string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& d) const { std::ofstream(own, std::ios::binary) << d; }
  std::string Contents() const {
    std::string d;
    ReadWholeFile(own, d);
    return d;
  }
};

// Two programs renaming drugs at the same moment, 20 renames each: every new name is kept.
TEST_F(DrugNameFiles, TwoProgramsRenamingAtOnceKeepEveryName) {
  ASSERT_EQ(test::ISamtidigaProgram(2, [&](int k) {
    Simulation s;
    for (int i = 1; i <= 20; ++i) {
      const std::string fel = test::TrotsLasetsVantan([&](std::string* f) {
        return BytLMNamn(s, 20 * k + i, "Drug " + std::to_string(20 * k + i), dir.string(), QV_TEST_DATA_DIR, f);
      });
      if (!fel.empty()) return "rename " + std::to_string(i) + ": " + fel;
    }
    return std::string();
  }), "");
  std::array<std::string, kLMPlatser> namn{};
  std::string fel;
  ASSERT_TRUE(LasLMNamnFil(own, namn, &fel)) << fel;
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(namn[static_cast<std::size_t>(n)], "Drug " + std::to_string(n)) << n;
  std::array<std::string, kLMPlatser> skeppade{};
  ASSERT_TRUE(LasLMNamnFil(std::string(QV_TEST_DATA_DIR) + "/LMNamn.dat", skeppade, &fel)) << fel;
  EXPECT_EQ(namn[41], skeppade[41]);
  EXPECT_EQ(namn[42], skeppade[42]);
}

// The name file holds Windows-1252: a name with a character it has no byte for is refused and
// nothing changes, so no name other than the one typed is ever written; every name it can hold
// comes back as typed.
TEST_F(DrugNameFiles, ARenameIsStoredAsTypedOrRefused) {
  struct Fall {
    const char* namn;
    bool tas;
  } fall[] = {
      {"Ketamin \xE2\x82\xAC \xC3\xA4\xC3\xB6 \xE2\x80\x9Cx\xE2\x80\x9D ?", true},  // € ä ö “ ” and a '?'
      {"\xE3\x82\xB1\xE3\x82\xBF\xE3\x83\x9F\xE3\x83\xB3", false},                    // katakana
      {"Propofol \xF0\x9F\x98\x80", false},                                             // an emoji
  };
  Simulation s;
  ASSERT_TRUE(test::Lyckas(BytLMNamn, s, 3, "Before", dir.string(), QV_TEST_DATA_DIR));
  for (const Fall& f : fall) {
    SCOPED_TRACE(f.namn);
    const auto tabell = s.gLMNamn;
    const std::string fil = Contents();
    std::string fel;
    EXPECT_EQ(BytLMNamn(s, 3, f.namn, dir.string(), QV_TEST_DATA_DIR, &fel), f.tas) << fel;
    std::array<std::string, 51> namn{};
    ASSERT_TRUE(LasLMNamnFil(own, namn, &fel)) << fel;
    if (f.tas) {
      EXPECT_EQ(namn[3], f.namn);
      EXPECT_EQ(RTrim(s.gLMNamn[3]), f.namn);
    } else {
      EXPECT_NE(fel.find(UtanforCp1252(f.namn)), std::string::npos) << fel;
      EXPECT_EQ(s.gLMNamn, tabell);
      EXPECT_EQ(Contents(), fil);
    }
  }
}

// The start-up takes the trainee's own names only when they read; a damaged file of theirs is
// named in full and left exactly as it is, and the run has the shipped names.
TEST_F(DrugNameFiles, ADamagedOwnFileIsNamedInFullAndLeftAlone) {
  std::string varning = "x";
  EXPECT_EQ(StartNamnMapp(dir.string(), &varning), "") << "no own file: the shipped names";
  EXPECT_EQ(varning, "");
  EXPECT_EQ(StartNamnMapp("", &varning), "");

  std::array<std::string, kLMPlatser> namn{};
  for (int n = 1; n <= 42; ++n) namn[static_cast<std::size_t>(n)] = "Own " + std::to_string(n);
  const std::string good = LMNamnFilData(namn);
  Write(good);
  EXPECT_EQ(StartNamnMapp(dir.string(), &varning), dir.string());
  EXPECT_EQ(varning, "");

  std::string longName = good;
  longName[50 * 6] = 60;  // record 7 claims a name of 60 characters
  const std::string damaged[] = {"", good.substr(0, 1000), longName};
  for (const std::string& d : damaged) {
    Write(d);
    EXPECT_EQ(StartNamnMapp(dir.string(), &varning), "") << d.size();
    EXPECT_NE(varning.find(fs::absolute(own).string()), std::string::npos) << varning;
    EXPECT_EQ(Contents(), d) << "the file is left for the trainee to look at";
  }
}

}  // namespace
}  // namespace qv
