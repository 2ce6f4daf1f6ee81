// The evaluation's heart-rate limits by age are compiled into the engine from
// data/tables/heart_rate_by_age.tsv by `mktables --engine`. A fault in the table stops the
// build there, with the file and line, rather than leaving a child's age without limits, two
// bands for one age, a limit the evaluation cannot hold, or an older child judged as an adult:
// the generator run here on the shipped table and on broken copies of it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/submodels.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

const fs::path kKalla = QV_SOURCE_DIR "/data/tables/heart_rate_by_age.tsv";

std::string Las(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream o;
  o << in.rdbuf();
  return o.str();
}

struct Korning {
  int status = -1;   // the exit status, -1 when it did not exit
  std::string fel;   // what it wrote to stderr
};

// mktables --engine <src> <ut>, its stderr in a file beside the output.
Korning Mktables(const fs::path& src, const fs::path& ut) {
  const fs::path felFil = ut.parent_path() / "stderr.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(felFil.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) dup2(fd, 2);
    execl(QV_MKTABLES, QV_MKTABLES, "--engine", src.c_str(), ut.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Korning k;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) k.status = WEXITSTATUS(status);
  k.fel = Las(felFil);
  return k;
}

struct HeartRateTable : ::testing::Test {
  fs::path dir, src, ut;
  std::vector<std::string> rader;  // the shipped table's lines
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qv_heart_rate_" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    src = dir / "src";
    ut = dir / "gen";
    fs::create_directories(src);
    std::istringstream in(Las(kKalla));
    for (std::string rad; std::getline(in, rad);) rader.push_back(rad);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The line of the band that starts at `fran` months (its line number is its index + 1).
  std::size_t Band(const std::string& fran) const {
    for (std::size_t i = 0; i < rader.size(); ++i)
      if (rader[i].rfind(fran + "\t", 0) == 0) return i;
    ADD_FAILURE() << "no band from " << fran << " months";
    return 0;
  }
  void Skriv(const std::vector<std::string>& r) const {
    std::ofstream o(src / "heart_rate_by_age.tsv", std::ios::binary);
    for (const std::string& rad : r) o << rad << "\n";
  }
};

// Cell `kolumn` (0-based) of a tab-separated line set to `varde`.
std::string MedCell(const std::string& rad, std::size_t kolumn, const std::string& varde) {
  std::vector<std::string> celler;
  std::istringstream in(rad);
  for (std::string c; std::getline(in, c, '\t');) celler.push_back(c);
  celler.at(kolumn) = varde;
  std::string ut;
  for (std::size_t i = 0; i < celler.size(); ++i) ut += (i ? "\t" : "") + celler[i];
  return ut;
}

TEST_F(HeartRateTable, TheShippedTableGivesOneRowPerBandFromBirthToEighteenYears) {
  Skriv(rader);
  const Korning k = Mktables(src, ut);
  ASSERT_EQ(k.status, 0) << k.fel;
  const std::string inc = Las(ut / "heart_rate_by_age.inc");
  EXPECT_NE(inc.find("\n{0, 3, "), std::string::npos) << inc;
  EXPECT_NE(inc.find("\n{180, 216, 30, 140},\n"), std::string::npos) << inc;
}

