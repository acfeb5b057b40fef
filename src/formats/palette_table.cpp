#include "formats/palette_table.h"

#include <cstddef>
#include <vector>

namespace tessoly {

// The table moves as one block of 1536 bytes, as a tile's record does: one call into the file
// system instead of one a value, which on the web page each went out to the page's file system.
PaletteTable readPaletteTable(DosFile& file) {
  // Bytes past the end of the file arrive as 0, as they did value by value.
  const std::vector<std::uint8_t> bytes = file.readBytes(static_cast<std::size_t>(kPaletteFileSize));
  PaletteTable table{};
  std::size_t at = 0;
  for (auto& row : table)
    for (auto& component : row) {
      component = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
      at += 2;
    }
  return table;
}

void writePaletteTable(DosFile& file, const PaletteTable& table) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(kPaletteFileSize));
  for (const auto& row : table)
    for (std::int16_t component : row) {
      const auto bits = static_cast<std::uint16_t>(component);
      bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    }
  file.writeBytes(bytes);
}

}  // namespace tessoly
