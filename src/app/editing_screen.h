#pragma once
// The whole editing screen: the grid, the true-size tile's frame, the swatches, the colour readout
// and the status line.
#include "platform/draw_layer.h"
#include "state/editor.h"

namespace tessoly {

void drawScreen(Editor& editor);
// Draws the whole editing screen anew with the grid lines shown and the tiling view off, then draws
// the true-size tile from the tile being edited and rebuilds the grid from it: the return from the
// help screen and the random-colours key. The cursor must be hidden.
void rebuildEditingScreen(Editor& editor);

}  // namespace tessoly
