#pragma once
// The enlarged grid, the true-size tile and the tiling view.
#include <array>
#include <utility>

#include "platform/draw_layer.h"
#include "state/editor.h"

namespace tessoly {

// Top left corners of the eight tiling copies, in the order every copy visits them.
constexpr std::array<std::pair<int, int>, 8> kTilingCopies = {
    {{174, 50}, {206, 50}, {190, 66}, {190, 34}, {174, 34}, {206, 34}, {206, 66}, {174, 66}}};

// These two need the cursor hidden and never touch it.
void refreshGrid(Editor& editor);
void redrawTiling(Editor& editor);
void drawGridLines(Editor& editor);

void toggleGrid(Editor& editor);        // "G"
void changeGridColour(Editor& editor);  // "C"
void toggleTiling(Editor& editor);      // "T"
void fillTile(Editor& editor);          // "F"

// The 256 pixels of the true-size tile, read from the screen (the cursor must be hidden).
TileBuffer readTrueSizeTile(Editor& editor);

}  // namespace tessoly
