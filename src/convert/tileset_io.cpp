#include "convert/tileset_io.h"

#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "formats/tileset_record.h"

namespace tessoly::convert {

TileSetLayout layoutForLength(std::int64_t length, std::int16_t count) {
  TileSetLayout layout;
  layout.length = length;
  layout.count = count;
  const std::int64_t recordBytes = length > kFirstRecordOffset ? length - kFirstRecordOffset : 0;
  layout.fullRecords = recordBytes / kTileRecordSize;
  layout.partialRecordBytes = recordBytes % kTileRecordSize;
  return layout;
}

TileSetLayout inspectTileSet(FileSystem& files, const std::string& name) {
  requireKind(name, readInputStart(files, name), FileKind::TileSet);
  TileSetLayout layout;
  withFileName(name, [&] {
    DosFile file(files, name, DosFile::Access::ReadOnly);
    const std::int64_t length = file.length();
    layout = layoutForLength(length, file.readInt16());
  });
  return layout;
}

std::vector<TileBuffer> readTiles(FileSystem& files, const std::string& name, std::int64_t first, std::int64_t count) {
  requireExistingFile(files, name);
  std::vector<TileBuffer> tiles;
  withFileName(name, [&] {
    DosFile file(files, name, DosFile::Access::ReadOnly);
    tiles.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = first; k < first + count; ++k) {
      file.seek(recordOffset(k));
      tiles.push_back(readRecordValues(file));
    }
  });
  return tiles;
}

void writeTileSet(FileSystem& files, const std::string& name, const std::vector<TileBuffer>& tiles) {
  const auto count = static_cast<std::int64_t>(tiles.size());
  if (count > kMaxTiles) {
    throw ConvertError(std::to_string(count) + " tiles; a tile set holds at most " + std::to_string(kMaxTiles));
  }
  writeOutputThrough(files, name, [&](DosFile& file) {
    file.writeInt16(static_cast<std::int16_t>(count));
    file.writeBytes({0});
    for (const TileBuffer& tile : tiles) writeRecordValues(file, tile);
  });
}

}  // namespace tessoly::convert
