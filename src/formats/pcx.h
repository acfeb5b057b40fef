#pragma once
// The ZSoft PCX image format, version 3.0 with a 256-colour palette: 8 bits a pixel in one plane,
// each row run-length encoded on its own, the palette after the byte 0x0C.
#include <cstdint>
#include <vector>

#include "formats/colour.h"

namespace tessoly {

// Encodes a width x height image of colour indices (row after row) with a palette of 6-bit
// components, which the file stores multiplied by 4. The header's resolution fields hold the
// screen's 320 x 200.
std::vector<std::uint8_t> encodePcx(int width, int height, const std::vector<std::uint8_t>& pixels,
                                    const SixBitPalette& palette);

// Encodes one row of pixels as runs of up to 63 equal bytes.
void encodePcxRow(const std::uint8_t* row, int count, std::vector<std::uint8_t>& out);

}  // namespace tessoly
