#include "formats/values16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace tessoly {
namespace {

// A value is read from its two bytes, low byte first; a byte outside the bytes held reads as 0, on
// either side, as a file reads past its end.
TEST(Values16, ReadsEachValueWithZeroForBytesOutside) {
  const std::vector<std::uint8_t> bytes{0x34, 0x12, 0xFF, 0xFF, 0x80};
  const struct {
    std::int64_t at;
    std::int16_t value;
  } cases[] = {
      {0, 0x1234},
      {2, -1},
      {1, static_cast<std::int16_t>(0xFF12)},
      {4, 0x0080},   // its high byte past the end
      {5, 0},        // wholly past the end
      {-1, 0x3400},  // its low byte before the start
      {-2, 0},       // wholly before the start
      {std::numeric_limits<std::int64_t>::min(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(valueAt(bytes, c.at), c.value) << "at " << c.at;
  EXPECT_EQ(valueAt({}, 0), 0);
}

}  // namespace
}  // namespace tessoly
