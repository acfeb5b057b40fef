#pragma once
// The tile set file, shared by the work file and every named set: a 2-byte tile count, one byte
// that nothing reads, then records of 256 signed 16-bit little-endian colour indices, row after row.
#include <cstdint>

#include "app/editor.h"
#include "platform/dos_files.h"

namespace tessoly {

constexpr std::int64_t kTileRecordSize = 512;
constexpr std::int64_t kFirstRecordOffset = 3;
inline constexpr char kWorkFileName[] = ".\\default.tsf";

// Byte offset of record k (from 0), computed wide so that every 16-bit tile number works.
constexpr std::int64_t recordOffset(std::int64_t k) { return kTileRecordSize * k + kFirstRecordOffset; }

// One record's 256 values at the file's current position (0 past the end), and back.
TileBuffer readRecordValues(DosFile& file);
void writeRecordValues(DosFile& file, const TileBuffer& values);

// The true-size tile as one record at the file's position, and a record drawn into the true-size
// tile. The cursor must be hidden; neither touches it.
void writeTileRecord(Editor& editor, DosFile& file);
void readTileRecord(Editor& editor, DosFile& file);
// Draws 256 values into the true-size tile with their low 8 bits; the cursor must be hidden.
void drawTrueSizeTile(Editor& editor, const TileBuffer& values);

}  // namespace tessoly
