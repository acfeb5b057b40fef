/*
 * Reads one tile record at the file's current position and draws it as the true-size tile.
 */
#include "store/tileset_format.h"

namespace tessoly {

void readTileRecord(GraphicsKit& kit, DosFile& file) { drawTrueSizeTile(kit, readRecordValues(file)); }

}  // namespace tessoly
