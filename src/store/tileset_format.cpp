#include "store/tileset_format.h"

#include <vector>

#include "tiles/editing_area.h"

namespace tessoly {

// A record moves as one block of 512 bytes: a failure can then never leave half a record behind
// in memory, and a read either delivers all 256 values or none.
TileBuffer readRecordValues(DosFile& file) {
  // Bytes past the end of the file arrive as 0, so a value cut after one byte keeps it as its low byte.
  const std::vector<std::uint8_t> bytes = file.readBytes(static_cast<std::size_t>(kTileRecordSize));
  TileBuffer values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto bits = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    values[i] = static_cast<std::int16_t>(bits);
  }
  return values;
}

void writeRecordValues(DosFile& file, const TileBuffer& values) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kTileRecordSize));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto bits = static_cast<std::uint16_t>(values[i]);
    bytes[2 * i] = static_cast<std::uint8_t>(bits & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(bits >> 8);
  }
  file.writeBytes(bytes);
}

void writeTileRecord(Editor& editor, DosFile& file) { writeRecordValues(file, readTrueSizeTile(editor)); }

void readTileRecord(Editor& editor, DosFile& file) { drawTrueSizeTile(editor, readRecordValues(file)); }

void drawTrueSizeTile(Editor& editor, const TileBuffer& values) {
  for (int v = 0; v < 16; ++v) {
    for (int u = 0; u < 16; ++u) {
      // The kit keeps the low 8 bits: 256 draws colour 0 and -1 colour 255.
      editor.pc.kit.drawPoint(1, values[16 * v + u], static_cast<std::int16_t>(kTileX + u),
                              static_cast<std::int16_t>(kTileY + v));
    }
  }
}

}  // namespace tessoly
