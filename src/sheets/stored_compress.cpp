// The web page's compression: none; the page has no zlib (see zlib_stream.h).
#include "sheets/zlib_stream.h"

namespace tessoly::sheets {

std::vector<std::uint8_t> compressedZlibStream(const std::vector<std::uint8_t>& data) { return storedZlibStream(data); }

}  // namespace tessoly::sheets
