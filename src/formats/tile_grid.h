#pragma once
// The 16x16 area of a tile, row after row: element 16v + u is pixel (u, v). The tile set's records
// hold it as colour indices, the screen as pixels.
#include <array>
#include <cstdint>

namespace tessoly {

template <typename Value>
using TileGrid = std::array<Value, 256>;
using TileBuffer = TileGrid<std::int16_t>;  // colour indices, as a tile record holds them
using TilePixels = TileGrid<std::uint8_t>;  // pixels, as the screen holds them

}  // namespace tessoly
