// The text renderer, on a font made up by the test so that every cell is known.
#include <gtest/gtest.h>

#include <string>

#include "screen/layout.h"
#include "screen/text_renderer.h"
#include "support/editor_fixture.h"

namespace tessoly {
namespace {

constexpr char kBlock = 'B';   // every cell lit
constexpr char kBar = '|';     // only the first column lit
constexpr char kPoint = '.';   // only the top left cell lit
constexpr char kOdd = 'o';     // a row of 2s and 1s: see FontValue2
// SetUp clears the screen to this colour before each test. A pixel that still holds 7 after a draw
// was never written, and 7 differs from the 0 that opaque unlit cells take.
constexpr int kBackground = 7;

class DrawText : public testing::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The glyph cells run from row 1 to 8 and column 1 to 6. The tests expect cell (r, q) of a
    // character drawn at (x, y) at size 1 to land on pixel (x + q - 1, y + r).
    for (int r = 1; r <= 8; ++r)
      for (int q = 1; q <= 6; ++q) {
        editor->font.cells[static_cast<int>(kBlock)][r][q] = 1;
        editor->font.cells[static_cast<int>(kBar)][r][q] = q == 1 ? 1 : 0;
      }
    editor->font.cells[static_cast<int>(kPoint)][1][1] = 1;
    // Only row 1 of 'o' is set here, and only that row is read back in
    // FontValue2RepeatsThePreviousCellsColourWithoutAdvancing.
    const std::int16_t odd[6] = {2, 1, 2, 0, 2, 1};
    for (int q = 1; q <= 6; ++q) editor->font.cells[static_cast<int>(kOdd)][1][q] = odd[q - 1];
    pc->screen.clear(kBackground);
  }

  // Draws on the test's screen in the test's font; returns the colour a next text would start with.
  std::int16_t draw(const std::string& text, const TextStyle& style) {
    // The returned colour is what chains wacky runs from one call to the next.
    return drawText(pc->screen, editor->font, text, style);
  }

  // The colours of the rectangle's pixels that are not `colour`.
  int countNot(int x1, int y1, int x2, int y2, int colour) const {
    // Both corners are inclusive. For example, (10, 21)-(15, 28) counts over the 6 by 8 = 48 cells
    // of one size-1 character.
    int count = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) count += pixel(x, y) != colour ? 1 : 0;
    return count;
  }
};

TEST_F(DrawText, OneCharacterAtSize1CoversItsSixByEightCells) {
  // The glyph box is x 10 to 15 and y 21 to 28, one row below the given y. Opaque drawing paints
  // the 47 unlit cells in 0, not in the background.
  draw(".", {.x = 10, .y = 20, .colour = 40, .background = TextBackground::Opaque});
  EXPECT_EQ(pixel(10, 21), 40);
  EXPECT_EQ(countNot(10, 21, 15, 28, 0), 1) << "the other 47 cells in colour 0";
  EXPECT_EQ(pixel(9, 21), kBackground);
  EXPECT_EQ(pixel(16, 21), kBackground);
  EXPECT_EQ(pixel(10, 20), kBackground);
  EXPECT_EQ(pixel(10, 29), kBackground);
}

struct Placement {
  std::int16_t size;
  std::int16_t y;
  // The test suite expects sizes to be clamped to 1 through 10.
  int cell;  // the size actually drawn
  int top;   // the first row drawn
};

class DrawTextPlacement : public DrawText, public ::testing::WithParamInterface<Placement> {};

// The table fits top = (floor(y / cell) + 1) * cell. For example, size 3 at y 22 gives floor(7.33)
// = 7, and (7 + 1) * 3 = 24. Size 2 at y -3 gives (-2 + 1) * 2 = -2.
TEST_P(DrawTextPlacement, ClampsTheSizeAndFloorsY) {
  const Placement p = GetParam();
  draw(std::string(1, kBlock),
       {.x = 100, .y = p.y, .colour = 50, .background = TextBackground::Opaque, .size = p.size});
  // Rows above 0 are off the screen, so the count starts at row 0.
  const int visibleTop = p.top < 0 ? 0 : p.top;
  // Eight glyph rows, each cell pixels tall. For example, size 3 at top 24 ends at 24 + 24 - 1 =
  // 47.
  const int bottom = p.top + 8 * p.cell - 1;
  EXPECT_EQ(countNot(100, visibleTop, 100 + 6 * p.cell - 1, bottom, 50), 0);
  EXPECT_EQ(pixel(100 + 6 * p.cell, visibleTop), kBackground) << "no wider";
  // With top 0 or less, the row above the glyph lies off the screen and cannot be read.
  if (p.top > 0) {
    EXPECT_EQ(pixel(100, p.top - 1), kBackground) << "starts no higher";
  }
  EXPECT_EQ(pixel(100, bottom + 1), kBackground) << "ends no lower";
}

