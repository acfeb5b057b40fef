#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/png_image.h"
#include "convert/tile_sheet.h"
#include "convert/tiled_tileset.h"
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
  const std::string paletteName = paletteNameForSet(context, options.set, options.palette);
  const std::vector<std::string> inputs{options.set, paletteName};
  checkOutput(context.files, options.sheet, FileKind::Png, options.force, inputs);
  if (options.tsx) {
    checkOutput(context.files, *options.tsx, FileKind::TiledXml, options.force, inputs);
    if (context.files.hostPath(*options.tsx).lexically_normal() == context.files.hostPath(options.sheet).lexically_normal()) {
      throw ConvertError(*options.tsx + ": is also the sheet; give the tileset another name");
    }
  }
  const Palette palette = readPaletteFor(context, paletteName);

  const int columns = options.columns.value_or(defaultColumns(tiles));
  Picture sheet = layOutSheet(readTiles(context.files, options.set, 0, tiles), columns);
  for (const auto& entry : palette) {
    sheet.palette.push_back({sixToEightBits(entry[0]), sixToEightBits(entry[1]), sixToEightBits(entry[2])});
  }
  if (options.transparent) {
    sheet.paletteAlpha.assign(static_cast<std::size_t>(*options.transparent) + 1, 255);
    sheet.paletteAlpha.back() = 0;
  }
  sheet.texts.emplace_back(kTileCountKeyword, std::to_string(tiles));
  writeOutputFile(context.files, options.sheet, encodeIndexedPng(sheet));
  context.out << options.sheet << ": " << tiles << (tiles == 1 ? " tile" : " tiles") << " in " << columns
              << (columns == 1 ? " column" : " columns") << ", " << sheet.width << " x " << sheet.height
              << " pixels, colours of " << paletteName;
  if (options.transparent) context.out << ", colour " << *options.transparent << " transparent";
  context.out << "\n";
  if (!options.tsx) return;
  TiledTileset tileset;
  tileset.name = context.files.hostPath(options.set).stem().string();
  tileset.tiles = tiles;
  tileset.columns = columns;
  tileset.image = relativeImagePath(context.files.hostPath(options.sheet), context.files.hostPath(*options.tsx));
  tileset.imageWidth = sheet.width;
  tileset.imageHeight = sheet.height;
  const std::string text = formatTiledTileset(tileset);
  writeOutputFile(context.files, *options.tsx, std::vector<std::uint8_t>(text.begin(), text.end()));
  context.out << *options.tsx << ": a Tiled tileset of " << options.sheet << "\n";
}

}  // namespace tessoly::convert
