#include "screen/layout.h"

#include "palette/palette_editing.h"
#include "screen/font.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

constexpr char kErrorText[] = "No file name entered or the file doesn't exist sucka.";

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

std::string numberText(std::int32_t n) {
  // The minus sign stands where the blank would.
  std::string text = n >= 0 ? " " : "";
  text += std::to_string(n);
  return text;
}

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

void showColourReadout(Editor& editor) {
  Pc& pc = editor.pc;
  pc.kit.drawFilledBox(1, 0, 180, 112, 263, 138);
  for (std::int16_t y : {115, 125, 135}) pc.kit.drawLine(1, 15, 180, y, 243, y);

  // The entry as the hardware holds it now, through the palette ports.
  const VgaDac::Entry components = readPaletteEntry(pc, editor.state.leftColour & 0xFF);
  const std::int16_t numberColours[3] = {32, 46, 63};
  for (int k = 0; k < 3; ++k) {
    const auto x = static_cast<std::int16_t>(180 + components[k]);
    const auto top = static_cast<std::int16_t>(112 + 10 * k);
    pc.kit.drawLine(1, 13, x, top, x, static_cast<std::int16_t>(top + 6));
    drawText(editor, numberText(components[k]), numberColours[k], 245, static_cast<std::int16_t>(111 + 10 * k), 1,
             0);
  }
}

void showStatus(Editor& editor) {
  editor.pc.kit.drawFilledBox(1, 0, 0, 175, 320, 200);
  // One colour variable for both texts, so that wacky text runs on from the first into the second.
  std::int16_t colour = pickTextColour(editor, 13, 180);
  drawTextRun(editor, "# tiles =" + numberText(editor.state.tileCount), colour, 0, 190, 1, 0);
  drawTextRun(editor, "Current tile =" + numberText(editor.state.currentTile + 1), colour, 200, 190, 1, 0);
}

void showError(Editor& editor) {
  const std::int16_t colour = pickTextColour(editor, 15, 180);
  showStatus(editor);
  drawText(editor, kErrorText, colour, 0, kMessageY, 1, 0);
  editor.pc.waitKey();
  showStatus(editor);
}

void showMessage(Editor& editor, const std::string& text, std::int16_t colour) {
  showStatus(editor);
  drawText(editor, text, colour, 0, kMessageY, 1, 0);
  editor.pc.waitKey();
}

}  // namespace tessoly
