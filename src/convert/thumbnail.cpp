/*
 * Builds a small preview of a tile set. thumbnailTiles works from the file's length and its first
 * bytes alone. It checks the header count against the whole records that length allows, and
 * returns the tiles of the largest square grid the count fills, at most kThumbnailSide tiles a
 * side. thumbnailPicture samples those tiles by nearest neighbour into a square indexed picture of
 * the size asked, with the palette widened to 8 bits.
 */
#include "convert/thumbnail.h"

#include <cmath>

#include "convert/convert_errors.h"

namespace tessoly::convert {

namespace {

constexpr int kTileSide = 16;

std::int64_t squareSide(std::int64_t tiles) {
  std::int64_t side = 1;
  while (side < kThumbnailSide && (side + 1) * (side + 1) <= tiles) ++side;
  return side;
}

}  // namespace

std::vector<TileBuffer> thumbnailTiles(const std::string& name, const std::vector<std::uint8_t>& start,
                                       std::int64_t length) {
  // The structure alone decides: the signatures of other kinds also begin some sound sets (a set
  // of 10 tiles starts as a PCX image does), and any other file fails the count's check.
  const std::int64_t records = length > kFirstRecordOffset ? (length - kFirstRecordOffset) / kTileRecordSize : 0;
  if (records == 0) throw ConvertError(name + ": holds no whole tile, so it is no tile set to show");
  if (start.size() < static_cast<std::size_t>(kFirstRecordOffset)) throw ConvertError(name + ": could not read its header");
  const std::int16_t count = countIn(start);
  if (count <= 0) throw ConvertError(name + ": its tile count is " + std::to_string(count) + ", so there is nothing to show");
  // A header counting more tiles than the file holds is refused. Fewer is accepted, since the
  // editor also reaches records beyond the count.
  if (records < count) {
    throw ConvertError(name + ": its header counts " + std::to_string(count) + " tiles but it holds " +
                       std::to_string(records) + (records == 1 ? " whole record" : " whole records") +
                       ": it is damaged or no tile set");
  }
  const std::int64_t side = squareSide(count);
  const std::int64_t shown = side * side;
  // start must reach the end of the last record shown, recordOffset(shown).
  if (static_cast<std::int64_t>(start.size()) < recordOffset(shown)) {
    throw ConvertError(name + ": could not read its first tiles");
  }
  return recordsIn(start, shown);
}

Picture thumbnailPicture(const std::vector<TileBuffer>& tiles, const Palette& palette, int size) {
  // thumbnailTiles returns a square number of tiles, so the rounded root recovers the side: 9
  // tiles give 3.
  const auto side = static_cast<std::int64_t>(std::lround(std::sqrt(static_cast<double>(tiles.size()))));
  const std::int64_t sourceSide = side * kTileSide;
  Picture picture;
  picture.width = picture.height = static_cast<std::uint32_t>(size);
  picture.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (std::int64_t y = 0; y < size; ++y) {
    // Side 3 gives a sourceSide of 48; at size 32, y = 31 maps to 31 * 48 / 32 = 46, which is tile
    // row 2, pixel row 14.
    const std::int64_t sourceY = y * sourceSide / size;
    for (std::int64_t x = 0; x < size; ++x) {
      const std::int64_t sourceX = x * sourceSide / size;
      // Tiles are laid out row by row, side tiles to a row.
      const TileBuffer& tile = tiles[static_cast<std::size_t>((sourceY / kTileSide) * side + sourceX / kTileSide)];
      // The editor draws a value's low 8 bits.
      picture.pixels[static_cast<std::size_t>(y * size + x)] =
          static_cast<std::uint8_t>(tile[static_cast<std::size_t>((sourceY % kTileSide) * kTileSide + sourceX % kTileSide)]);
    }
  }
  for (const auto& entry : palette) {
    picture.palette.push_back({sixToEightBits(entry[0]), sixToEightBits(entry[1]), sixToEightBits(entry[2])});
  }
  return picture;
}

}  // namespace tessoly::convert
