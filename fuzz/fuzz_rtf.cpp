// Feeds arbitrary bytes to the reader of the case and about texts. Whatever the bytes, the HTML
// it gives is UTF-8 whose only markup is its own paragraphs, breaks and styled spans, properly
// nested, so a damaged text can garble its words but never the page around them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/rtf.h"

namespace {

bool IsUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// The markup the reader writes; any other '<' is a character of the text that escaped.
bool OnlyOwnMarkup(const std::string& html) {
  int p = 0, span = 0;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '>') return false;
    if (html[i] != '<') continue;
    std::size_t end = html.find('>', i);
    if (end == std::string::npos) return false;
    const std::string tag = html.substr(i, end - i + 1);
    if (tag == "<p>") ++p;
    else if (tag == "</p>") --p;
    else if (tag == "<br>") {}
    else if (tag.rfind("<span style=\"", 0) == 0 && tag.find('"', 13) == tag.size() - 2) ++span;
    else if (tag == "</span>") --span;
    else return false;
    if (p < 0 || p > 1 || span < 0 || span > 1) return false;
    i = end;
  }
  return p == 0 && span == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string rtf(reinterpret_cast<const char*>(data), size);
  (void)qv::ArRtf(rtf);
  const std::string html = qv::RtfTillHtml(rtf);
  if (!IsUtf8(html) || !OnlyOwnMarkup(html)) std::abort();
  return 0;
}
