// Painting on the grid, picking colours from the swatches, and the crosshair cursor.
#include <algorithm>
#include <tuple>
#include <vector>

#include "app/mouse_painting.h"
#include "platform/keys.h"
#include "screen/text_renderer.h"
#include "tiles/tile_fixture.h"

namespace tessoly::testing {
namespace {


// Each test begins with the editor already running, since SetUp starts it after the base fixture's
// setup.
class MouseTest : public TileEditorTest {
 protected:
  void SetUp() override {
    TileEditorTest::SetUp();
    startEditor();
  }

  // The pixels of a rectangle, row by row.
  std::vector<std::uint8_t> area(int x1, int y1, int x2, int y2) const {
    std::vector<std::uint8_t> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(pixel(x, y));
    return out;
  }

  // Screen memory as it is now with the rectangle set to `colour`.
  Screen::Pixels withBox(Screen::Pixels pixels, int x1, int y1, int x2, int y2, std::uint8_t colour) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) pixels[y * kScreenWidth + x] = colour;
    return pixels;
  }
};

// ---- painting ------------------------------------------------------------------------------

struct Point {
  int x, y;
  bool inside;  // within the paint region
};

// Parameters are the pointer position, whether the grid is hidden and whether the tiling view is
// on.
class PaintRegionTest : public MouseTest, public ::testing::WithParamInterface<std::tuple<Point, bool, bool>> {};

TEST_P(PaintRegionTest, PaintsTheCellAndItsTilePixelsOnlyInsideTheRegion) {
  const auto [point, gridHidden, tiling] = GetParam();
  pick(40);
  if (gridHidden) press("G");
  if (tiling) press("T");
  // The whole screen before the click. Apart from the expected boxes, nothing else may change.
  const auto before = screenNow();

  click(point.x, point.y);

  auto expected = before;
  if (point.inside) {
    // Cell indices come from dividing the pixel by the 10-pixel cell size: (35, 45) is cell (3,
    // 4).
    const int u = point.x / 10, v = point.y / 10;
    // Grid shown: the 9x9 inside of the cell. Hidden: 10x10, leaving x = 10u + 10 and y = 10v + 10.
    const int from = gridHidden ? 0 : 1;
    expected = withBox(expected, 10 * u + from, 10 * v + from, 10 * u + 9, 10 * v + 9, 40);
    // With tiling on, the pixel is expected at the same offset in all nine places of the 3 × 3
    // block. Without it, only the true-size tile changes.
    if (tiling) {
      for (int bx : {174, 190, 206})
        for (int by : {34, 50, 66}) expected = withBox(expected, bx + u, by + v, bx + u, by + v, 40);
    } else {
      expected = withBox(expected, kTileX + u, kTileY + v, kTileX + u, kTileY + v, 40);
    }
  }
  EXPECT_EQ(screenMismatch(expected), "");
}

// Five points inside the 160 × 160 grid, corners included, and five outside it. Each is tried in
// all four combinations of grid hidden and tiling on: 40 cases.
INSTANTIATE_TEST_SUITE_P(
    CornersAndEdges, PaintRegionTest,
    ::testing::Combine(::testing::Values(Point{0, 0, true}, Point{159, 0, true}, Point{0, 159, true},
                                         Point{159, 159, true}, Point{35, 45, true}, Point{160, 0, false},
                                         Point{0, 160, false}, Point{160, 159, false}, Point{159, 160, false},
                                         Point{233, 50, false}),
                       ::testing::Bool(),    // grid hidden
                       ::testing::Bool()));  // tiling view on

TEST_F(MouseTest, PaintingAtTheLastCellSetsTheLastTilePixel) {
  pick(40);
  // (159, 159) is cell (15, 15), the tile's last pixel, index 255.
  click(159, 159);
  EXPECT_EQ(tile(), singlePixelTile(15, 15, 40));
  EXPECT_EQ(pixel(kTileX + 15, kTileY + 15), 40);
}

