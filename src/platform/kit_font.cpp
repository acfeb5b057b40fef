// Stand-in glyphs until the real fonts land: a box for every printable character, blanks elsewhere.
#include "platform/kit_font.h"

namespace tessoly {

namespace {

std::uint8_t boxRow(unsigned char code, int row, int first, int last) {
  if (code < 33 || code > 126 || row < first || row > last) return 0;
  return (row == first || row == last) ? 0x7E : 0x42;
}

}  // namespace

std::uint8_t kitGlyphRow(unsigned char code, int row) { return boxRow(code, row, 2, 11); }
std::uint8_t textGlyphRow(unsigned char code, int row) { return boxRow(code, row, 2, 13); }

}  // namespace tessoly
