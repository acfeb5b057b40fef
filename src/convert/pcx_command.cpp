/*
 * Exports one tile of a set as a 16 by 16 PCX image in the colours of the set's palette. The tile
 * number is checked against the set first. The palette is then chosen: the one named, else one
 * found beside the set, else the shipped one. The output is checked against the set and any
 * palette file before either is read. Only after that are the palette and the single tile read,
 * encoded and written to a file or standard output, followed by a report line.
 */
#include <algorithm>

#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/tileset_io.h"
#include "formats/pcx.h"

namespace tessoly::convert {

void exportTilePcx(ConvertContext& context, const PcxOptions& options) {
  const TileSetLayout layout = inspectTileSet(context.files, options.set);
  // The editor reaches every tile its count names and every record beyond it.
  const std::int64_t available = std::max<std::int64_t>(layout.count, layout.records());
  if (available <= 0) throw ConvertError(options.set + ": the set holds no tiles");
  // Tile numbers count from 1. With a header count of 10 and 12 records, available is 12, so tile
  // 13 is refused here.
  if (options.tile > available) {
    throw ConvertError(options.set + ": there is no tile " + std::to_string(options.tile) + "; the set has tiles 1 to " +
                       std::to_string(available));
  }
  const PaletteSource paletteSource = paletteForSet(context, options.set, options.palette);
  std::vector<std::string> inputs{options.set};
  // An empty file name means the shipped palette and standard input is no file, so neither is
  // passed to checkOutput.
  if (!paletteSource.file.empty() && paletteSource.file != kStandardStream) inputs.push_back(paletteSource.file);
  if (options.output != kStandardStream) checkOutput(context.files, options.output, FileKind::Pcx, options.anyName, inputs);
  const Palette palette = readPaletteFor(context, paletteSource);
  // Tile 1 is record 0. A single record is read and its only buffer taken.
  const TileBuffer tile = readTiles(context.files, options.set, options.tile - 1, 1).front();
  std::vector<std::uint8_t> pixels(tile.size());
  // Tile values are 16-bit and only their low 8 bits become PCX indices, so 0x0105 is written as
  // index 5.
  std::transform(tile.begin(), tile.end(), pixels.begin(), [](std::int16_t value) { return static_cast<std::uint8_t>(value & 0xFF); });
  writeOutput(context, options.output, encodePcx(16, 16, pixels, palette));
  // report() sends this line to standard error when the image itself went to standard output.
  report(context) << options.output << ": tile " << options.tile << " of " << options.set << ", colours of "
                  << paletteSource.label() << "\n";
}

}  // namespace tessoly::convert
