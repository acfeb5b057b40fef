#pragma once
// Palettes as 256 entries of 6-bit red, green and blue (what the VGA palette holds), the 8-bit
// colours of other programs, and the two text palette formats they use: GIMP's .gpl and
// JASC-PAL (Paint Shop Pro, also written by Aseprite and others).
#include <cstdint>
#include <string>

#include "platform/vga_dac.h"

namespace tessoly::convert {

using Palette = VgaDac::Entries;  // components 0 to 63

// 6 bits to 8: the top bits repeated below, so 0 -> 0 and 63 -> 255.
constexpr std::uint8_t sixToEightBits(std::uint8_t value) {
  return static_cast<std::uint8_t>(((value & 0x3F) << 2) | ((value & 0x3F) >> 4));
}
// 8 bits to 6: the top 6 bits. Programs widen 6-bit colours to 8 bits either by repeating the
// top bits below (as above) or by times 4 (as PCX files store them, 63 -> 252); both put the
// 6-bit value in the top 6 bits, so both come back exactly.
constexpr std::uint8_t eightToSixBits(std::uint8_t value) { return static_cast<std::uint8_t>(value >> 2); }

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
