#include "common/string_table.h"
#include "common/text_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

class StringTableFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_strings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  fs::path dir_;
};

TEST_F(StringTableFile, KeepsBlanksAndTurnsEscapedBreaksIntoCrLf) {
  const std::string path = Write("t.tsv",
                                 "\xEF\xBB\xBF# number<TAB>text\n"
                                 "1960\tTime: \n"
                                 "\n"
                                 "1567\t inserted.\r\n"
                                 "3\t  two blanks each side  \n"
                                 "1103\t - OFF\n"
                                 "77\tfirst\\nsecond\\n\n"
                                 "5\ta\ttab stays\n"
                                 "6\t\n"
                                 "# a comment between texts\n"
                                 "2\tHartman\xE2\x80\x99s solution");  // last line without LF
  StringTable t;
  std::string err;
  ASSERT_TRUE(t.load(path, &err)) << err;

  EXPECT_EQ(t.text(1960), "Time: ");
  EXPECT_EQ(t.text(1960) + "15", "Time: 15");
  EXPECT_EQ(t.text(1567), " inserted.");  // CR of a CR LF line is the terminator, not text
  EXPECT_EQ(t.text(3), "  two blanks each side  ");
  EXPECT_EQ(t.text(1103), " - OFF");
  EXPECT_EQ(t.text(77), "first\r\nsecond\r\n");
  EXPECT_EQ(t.text(5), "a\ttab stays");
  EXPECT_TRUE(t.has(6));
  EXPECT_EQ(t.text(6), "");
  EXPECT_EQ(t.text(2), "Hartman\xE2\x80\x99s solution");

  EXPECT_EQ(t.numbers(), (std::vector<int>{2, 3, 5, 6, 77, 1103, 1567, 1960}));
  EXPECT_FALSE(t.has(4));
  EXPECT_EQ(t.text(4), "");
  EXPECT_EQ(t.text(-1), "");
}

TEST_F(StringTableFile, BadLinesFailNamingFileAndLine) {
  struct Case {
    const char* what;
    std::string body;
    std::string line;  // expected "file:line" suffix
  };
  const std::vector<Case> cases = {
      {"no tab", "# c\n1\tok\n2 no tab here\n", ":3:"},
      {"letters in number", "12a\tx\n", ":1:"},
      {"empty number", "\tx\n", ":1:"},
      {"negative number", "1\tok\n-3\tx\n", ":2:"},
      {"blank before number", " 7\tx\n", ":1:"},
      {"number above 16 bits", "40000\tx\n", ":1:"},
      {"duplicate", "53\tone\n54\ttwo\n53\tthree\n", ":3:"},
      {"cut-off UTF-8", "1\tab\xE2\x80\n", ":1:"},
      {"stray UTF-8 byte", "1\tok\n2\t\xFF\n", ":2:"},
  };
  for (const Case& c : cases) {
    const std::string path = Write("bad.tsv", c.body);
    StringTable t;
    std::string err;
    EXPECT_FALSE(t.load(path, &err)) << c.what;
    EXPECT_NE(err.find(path + c.line), std::string::npos) << c.what << ": " << err;
    EXPECT_TRUE(t.numbers().empty()) << c.what;
  }
}

TEST_F(StringTableFile, DuplicateNamesBothLines) {
  const std::string path = Write("dup.tsv", "53\tone\n54\ttwo\n53\tthree\n");
  StringTable t;
  std::string err;
  ASSERT_FALSE(t.load(path, &err));
  EXPECT_NE(err.find(":3:"), std::string::npos) << err;
  EXPECT_NE(err.find("line 1"), std::string::npos) << err;
}

TEST_F(StringTableFile, MissingFileFailsAndFailedLoadKeepsOldTexts) {
  StringTable t;
  std::string err;
  ASSERT_TRUE(t.load(Write("good.tsv", "1\tTitle\n"), &err)) << err;

  const std::string missing = (dir_ / "none.tsv").string();
  EXPECT_FALSE(t.load(missing, &err));
  EXPECT_NE(err.find(missing), std::string::npos) << err;
  EXPECT_FALSE(t.load(Write("bad.tsv", "2\tfine\nbroken\n"), nullptr));

  EXPECT_EQ(t.text(1), "Title");
  EXPECT_FALSE(t.has(2));
}

