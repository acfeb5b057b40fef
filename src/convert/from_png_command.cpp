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
  const ColourSource source = colourSourceFor(context, options.set, options.palette, options.reading);
  checkOutput(context.files, options.set, FileKind::TileSet, options.force, inputsOf(options.sheet, source));
  const Picture sheet = readSheet(context.files, options.sheet);
  const IndexedPixels pixels = readPixels(context, options.sheet, sheet, source);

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
  const std::int64_t moved = checkColours(options.sheet, sheet, pixels, count.tiles, source);
  writeTileSet(context.files, options.set, cutSheet(pixels, count.tiles));
  context.out << options.set << ": " << count.tiles << (count.tiles == 1 ? " tile" : " tiles") << " from "
              << options.sheet << readingReport(source, moved);
  if (count.blankPlacesLeft > 0) {
    context.out << "; " << count.blankPlacesLeft << " blank " << (count.blankPlacesLeft == 1 ? "place" : "places")
                << " at the end left out (--tiles N takes N)";
  }
  context.out << "\n";
}

}  // namespace tessoly::convert
