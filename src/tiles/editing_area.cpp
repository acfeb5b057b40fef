#include "tiles/editing_area.h"

#include "platform/draw_layer.h"

namespace tessoly {

namespace {

constexpr std::int16_t kSet = 1;  // the kit's plain set mode
constexpr int kGridEnd = 160;     // last line of the enlarged grid
constexpr int kCell = 10;

// The tiling frame sits one pixel outside the 48x48 tiling view.
void drawTilingFrame(Editor& editor, std::int16_t colour) { editor.pc.kit.drawBox(kSet, colour, 173, 33, 222, 82); }

// Copies one 16x16 block to the eight tiling places, in their fixed order.
void copyToTilingPlaces(Editor& editor, int fromX, int fromY) {
  const Block16 block = storeBlock(editor.pc.screen, fromX, fromY);
  for (const auto& [x, y] : kTilingCopies) putBlock(editor.pc.screen, block, x, y);
}

}  // namespace

TileBuffer readTrueSizeTile(Editor& editor) {
  TileBuffer tile{};
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u)
      tile[16 * v + u] = editor.pc.kit.readPoint(static_cast<std::int16_t>(kTileX + u), static_cast<std::int16_t>(kTileY + v));
  return tile;
}

void refreshGrid(Editor& editor) {
  editor.tileBuffer = readTrueSizeTile(editor);
  // With the grid hidden each cell grows by one pixel right and down, so that the cells drawn
  // later cover the lines shared with the earlier ones.
  const int inset = editor.state.gridHidden == 0 ? 1 : 0;
  const int span = editor.state.gridHidden == 0 ? 9 : 10;
  for (int v = 0; v < 16; ++v) {
    for (int u = 0; u < 16; ++u) {
      const int x = kCell * u, y = kCell * v;
      editor.pc.kit.drawFilledBox(kSet, editor.tileBuffer[16 * v + u], static_cast<std::int16_t>(x + inset),
                                  static_cast<std::int16_t>(y + inset), static_cast<std::int16_t>(x + span),
                                  static_cast<std::int16_t>(y + span));
    }
  }
}

void redrawTiling(Editor& editor) {
  copyToTilingPlaces(editor, kTileX, kTileY);
  drawTilingFrame(editor, 15);
}

void drawGridLines(Editor& editor) {
  const std::int16_t colour = editor.state.gridColour;
  for (int at = 0; at <= kGridEnd; at += kCell) {
    const auto a = static_cast<std::int16_t>(at);
    editor.pc.kit.drawLine(kSet, colour, a, 0, a, kGridEnd);
    editor.pc.kit.drawLine(kSet, colour, 0, a, kGridEnd, a);
  }
}

}  // namespace tessoly