// Before any pick, all three button colours are 0, so masks 1, 2 and 3 each paint colour 0 into
// cells 0, 1 and 2.
TEST_F(MouseTest, BeforeAnyPickEveryButtonPaintsColourZero) {
  loadTile(solidTile(9));
  click(5, 5, 1);
  click(15, 5, 2);
  click(25, 5, 3);
  TileBuffer expected = solidTile(9);
  expected[0] = expected[1] = expected[2] = 0;
  EXPECT_EQ(tile(), expected);
  EXPECT_EQ(gridMismatch(expected, false, 15), "");
}

// Only cells where the pointer stands on a pass are painted: (0, 0), (1, 0) and (2, 1), index 18.
// The button is released before the move to the rest spot, so that spot paints nothing.
TEST_F(MouseTest, DraggingPaintsEveryCellThePassesFindThePointerOver) {
  pick(40);
  host.move(5, 5);
  host.buttons(1);
  host.move(15, 5);
  host.move(25, 15);
  host.buttons(0);
  host.move(kRestX, kRestY);
  // Processes the queued host moves and button changes.
  run();
  TileBuffer expected{};
  expected[0] = expected[1] = expected[16 + 2] = 40;
  EXPECT_EQ(tile(), expected);
}

// ---- picking -------------------------------------------------------------------------------

struct ButtonCase {
  int mask;
  // The state field the button's pick goes into, used with .* below.
  std::int16_t EditorState::*colour;
  int discX;
  int textX;
};

class ButtonRowTest : public MouseTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonRowTest, PicksIntoItsOwnColourShowsItAndPaintsWithIt) {
  const ButtonCase c = GetParam();
  // Picks colour 33 from a swatch with this case's button mask.
  pick(33, c.mask);

  EXPECT_EQ(editor->state.*c.colour, 33);
  // The other two button colours stay at their start value, 0.
  for (auto field : {&EditorState::leftColour, &EditorState::rightColour, &EditorState::bothButtonsColour})
    if (field != c.colour) {
      EXPECT_EQ(editor->state.*field, 0);
    }
  // A radius-4 disc in the picked colour.
  for (auto [dx, dy] : {std::pair{0, 0}, {4, 0}, {-4, 0}, {0, 4}, {0, -4}, {2, 2}})
    EXPECT_EQ(pixel(c.discX + dx, 90 + dy), 33) << dx << ", " << dy;
  // (6, 0) lies outside radius 4, and so does (4, 4), about 5.7 from the centre.
  EXPECT_EQ(pixel(c.discX + 6, 90), 0);
  EXPECT_EQ(pixel(c.discX + 4, 94), 0);
  // Ink of " 33" in colour 15 where the number goes.
  const auto text = area(c.textX, 101, c.textX + 35, 108);
  EXPECT_NE(std::count(text.begin(), text.end(), 15), 0);

  // (55, 55) is cell (5, 5), painted with the colour just picked by the same button.
  click(55, 55, c.mask);
  EXPECT_EQ(tile(), singlePixelTile(5, 5, 33));
}

// Masks 1, 2 and 3 are left, right and both buttons. Their discs stand 50 pixels apart at x = 170,
// 220 and 270.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonRowTest,
                         ::testing::Values(ButtonCase{1, &EditorState::leftColour, 170, 161},
                                           ButtonCase{2, &EditorState::rightColour, 220, 205},
                                           ButtonCase{3, &EditorState::bothButtonsColour, 270, 255}));

