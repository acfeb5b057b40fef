// A file of any content, read as the thumbnail command reads a tile set: its first bytes and its
// length. Every refusal is a ConvertError; a set accepted shows a square number of its tiles, no
// more than it counts, and its picture holds exactly their pixels' low bytes, pixel for pixel when
// the picture is as large as the tiles.
#include <cmath>
#include <cstdint>
#include <vector>

#include "convert/convert_errors.h"
#include "convert/sheet_layer.h"
#include "convert/thumbnail.h"
#include "support/fuzz_check.h"

using namespace tessoly;
using namespace tessoly::convert;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t read = std::min<std::size_t>(size, static_cast<std::size_t>(kThumbnailBytes));
  const std::vector<std::uint8_t> start(data, data + read);
  std::vector<TileBuffer> tiles;
  try {
    tiles = thumbnailTiles("fuzz.tsf", start, static_cast<std::int64_t>(size));
  } catch (const ConvertError&) {
    return 0;
  }
  const auto count = static_cast<std::int64_t>(static_cast<std::int16_t>(data[0] | (data[1] << 8)));
  const auto side = static_cast<std::int64_t>(std::lround(std::sqrt(static_cast<double>(tiles.size()))));
  FUZZ_CHECK(side >= 1 && side <= kThumbnailSide && side * side == static_cast<std::int64_t>(tiles.size()) &&
                 side * side <= count && (side == kThumbnailSide || (side + 1) * (side + 1) > count),
             "%zu tiles shown of %lld", tiles.size(), static_cast<long long>(count));
  FUZZ_CHECK(static_cast<std::int64_t>(size) >= recordOffset(count), "a set of %zu bytes accepted for %lld tiles", size,
             static_cast<long long>(count));

  Palette palette{};
  const int exact = static_cast<int>(side * 16);
  const Picture picture = thumbnailPicture(tiles, palette, exact);
  FUZZ_CHECK(picture.pixels.size() == static_cast<std::size_t>(exact * exact), "%zu pixels", picture.pixels.size());
  for (int y = 0; y < exact; ++y) {
    for (int x = 0; x < exact; ++x) {
      const TileBuffer& tile = tiles[static_cast<std::size_t>((y / 16) * side + x / 16)];
      FUZZ_CHECK(picture.pixels[static_cast<std::size_t>(y * exact + x)] ==
                     static_cast<std::uint8_t>(tile[static_cast<std::size_t>((y % 16) * 16 + x % 16)]),
                 "pixel (%d, %d)", x, y);
    }
  }
  // Another size from the input's length, scaled up or down.
  const int other = 1 + static_cast<int>(size % 300);
  const Picture scaled = thumbnailPicture(tiles, palette, other);
  FUZZ_CHECK(scaled.width == static_cast<std::uint32_t>(other) && scaled.pixels.size() == std::size_t(other) * other,
             "a picture of %u for %d", scaled.width, other);
  FUZZ_CHECK(!encodeIndexedPng(scaled).empty(), "no PNG");
  return 0;
}
