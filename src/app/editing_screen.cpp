#include "app/editing_screen.h"

#include "palette/palette_editing.h"
#include "screen/font.h"
#include "screen/layout.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

void drawSwatches(GraphicsKit& kit) {
  for (int i = 0; i < 256; ++i) {
    const int x = kSwatchX + kSwatchPitch * (i % kSwatchesPerRow);
    const int y = kSwatchY + kSwatchPitch * (i / kSwatchesPerRow);
    kit.drawFilledBox(1, static_cast<std::int16_t>(i), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                      static_cast<std::int16_t>(x + 4), static_cast<std::int16_t>(y + 4));
  }
}

}  // namespace

void drawScreen(Editor& editor) {
  GraphicsKit& kit = editor.pc.kit;
  kit.fillScreen(0);
  // The grid lines are drawn even while the grid is hidden; the cells cover them then.
  drawGridLines(editor);
  kit.drawBox(1, 15, kTileX - 1, kTileY - 1, kTileX + kTileSide, kTileY + kTileSide);
  drawSwatches(kit);

  std::int16_t hintColour = pickTextColour(editor, 14, 168);
  if (editor.state.randomTextColours && hintColour == 0) hintColour = 67;  // the hint must stay readable
  drawText(editor, "Type H for help.", hintColour, 0, 165, 1, TextBackground::Opaque);

  drawText(editor, "R", 32, 170, 111, 1, TextBackground::Transparent);
  drawText(editor, "G", 45, 170, 121, 1, TextBackground::Transparent);
  drawText(editor, "B", 63, 170, 131, 1, TextBackground::Transparent);
  showColourReadout(editor);
  showStatus(editor);
}

void rebuildEditingScreen(Editor& editor, const Block16& savedTile) {
  editor.state.tilingOn = false;
  editor.state.gridHidden = false;
  drawScreen(editor);
  putBlock(editor.pc.screen, savedTile, kTileX, kTileY);
  refreshGrid(editor);
}

}  // namespace tessoly
