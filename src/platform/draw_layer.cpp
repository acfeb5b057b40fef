/*
 * Free drawing helpers over a Screen: a mode reset that clears to colour 0, a rectangle fill that
 * takes its corners in either order, and 16x16 block copies stored row by row as block[16 * v +
 * u].
 */
#include "platform/draw_layer.h"

#include <algorithm>

namespace tessoly {

void setMode320x200(Screen& screen) { screen.clear(0); }

void fillRectangle(Screen& screen, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // min/max sort the corners and then clamp them to the screen, so (400, -5) to (300, 10) fills x
  // 300..319 and y 0..10.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) screen.set(x, y, colour);
  }
}

TilePixels storeBlock(const Screen& screen, int x, int y) {
  TilePixels block{};
  for (int v = 0; v < 16; ++v) {
    for (int u = 0; u < 16; ++u) block[16 * v + u] = screen.get(x + u, y + v);
  }
  return block;
}

void putBlock(Screen& screen, const TilePixels& block, int x, int y) {
  for (int v = 0; v < 16; ++v) {
    for (int u = 0; u < 16; ++u) screen.set(x + u, y + v, block[16 * v + u]);
  }
}

}  // namespace tessoly
