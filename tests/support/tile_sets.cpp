/*
 * Builds tile set file images byte by byte and reads records back out of them, with every value a
 * little-endian 16-bit word. A file is a two-byte count, one further byte, then records of 256
 * words (512 bytes) each, so record k starts at byte 3 + 512k. tilesetBytes writes this layout;
 * recordIn, headerOf and withCount read it or patch it.
 */
#include "support/tile_sets.h"

namespace tessoly::testing {

void appendWord(Bytes& bytes, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
}

TileBuffer patternTile(int seed, int lowest, int count) {
  TileBuffer tile{};
  // With seed 0, lowest 1 and count 255, pixel 0 is 1 + 3 = 4 and pixel 1 is 1 + 10 = 11; each
  // further seed moves the whole pattern by 31.
  for (int i = 0; i < 256; ++i) tile[i] = static_cast<std::int16_t>(lowest + (7 * i + 31 * seed + 3) % count);
  return tile;
}

TileBuffer solidTile(std::int16_t colour) {
  TileBuffer tile{};
  tile.fill(colour);
  return tile;
}

Bytes tilesetBytes(std::int16_t count, const std::vector<TileBuffer>& records, std::uint8_t byte2, const Bytes& tail) {
  Bytes bytes;
  appendWord(bytes, count);
  bytes.push_back(byte2);
  for (const TileBuffer& record : records) {
    for (std::int16_t value : record) appendWord(bytes, value);
  }
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

TileBuffer recordIn(const Bytes& bytes, std::int64_t k) {
  TileBuffer record{};
  const std::int64_t start = 3 + 512 * k;
  auto byteAt = [&](std::int64_t at) -> std::uint16_t {
    // Bytes past the end read as 0, so a value cut after one byte keeps its low byte, and a record
    // wholly past the end is all zeros.
    return at < static_cast<std::int64_t>(bytes.size()) ? bytes[static_cast<std::size_t>(at)] : 0;
  };
  for (int i = 0; i < 256; ++i) {
    const auto bits = static_cast<std::uint16_t>(byteAt(start + 2 * i) | (byteAt(start + 2 * i + 1) << 8));
    record[i] = static_cast<std::int16_t>(bits);
  }
  return record;
}

std::int16_t headerOf(const Bytes& bytes) {
  if (bytes.size() < 2) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

Bytes withCount(Bytes bytes, std::int16_t count) {
  // at() throws std::out_of_range for a file shorter than two bytes.
  bytes.at(0) = static_cast<std::uint8_t>(count & 0xFF);
  bytes.at(1) = static_cast<std::uint8_t>((static_cast<std::uint16_t>(count) >> 8) & 0xFF);
  return bytes;
}

}  // namespace tessoly::testing
