#pragma once
// The enlarged grid, the true-size tile and the tiling view.
#include "platform/draw_layer.h"
#include "state/editor.h"

namespace tessoly {

// These two need the cursor hidden and never touch it.
void refreshGrid(Editor& editor);
void redrawTiling(Pc& pc);
void drawGridLines(Editor& editor);
// The white frame one pixel outside the true-size tile.
void drawTileFrame(GraphicsKit& kit);
// One cell of the enlarged grid as refreshGrid leaves it; the cursor must be hidden.
void drawGridCell(Editor& editor, int u, int v, std::int16_t colour);

void toggleGrid(Editor& editor);        // "G"
void changeGridColour(Editor& editor);  // "C"
void toggleTiling(Editor& editor);      // "T"
void fillTile(Editor& editor);          // "F"

// The 256 pixels of the true-size tile, read from the screen (the cursor must be hidden).
TileBuffer readTrueSizeTile(GraphicsKit& kit);
// The same read without the cursor in it, the cursor left as it was.
TileBuffer tileOnScreen(GraphicsKit& kit);
// The tile being edited as it shows: the true-size tile on the screen, or the one a page covering
// the editing screen keeps (Editor::coveredTile).
TileBuffer tileBeingEdited(Editor& editor);

}  // namespace tessoly
