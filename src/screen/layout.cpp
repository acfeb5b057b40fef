#include "screen/layout.h"

#include <cmath>

#include "screen/editor_text.h"
#include "screen/text_renderer.h"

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

std::int16_t pickTextColour(Editor& editor, std::int16_t fixedColour, std::int16_t range) {
  if (!editor.state.randomTextColours) return fixedColour;
  const double f = editor.pc.random.next();
  return static_cast<std::int16_t>(std::floor(f * range));
}

void drawStatusTexts(Editor& editor, std::int16_t colour, bool colourRunsOn) {
  const EditorText text(editor);
  TextStyle style{.x = kTextLeft, .y = kStatusY, .colour = colour};
  const std::int16_t next = text.draw("# tiles =" + numberText(editor.state.tileCount), style);
  style.x = kTileNumberX;
  if (colourRunsOn) style.colour = next;
  text.draw("Current tile =" + numberText(editor.state.currentTile + 1), style);
}

void showStatus(Editor& editor) {
  editor.pc.kit.drawFilledBox(kSet, 0, 0, kStatusTop, kScreenWidth, kScreenHeight);
  // One colour for both texts, so that wacky text runs on from the first into the second.
  drawStatusTexts(editor, pickTextColour(editor, 13, 180), true);
}

void showError(Editor& editor) {
  const std::int16_t colour = pickTextColour(editor, 15, 180);
  showStatus(editor);
  EditorText(editor).draw(kErrorText, {.x = kTextLeft, .y = kMessageY, .colour = colour});
  editor.pc.waitKey();
  showStatus(editor);
}

void showMessage(Editor& editor, const std::string& text, std::int16_t colour) {
  showStatus(editor);
  EditorText(editor).draw(text, {.x = kTextLeft, .y = kMessageY, .colour = colour});
  editor.pc.waitKey();
}

}  // namespace tessoly
