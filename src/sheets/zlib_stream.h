#pragma once
// The zlib stream that a PNG's image data is, for the web page, which has no zlib to build: the
// filtered rows in stored (uncompressed) deflate blocks, a valid stream that every PNG reader
// takes, only larger.
#include <cstdint>
#include <vector>

namespace tessoly::sheets {

// `data` as a zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> storedZlibStream(const std::vector<std::uint8_t>& data);

}  // namespace tessoly::sheets
