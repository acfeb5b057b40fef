#pragma once
// Mouse painting, colour picking and the cursor image.
#include <string>

#include "state/editor.h"

namespace tessoly {

void handleMouse(Editor& editor, std::int16_t x, std::int16_t y, std::int16_t buttons);
void plotCell(Editor& editor, std::int16_t x, std::int16_t y, std::int16_t colour);
void toggleMouseCursor(Editor& editor);  // Alt+M
// The 386 bytes of the crosshair cursor image, hot spot (2, 2).
std::string crosshairCursorImage();

}  // namespace tessoly
