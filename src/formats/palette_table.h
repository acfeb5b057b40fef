#pragma once
// Palette files: 256 entries of red, green, blue as signed 16-bit little-endian values, 1536 bytes.
#include <array>
#include <cstdint>
#include <vector>

#include "files/dos_files.h"

namespace tessoly {

constexpr std::int64_t kPaletteFileSize = 1536;
using PaletteTable = std::array<std::array<std::int16_t, 3>, 256>;

// Reads 256 entries from the file's position (missing values 0); writes them back.
PaletteTable readPaletteTable(DosFile& file);
void writePaletteTable(DosFile& file, const PaletteTable& table);
// The table's 1536 bytes as a palette file holds them, and the table whose bytes begin at `at`
// (bytes past the end are 0).
std::vector<std::uint8_t> paletteBytes(const PaletteTable& table);
PaletteTable paletteAt(const std::vector<std::uint8_t>& bytes, std::int64_t at);

}  // namespace tessoly
