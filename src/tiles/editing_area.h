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
// Draws 256 values into the true-size tile with their low 8 bits; the cursor must be hidden.
void drawTrueSizeTile(GraphicsKit& kit, const TileBuffer& values);

// What the true-size tile shows of a value: its low 8 bits. A cell painted or filled holds the
// colour as it shows, as it always was stored.
constexpr std::int16_t shownColour(std::int16_t value) { return static_cast<std::int16_t>(value & 0xFF); }
// The tile being edited becomes `values`: its record (StoreState::tile) takes them and the
// true-size tile is drawn from it. The cursor must be hidden.
void showEditedTile(Editor& editor, const TileBuffer& values);
// The tile being edited, as its record holds it: the one copy of it, whatever covers the screen.
const TileBuffer& tileBeingEdited(const Editor& editor);

}  // namespace tessoly
