#pragma once
// Tile set records and the true-size tile on the screen.
#include "formats/tileset_record.h"
#include "platform/graphics_kit.h"
#include "tiles/editing_area.h"

namespace tessoly {

// A record at the file's position drawn into the true-size tile, for a kit with no editor around
// it (the editor's own tile goes through showEditedTile). The cursor must be hidden.
void readTileRecord(GraphicsKit& kit, DosFile& file);

}  // namespace tessoly
