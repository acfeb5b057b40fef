#pragma once
// Helpers shared by the tests of the editing area, the transforms and mouse painting: a started
// editor with the pointer out of the way, tiles put in place, and what the grid should show.
#include <algorithm>
#include <cstdint>
#include <string>

#include "support/editor_fixture.h"
#include "support/tile_sets.h"
#include "tiles/editing_area.h"

namespace tessoly::testing {

// Somewhere the arrow cursor covers no tile area, the grid or the tiling view.
constexpr int kRestX = 300;
constexpr int kRestY = 190;

inline TileBuffer singlePixelTile(int u, int v, std::int16_t colour) {
  TileBuffer tile{};
  tile[16 * v + u] = colour;
  return tile;
}

// The tile after the rotation or flip of `key`: where each new pixel (u, v) comes from.
inline TileBuffer transformed(const TileBuffer& old, char key) {
  TileBuffer out{};
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      int su = u, sv = v;
      if (key == ']') su = v, sv = 15 - u;
      if (key == '[') su = 15 - v, sv = u;
      if (key == ';') su = 15 - u;
      if (key == '\'') sv = 15 - v;
      out[16 * v + u] = old[16 * sv + su];
    }
  return out;
}

// Every colour of the tile moved by `change`, modulo 256.
inline TileBuffer shifted(TileBuffer tile, int change) {
  for (auto& p : tile) p = static_cast<std::int16_t>(((p + change) % 256 + 256) % 256);
  return tile;
}

// What grid pixel (x, y), 0..160 each, shows for `tile`. With the grid shown the lines are in
// `lineColour`; with it hidden each cell covers its right and lower borders, so the later cell
// (to the right, below) wins and the outer lines show column 15 and row 15.
inline int expectedGridPixel(const TileBuffer& tile, int x, int y, bool hidden, int lineColour) {
  if (!hidden && (x % 10 == 0 || y % 10 == 0)) return lineColour & 0xFF;
  const int u = std::min(x / 10, 15), v = std::min(y / 10, 15);
  return tile[16 * v + u] & 0xFF;
}

class TileEditorTest : public EditorTest {
 protected:
  // Starts the editor and moves the pointer out of the way.
  void startEditor() {
    start();
    moveMouse(kRestX, kRestY);
  }

  // Puts a tile in place as the store would: true-size tile first, then the grid from it.
  void loadTile(const TileBuffer& pixels) {
    pc->kit.mouseHide();
    setTile(pixels);
    refreshGrid(*editor);
    pc->kit.mouseShow();
  }

  // Picks colour c for the buttons `mask` from its swatch.
  void pick(int c, int mask = 1) {
    click(kSwatchX + kSwatchPitch * (c % kSwatchesPerRow) + 2, kSwatchY + kSwatchPitch * (c / kSwatchesPerRow) + 2,
          mask);
  }

  // The 16x16 block whose top left corner is (x, y), as screen memory holds it.
  TileBuffer block(int x, int y) const {
    TileBuffer out{};
    for (int v = 0; v < 16; ++v)
      for (int u = 0; u < 16; ++u) out[16 * v + u] = pixel(x + u, y + v);
    return out;
  }

  // Empty when the grid shows `tile` as expected, else the first pixel that differs.
  std::string gridMismatch(const TileBuffer& tile, bool hidden, int lineColour) const {
    for (int y = 0; y <= 160; ++y)
      for (int x = 0; x <= 160; ++x) {
        const int want = expectedGridPixel(tile, x, y, hidden, lineColour);
        if (pixel(x, y) != want)
          return "grid pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                 std::to_string(pixel(x, y)) + ", expected " + std::to_string(want);
      }
    return {};
  }

  Screen::Pixels screenNow() const { return pc->screen.pixels(); }

  // Empty when the screen equals `expected`, else the first pixel that differs.
  std::string screenMismatch(const Screen::Pixels& expected) const {
    const auto& now = pc->screen.pixels();
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
      if (now[i] != expected[i])
        return "pixel (" + std::to_string(i % kScreenWidth) + ", " + std::to_string(i / kScreenWidth) + ") is " +
               std::to_string(now[i]) + ", expected " + std::to_string(expected[i]);
    return {};
  }
};

}  // namespace tessoly::testing
