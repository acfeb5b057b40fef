#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/indexed_png.h"
#include "convert/tile_sheet.h"
#include "convert/tileset_io.h"

namespace tessoly::convert {

void convertSetToPng(ConvertContext& context, const ToPngOptions& options) {
  const TileSetLayout layout = inspectTileSet(context.files, options.set);
  std::int64_t tiles = options.allRecords ? layout.records() : layout.count;
  if (tiles <= 0) {
    throw ConvertError(options.allRecords
                           ? options.set + ": the file holds no tile records"
                           : options.set + ": its tile count is " + std::to_string(layout.count) +
                                 ", so there are no tiles to put in a sheet (--tiles all takes every record)");
  }
  if (tiles > kMaxTiles) {
    throw ConvertError(options.set + ": " + std::to_string(tiles) + " records; a sheet of more than " +
                       std::to_string(kMaxTiles) + " tiles could not become a tile set again");
  }
  std::string paletteName;
  const Palette palette = paletteForSet(context, options.set, options.palette, paletteName);

  const int columns = options.columns.value_or(defaultColumns(tiles));
  IndexedPng sheet = layOutSheet(readTiles(context.files, options.set, 0, tiles), columns);
  for (const auto& entry : palette) {
    sheet.palette.push_back({sixBitsTimesFour(entry[0]), sixBitsTimesFour(entry[1]), sixBitsTimesFour(entry[2])});
  }
  sheet.texts.emplace_back(kTileCountKeyword, std::to_string(tiles));
  writeOutputFile(context.files, options.sheet, encodeIndexedPng(sheet));
  context.out << options.sheet << ": " << tiles << (tiles == 1 ? " tile" : " tiles") << " in " << columns
              << (columns == 1 ? " column" : " columns") << ", " << sheet.width << " x " << sheet.height
              << " pixels, colours of " << paletteName << "\n";
}

}  // namespace tessoly::convert
