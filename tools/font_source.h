#pragma once
// The readable sources of the two fonts and what is made from them: the editor's 6x8 font becomes
// fontdata.dat, the graphics kit's 8x14 font becomes a table of glyph rows compiled into the kit.
//
// Source format: for every code of the font, a header line "code N" (anything after N is a note,
// e.g. the character itself), then one line a glyph row, one character a cell, '#' for ink and
// '.' for none. Blank lines and lines starting with "//" are skipped between glyphs.
#include <cstdint>
#include <string>
#include <vector>

namespace tessoly::tools {

struct FontShape {
  int firstCode;
  int lastCode;
  int rows;
  int columns;
  int codes() const { return lastCode - firstCode + 1; }
};

constexpr FontShape kEditorFont{1, 126, 8, 6};  // data/font6x8.txt
constexpr FontShape kKitFont{32, 127, 14, 8};   // data/kitfont8x14.txt

// Cells of one glyph, [row][column] from the top left; 1 is ink.
using Glyph = std::vector<std::vector<std::uint8_t>>;
// Glyphs of every code of the font; code c is at index c - shape.firstCode.
using FontGlyphs = std::vector<Glyph>;

// Throws std::runtime_error with the line number for a malformed source, a code outside the
// font's range, a code drawn twice or a code missing.
FontGlyphs parseFontSource(const std::string& source, const FontShape& shape);

// The 6048 values of the 6x8 font, code 1 first, one line of six comma-separated values per glyph
// row. Every line ends in CR LF: the program's reader takes a lone line feed for part of a value,
// and a comma before the line end for an extra value.
std::string renderFontData(const FontGlyphs& glyphs);

// The kit font's rows as C++ initialisers, one braced line of bytes a glyph, bit 7 the leftmost cell.
std::string renderGlyphRows(const FontGlyphs& glyphs, const FontShape& shape);

}  // namespace tessoly::tools
