#pragma once
// Tile set files as the editor reads and writes them: a 2-byte tile count, one byte nothing reads,
// then 512-byte records of 256 values, row after row.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/tileset_record.h"
#include "files/dos_files.h"

namespace tessoly::convert {

// The header's count is a signed 16-bit value, so no set holds more tiles than this.
constexpr std::int64_t kMaxTiles = 32767;

// What a set file holds, from its length and its header alone.
struct TileSetLayout {
  std::int64_t length = 0;
  std::int16_t count = 0;                // read as the editor reads it: missing bytes are 0
  std::int64_t fullRecords = 0;
  std::int64_t partialRecordBytes = 0;   // bytes of a last record cut short; 0 when none
  std::int64_t records() const { return fullRecords + (partialRecordBytes > 0 ? 1 : 0); }
};

TileSetLayout layoutForLength(std::int64_t length, std::int16_t count);

// Both refuse a missing file instead of creating it, as opening it for the editor would.
// inspectTileSet also refuses a file that begins as another kind (a PNG image, a palette, ...),
// unless it is a whole set: its count's records and nothing more.
TileSetLayout inspectTileSet(FileSystem& files, const std::string& name);
// Records first to first + count - 1 (from 0), as the editor reads them: values past the end are 0.
std::vector<TileBuffer> readTiles(FileSystem& files, const std::string& name, std::int64_t first, std::int64_t count);

// A set file as the editor saves one, with exactly these records: the header holds their number,
// byte 2 is 0, the records follow from offset 3, each value 2 bytes, low byte first.
std::vector<std::uint8_t> tileSetBytes(const std::vector<TileBuffer>& tiles);

}  // namespace tessoly::convert