// The shipped table: texts later code depends on by number, word for word.
TEST(StringTableShipped, HoldsTheTextsTheProgramUses) {
  StringTable t;
  std::string err;
  ASSERT_TRUE(t.load(QV_TEST_DATA_DIR "/strings.tsv", &err)) << err;

  const std::vector<int> nums = t.numbers();
  ASSERT_GT(nums.size(), 700u);
  for (std::size_t i = 1; i < nums.size(); ++i) EXPECT_LT(nums[i - 1], nums[i]);
  EXPECT_GE(nums.front(), 1);
  EXPECT_LE(nums.back(), 2124);
  for (int n : nums) {
    const std::string& s = t.text(n);
    EXPECT_FALSE(s.empty()) << n;
    EXPECT_EQ(s.find_first_of("\r\n"), std::string::npos) << n << " must be a single line";
  }

  const std::vector<std::pair<int, std::string>> expected = {
      {1, "Quorvane Anaesthesia Simulator"},
      {12, "Do you really want to finish this session?"},
      {27, "The simulation is finished. "},
      {28, "Don\xC2\xB4t remove the ventilator!"},
      {39, "Don\xC2\xB4t remove the ventilator!"},
      {43, "Would you like to print the anaesthetic record?"},
      {53, "Do you really want to finish this simulation?"},
      {79, "To normalize BE 0.3*BE*Weight(kg) mmol is needed. Normally half this dose is given "
           "(equivalent to    "},
      {101, "Amy Dorrit "},
      {141, "years"},
      {500, "&Program"},
      {558, "Quorvane's homepage"},
      {1050, "Hartman\xE2\x80\x99s solution"},
      {1103, " - OFF"},
      {1203, "OK"},
      {1250, " HR"},
      {1567, " inserted."},
      {1568, " started."},
      {1569, " removed."},
      {1615, "Anaesthetic machine is on."},
      {1629, "Gas mixture: Air only "},
      {1906, " 0   A L A R M"},
      {1960, "Time: "},
  };
  for (const auto& [n, words] : expected) {
    EXPECT_TRUE(t.has(n)) << n;
    EXPECT_EQ(t.text(n), words) << n;
  }
}

// What start-up asks of a table: every text the program asks for. An empty file and one cut
// short load without a fault of their own, but lack texts, and the answer names the file.
TEST_F(StringTableFile, AnEmptyOrCutTableLacksTheProgramsTextsAndSaysWhich) {
  const std::vector<int>& need = ProgramTextNumbers();
  ASSERT_GT(need.size(), 700u);
  for (int n : {1, 7, 8, 74, 101, 120, 1049, 1203, 1962}) EXPECT_TRUE(std::count(need.begin(), need.end(), n)) << n;

  std::string shipped;
  {
    std::ifstream in(QV_TEST_DATA_DIR "/strings.tsv", std::ios::binary);
    shipped.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  StringTable whole;
  std::string err;
  ASSERT_TRUE(whole.load(Write("whole.tsv", shipped), &err)) << err;
  EXPECT_TRUE(whole.holdsAll(need, &err)) << err;

  // Cut after the first line that holds text 1203: the texts after it are missing.
  const std::size_t cut = shipped.find('\n', shipped.find("\n1203\t") + 1) + 1;
  struct Case {
    const char* what;
    std::string bytes;
    std::string missing;  // a number the message names
  };
  const Case cases[] = {
      {"empty", "", " 1,"},
      {"only comments", "# number<TAB>text\n\n", " 1,"},
      {"cut short", shipped.substr(0, cut), std::to_string(*std::upper_bound(need.begin(), need.end(), 1203))},
  };
  for (const Case& c : cases) {
    const std::string path = Write("strings.tsv", c.bytes);
    StringTable t;
    ASSERT_TRUE(t.load(path, &err)) << c.what << ": " << err;
    err.clear();
    EXPECT_FALSE(t.holdsAll(need, &err)) << c.what;
    EXPECT_NE(err.find(path), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(c.missing), std::string::npos) << c.what << ": " << err;
  }
}

}  // namespace
}  // namespace qv