TEST_F(MouseTest, LeftClickOnTheSecondSwatchPicksColourOneWithDiscNumberAndReadout) {
  click(240, 4);
  EXPECT_EQ(editor->state.leftColour, 1);
  EXPECT_EQ(pixel(170, 90), 1);

  // The number is " 1" and three blanks, opaque, in colour 15 at (161, 100).
  const auto shown = area(161, 101, 190, 108);
  // The cursor is hidden so its image does not mix into the pixels drawn and read next.
  pc->kit.mouseHide();
  // Prefilling with 99 means only an opaque draw covers every pixel of the area. A transparent one
  // would leave 99 between the glyphs, and the comparison would fail.
  pc->kit.drawFilledBox(1, 99, 161, 101, 190, 108);
  drawText(pc->screen, editor->font, " 1   ", {.x = 161, .y = 100, .colour = 15, .background = TextBackground::Opaque});
  // Equal pixels show the pick drew " 1" with blanks behind it, so longer numbers drawn before are
  // covered.
  EXPECT_EQ(area(161, 101, 190, 108), shown);

  // The readout's markers sit at the components of palette entry 1.
  const auto entry = paletteEntry(1);
  // Each marker, in colour 13, sits at x = 180 plus the component's value, on rows 113, 123 and
  // 133.
  EXPECT_EQ(pixel(180 + entry[0], 113), 13);
  EXPECT_EQ(pixel(180 + entry[1], 123), 13);
  EXPECT_EQ(pixel(180 + entry[2], 133), 13);
}

TEST_F(MouseTest, OnlyTheLeftButtonsPickRedrawsTheReadout) {
  pc->dac.setEntry(1, {63, 0, 32});
  // Snapshot taken while leftColour is still 0. Changing entry 0 afterwards means any redraw would
  // differ from it.
  const auto readout = area(180, 112, 263, 139);
  // A readout drawn again now would show the changed entry of leftColour.
  pc->dac.setEntry(0, {10, 20, 30});
  click(240, 4, 2);
  click(240, 4, 3);
  // Right and both-button picks leave the readout untouched.
  EXPECT_EQ(area(180, 112, 263, 139), readout);
  click(240, 4, 1);
  // The left pick redraws the readout for entry 1 (63, 0, 32): markers at 180 + 63 = 243, 180 and
  // 180 + 32 = 212.
  EXPECT_EQ(pixel(243, 113), 13);
  EXPECT_EQ(pixel(180, 123), 13);
  EXPECT_EQ(pixel(212, 133), 13);
}

TEST_F(MouseTest, AShortNumberCoversALongerOneDrawnBefore) {
  pick(7, 2);
  const auto seven = area(205, 101, 246, 108);
  pick(255, 2);
  EXPECT_NE(area(205, 101, 246, 108), seven);
  pick(7, 2);
  // Drawing "7" after "255" must restore the exact pixels of the first "7", so the leftover digits
  // are blanked.
  EXPECT_EQ(area(205, 101, 246, 108), seven);
}

TEST_F(MouseTest, APickReadsWhateverIsUnderThePointer) {
  pick(40);
  // A pick takes the colour under the pointer, so background picks 0 and replaces 40.
  click(319, 150);  // empty background below the swatches
  EXPECT_EQ(editor->state.leftColour, 0);
  click(236, 79);  // colour 255 stands alone in the last swatch row
  EXPECT_EQ(editor->state.leftColour, 255);
  click(241, 79);  // and beside it is background
  EXPECT_EQ(editor->state.leftColour, 0);
}

TEST_F(MouseTest, TheMiddleButtonAloneOrWithOthersDoesNothing) {
  loadTile(solidTile(9));
  const auto before = screenNow();
  // Every mask with bit 4 set is ignored, both on the swatches and on the grid.
  for (int mask : {4, 5, 6, 7}) {
    click(240, 4, mask);
    click(55, 55, mask);
  }
  EXPECT_EQ(editor->state.leftColour, 0);
  EXPECT_EQ(editor->state.rightColour, 0);
  EXPECT_EQ(editor->state.bothButtonsColour, 0);
  EXPECT_EQ(screenMismatch(before), "");
}

// ---- the crosshair cursor ------------------------------------------------------------------

