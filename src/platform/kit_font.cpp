#include "platform/kit_font.h"

#include <array>

namespace tessoly {
namespace {

constexpr int kKitRows = 14;
constexpr int kTextRows = 16;
constexpr int kFirstDrawn = 32;
constexpr int kLastDrawn = 127;

using Rows = std::array<std::uint8_t, kKitRows>;

// The glyphs of codes 32 to 127, made from the pictures in data/kitfont8x14.txt.
constexpr Rows kDrawnRows[kLastDrawn - kFirstDrawn + 1] = {
#include "platform/kit_font_rows.inc"
};

// Every code without a picture shows as a small box, so that a stray byte is visible; 0 and 255
// are blank.
constexpr Rows kBox = {0x00, 0x00, 0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00, 0x00, 0x00};
constexpr Rows kBlank = {};

constexpr const Rows& rowsOf(int code) {
  if (code >= kFirstDrawn && code <= kLastDrawn) return kDrawnRows[code - kFirstDrawn];
  return code == 0 || code == 255 ? kBlank : kBox;
}

}  // namespace

std::uint8_t kitGlyphRow(unsigned char code, int row) {
  if (row < 0 || row >= kKitRows) return 0;
  return rowsOf(code)[static_cast<std::size_t>(row)];
}

// The text screen's 8x16 cell is the kit glyph with a blank row above and below.
std::uint8_t textGlyphRow(unsigned char code, int row) {
  if (row < 1 || row >= kTextRows - 1) return 0;
  return kitGlyphRow(code, row - 1);
}

}  // namespace tessoly
