#pragma once
// The status line and the messages under it.
#include <cstdint>
#include <string>

#include "state/editor.h"

namespace tessoly {

// " 7" for 7, "-12" for -12.
std::string numberText(std::int32_t n);

// The colour of a text that follows the random-colours switch: floor(f * range) when it is on,
// fixedColour when it is off.
std::int16_t pickTextColour(Editor& editor, std::int16_t fixedColour, std::int16_t range);

void showStatus(Editor& editor);
// The status line's two texts, "# tiles =" and "Current tile =", over what stands there. With wacky
// text on, the second text's colours run on from the first's or start again from `colour`.
void drawStatusTexts(Editor& editor, std::int16_t colour, bool colourRunsOn);
// "No file name entered or the file doesn't exist sucka.", one key wait, the status line again.
void showError(Editor& editor);
// The message pattern: showStatus, the text at (0, 180) size 1 transparent, a key wait (the key is
// consumed). The text stays until the caller's next showStatus.
void showMessage(Editor& editor, const std::string& text, std::int16_t colour);

}  // namespace tessoly
