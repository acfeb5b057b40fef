#pragma once
// Tile set records to and from the true-size tile on the screen.
#include "formats/tileset_record.h"
#include "platform/graphics_kit.h"

namespace tessoly {

// The true-size tile as one record at the file's position, and a record drawn into the true-size
// tile. The cursor must be hidden; neither touches it.
void writeTileRecord(GraphicsKit& kit, DosFile& file);
void readTileRecord(GraphicsKit& kit, DosFile& file);
// Draws 256 values into the true-size tile with their low 8 bits; the cursor must be hidden.
void drawTrueSizeTile(GraphicsKit& kit, const TileBuffer& values);

}  // namespace tessoly
