#include "app/editing_screen.h"

#include "palette/palette_editing.h"
#include "screen/font.h"
#include "screen/layout.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

// The swatch of every colour: 17 to a row from (234, 2), 5x5 pixels each.
void drawSwatches(GraphicsKit& kit) {
  for (int i = 0; i < 256; ++i) {
    const int x = 234 + 5 * (i % 17);
    const int y = 2 + 5 * (i / 17);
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
  kit.drawBox(1, 15, 189, 49, 206, 66);
  drawSwatches(kit);

  std::int16_t hintColour = pickTextColour(editor, 14, 168);
  if (editor.state.randomTextColours == 1 && hintColour == 0) hintColour = 67;  // the hint must stay readable
  drawText(editor, "Type H for help.", hintColour, 0, 165, 1, 1);

  drawText(editor, "R", 32, 170, 111, 1, 0);
  drawText(editor, "G", 45, 170, 121, 1, 0);
  drawText(editor, "B", 63, 170, 131, 1, 0);
  showColourReadout(editor);
  showStatus(editor);
}

void rebuildEditingScreen(Editor& editor, const Block16& savedTile) {
  editor.state.tilingOn = 0;
  editor.state.gridHidden = 0;
  drawScreen(editor);
  putBlock(editor.pc.screen, savedTile, kTileX, kTileY);
  refreshGrid(editor);
}

}  // namespace tessoly
