// The desktop programs' compression: zlib's own, at its best.
#include <zlib.h>

#include "sheets/sheet_error.h"
#include "sheets/zlib_stream.h"

namespace tessoly::sheets {

std::vector<std::uint8_t> compressedZlibStream(const std::vector<std::uint8_t>& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw SheetError("cannot make the PNG image: not enough memory");
  }
  out.resize(size);
  return out;
}

}  // namespace tessoly::sheets
