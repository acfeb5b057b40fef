#pragma once
// Tiles and tile set files built for tests byte by byte, and records read back from a file's bytes.
#include <cstdint>
#include <vector>

#include "formats/tileset_record.h"

namespace tessoly::testing {

using Bytes = std::vector<std::uint8_t>;

// Appends a 16-bit value, low byte first, as the set and palette files hold their values.
void appendWord(Bytes& bytes, std::int16_t value);

// A tile whose pixels are `lowest` + (7i + 31 seed + 3) mod `count` for pixel i: its pixels
// differ from each other (but the first and the last when count is 255) and from those of every
// other seed. The default never uses colour 0, so that no part of a tile reads as blank; tests
// that need colour 0 or a narrow range give the range.
TileBuffer patternTile(int seed = 0, int lowest = 1, int count = 255);
TileBuffer solidTile(std::int16_t colour);

// A tile set file: the count, byte 2, the records, then `tail` (say, a record cut short).
Bytes tilesetBytes(std::int16_t count, const std::vector<TileBuffer>& records, std::uint8_t byte2 = 0,
                   const Bytes& tail = {});
// Record k of a file's bytes (0 past the end, a value cut after one byte keeps its low byte).
TileBuffer recordIn(const Bytes& bytes, std::int64_t k);
// The count in the header (0 for a file shorter than it), and the bytes with another count.
std::int16_t headerOf(const Bytes& bytes);
Bytes withCount(Bytes bytes, std::int16_t count);

}  // namespace tessoly::testing
