/*
 * Makes a tile sheet from tiles and a six-bit palette, and the Tiled tileset text for that sheet,
 * whose image size comes from the picture makeSheet returned.
 */
#include "sheets/sheet_files.h"

#include "sheets/sheet_layout.h"
#include "sheets/tiled_tileset.h"

namespace tessoly::sheets {

Picture makeSheet(const std::vector<TileBuffer>& tiles, const SixBitPalette& palette, int columns,
                  std::optional<int> transparent) {
  Picture sheet = layOutSheet(tiles, columns);
  for (const SixBitColour& entry : palette) {
    sheet.palette.push_back({sixToEightBits(entry[0]), sixToEightBits(entry[1]), sixToEightBits(entry[2])});
  }
  if (transparent) {
    // Alpha is given up to the transparent entry, with the later entries left opaque. For
    // transparent 5 the list has six values: 255 five times, then 0.
    sheet.paletteAlpha.assign(static_cast<std::size_t>(*transparent) + 1, 255);
    sheet.paletteAlpha.back() = 0;
  }
  sheet.texts = sheetRecordTexts({static_cast<std::int64_t>(tiles.size()), transparent});
  return sheet;
}

std::string makeTilesetText(const Picture& sheet, std::int64_t tiles, int columns, const std::string& name,
                            const std::string& image, std::optional<int> transparent) {
  TiledTileset tileset;
  tileset.name = name;
  tileset.tiles = tiles;
  tileset.columns = columns;
  tileset.image = image;
  tileset.imageWidth = sheet.width;
  tileset.imageHeight = sheet.height;
  tileset.transparent = transparent;
  return formatTiledTileset(tileset);
}

}  // namespace tessoly::sheets
