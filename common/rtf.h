#pragma once
// Case and about texts are written in a small subset of rich text (paragraphs, bold,
// italic, font size). This turns that subset into HTML for a rich-text label.
#include <string>

namespace qv {

// Windows-1252 escapes (\'hh) and plain 8-bit text become UTF-8; unknown control words
// and groups such as the font and colour tables are skipped.
std::string RtfTillHtml(const std::string& rtf);

// True when `data` is a rich-text document: it opens with the group "{\rtf". Anything else (an
// empty file, another format, bytes of a damaged copy) would show as garbled text.
bool ArRtf(const std::string& data);

}  // namespace qv
