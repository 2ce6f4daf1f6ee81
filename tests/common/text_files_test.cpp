#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/files.h"
#include "common/smoothing.h"
#include "common/text.h"

namespace qv {
namespace {

TEST(Text, FixedWidthAndTrim) {
  EXPECT_EQ(Fixed("Propofol", 10), "Propofol  ");
  EXPECT_EQ(Fixed(std::string(35, 'x'), 30), std::string(30, 'x'));
  EXPECT_EQ(RTrim("ab  "), "ab");
  EXPECT_EQ(Trim("  ab  "), "ab");
  EXPECT_EQ(Trim("   "), "");
  // Widths count characters: a name with a micro sign keeps its column.
  EXPECT_EQ(Fixed("5 \xC2\xB5g/ml", 10), "5 \xC2\xB5g/ml   ");
  EXPECT_EQ(Fixed("\xC3\xA4\xC3\xA4\xC3\xA4", 2), "\xC3\xA4\xC3\xA4");
  EXPECT_EQ(Utf8Length("\xC2\xB5g"), 2u);
  EXPECT_EQ(FixedBytes("ab", 4), "ab  ");
}

TEST(Text, Windows1252RoundTrip) {
  std::string bytes = "S\xE4ngen \x80 \xB5g";  // ä, euro sign, micro sign
  std::string utf8 = Cp1252ToUtf8(bytes);
  EXPECT_EQ(utf8, "S\xC3\xA4ngen \xE2\x82\xAC \xC2\xB5g");
  EXPECT_EQ(Utf8ToCp1252(utf8), bytes);
  EXPECT_EQ(Utf8ToCp1252("\xE2\x98\x83"), "?");  // a snowman has no 8-bit code
}

// What a fixed-record file cannot hold is named, each character once; everything it can hold,
// the bytes 0x80 to 0x9F included, and a question mark typed as such, is not.
TEST(Text, CharactersWindows1252CannotHoldAreNamedOnce) {
  struct Fall { const char* text; const char* utanfor; } fall[] = {
      {"Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\xB0 \xE2\x80\x9Cx\xE2\x80\x9D ?", ""},        // é € ‰ “ ”
      {"\xE3\x82\xB1\xE3\x82\xBF\xE3\x83\x9F\xE3\x83\xB3", "\xE3\x82\xB1\xE3\x82\xBF\xE3\x83\x9F\xE3\x83\xB3"},  // katakana
      {"Drug \xF0\x9F\x98\x80 \xF0\x9F\x98\x80 \xC5\x81", "\xF0\x9F\x98\x80\xC5\x81"},  // an emoji twice, Ł
      {"\xC2\x81", "\xC2\x81"},  // U+0081: the byte 0x81 is undefined in the code page
      {"a\xFF" "b", "\xEF\xBF\xBD"},  // no UTF-8 at all
  };
  for (const Fall& f : fall) {
    EXPECT_EQ(UtanforCp1252(f.text), f.utanfor) << f.text;
    if (*f.utanfor == 0) {
      EXPECT_EQ(Cp1252ToUtf8(Utf8ToCp1252(f.text)), f.text);
    }
  }
}

TEST(Files, CaseInsensitiveLookupAndAtomicWrite) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "qv_files_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "Mask.bmp") << "x"; }
  EXPECT_EQ(fs::path(FindFileNoCase(dir.string(), "MASK.bmp")).filename(), "Mask.bmp");
  EXPECT_EQ(FindFileNoCase(dir.string(), "none.bmp"), "");
  EXPECT_EQ(FindFileNoCase(dir.string(), "../etc/passwd"), "");

  std::string err, back;
  ASSERT_TRUE(WriteFileAtomic((dir / "out.dat").string(), "first", &err)) << err;
  ASSERT_TRUE(WriteFileAtomic((dir / "out.dat").string(), "second", &err)) << err;
  ASSERT_TRUE(ReadWholeFile((dir / "out.dat").string(), back));
  EXPECT_EQ(back, "second");
  EXPECT_FALSE(fs::exists(dir / "out.dat.tmp"));
  // A folder that does not exist: the write fails and says so.
  EXPECT_FALSE(WriteFileAtomic((dir / "missing" / "x.dat").string(), "x", &err));
  EXPECT_NE(err.find("x.dat"), std::string::npos);
  fs::remove_all(dir);
}

TEST(Smoothing, UtjamnaAndMinstaVarde) {
  float p = 1, q = 11, r = 0.9f;
  const float expected[] = {2.0f, 2.9f, 3.71f};
  for (float e : expected) {
    Utjamna(p, q, r);
    EXPECT_NEAR(p, e, 1e-5);
  }
  float a = 5, one = 1, zero = 0;
  Utjamna(a, q, one);
  EXPECT_EQ(a, 5);
  Utjamna(a, q, zero);
  EXPECT_EQ(a, 11);
  float x = 2, y = 2, z = 3;
  EXPECT_EQ(MinstaVarde(x, y), 2);
  EXPECT_EQ(MinstaVarde(x, z), 2);
  EXPECT_EQ(MinstaVarde(z, x), 2);
}

}  // namespace
}  // namespace qv
