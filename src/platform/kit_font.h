#pragma once
// The graphics kit's own 8x14 font (the prompt's echo) and the 8x16 font of the text screen.
#include <cstdint>

namespace tessoly {

// Row r (0 to 13) of the 8x14 glyph of `code`; bit 7 is the leftmost pixel.
std::uint8_t kitGlyphRow(unsigned char code, int row);
// Row r (0 to 15) of the 8x16 text-screen glyph of `code`; bit 7 is the leftmost pixel.
std::uint8_t textGlyphRow(unsigned char code, int row);

}  // namespace tessoly
