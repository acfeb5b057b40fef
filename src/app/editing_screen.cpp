/*
 * Draws the editing screen in layers, each over the last: a cleared screen, the grid lines, the
 * true-size tile's frame, the 256 swatches, the help hint, the RGB letters, the colour readout and
 * the status line. rebuildEditingScreen resets the tiling and grid flags before any drawing, so
 * that drawScreen, the true-size tile and the grid rebuild all work from the plain, grid-shown
 * view.
 */
#include "app/editing_screen.h"

#include <string_view>

#include "palette/palette_editing.h"
#include "screen/editor_text.h"
#include "screen/layout.h"
#include "screen/text_renderer.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

// Each of the 256 entries is a box in its own colour: entry i sits at column i % kSwatchesPerRow
// and row i / kSwatchesPerRow.
void drawSwatches(GraphicsKit& kit) {
  for (int i = 0; i < 256; ++i) {
    const int x = kSwatchX + kSwatchPitch * (i % kSwatchesPerRow);
    const int y = kSwatchY + kSwatchPitch * (i / kSwatchesPerRow);
    const int last = kSwatchPitch - 1;  // the swatches touch: each fills its whole pitch
    kit.drawFilledBox(kSet, static_cast<std::int16_t>(i), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                      static_cast<std::int16_t>(x + last), static_cast<std::int16_t>(y + last));
  }
}

}  // namespace

void drawScreen(Editor& editor) {
  GraphicsKit& kit = editor.pc.kit;
  kit.fillScreen(0);
  // The grid lines are drawn even while the grid is hidden; the cells cover them then.
  drawGridLines(editor);
  drawTileFrame(editor.pc.kit);
  drawSwatches(kit);

  std::int16_t hintColour = pickTextColour(editor, 14, 168);
  if (editor.state.randomTextColours && hintColour == 0) hintColour = 67;  // the hint must stay readable
  const EditorText text(editor);
  text.draw("Type H for help.", {.x = kTextLeft, .y = kHintY, .colour = hintColour, .background = TextBackground::Opaque});

  const std::int16_t letterColours[3] = {32, 45, 63};
  for (int row = 0; row < 3; ++row)
    text.draw(std::string_view("RGB").substr(row, 1),
              {.x = kReadoutLetterX, .y = readoutTextY(row), .colour = letterColours[row]});
  showColourReadout(editor);
  showStatus(editor);
}

void rebuildEditingScreen(Editor& editor) {
  // Cleared first, because drawScreen, drawTrueSizeTile and refreshGrid all draw the view these
  // two flags describe.
  editor.state.tilingOn = false;
  editor.state.gridHidden = false;
  drawScreen(editor);
  drawTrueSizeTile(editor.pc.kit, tileBeingEdited(editor));
  refreshGrid(editor);
}

}  // namespace tessoly
