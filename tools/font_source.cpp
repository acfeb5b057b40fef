#include "font_source.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace tessoly::tools {
namespace {

[[noreturn]] void fail(int lineNumber, const std::string& what) {
  throw std::runtime_error("font source line " + std::to_string(lineNumber) + ": " + what);
}

// Parses the code of a "code N ..." header; returns -1 when the line is no header.
int headerCode(const std::string& line, int lineNumber) {
  if (line.rfind("code ", 0) != 0) return -1;
  std::size_t end = 5;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  if (end == 5 || end - 5 > 3 || (end < line.size() && line[end] != ' ')) fail(lineNumber, "expected a number after \"code\"");
  const int code = std::stoi(line.substr(5, end - 5));
  if (code < kFirstFontCode || code > kLastFontCode) fail(lineNumber, "code " + std::to_string(code) + " is outside 1 to 126");
  return code;
}

}  // namespace

FontGlyphs parseFontSource(const std::string& source) {
  FontGlyphs glyphs{};
  std::vector<bool> drawn(kFontCodes, false);
  std::istringstream in(source);
  std::string line;
  int lineNumber = 0;
  int code = -1;      // the glyph being read, -1 between glyphs
  int rowsRead = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a checkout with CR LF line ends
    if (code < 0) {
      if (line.empty() || line.rfind("//", 0) == 0) continue;
      code = headerCode(line, lineNumber);
      if (code < 0) fail(lineNumber, "expected a \"code N\" header");
      if (drawn[code - 1]) fail(lineNumber, "code " + std::to_string(code) + " is drawn twice");
      drawn[code - 1] = true;
      rowsRead = 0;
      continue;
    }
    if (line.size() != static_cast<std::size_t>(kGlyphColumns)) {
      fail(lineNumber, "row " + std::to_string(rowsRead + 1) + " of code " + std::to_string(code) + " is not 6 characters");
    }
    for (int column = 0; column < kGlyphColumns; ++column) {
      const char cell = line[static_cast<std::size_t>(column)];
      if (cell != '#' && cell != '.') fail(lineNumber, "cells are '#' or '.'");
      glyphs[static_cast<std::size_t>(code - 1)][static_cast<std::size_t>(rowsRead)][static_cast<std::size_t>(column)] =
          cell == '#' ? 1 : 0;
    }
    if (++rowsRead == kGlyphRows) code = -1;
  }
  if (code >= 0) fail(lineNumber, "code " + std::to_string(code) + " has fewer than 8 rows");
  for (int c = kFirstFontCode; c <= kLastFontCode; ++c) {
    if (!drawn[static_cast<std::size_t>(c - 1)]) throw std::runtime_error("font source: code " + std::to_string(c) + " is missing");
  }
  return glyphs;
}

std::string renderFontData(const FontGlyphs& glyphs) {
  std::string text;
  text.reserve(static_cast<std::size_t>(kFontCodes * kGlyphRows * (kGlyphColumns * 2 + 1)));
  for (const Glyph& glyph : glyphs) {
    for (const auto& row : glyph) {
      for (int column = 0; column < kGlyphColumns; ++column) {
        if (column > 0) text += ',';
        text += row[static_cast<std::size_t>(column)] ? '1' : '0';
      }
      text += "\r\n";
    }
  }
  return text;
}

}  // namespace tessoly::tools
