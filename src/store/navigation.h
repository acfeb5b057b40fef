#pragma once
// Moving between the tiles of the set.
#include <cstdint>

#include "state/editor.h"

namespace tessoly {

void previousTile(Editor& editor);  // "-"
void nextTile(Editor& editor);      // "+"
// What "+" and "-" do: stores the tile being left into its record and shows the record of
// `target` (from 0). A failure at any step leaves the work file, the counts and the screen as they
// were. `mayGrow`: stepping past the last tile raises the count, as "+" does.
void moveToTile(Editor& editor, std::int64_t target, bool mayGrow);
// Stores the tile on the screen into its record of the work file, exactly as a move stores the
// tile it leaves: before a save, a load and every end of the program.
void storeTileOnScreen(Editor& editor);
// Draws record n - 1 (n from 1) of the work file into the editor; changes no count or file.
// n is wider than a tile number: saving a set of 32767 tiles copies records up to 32769.
void loadTileIntoEditor(Editor& editor, std::int32_t n);

}  // namespace tessoly
