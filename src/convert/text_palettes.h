#pragma once
// Palettes as 256 entries of 6-bit red, green and blue (what the VGA palette holds), the 8-bit
// colours of other programs, and the two text palette formats they use: GIMP's .gpl and
// JASC-PAL (Paint Shop Pro, also written by Aseprite and others).
#include <cstdint>
#include <string>

#include "formats/colour.h"

namespace tessoly::convert {

using Palette = SixBitPalette;  // components 0 to 63

bool looksLikeGimpPalette(const std::string& text);
bool looksLikeJascPalette(const std::string& text);

// Both read up to 256 colours of 0 to 255 into entries 0 on (entries not given are black) and
// throw ConvertError naming the line of anything else. An alpha value after each colour (GIMP's
// "Channels: RGBA", a fourth column in JASC) is read and dropped; `note` then says so.
Palette parseGimpPalette(const std::string& text, std::string* note = nullptr);
Palette parseJascPalette(const std::string& text, std::string* note = nullptr);

std::string formatGimpPalette(const Palette& palette, const std::string& name);
std::string formatJascPalette(const Palette& palette);

}  // namespace tessoly::convert