INSTANTIATE_TEST_SUITE_P(Table, DrawTextPlacement,
                         ::testing::Values(Placement{1, 20, 1, 21}, Placement{3, 20, 3, 21}, Placement{3, 22, 3, 24},
                                           Placement{0, 20, 1, 21}, Placement{-5, 20, 1, 21},
                                           Placement{11, 20, 10, 30}, Placement{40, 20, 10, 30},
                                           Placement{2, -1, 2, 0},    // floor(-1 / 2) is -1
                                           Placement{2, -3, 2, -2},   // floor(-3 / 2) is -2
                                           Placement{1, -4, 1, -3}));

TEST_F(DrawText, CentresAtTheCentredX) {
  // 39 characters of 6 pixels are 234 wide, so centring starts at (320 - 234) / 2 = 43 and ends at
  // 43 + 233 = 276.
  const std::string text(39, kBlock);
  draw(text, {.x = kCentredX, .y = 50, .colour = 60, .background = TextBackground::Opaque});
  EXPECT_EQ(pixel(42, 51), kBackground);
  EXPECT_EQ(countNot(43, 51, 276, 58, 60), 0);
  EXPECT_EQ(pixel(277, 51), kBackground);
}

TEST_F(DrawText, CentringAtSize2StartsLeftOfTheScreenAndClips) {
  // Starts at x -74: the bar of character k stands at -74 + 12k, so the first one seen is at 10.
  const std::string text(39, kBar);
  // No background is given, so unlit cells are left alone; that is what keeps the gaps between the
  // bars in the background colour.
  draw(text, {.x = kCentredX, .y = 50, .colour = 60, .size = 2});
  EXPECT_EQ(pixel(0, 52), kBackground);
  EXPECT_EQ(pixel(9, 52), kBackground);
  EXPECT_EQ(pixel(10, 52), 60);
  // Each bar is 2 pixels wide. The rows start at (floor(50 / 2) + 1) * 2 = 52 and end 16 rows
  // later, at 67.
  EXPECT_EQ(pixel(11, 67), 60);
  EXPECT_EQ(pixel(12, 52), kBackground);
  // Bar k = 32 stands at -74 + 384 = 310. Bar 33 would start at 322, past the edge, so 319 keeps
  // the background.
  EXPECT_EQ(pixel(310, 52), 60);
  EXPECT_EQ(pixel(319, 52), kBackground);
}

TEST_F(DrawText, OffScreenTextIsClippedWithoutHarm) {
  const std::string wide(200, kBlock);
  // Here 200 characters at size 10 are 12000 pixels wide, drawn from the int16 limits. Neither
  // draw may reach the visible area.
  draw(wide, {.x = -32768, .y = -32768, .colour = 60, .background = TextBackground::Opaque, .size = 10});
  draw(wide, {.x = 32767, .y = 32767, .colour = 60, .background = TextBackground::Opaque, .size = 10});
  // Only the first of the three characters fits, at x 316 to 319 and y 197 to 199. The checked
  // rectangle stops short of both edges it touches.
  draw(std::string(3, kBlock), {.x = 316, .y = 196, .colour = 60, .background = TextBackground::Opaque});
  EXPECT_EQ(pixel(319, 197), 60);
  EXPECT_EQ(countNot(0, 0, 315, 195, kBackground), 0);
}

TEST_F(DrawText, TransparentLeavesUnlitCellsAlone) {
  // The default background leaves the 47 unlit cells in the screen's colour 7.
  draw(".", {.x = 10, .y = 20, .colour = 40});
  EXPECT_EQ(pixel(10, 21), 40);
  EXPECT_EQ(countNot(10, 21, 15, 28, kBackground), 1);
}

TEST_F(DrawText, EmptyTextDrawsNothingAndKeepsTheColour) {
  // Nothing is lit, so even a wacky run never advances, and the start colour comes back unchanged.
  EXPECT_EQ(draw("", {.x = 10, .y = 20, .colour = 33, .wacky = true, .background = TextBackground::Opaque}), 33);
  EXPECT_EQ(countNot(0, 0, 319, 199, kBackground), 0);
}

TEST_F(DrawText, WackyColoursRunThrough168AndBackTo0) {
  // Lit cell n (from 0) takes (167 + n) mod 169. The 48th cell, n = 47, gets 214 mod 169 = 45, so
  // the next colour is 46.
  const std::int16_t next =
      draw("B", {.x = 10, .y = 20, .colour = 167, .wacky = true, .background = TextBackground::Opaque});
  EXPECT_EQ(pixel(10, 21), 167);
  EXPECT_EQ(pixel(11, 21), 168);
  EXPECT_EQ(pixel(12, 21), 0);
  EXPECT_EQ(pixel(13, 21), 1);
  EXPECT_EQ(pixel(15, 28), 45);
  EXPECT_EQ(next, 46) << "the colour the next lit cell would take";
}

