#include "screen/layout.h"

#include "screen/font.h"

namespace tessoly {

namespace {

constexpr char kErrorText[] = "No file name entered or the file doesn't exist sucka.";

}  // namespace

std::string numberText(std::int32_t n) {
  // The minus sign stands where the blank would.
  std::string text = n >= 0 ? " " : "";
  text += std::to_string(n);
  return text;
}

void drawStatusTexts(Editor& editor, std::int16_t colour, bool colourRunsOn) {
  const std::int16_t first = colour;
  drawTextRun(editor, "# tiles =" + numberText(editor.state.tileCount), colour, 0, kStatusY, 1,
              TextBackground::Transparent);
  if (!colourRunsOn) colour = first;
  drawTextRun(editor, "Current tile =" + numberText(editor.state.currentTile + 1), colour, kTileNumberX, kStatusY, 1,
              TextBackground::Transparent);
}

void showStatus(Editor& editor) {
  editor.pc.kit.drawFilledBox(1, 0, 0, kStatusTop, 320, 200);
  // One colour for both texts, so that wacky text runs on from the first into the second.
  drawStatusTexts(editor, pickTextColour(editor, 13, 180), true);
}

void showError(Editor& editor) {
  const std::int16_t colour = pickTextColour(editor, 15, 180);
  showStatus(editor);
  drawText(editor, kErrorText, colour, 0, kMessageY, 1, TextBackground::Transparent);
  editor.pc.waitKey();
  showStatus(editor);
}

void showMessage(Editor& editor, const std::string& text, std::int16_t colour) {
  showStatus(editor);
  drawText(editor, text, colour, 0, kMessageY, 1, TextBackground::Transparent);
  editor.pc.waitKey();
}

}  // namespace tessoly
