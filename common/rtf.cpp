/*
 * Converts the rich-text subset to HTML in one pass, keeping a stack of Lage states: '{' pushes a
 * copy of the current state and '}' pops it, so formatting set inside a group ends with that
 * group. Plain characters are HTML-escaped into a byte run. Each brace or formatting word first
 * flushes that run, which converts it from Windows-1252 to UTF-8 and wraps it in a span showing
 * the state then in force.
 */
#include "common/rtf.h"

#include <cctype>
#include <vector>

#include "common/text.h"

namespace qv {

namespace {
struct Lage {
  bool fet = false, kursiv = false;
  int storlek = 0;        // half-points, 0 = default
  bool hoppaOver = false; // inside a destination group (font table, colour table ...)
};

void Escape(std::string& out, char c) {
  switch (c) {
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '&': out += "&amp;"; break;
    default: out += c;
  }
}
}  // namespace

bool ArRtf(const std::string& data) {
  // A UTF-8 byte-order mark and leading white space are passed over; empty data leaves i at 0, the
  // comparison fails and the result is false.
  std::size_t i = data.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
  return data.compare(i, 5, "{\\rtf") == 0;
}

std::string RtfTillHtml(const std::string& rtf) {
  std::string html, bytes;  // bytes: 8-bit run not yet converted
  std::vector<Lage> stack{Lage{}};
  std::string oppen;        // the currently open span's style
  auto flush = [&] {
    if (bytes.empty()) return;
    std::string u = Cp1252ToUtf8(bytes);
    bytes.clear();
    const Lage& l = stack.back();
    std::string stil;
    if (l.fet) stil += "font-weight:bold;";
    if (l.kursiv) stil += "font-style:italic;";
    // Half-points become points by integer division: \fs24 gives 12pt, and \fs25 also gives 12pt.
    if (l.storlek > 0) stil += "font-size:" + std::to_string(l.storlek / 2) + "pt;";
    if (stil.empty()) html += u;
    else html += "<span style=\"" + stil + "\">" + u + "</span>";
  };
  auto text = [&](char c) {
    if (stack.back().hoppaOver) return;
    std::string tmp;
    Escape(tmp, c);
    bytes += tmp;
  };
  html += "<p>";
  std::size_t i = 0, n = rtf.size();
  while (i < n) {
    char c = rtf[i];
    if (c == '{') {
      flush();
      stack.push_back(stack.back());
      ++i;
      // The \* marker right after a brace makes the new group skip its text until its closing
      // brace.
      if (i + 1 < n && rtf[i] == '\\' && rtf[i + 1] == '*') stack.back().hoppaOver = true;
      continue;
    }
    if (c == '}') {
      flush();
      // The bottom state is never popped, so a stray closing brace cannot empty the stack.
      if (stack.size() > 1) stack.pop_back();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') { ++i; continue; }
    if (c != '\\') { text(c); ++i; continue; }
    // A control word, symbol or escape.
    ++i;
    if (i >= n) break;
    char d = rtf[i];
    if (d == '\\' || d == '{' || d == '}') { text(d); ++i; continue; }
    if (d == '\'') {
      if (i + 2 < n + 0 && std::isxdigit(static_cast<unsigned char>(rtf[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(rtf[i + 2]))) {
        // The two hex digits give one Windows-1252 byte, which is converted to UTF-8 with the rest
        // of the run at the next flush.
        text(static_cast<char>(std::stoi(rtf.substr(i + 1, 2), nullptr, 16)));
        i += 3;
      } else {
        ++i;
      }
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(d))) { ++i; continue; }
    std::string ord;
    while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i]))) ord += rtf[i++];
    bool harTal = false, neg = false;
    int tal = 0;
    if (i < n && rtf[i] == '-') { neg = true; ++i; }
    while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i]))) {
      harTal = true;
      tal = tal * 10 + (rtf[i++] - '0');
      // Clamping keeps a long digit run from overflowing int.
      if (tal > 100000) tal = 100000;
    }
    if (neg) tal = -tal;
    if (i < n && rtf[i] == ' ') ++i;  // the delimiter blank belongs to the control word
    Lage& l = stack.back();
    if (ord == "par") { flush(); if (!l.hoppaOver) html += "</p><p>"; }
    else if (ord == "line") { flush(); if (!l.hoppaOver) html += "<br>"; }
    else if (ord == "tab") { text(' '); }
    else if (ord == "b") { flush(); l.fet = !harTal || tal != 0; }
    else if (ord == "i") { flush(); l.kursiv = !harTal || tal != 0; }
    else if (ord == "fs") { flush(); l.storlek = harTal ? tal : 0; }
    else if (ord == "plain") { flush(); l.fet = l.kursiv = false; l.storlek = 0; }
    else if (ord == "fonttbl" || ord == "colortbl" || ord == "stylesheet" || ord == "info" || ord == "pict") l.hoppaOver = true;
  }
  // Text after the last brace or control word is still pending and is written here.
  flush();
  html += "</p>";
  return html;
}

}  // namespace qv
