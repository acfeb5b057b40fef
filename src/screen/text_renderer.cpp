#include "screen/text_renderer.h"

#include "platform/draw_layer.h"
#include "state/screen_map.h"

namespace tessoly {

namespace {

// The next colour of a wacky run: one up, and back to 0 after 168.
std::int16_t nextWackyColour(std::int16_t colour) {
  const int next = colour + 1;
  return static_cast<std::int16_t>(next > 168 ? 0 : next);
}

// Rounds towards minus infinity, unlike C++'s division.
int floorDivide(int a, int b) {
  const int quotient = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

}  // namespace

std::int16_t drawText(Screen& screen, const FontTable& font, std::string_view text, const TextStyle& style) {
  const int cellSize = style.size > 10 ? 10 : (style.size < 1 ? 1 : style.size);
  const int top = floorDivide(style.y, cellSize);
  // Wide enough for any text length: a centred long text starts far off the left edge.
  const long long width = static_cast<long long>(text.size()) * kGlyphColumns * cellSize;
  const long long left = style.x == kCentredX ? kScreenCentreX - width / 2 : style.x;

  std::int16_t colour = style.colour;
  std::int16_t cellColour = 0;
  long long pen = 0;
  for (const char ch : text) {
    const unsigned char code = static_cast<unsigned char>(ch);
    for (int r = 1; r <= kGlyphRows; ++r) {
      for (int q = 1; q <= kGlyphColumns; ++q) {
        // Codes beyond the table draw as blanks.
        const std::int16_t v = code <= 128 ? font.cells[code][r][q] : 0;
        if (v == 0) {
          cellColour = 0;
        } else if (v == 1) {
          cellColour = colour;
          if (style.wacky) colour = nextWackyColour(colour);
        }
        const bool fill = style.background == TextBackground::Opaque || cellColour != 0;
        if (!fill) continue;
        const long long cellX = left + pen + static_cast<long long>(q - 1) * cellSize;
        const int cellY = (top + r) * cellSize;
        if (cellX + cellSize <= 0 || cellX >= kScreenWidth) continue;
        fillRectangle(screen, static_cast<int>(cellX), cellY, static_cast<int>(cellX) + cellSize - 1,
                      cellY + cellSize - 1, static_cast<std::uint8_t>(cellColour & 0xFF));
      }
    }
    pen += static_cast<long long>(kGlyphColumns) * cellSize;
  }
  return colour;
}

}  // namespace tessoly
