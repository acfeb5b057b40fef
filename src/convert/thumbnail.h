#pragma once
// A tile set's thumbnail for file managers: its first tiles laid out in a square, scaled to a
// square picture of the size asked for. Only the start of the file is needed.
#include <cstdint>
#include <string>
#include <vector>

#include "convert/sheet_layer.h"
#include "convert/text_palettes.h"
#include "formats/tileset_record.h"

namespace tessoly::convert {

// At most 8 x 8 tiles are shown: the first 64 of any larger set.
constexpr std::int64_t kThumbnailSide = 8;
// The bytes of a set a thumbnail may read: the header and the records of the tiles it shows.
constexpr std::int64_t kThumbnailBytes = kFirstRecordOffset + kThumbnailSide * kThumbnailSide * kTileRecordSize;
constexpr int kLargestThumbnail = 4096;

// The tiles to show of the set whose first bytes are `start` (as many as it has, up to
// kThumbnailBytes) and whose whole length is `length`: the largest square number of them, up to
// 64, that the tile count covers. Throws ConvertError, naming `name`, when the bytes are no sound
// tile set: no whole tile, a count of 0 or less, or fewer records than the count says.
std::vector<TileBuffer> thumbnailTiles(const std::string& name, const std::vector<std::uint8_t>& start,
                                       std::int64_t length);

// The tiles (a square number of them) as an indexed picture of size x size pixels, in `palette`,
// each pixel the nearest of the tiles' own pixels.
Picture thumbnailPicture(const std::vector<TileBuffer>& tiles, const Palette& palette, int size);

}  // namespace tessoly::convert