TEST_F(HeartRateTable, AFaultyBandStopsTheBuildWithItsLine) {
  struct Fel {
    const char* namn;
    std::string fran;  // the band changed (its first cell)
    std::size_t kolumn;
    const char* varde;
    const char* sager;  // what the message must say
  };
  const Fel fall[] = {
      {"a gap before a band", "12", 0, "13", "the band starts at 13 months, the one before ends at 12"},
      {"an overlap with the band before", "12", 0, "11", "the band starts at 11 months, the one before ends at 12"},
      {"a band that ends where it starts", "12", 1, "12", "to_months must be above from_months"},
      {"a limit that is not a whole rate", "12", 2, "60.5", "bradycardia_below '60.5' is not a whole number"},
      {"a tachycardia limit that is not a whole rate", "12", 3, "210.5", "tachycardia_above '210.5' is not a whole number"},
      {"an age that is not a whole month", "12", 1, "17.5", "to_months '17.5' is not a whole number"},
      {"a limit with no figure", "12", 3, "", "tachycardia_above '' is not a whole number"},
      {"limits the wrong way round", "12", 2, "211", "0 < bradycardia_below < tachycardia_above"},
      {"equal limits", "12", 3, "61", "0 < bradycardia_below < tachycardia_above"},
      {"no bradycardia limit", "12", 2, "0", "0 < bradycardia_below < tachycardia_above"},
      {"a band without its source", "12", 4, " ", "source is empty"},
      {"the last band ends before 18 years", "180", 1, "204", "the last band ends at 204 months, not at 216"},
      {"the last band ends after 18 years", "180", 1, "228", "the last band ends at 228 months, not at 216"},
  };
  for (const Fel& f : fall) {
    SCOPED_TRACE(f.namn);
    std::vector<std::string> r = rader;
    const std::size_t i = Band(f.fran);
    r[i] = MedCell(r[i], f.kolumn, f.varde);
    Skriv(r);
    fs::remove_all(ut);
    const Korning k = Mktables(src, ut);
    EXPECT_EQ(k.status, 1);
    EXPECT_NE(k.fel.find("heart_rate_by_age.tsv:" + std::to_string(i + 1) + ": "), std::string::npos) << k.fel;
    EXPECT_NE(k.fel.find(f.sager), std::string::npos) << k.fel;
    EXPECT_FALSE(fs::exists(ut / "heart_rate_by_age.inc"));
  }
  // The last band taken away: the table now ends at 180 months.
  std::vector<std::string> r = rader;
  r.erase(r.begin() + static_cast<std::ptrdiff_t>(Band("180")));
  Skriv(r);
  fs::remove_all(ut);
  const Korning k = Mktables(src, ut);
  EXPECT_EQ(k.status, 1);
  EXPECT_NE(k.fel.find("the last band ends at 180 months, not at 216"), std::string::npos) << k.fel;
  // No band at all.
  Skriv({rader[Band("0") - 1]});
  EXPECT_NE(Mktables(src, ut).fel.find("no age band"), std::string::npos);
}

// Every band's limits are its published centiles scaled as the adult's limits stand to the
// 15-18-year band's (30/43 and 140/104), rounded to the whole rate; the engine judges each age
// by them. The centiles are the review's table 2 (1st and 99th, /min), so a band whose figures
// were moved, in its limits or in the centiles written beside them, is caught.
TEST_F(HeartRateTable, EachBandsLimitsAreItsCentilesScaledAsTheAdultsAndTheEngineJudgesByThem) {
  struct Rad {
    int fran, till, forsta, nittionionde;
  };
  constexpr Rad kCentiler[] = {{0, 3, 107, 181},    {3, 6, 104, 175},    {6, 9, 98, 168},   {9, 12, 93, 161},
                                {12, 18, 88, 156},   {18, 24, 82, 149},   {24, 36, 76, 142}, {36, 48, 70, 136},
                                {48, 72, 65, 131},   {72, 96, 59, 123},   {96, 144, 52, 115}, {144, 180, 47, 108},
                                {180, 216, 43, 104}};
  constexpr double kUnder = 30.0 / 43.0, kOver = 140.0 / 104.0;
  for (const Rad& b : kCentiler) {
    SCOPED_TRACE(std::to_string(b.fran) + "-" + std::to_string(b.till) + " months");
    const long under = std::lround(b.forsta * kUnder), over = std::lround(b.nittionionde * kOver);
    const std::string rad = rader[Band(std::to_string(b.fran))];
    const std::string centiler = "centiles " + std::to_string(b.forsta) + " and " + std::to_string(b.nittionionde) + "/min";
    EXPECT_EQ(rad.rfind(std::to_string(b.fran) + "\t" + std::to_string(b.till) + "\t" + std::to_string(under) + "\t" +
                            std::to_string(over) + "\t",
                        0),
              0u)
        << rad;
    EXPECT_NE(rad.find(centiler), std::string::npos) << rad;
    for (int manad : {b.fran, b.till - 1}) {
      const Pulsgranser g = PulsgranserVidAlder(manad);
      EXPECT_EQ(g.under, static_cast<float>(under)) << manad << " months";
      EXPECT_EQ(g.over, static_cast<float>(over)) << manad << " months";
    }
  }
  const Pulsgranser vuxen = PulsgranserVidAlder(216);
  EXPECT_EQ(vuxen.under, 30.0f);
  EXPECT_EQ(vuxen.over, 140.0f);
}

}  // namespace
}  // namespace qv
