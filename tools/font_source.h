#pragma once
// The readable source of the 6x8 font and the fontdata.dat text made from it.
//
// Source format: for every code 1 to 126, a header line "code N" (anything after N is a note,
// e.g. the character itself), then 8 rows of 6 characters, '#' for ink and '.' for none.
// Blank lines and lines starting with "//" are skipped between glyphs.
#include <array>
#include <cstdint>
#include <string>

namespace tessoly::tools {

constexpr int kFirstFontCode = 1;
constexpr int kLastFontCode = 126;
constexpr int kFontCodes = kLastFontCode - kFirstFontCode + 1;
constexpr int kGlyphRows = 8;
constexpr int kGlyphColumns = 6;

// Cells of one glyph, [row][column] from the top left; 1 is ink.
using Glyph = std::array<std::array<std::uint8_t, kGlyphColumns>, kGlyphRows>;
// Glyphs of codes 1 to 126; code c is at index c - 1.
using FontGlyphs = std::array<Glyph, kFontCodes>;

// Throws std::runtime_error with the line number for a malformed source, a code outside 1 to 126,
// a code drawn twice or a code missing.
FontGlyphs parseFontSource(const std::string& source);

// The 6048 values, code 1 first, one line of six comma-separated values per glyph row. Every line
// ends in CR LF: the program's reader takes a lone line feed for part of a value, and a comma before
// the line end for an extra value.
std::string renderFontData(const FontGlyphs& glyphs);

}  // namespace tessoly::tools
