/*
 * Checks the free drawing functions on a Screen: clearing on mode set, filled rectangles with
 * inclusive, clipped corners in either order, and 16 by 16 TilePixels blocks copied to and from
 * the screen row by row.
 */
#include "platform/draw_layer.h"

#include <gtest/gtest.h>

namespace tessoly {
namespace {

TilePixels numbered() {
  TilePixels block{};
  // Entry i holds i + 1, so pixel (x, y) of a block reads y * 16 + x + 1, and the last entry wraps
  // to 0.
  for (int i = 0; i < 256; ++i) block[i] = static_cast<std::uint8_t>(i + 1);
  return block;
}

int countOf(const Screen& screen, std::uint8_t colour) {
  int count = 0;
  for (std::uint8_t pixel : screen.pixels()) count += pixel == colour;
  return count;
}

TEST(DrawLayer, SettingTheModeClearsTheScreen) {
  Screen screen;
  screen.clear(7);
  setMode320x200(screen);
  EXPECT_EQ(countOf(screen, 0), kScreenWidth * kScreenHeight);
}

TEST(DrawLayer, RectanglesAreFilledInclusiveAndClipped) {
  struct Case {
    int x1, y1, x2, y2, pixels;
  };
  const Case cases[] = {
      {0, 0, 9, 9, 100}, {9, 9, 0, 0, 100}, {-5, -5, 1, 1, 4}, {318, 198, 400, 400, 4}, {320, 0, 330, 5, 0},
  };
  // {-5, -5, 1, 1} clips to columns and rows 0 to 1, four pixels; a rectangle starting at x 320
  // lies wholly off the screen.
  for (const Case& c : cases) {
    Screen screen;
    fillRectangle(screen, c.x1, c.y1, c.x2, c.y2, 6);
    EXPECT_EQ(countOf(screen, 6), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(DrawLayer, ABlockIsStoredRowByRowAndPutBackAnywhere) {
  Screen screen;
  putBlock(screen, numbered(), 190, 50);
  EXPECT_EQ(screen.get(190, 50), 1);
  EXPECT_EQ(screen.get(191, 50), 2);
  EXPECT_EQ(screen.get(190, 51), 17);
  EXPECT_EQ(screen.get(205, 65), 0) << "256 wraps to 0";
  EXPECT_EQ(storeBlock(screen, 190, 50), numbered());

  putBlock(screen, storeBlock(screen, 190, 50), 174, 34);
  EXPECT_EQ(storeBlock(screen, 174, 34), numbered());
}

TEST(DrawLayer, BlocksAtTheEdgesAreClippedAndStoreZeroOffTheScreen) {
  Screen screen;
  putBlock(screen, numbered(), 310, 190);
  EXPECT_EQ(countOf(screen, 0), kScreenWidth * kScreenHeight - 100) << "only the 10x10 on the screen is drawn";
  // Screen pixel (319, 199) is block cell (9, 9): 9 * 16 + 9 + 1.
  EXPECT_EQ(screen.get(319, 199), 9 * 16 + 9 + 1);
  const TilePixels stored = storeBlock(screen, 310, 190);
  EXPECT_EQ(stored[0], 1);
  EXPECT_EQ(stored[10], 0);
  EXPECT_EQ(stored[16 * 10], 0);
}

}  // namespace
}  // namespace tessoly
