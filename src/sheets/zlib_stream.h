#pragma once
// The zlib stream that a PNG's image data is: the filtered rows, compressed. The desktop programs
// compress with zlib; the web page, which has no zlib to build, stores the rows in uncompressed
// deflate blocks, a valid stream that every PNG reader takes, only larger.
#include <cstdint>
#include <vector>

namespace tessoly::sheets {

// `data` as a zlib stream, compressed as well as this build can (see above).
std::vector<std::uint8_t> compressedZlibStream(const std::vector<std::uint8_t>& data);

// `data` as a zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> storedZlibStream(const std::vector<std::uint8_t>& data);

}  // namespace tessoly::sheets