TEST(CrosshairCursorImage, IsARingWithACrossAndItsHotSpotUpLeftOfTheCentre) {
  const std::string image = crosshairCursorImage();
  ASSERT_EQ(image.size(), kCursorImageSize);
  EXPECT_EQ(image[0], 2);
  EXPECT_EQ(image[1], 2);
  // Pixels follow the two header bytes, 16 per row, for 24 rows.
  const auto at = [&](int row, int column) { return static_cast<unsigned char>(image[2 + 16 * row + column]); };

  int ink = 0;
  for (int row = 0; row < 24; ++row)
    for (int column = 0; column < 16; ++column) {
      const int p = at(row, column);
      EXPECT_TRUE(p == 95 || p == 255) << row << ", " << column;
      if (p == 95) ++ink;
      // Rows 17 to 23 and column 15 hold no ink, so the drawn shape fits in 15 × 17.
      if (row >= 17 || column == 15) {
        EXPECT_EQ(p, 255) << row << ", " << column;
      }
      // Mirror-symmetric about column 7 and row 8.
      if (column < 15) {
        // Column c mirrors column 14 − c, and row r mirrors row 16 − r within the first 17 rows.
        EXPECT_EQ(p, at(row, 14 - column)) << row << ", " << column;
      }
      if (row < 17) {
        EXPECT_EQ(p, at(16 - row, column)) << row << ", " << column;
      }
    }
  // The cross and the ring together hold 63 ink pixels.
  EXPECT_EQ(ink, 63);

  // The cross: column 7 from row 0 to 16, row 8 from column 0 to 14.
  for (int row = 0; row <= 16; ++row) EXPECT_EQ(at(row, 7), 95) << row;
  for (int column = 0; column <= 14; ++column) EXPECT_EQ(at(8, column), 95) << column;
  // The ring.
  struct Spot {
    int row, column, colour;
  };
  for (const Spot s : {Spot{2, 4, 95}, Spot{2, 10, 95}, Spot{2, 3, 255}, Spot{3, 3, 95}, Spot{3, 4, 255},
                       Spot{4, 2, 95}, Spot{7, 12, 95}, Spot{4, 3, 255}, Spot{13, 11, 95}, Spot{14, 4, 95},
                       Spot{14, 11, 255}, Spot{1, 6, 255}, Spot{0, 8, 255}})
    EXPECT_EQ(at(s.row, s.column), s.colour) << s.row << ", " << s.column;
}

TEST_F(MouseTest, StartUpKeepsTheCrosshairImage) { EXPECT_EQ(editor->crosshairCursor, crosshairCursorImage()); }

TEST_F(MouseTest, WithTheCrosshairAClickPaintsTheCellUnderItsHotSpot) {
  pick(40);
  moveMouse(57, 57);
  const auto arrowShown = screenNow();

  press(keys::AltM);
  EXPECT_TRUE(editor->state.customCursor);
  // The drawn image's top left corner is where the ink's bounding box starts.
  int left = kScreenWidth, top = kScreenHeight;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x)
      if (pixel(x, y) == 95) left = std::min(left, x), top = std::min(top, y);
  // The image's top-left corner lands at (55, 55), two pixels up and left of the pointer at (57,
  // 57).
  EXPECT_EQ(left, 55);
  EXPECT_EQ(top, 55);

  // Holding the button and then moving away paints only where the pointer stood.
  holdButtons(1);
  moveMouse(kRestX, kRestY);
  // (57, 57) is in cell (5, 5); the crosshair's centre (62, 63) is in cell (6, 6).
  EXPECT_EQ(tile(), singlePixelTile(5, 5, 40));

  // Alt+M again brings the arrow back.
  loadTile(TileBuffer{});
  // The tile was cleared just before, so the painted cell is gone. Switching back to the arrow at
  // the same spot must then give the screen captured before Alt+M.
  moveMouse(57, 57);
  press(keys::AltM);
  EXPECT_FALSE(editor->state.customCursor);
  EXPECT_EQ(screenMismatch(arrowShown), "");
}

}  // namespace
}  // namespace tessoly::testing
