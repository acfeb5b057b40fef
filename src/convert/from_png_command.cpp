#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/indexed_png.h"
#include "convert/tile_sheet.h"
#include "convert/tileset_io.h"

namespace tessoly::convert {

namespace {

constexpr int kIndexedColour = 3;

}  // namespace

void convertPngToSet(ConvertContext& context, const FromPngOptions& options) {
  const std::vector<std::uint8_t> bytes = readInputFile(context.files, options.sheet);
  IndexedPng sheet;
  try {
    // The header first: a sheet that cannot become a set is refused before its pixels are read.
    const PngHeader header = readPngHeader(bytes);
    if (header.colourType != kIndexedColour) {
      throw ConvertError("the image is " + pngColourTypeName(header.colourType) +
                         ", not indexed colour; a tile sheet's pixels must be palette indices");
    }
    checkSheetShape(header.width, header.height);
    sheet = decodeIndexedPng(bytes);
  } catch (const ConvertError& error) {
    throw ConvertError(options.sheet + ": " + error.what());
  }
  const std::int64_t tiles = tilesInSheet(sheet);
  if (tiles > kMaxTiles) {
    throw ConvertError(options.sheet + ": the image holds " + std::to_string(tiles) +
                       " tiles; a tile set holds at most " + std::to_string(kMaxTiles));
  }
  writeTileSet(context.files, options.set, cutSheet(sheet, tiles));
  context.out << options.set << ": " << tiles << (tiles == 1 ? " tile" : " tiles") << " from " << options.sheet
              << "\n";
}

}  // namespace tessoly::convert
