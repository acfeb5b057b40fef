#pragma once
// The 6x8 font as the editor holds it after reading the font file.
#include <cstdint>

namespace tessoly {

// A glyph's cells.
constexpr int kGlyphColumns = 6;
constexpr int kGlyphRows = 8;

// cells[code][row][column], code 0 to 128, row 1 to 8, column 1 to 6 (index 0 unused). A cell is 0
// (unlit), 1 (lit) or anything else (the previous cell's colour again).
struct FontTable {
  std::int16_t cells[129][kGlyphRows + 1][kGlyphColumns + 1] = {};
};

}  // namespace tessoly
