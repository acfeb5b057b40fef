#include "store/tileset_format.h"

#include "tiles/editing_area.h"

namespace tessoly {

void writeTileRecord(GraphicsKit& kit, DosFile& file) { writeRecordValues(file, readTrueSizeTile(kit)); }

void readTileRecord(GraphicsKit& kit, DosFile& file) { drawTrueSizeTile(kit, readRecordValues(file)); }

void drawTrueSizeTile(GraphicsKit& kit, const TileBuffer& values) {
  for (int v = 0; v < 16; ++v) {
    for (int u = 0; u < 16; ++u) {
      // The kit keeps the low 8 bits: 256 draws colour 0 and -1 colour 255.
      kit.drawPoint(kSet, values[16 * v + u], static_cast<std::int16_t>(kTileX + u),
                              static_cast<std::int16_t>(kTileY + v));
    }
  }
}

}  // namespace tessoly
