#pragma once
// The editor's start-up palette (alt.pal): what each entry is for, and the file made from it.
#include <array>
#include <cstdint>
#include <vector>

namespace tessoly::tools {

// One palette entry in the VGA's 6-bit components, 0 to 63.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

using PaletteDesign = std::array<Rgb, 256>;

// Entries the editor's screens use by number.
constexpr int kMagentaBackground = 5;    // help pages
constexpr int kGreyFirst = 16;           // black ...
constexpr int kGreyLast = 31;            // ... white; prompts and messages use 26, 28, 29 and 31
constexpr int kLabelRed = 32;            // colour readout: "R" and its number
constexpr int kLabelGreen = 45;          // "G"
constexpr int kNumberGreen = 46;         // the green number
constexpr int kCursorColour = 95;        // the crosshair
constexpr int kLabelBlue = 63;           // "B" and its number
constexpr int kHelpText = 106;           // help text on the magenta page

// Layout:
//   0-15     the 16 colours of the PC's text mode
//   16-31    grey ramp, black to white
//   32-63    a spectrum of clear colours, red through orange, yellow, green and cyan to blue
//   64-255   twelve ramps of 16 shades, dark to light: skin, fire, parchment, earth, green,
//            moss, teal, blue, violet, rose, red, slate
PaletteDesign startupPalette();

// The 1536-byte palette file: per entry red, green, blue, each a 16-bit little-endian value.
std::vector<std::uint8_t> encodePaletteFile(const PaletteDesign& palette);

}  // namespace tessoly::tools
