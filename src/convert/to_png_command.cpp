/*
 * Turns a tile set into an indexed PNG sheet and, on request, a Tiled tileset beside it. The order
 * of steps matters. The tile count comes first, then every output is checked before any tile is
 * read or anything written. Values that a pixel cannot hold are refused unless wrapping is asked
 * for. The sheet is written and reported, and the tileset follows only after it, since it
 * describes the sheet just made.
 */
#include <algorithm>

#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/sheet_layer.h"
#include "convert/tileset_io.h"

namespace tessoly::convert {

namespace {

// A sheet's pixel is one byte: a value past 255 (or below 0) would lose its high byte.
void refuseValuesPastColours(const std::string& set, const std::vector<TileBuffer>& tiles) {
  std::int64_t past = 0;
  for (const TileBuffer& tile : tiles) {
    // One value past 0 to 255 anywhere in the set is enough to refuse it. All of them are counted
    // for the message.
    past += std::count_if(tile.begin(), tile.end(), [](std::int16_t value) { return value < 0 || value > 255; });
  }
  if (past == 0) return;
  throw ConvertError(set + ": " + std::to_string(past) + (past == 1 ? " value is" : " values are") +
                     " not a colour of 0 to 255, which a sheet's pixel cannot hold (--wrap-values writes the low 8 "
                     "bits of each, the colour the editor draws)");
}

}  // namespace

void convertSetToPng(ConvertContext& context, const ToPngOptions& options) {
  const TileSetLayout layout = inspectTileSet(context.files, options.set);
  // The header count is signed and may be 0 or negative. With --tiles all, a record cut short at
  // the end is counted too.
  std::int64_t tiles = options.allRecords ? layout.records() : layout.count;
  if (tiles <= 0) {
    throw ConvertError(options.allRecords
                           ? options.set + ": the file holds no tile records"
                           : options.set + ": its tile count is " + std::to_string(layout.count) +
                                 ", so there are no tiles to put in a sheet (--tiles all takes every record)");
  }
  // Only --tiles all can reach this, since records are limited by the file's length and not by the
  // 16-bit count.
  if (tiles > kMaxTiles) {
    throw ConvertError(options.set + ": " + std::to_string(tiles) + " records; a sheet of more than " +
                       std::to_string(kMaxTiles) + " tiles could not become a tile set again");
  }
  const PaletteSource paletteSource = paletteForSet(context, options.set, options.palette);
  std::vector<std::string> inputs{options.set};
  // The set and any palette file read from disk are the inputs that the outputs are checked
  // against.
  if (!paletteSource.file.empty() && paletteSource.file != kStandardStream) inputs.push_back(paletteSource.file);
  if (options.sheet != kStandardStream) checkOutput(context.files, options.sheet, FileKind::Png, options.anyName, inputs);
  if (options.tsx) {
    checkOutput(context.files, *options.tsx, FileKind::TiledXml, options.anyName, inputs);
    // The paths are compared after normalising, so that two spellings of one file are caught
    // before the tileset overwrites the sheet.
    if (context.files.hostPath(*options.tsx).lexically_normal() == context.files.hostPath(options.sheet).lexically_normal()) {
      throw ConvertError(*options.tsx + ": is also the sheet; give the tileset another name");
    }
  }
  const std::vector<TileBuffer> setTiles = readTiles(context.files, options.set, 0, tiles);
  // With --wrap-values, values outside 0 to 255 go on to makeSheet unrefused.
  if (!options.wrapValues) refuseValuesPastColours(options.set, setTiles);
  const Palette palette = readPaletteFor(context, paletteSource);

  // The column count given on the command line wins, else one derived from the tile count.
  const int columns = options.columns.value_or(defaultColumns(tiles));
  const Picture sheet = makeSheet(setTiles, palette, columns, options.transparent);
  writeOutput(context, options.sheet, encodeIndexedPng(sheet));
  std::ostream& out = report(context);
  out << options.sheet << ": " << tiles << (tiles == 1 ? " tile" : " tiles") << " in " << columns
      << (columns == 1 ? " column" : " columns") << ", " << sheet.width << " x " << sheet.height << " pixels, colours of "
      << paletteSource.label();
  if (options.transparent) out << ", colour " << *options.transparent << " transparent";
  out << "\n";
  if (!options.tsx) return;
  // The tileset is named after the set file without its extension, and points to the sheet by a
  // path counted from the tileset's own folder.
  const std::string text =
      makeTilesetText(sheet, tiles, columns, context.files.hostPath(options.set).stem().string(),
                      relativeImagePath(context.files.hostPath(options.sheet), context.files.hostPath(*options.tsx)),
                      options.transparent);
  writeOutput(context, *options.tsx, std::vector<std::uint8_t>(text.begin(), text.end()));
  out << *options.tsx << ": a Tiled tileset of " << options.sheet << "\n";
}

}  // namespace tessoly::convert
