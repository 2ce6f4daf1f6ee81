#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace qv {
namespace {

TEST(Numbers, CIntRoundsHalvesToEvenAndClamps) {
  struct Case { double in; int out; } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49999, 0}, {1e9, 32767}, {-1e9, -32768}, {std::nan(""), 0}};
  for (auto c : cases) EXPECT_EQ(CInt(c.in), c.out) << c.in;
  EXPECT_EQ(CLng(2147483647.0 * 2), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(CLng(100000.5), 100000);
}

TEST(Numbers, FormatPatterns) {
  struct Case { double v; const char* pat; const char* out; } cases[] = {
      {15, "##0", "15"},      {0, "##0", "0"},         {0.5, "#0.0", "0.5"},   {10, "#0.0", "10.0"},
      {7.5, "00.0", "07.5"},  {5, "00", "05"},         {125, "#00", "125"},   {7, "#00", "07"},
      {2.5, "##0", "3"},      {-2.5, "##0", "-3"},     {1.25, "##0.0##", "1.25"}, {1, "##0.0##", "1.0"},
      {0.1234, "##0.0##", "0.123"}, {-0.04, "#0.0", "0.0"}, {2.675, "#0.00", "2.68"},
      {12.0, "##0.0#", "12.0"}, {0.345, "##0.0#", "0.35"}, {1234.4, "###0", "1234"},
      {-0.4, "##0", "0"},     {-7, "000", "-007"},     {99999999.5, "0", "100000000"},
      {123456789, "#0", "123456789"},
      // Large numbers keep their own digits: whole ones past 32 bits, on either side of where
      // the digits stop being written without the general formatter, and a fraction short of
      // a half.
      {500000000, "0", "500000000"}, {100000000.4, "0", "100000000"}, {4294967296.0, "##0", "4294967296"},
      {4294967295.5, "0", "4294967296"}, {-6e12, "###", "-6000000000000"},
      {123456789012.0, "000", "123456789012"}, {999999999999999872.0, "0", "999999999999999872"},
      {1e18, "#0", "1000000000000000000"}, {-2e19, "0", "-20000000000000000000"},
      // A written half stored a hair below it still rounds up, small or large.
      {1.005, "0.00", "1.01"}, {10000.005, "0.00", "10000.01"}};
  for (auto c : cases) EXPECT_EQ(Format(c.v, c.pat), c.out) << c.v << " " << c.pat;
  EXPECT_EQ(Format(1.5, "#0.0", ','), "1,5");
}

TEST(Numbers, GeneralAndStr) {
  EXPECT_EQ(Str(15), " 15");
  EXPECT_EQ(Str(-3.5), "-3.5");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(General(0.1f), "0.1");
  EXPECT_EQ(General(1600), "1600");
  EXPECT_EQ(General(1.0 / 3.0), "0.3333333");
}

TEST(Numbers, ValReadsTheLongestLeadingNumber) {
  struct Case { const char* in; double out; } cases[] = {
      {"12", 12},    {"  3.5 mg", 3.5}, {"abc", 0}, {"", 0},     {"-4", -4},   {"1e3", 1000},
      {"1e", 1},     {"2,5", 2},        {".5", 0.5}, {"- 7", -7}, {"+", 0},    {"1e-999", 0}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
}

// A number too large for a double is a number out of every range, never "no number": the
// dose boxes refuse it with their range message instead of taking it for an empty box.
TEST(Numbers, ValReadsANumberBeyondADoubleAsAnInfinityOfItsSign) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::string nior(10000, '9');
  struct Case { std::string in; double out; } cases[] = {
      {"1e309", inf}, {"-1e309", -inf}, {"1e999 mg", inf}, {nior, inf}, {"-" + nior, -inf}, {nior + ".5e2", inf}};
  for (const auto& c : cases) EXPECT_EQ(Val(c.in), c.out) << c.in.substr(0, 12);
}

}  // namespace
}  // namespace qv
