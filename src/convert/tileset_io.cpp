/*
 * Reads and writes tile set files. A layout is worked out from the file's length and header count,
 * inspectTileSet refuses files of another kind, readTiles reads records by seeking to each one,
 * and tileSetBytes builds a whole file as the editor saves it.
 */
#include "convert/tileset_io.h"

#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "formats/tileset_record.h"
#include "formats/values16.h"

namespace tessoly::convert {

TileSetLayout layoutForLength(std::int64_t length, std::int16_t count) {
  TileSetLayout layout;
  layout.length = length;
  layout.count = count;
  // A file no longer than the header has no record bytes. A length of 1030 leaves 1027 bytes: 2
  // full records, 3 bytes of a third, so records() is 3.
  const std::int64_t recordBytes = length > kFirstRecordOffset ? length - kFirstRecordOffset : 0;
  layout.fullRecords = recordBytes / kTileRecordSize;
  layout.partialRecordBytes = recordBytes % kTileRecordSize;
  return layout;
}

TileSetLayout inspectTileSet(FileSystem& files, const std::string& name) {
  const std::vector<std::uint8_t> start = readInputStart(files, name);
  TileSetLayout layout;
  withFileName(name, [&] {
    DosFile file(files, name, DosFile::Access::ReadOnly);
    const std::int64_t length = file.length();
    // The count is the 16-bit value at the start of the file.
    layout = layoutForLength(length, file.readInt16());
  });
  // A whole set, its count's records and nothing more, is a set whatever its first bytes look like:
  // a set of 10 tiles whose first colour is 1 to 8 begins as a PCX image does.
  const bool wholeSet = layout.count > 0 && layout.length == recordOffset(layout.count);
  if (!wholeSet) requireKind(name, start, FileKind::TileSet);
  return layout;
}

std::vector<TileBuffer> readTiles(FileSystem& files, const std::string& name, std::int64_t first, std::int64_t count) {
  requireExistingFile(files, name);
  std::vector<TileBuffer> tiles;
  withFileName(name, [&] {
    DosFile file(files, name, DosFile::Access::ReadOnly);
    tiles.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = first; k < first + count; ++k) {
      // Each record is sought by its offset, so that reading can begin at any `first`.
      file.seek(recordOffset(k));
      tiles.push_back(readRecordValues(file));
    }
  });
  return tiles;
}

std::vector<std::uint8_t> tileSetBytes(const std::vector<TileBuffer>& tiles) {
  const auto count = static_cast<std::int64_t>(tiles.size());
  // The check keeps the count within what the cast to a 16-bit header value can hold.
  if (count > kMaxTiles) {
    throw ConvertError(std::to_string(count) + " tiles; a tile set holds at most " + std::to_string(kMaxTiles));
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(kFirstRecordOffset + count * kTileRecordSize));
  appendValue(bytes, static_cast<std::int16_t>(count));
  // Byte 2 of the header, which nothing reads, is written as 0.
  bytes.push_back(0);
  for (const TileBuffer& tile : tiles) {
    const std::vector<std::uint8_t> record = recordBytes(tile);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

}  // namespace tessoly::convert
