#include "tiles/transforms.h"

#include <array>
#include <utility>

#include "platform/hidden_cursor.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

// Where the new pixel (u, v) comes from in the old tile.
std::pair<int, int> sourceOf(TileTurn turn, int u, int v) {
  switch (turn) {
    case TileTurn::RotateRight: return {v, 15 - u};  // a quarter turn clockwise
    case TileTurn::RotateLeft: return {15 - v, u};   // a quarter turn anticlockwise
    case TileTurn::FlipLeftRight: return {15 - u, v};
    case TileTurn::FlipTopBottom: return {u, 15 - v};
  }
  return {u, v};
}

void drawTilePixel(Editor& editor, int u, int v, std::int16_t colour) {
  editor.pc.kit.drawPoint(kSet, colour, static_cast<std::int16_t>(kTileX + u), static_cast<std::int16_t>(kTileY + v));
}

}  // namespace

void rotateOrFlip(Editor& editor, TileTurn turn) {
  const HiddenCursor hidden(editor.pc.kit);
  // Every pixel is read before the first is drawn: each new pixel comes from another place.
  const TileBuffer old = readTrueSizeTile(editor.pc.kit);
  std::array<std::int16_t, 256> turned{};
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      const auto [su, sv] = sourceOf(turn, u, v);
      turned[16 * v + u] = old[16 * sv + su];
    }
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) drawTilePixel(editor, u, v, turned[16 * v + u]);
  if (editor.state.tilingOn) redrawTiling(editor.pc);
  refreshGrid(editor);
}

void shiftColours(Editor& editor, std::int16_t n, ColourShift shift) {
  const HiddenCursor hidden(editor.pc.kit);
  editor.tileBuffer = readTrueSizeTile(editor.pc.kit);
  // Signed 16-bit arithmetic; the kit keeps the low 8 bits, so colours wrap modulo 256.
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      const std::int16_t old = editor.tileBuffer[16 * v + u];
      const auto shifted = static_cast<std::int16_t>(shift == ColourShift::Darken ? old - n : old + n);
      drawTilePixel(editor, u, v, shifted);
    }
  // The tiling copies keep their old colours until the next fill, rotation or flip.
  refreshGrid(editor);
}

}  // namespace tessoly
