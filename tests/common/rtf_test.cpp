#include "common/rtf.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A character written as an escape is text like any other: it cannot open a tag of the page.
TEST(CaseTexts, EscapedCharactersStayText) {
  EXPECT_EQ(RtfTillHtml("{\\rtf1 a\\'3cb\\'3e\\'26c}"), "<p>a&lt;b&gt;&amp;c</p>");
  EXPECT_EQ(RtfTillHtml("{\\rtf1 {\\fonttbl \\'3c}x}"), "<p>x</p>");
}

TEST(CaseTexts, OnlyARichTextDocumentCountsAsOne) {
  for (const char* ja : {"{\\rtf1\\ansi x}", "\xEF\xBB\xBF{\\rtf1}", "\r\n {\\rtf"}) EXPECT_TRUE(ArRtf(ja)) << ja;
  for (const char* nej : {"", "{\\rt", "plain words", "\x89PNG", "{\\pict}", "x{\\rtf1}"}) EXPECT_FALSE(ArRtf(nej)) << nej;
}

}  // namespace
}  // namespace qv
