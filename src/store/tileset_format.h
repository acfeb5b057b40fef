#pragma once
// Tile set records to and from the true-size tile on the screen.
#include "formats/tileset_record.h"
#include "state/editor.h"

namespace tessoly {

// The true-size tile as one record at the file's position, and a record drawn into the true-size
// tile. The cursor must be hidden; neither touches it.
void writeTileRecord(Editor& editor, DosFile& file);
void readTileRecord(Editor& editor, DosFile& file);
// Draws 256 values into the true-size tile with their low 8 bits; the cursor must be hidden.
void drawTrueSizeTile(Editor& editor, const TileBuffer& values);

}  // namespace tessoly
