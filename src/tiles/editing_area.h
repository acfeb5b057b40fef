#pragma once
// The enlarged grid, the true-size tile and the tiling view.
#include <array>
#include <utility>

#include "app/editor.h"
#include "platform/draw_layer.h"

namespace tessoly {

// Top left corners of the eight tiling copies, in the order every copy visits them.
constexpr std::array<std::pair<int, int>, 8> kTilingCopies = {
    {{174, 50}, {206, 50}, {190, 66}, {190, 34}, {174, 34}, {206, 34}, {206, 66}, {174, 66}}};

// These two need the cursor hidden and never touch it.
void refreshGrid(Editor& editor);
void redrawTiling(Editor& editor);
void drawGridLines(Editor& editor);
// One cell of the enlarged grid as refreshGrid leaves it; the cursor must be hidden.
void drawGridCell(Editor& editor, int u, int v, std::int16_t colour);

void toggleGrid(Editor& editor);        // "G"
void changeGridColour(Editor& editor);  // "C"
void toggleTiling(Editor& editor);      // "T"
void fillTile(Editor& editor);          // "F"

// Draws the whole editing screen anew with the grid lines shown and the tiling view off, then puts
// the saved true-size tile back and rebuilds the grid from it: the return from the help screen
// and the random-colours key. The cursor must be hidden.
void rebuildEditingScreen(Editor& editor, const Block16& savedTile);

// The 256 pixels of the true-size tile, read from the screen (the cursor must be hidden).
TileBuffer readTrueSizeTile(Editor& editor);

}  // namespace tessoly
