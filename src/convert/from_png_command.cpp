#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/picture_reading.h"
#include "convert/png_image.h"
#include "convert/tile_sheet.h"
#include "convert/tileset_io.h"

namespace tessoly::convert {

namespace {

// The sheet's header is read first, so that a sheet that cannot become a set is refused before
// its pixels are.
Picture readSheet(FileSystem& files, const std::string& name) {
  const std::vector<std::uint8_t> bytes = readInputFile(files, name);
  requireKind(name, bytes, FileKind::Png);
  try {
    const PngHeader header = readPngHeader(bytes);
    checkSheetShape(header.width, header.height);
    return decodePng(bytes);
  } catch (const ConvertError& error) {
    throw ConvertError(name + ": " + error.what());
  }
}

}  // namespace

void convertPngToSet(ConvertContext& context, const FromPngOptions& options) {
  const std::string paletteName = options.reading == PixelReading::Indices
                                      ? std::string()
                                      : paletteNameForSet(context, options.set, options.palette);
  checkOutput(context.files, options.set, FileKind::TileSet, options.force,
              paletteName.empty() ? std::vector<std::string>{options.sheet}
                                  : std::vector<std::string>{options.sheet, paletteName});
  const Picture sheet = readSheet(context.files, options.sheet);
  IndexedPixels pixels;
  try {
    pixels = readPixels(context, sheet, options.reading, paletteName);
  } catch (const ConvertError& error) {
    throw ConvertError(options.sheet + ": " + error.what());
  }

  TileCount count;
  if (options.tiles) {
    const std::int64_t places = std::int64_t{sheet.width / kTileSide} * (sheet.height / kTileSide);
    if (*options.tiles > places) {
      throw ConvertError(options.sheet + ": --tiles " + std::to_string(*options.tiles) + ", but the image has room for " +
                         std::to_string(places) + (places == 1 ? " tile" : " tiles"));
    }
    count.tiles = *options.tiles;
  } else {
    count = tilesInSheet(pixels, recordedTileCount(sheet));
  }
  if (count.tiles > kMaxTiles) {
    throw ConvertError(options.sheet + ": the image holds " + std::to_string(count.tiles) +
                       " tiles; a tile set holds at most " + std::to_string(kMaxTiles));
  }
  const std::int64_t moved = checkColours(options.sheet, sheet, pixels, count.tiles, options.reading, paletteName);
  writeTileSet(context.files, options.set, cutSheet(pixels, count.tiles));
  context.out << options.set << ": " << count.tiles << (count.tiles == 1 ? " tile" : " tiles") << " from "
              << options.sheet;
  if (options.reading == PixelReading::Indices) {
    context.out << ", colour indices as they stand";
  } else {
    context.out << " by the colours of " << paletteName << movedPixelsReport(moved, paletteName);
  }
  if (count.blankPlacesLeft > 0) {
    context.out << "; " << count.blankPlacesLeft << " blank " << (count.blankPlacesLeft == 1 ? "place" : "places")
                << " at the end left out (--tiles N takes N)";
  }
  context.out << "\n";
}

}  // namespace tessoly::convert
