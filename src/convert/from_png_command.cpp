#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/picture_reading.h"
#include "convert/sheet_layer.h"
#include "convert/tile_sheet.h"
#include "convert/tileset_io.h"

namespace tessoly::convert {

namespace {

// The sheet's header is read first, so that a sheet that cannot become a set is refused before
// its pixels are.
Picture readSheet(ConvertContext& context, const std::string& name) {
  const std::vector<std::uint8_t> bytes = readInput(context, name);
  requireKind(name, bytes, FileKind::Png);
  try {
    const PngHeader header = readPngHeader(bytes);
    checkSheetShape(header.width, header.height);
    return decodePng(bytes);
  } catch (const ConvertError& error) {
    throw ConvertError(name + ": " + error.what());
  }
}

TilesetRecord readTileset(ConvertContext& context, const std::string& name) {
  const std::vector<std::uint8_t> bytes = readInput(context, name);
  requireKind(name, bytes, FileKind::TiledXml);
  return readTiledTilesetRecord(std::string(bytes.begin(), bytes.end()));
}

// What an existing set holds, for the refusal to write over it.
std::string heldSet(ConvertContext& context, const std::string& set, std::int64_t tiles, const std::string& sheet) {
  const std::string replaced = ", other than the " + std::to_string(tiles) + (tiles == 1 ? " tile" : " tiles") +
                               " from " + sheet;
  try {
    const TileSetLayout layout = inspectTileSet(context.files, set);
    return "a set of " + std::to_string(layout.count) + (layout.count == 1 ? " tile" : " tiles") + replaced;
  } catch (const ConvertError&) {
    return "a file that is no tile set" + replaced;
  }
}

}  // namespace

void convertPngToSet(ConvertContext& context, const FromPngOptions& options) {
  ColourSource source = colourSourceFor(context, options.set, options.palette, options.reading);
  std::vector<std::string> inputs = inputsOf(options.sheet, source);
  if (options.tsx) inputs.push_back(*options.tsx);
  checkOutput(context.files, options.set, FileKind::TileSet, options.anyName, inputs);
  const TilesetRecord tileset = options.tsx ? readTileset(context, *options.tsx) : TilesetRecord{};
  const Picture sheet = readSheet(context, options.sheet);
  const SheetRecord record = readSheetRecord(sheet);
  source.transparent = options.transparent ? options.transparent : tileset.transparent ? tileset.transparent
                                                                                       : record.transparent;
  const IndexedPixels pixels = readPixels(context, options.sheet, sheet, source);

  TileCount count;
  const std::int64_t places = std::int64_t{sheet.width / kTileSide} * (sheet.height / kTileSide);
  if (options.tiles) {
    if (*options.tiles > places) {
      throw ConvertError(options.sheet + ": --tiles " + std::to_string(*options.tiles) + ", but the image has room for " +
                         std::to_string(places) + (places == 1 ? " tile" : " tiles"));
    }
    count.tiles = *options.tiles;
  } else {
    std::optional<std::int64_t> recorded = record.tiles;
    if (!recorded && tileset.tiles && *tileset.tiles <= places) recorded = tileset.tiles;
    count = tilesInSheet(pixels, recorded, source.transparent);
  }
  if (count.tiles > kMaxTiles) {
    throw ConvertError(options.sheet + ": the image holds " + std::to_string(count.tiles) +
                       " tiles; a tile set holds at most " + std::to_string(kMaxTiles));
  }
  const std::int64_t moved = checkColours(context, options.sheet, sheet, pixels, count.tiles, source,
                                          "--transparent N says it, or --tsx FILE with the tileset to-png wrote");
  const std::vector<std::uint8_t> bytes = tileSetBytes(cutSheet(pixels, count.tiles));
  refuseToLoseContent(context, options.set, bytes, heldSet(context, options.set, count.tiles, options.sheet),
                      options.force);
  writeOutput(context, options.set, bytes);
  std::ostream& out = report(context);
  out << options.set << ": " << count.tiles << (count.tiles == 1 ? " tile" : " tiles") << " from " << options.sheet
      << readingReport(source, moved);
  if (count.blankPlacesLeft > 0) {
    out << "; " << count.blankPlacesLeft << " blank " << (count.blankPlacesLeft == 1 ? "place" : "places")
        << " at the end left out (--tiles N takes N)";
  }
  out << "\n";
}

}  // namespace tessoly::convert
