#pragma once
// The tile set file, shared by the work file and every named set: a 2-byte tile count, one byte
// that nothing reads, then records of 256 signed 16-bit little-endian colour indices, row after row.
#include <array>
#include <cstdint>
#include <vector>

#include "files/dos_files.h"
#include "formats/tile_grid.h"

namespace tessoly {

constexpr std::int64_t kTileRecordSize = 512;
constexpr std::int64_t kFirstRecordOffset = 3;

// Byte offset of record k (from 0), computed wide so that every 16-bit tile number works.
constexpr std::int64_t recordOffset(std::int64_t k) { return kTileRecordSize * k + kFirstRecordOffset; }

// One record's 256 values at the file's current position (0 past the end), and back.
TileBuffer readRecordValues(DosFile& file);
void writeRecordValues(DosFile& file, const TileBuffer& values);
// A record's 256 values as its bytes, low byte first: what writeRecordValues writes.
std::vector<std::uint8_t> recordBytes(const TileBuffer& values);
// The 256 values of a record that begins at byte `at` of `bytes`, read as from a file: bytes past
// the end are 0, so a value cut after one byte keeps it as its low byte.
TileBuffer recordAt(const std::vector<std::uint8_t>& bytes, std::int64_t at);
// A whole set file's bytes: the count in its header, and its first `count` records, read as from
// the file (bytes past the end are 0, so a value cut after one byte keeps it as its low byte).
std::int16_t countIn(const std::vector<std::uint8_t>& bytes);
std::vector<TileBuffer> recordsIn(const std::vector<std::uint8_t>& bytes, std::int64_t count);
// Whether two tiles show alike: a tile is drawn with the low 8 bits of its values.
bool looksAlike(const TileBuffer& a, const TileBuffer& b);

}  // namespace tessoly
