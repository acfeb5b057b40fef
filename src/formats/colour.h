#pragma once
// Colours as the VGA palette holds them, 6 bits a component, and their 8-bit forms in files and
// on a modern screen.
#include <array>
#include <cstdint>

namespace tessoly {

using SixBitColour = std::array<std::uint8_t, 3>;  // red, green, blue, 0 to 63 each
using SixBitPalette = std::array<SixBitColour, 256>;

// Spread over the full 8-bit range, as a screen shows it: 0 stays 0, 63 becomes 255.
constexpr std::uint8_t sixToEightBits(std::uint8_t value) {
  value &= 0x3F;
  return static_cast<std::uint8_t>((value << 2) | (value >> 4));
}
// Multiplied by 4, as a PCX file stores it: 63 becomes 252.
constexpr std::uint8_t sixBitsTimesFour(std::uint8_t value) { return static_cast<std::uint8_t>((value & 0x3F) * 4); }
// 8 bits to 6: the top 6 bits. Programs widen 6-bit colours to 8 bits either by repeating the top
// bits below (sixToEightBits) or by times 4 (sixBitsTimesFour); both put the 6-bit value in the top
// 6 bits, so both come back exactly.
constexpr std::uint8_t eightToSixBits(std::uint8_t value) { return static_cast<std::uint8_t>(value >> 2); }

}  // namespace tessoly
