#pragma once
// The pieces of a PNG file written in plain C++, for what has no libpng or zlib to build (the web
// page) or needs none (a test's screenshot): a chunk with its CRC, and image data as a zlib stream
// of stored (uncompressed) deflate blocks, a valid stream that every PNG reader takes, only larger.
#include <cstdint>
#include <vector>

namespace tessoly {

inline constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// `value` as four bytes, the most significant first, as PNG writes every number.
void appendBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value);
// A chunk: its length, type, data and the CRC of type and data. The data is under 2^31 bytes.
void appendPngChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data);
// `data` as a zlib stream of stored deflate blocks.
std::vector<std::uint8_t> storedZlibStream(const std::vector<std::uint8_t>& data);

}  // namespace tessoly
