// The web page's PNG image data: stored deflate blocks, which zlib must read back whole, across
// the 65535-byte limit of a block.
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "formats/plain_png.h"

namespace tessoly {
namespace {

std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& stream, std::size_t size) {
  std::vector<std::uint8_t> out(size + 16);
  uLongf length = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
  out.resize(length);
  return out;
}

TEST(StoredZlibStream, ZlibReadsBackEveryLength) {
  for (const std::size_t size : {0u, 1u, 65534u, 65535u, 65536u, 131070u, 200001u}) {
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    EXPECT_EQ(inflated(storedZlibStream(data), size), data) << size << " bytes";
  }
}

}  // namespace
}  // namespace tessoly
