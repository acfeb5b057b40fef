/*
 * Parses a text picture of a font into a cell matrix per code, then renders the matrix either as
 * the editor's comma-separated data file or as C++ byte initialisers for the kit. The parser reads
 * line by line with one piece of state: code is -1 while a header is expected and holds the
 * glyph's code while rows are collected. Each header must therefore be followed by exactly
 * shape.rows rows. Every error throws std::runtime_error naming the line.
 */
#include "font_source.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tessoly::tools {
namespace {

[[noreturn]] void fail(int lineNumber, const std::string& what) {
  throw std::runtime_error("font source line " + std::to_string(lineNumber) + ": " + what);
}

// Parses the code of a "code N ..." header; returns -1 when the line is no header.
int headerCode(const std::string& line, int lineNumber, const FontShape& shape) {
  // rfind at position 0 can only match at the start of the line, so this tests for the prefix
  // without scanning the line.
  if (line.rfind("code ", 0) != 0) return -1;
  std::size_t end = 5;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  // Rejects a missing number, more than three digits (which also keeps stoi from overflowing), and
  // digits that run into other text, as in "code 12a"; only a space may start a note.
  if (end == 5 || end - 5 > 3 || (end < line.size() && line[end] != ' ')) fail(lineNumber, "expected a number after \"code\"");
  const int code = std::stoi(line.substr(5, end - 5));
  if (code < shape.firstCode || code > shape.lastCode) {
    fail(lineNumber, "code " + std::to_string(code) + " is outside " + std::to_string(shape.firstCode) + " to " +
                         std::to_string(shape.lastCode));
  }
  return code;
}

}  // namespace

FontGlyphs parseFontSource(const std::string& source, const FontShape& shape) {
  const auto rows = static_cast<std::size_t>(shape.rows);
  const auto columns = static_cast<std::size_t>(shape.columns);
  // Every glyph starts all zero. drawn records which codes have had a header, so a repeated header
  // is caught here and a missing code after the loop.
  FontGlyphs glyphs(static_cast<std::size_t>(shape.codes()), Glyph(rows, std::vector<std::uint8_t>(columns, 0)));
  std::vector<bool> drawn(glyphs.size(), false);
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
      code = headerCode(line, lineNumber, shape);
      if (code < 0) fail(lineNumber, "expected a \"code N\" header");
      // headerCode has already checked the range, so the index is within drawn.
      if (drawn[code - shape.firstCode]) fail(lineNumber, "code " + std::to_string(code) + " is drawn twice");
      drawn[code - shape.firstCode] = true;
      rowsRead = 0;
      continue;
    }
    // Only a trailing CR is removed, so trailing spaces make a row too long.
    if (line.size() != columns) {
      fail(lineNumber, "row " + std::to_string(rowsRead + 1) + " of code " + std::to_string(code) + " is not " +
                           std::to_string(columns) + " characters");
    }
    for (std::size_t column = 0; column < columns; ++column) {
      const char cell = line[column];
      if (cell != '#' && cell != '.') fail(lineNumber, "cells are '#' or '.'");
      glyphs[static_cast<std::size_t>(code - shape.firstCode)][static_cast<std::size_t>(rowsRead)][column] =
          cell == '#' ? 1 : 0;
    }
    // After the last row the parser expects a header again; for the 6x8 font that happens after 8
    // rows.
    if (++rowsRead == shape.rows) code = -1;
  }
  // Reaching the end inside a glyph means the glyph was cut short; lineNumber then holds the last
  // line read.
  if (code >= 0) fail(lineNumber, "code " + std::to_string(code) + " has fewer than " + std::to_string(rows) + " rows");
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (!drawn[i]) {
      throw std::runtime_error("font source: code " + std::to_string(shape.firstCode + static_cast<int>(i)) +
                               " is missing");
    }
  }
  return glyphs;
}

std::string renderFontData(const FontGlyphs& glyphs) {
  std::string text;
  // For the 6x8 font, 126 glyphs times 8 rows times 6 values give the 6048 values.
  for (const Glyph& glyph : glyphs) {
    for (const auto& row : glyph) {
      for (std::size_t column = 0; column < row.size(); ++column) {
        if (column > 0) text += ',';
        text += row[column] ? '1' : '0';
      }
      text += "\r\n";
    }
  }
  return text;
}

std::string renderGlyphRows(const FontGlyphs& glyphs, const FontShape& shape) {
  std::string text = "// Made by make_fontdata --kit from data/kitfont8x14.txt: edit that file, not this one.\n";
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    text += "{";
    for (std::size_t row = 0; row < glyphs[i].size(); ++row) {
      unsigned bits = 0;
      for (std::size_t column = 0; column < glyphs[i][row].size(); ++column) {
        // Column 0 sets 0x80 and column 7 sets 0x01, so a row with ink only in columns 0 and 7
        // renders as 0x81.
        if (glyphs[i][row][column]) bits |= 0x80u >> column;
      }
      char byte[8];
      // "0x%02X" writes four characters for a value up to 0xFF, well within the 8-byte buffer.
      std::snprintf(byte, sizeof byte, "0x%02X", bits);
      text += (row > 0 ? ", " : "") + std::string(byte);
    }
    text += "},  // " + std::to_string(shape.firstCode + static_cast<int>(i)) + "\n";
  }
  return text;
}

}  // namespace tessoly::tools