TEST_F(DrawText, WackyTextShowsAGapWhereTheRunPasses0WhenTransparent) {
  // When transparent, the cell whose run colour is 0 is expected to keep the background, as if it
  // were unlit.
  draw("B", {.x = 10, .y = 20, .colour = 167, .wacky = true});
  EXPECT_EQ(pixel(11, 21), 168);
  EXPECT_EQ(pixel(12, 21), kBackground);
  EXPECT_EQ(pixel(13, 21), 1);
}

TEST_F(DrawText, WackyColourAbove168ColoursOneCellThenRestartsAt0) {
  // The first lit cell is expected to take start & 0xFF: 200 for 200, and 255 for 32767. The run
  // then restarts at 0, and the second '.' sits 6 pixels on, at x 16.
  for (const std::int16_t start : {std::int16_t{200}, std::int16_t{32767}}) {
    const std::int16_t next =
        draw("..", {.x = 10, .y = 20, .colour = start, .wacky = true, .background = TextBackground::Opaque});
    EXPECT_EQ(pixel(10, 21), start & 0xFF);
    EXPECT_EQ(pixel(16, 21), 0) << "the second lit cell";
    EXPECT_EQ(next, 1);
  }
}

TEST_F(DrawText, WithoutWackyTextTheColourStays) {
  // All 48 lit cells take 167, and 167 comes back.
  EXPECT_EQ(draw("B", {.x = 10, .y = 20, .colour = 167, .background = TextBackground::Opaque}), 167);
  EXPECT_EQ(countNot(10, 21, 15, 28, 167), 0);
}

TEST_F(DrawText, FontValue2RepeatsThePreviousCellsColourWithoutAdvancing) {
  // Row 1 of 'o' is 2 1 2 0 2 1: the first 2 follows nothing and takes colour 0.
  TextStyle style{.x = 10, .y = 20, .colour = 10, .wacky = true, .background = TextBackground::Opaque};
  style.colour = draw("o", style);
  // Column by column: 2 copies the nonexistent previous cell (0), 1 takes 10 and advances to 11, 2
  // repeats 10, 0 is unlit (0), 2 repeats that 0, and 1 takes 11 and advances to 12.
  const int expected[6] = {0, 10, 10, 0, 0, 11};
  for (int q = 0; q < 6; ++q) EXPECT_EQ(pixel(10 + q, 21), expected[q]) << "column " << q + 1;
  EXPECT_EQ(style.colour, 12);

  pc->screen.clear(kBackground);
  style.background = TextBackground::Transparent;
  draw("o", style);
  // Starting from 12, the copies of 0 now leave the background, just as the unlit cell does, while
  // the lit cells take 12 and 13.
  const int transparent[6] = {kBackground, 12, 12, kBackground, kBackground, 13};
  for (int q = 0; q < 6; ++q) EXPECT_EQ(pixel(10 + q, 21), transparent[q]) << "column " << q + 1;
}

TEST_F(DrawText, CodesOutsideTheFileDrawAsBlanks) {
  // Codes 0, 127 and 128 are never read from the file; codes above 128 lie outside the table.
  for (const unsigned char code : {0, 127, 128, 200, 255}) {
    pc->screen.clear(kBackground);
    const std::string text{static_cast<char>(code)};
    draw(text, {.x = 10, .y = 20, .colour = 40, .background = TextBackground::Opaque});
    // Opaque drawing still paints the whole 6 by 8 box in 0.
    EXPECT_EQ(countNot(10, 21, 15, 28, 0), 0) << "code " << int{code};
    EXPECT_EQ(pixel(16, 21), kBackground);
    // The blank is drawn transparent here, so its box must stay at 7, and 'B' must begin at 100 +
    // 6.
    draw(text + "B", {.x = 100, .y = 20, .colour = 40});
    EXPECT_EQ(countNot(100, 21, 105, 28, kBackground), 0) << "code " << int{code};
    EXPECT_EQ(pixel(106, 21), 40) << "the next character still moves on by 6";
  }
}

TEST_F(DrawText, RandomColoursFollowTheSwitch) {
  // With the switch off, the second argument comes back as it is, even though it falls outside the
  // third.
  EXPECT_EQ(pickTextColour(*editor, 13, 180), 13);
  editor->state.randomTextColours = true;
  bool varied = false;
  // With the switch on, every result must lie in 0 up to the third argument minus 1. At least one
  // of the 200 later draws must differ from the first.
  const std::int16_t first = pickTextColour(*editor, 13, 5);
  for (int k = 0; k < 200; ++k) {
    const std::int16_t colour = pickTextColour(*editor, 13, 5);
    ASSERT_GE(colour, 0);
    ASSERT_LT(colour, 5);
    varied = varied || colour != first;
  }
  EXPECT_TRUE(varied) << "every call draws a fresh number";
}

}  // namespace
}  // namespace tessoly
