// The grid switch, the grid colour, the tiling view and fill, driven by their keys.
#include <vector>

#include "tiles/tile_fixture.h"

namespace tessoly::testing {
namespace {

class EditingAreaTest : public TileEditorTest {
 protected:
  void SetUp() override {
    TileEditorTest::SetUp();
    startEditor();
    loadTile(patternTile());
  }

  // Every pixel of the outline (x1, y1)-(x2, y2) has `colour`.
  bool outlineIs(int x1, int y1, int x2, int y2, int colour) const {
    for (int x = x1; x <= x2; ++x)
      if (pixel(x, y1) != colour || pixel(x, y2) != colour) return false;
    for (int y = y1; y <= y2; ++y)
      if (pixel(x1, y) != colour || pixel(x2, y) != colour) return false;
    return true;
  }
};

TEST_F(EditingAreaTest, HidingTheGridGrowsTheCellsOverTheLinesAndShowingItBringsTheLinesBack) {
  const auto before = screenNow();

  press("G");
  EXPECT_TRUE(editor->state.gridHidden);
  // Shared lines take the later cell's colour; x = 160 and y = 160 show column 15 and row 15.
  EXPECT_EQ(gridMismatch(patternTile(), true, 15), "");
  EXPECT_EQ(tile(), patternTile());

  press("G");
  EXPECT_FALSE(editor->state.gridHidden);
  EXPECT_EQ(screenMismatch(before), "");
}

TEST_F(EditingAreaTest, TilingViewShowsEightCopiesInAFrameAndSwitchingItOffRestoresTheScreen) {
  const auto before = screenNow();

  press("T");
  EXPECT_TRUE(editor->state.tilingOn);
  for (const auto& [x, y] : kTilingCopies) EXPECT_EQ(block(x, y), patternTile()) << "copy at " << x << ", " << y;
  EXPECT_EQ(tile(), patternTile());
  EXPECT_TRUE(outlineIs(173, 33, 222, 82, 15));
  // Nothing outside the framed view changed.
  auto expected = before;
  for (int y = 33; y <= 82; ++y)
    for (int x = 173; x <= 222; ++x) expected[y * kScreenWidth + x] = pixel(x, y);
  EXPECT_EQ(screenMismatch(expected), "");

  press("T");
  EXPECT_FALSE(editor->state.tilingOn);
  // The copies are blank again, the tiling frame gone and the tile frame back.
  EXPECT_EQ(screenMismatch(before), "");
}

struct FillCase {
  bool tiling;
  bool gridHidden;
};

class FillTest : public EditingAreaTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillPaintsTheTileItsCellsAndTheCopiesOnlyWhileTheViewIsOn) {
  const FillCase c = GetParam();
  pick(77);
  if (c.tiling) press("T");
  if (c.gridHidden) press("G");

  std::vector<TileBuffer> copiesBefore;
  for (const auto& [x, y] : kTilingCopies) copiesBefore.push_back(block(x, y));

  press("F");

  EXPECT_EQ(tile(), solidTile(77));
  EXPECT_EQ(gridMismatch(solidTile(77), c.gridHidden, 15), "");
  for (std::size_t i = 0; i < kTilingCopies.size(); ++i) {
    const auto [x, y] = kTilingCopies[i];
    // With the view off the copy places (and the tile frame among them) stay as they were.
    EXPECT_EQ(block(x, y), c.tiling ? solidTile(77) : copiesBefore[i]) << "copy at " << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(TilingAndGrid, FillTest,
                         ::testing::Values(FillCase{false, false}, FillCase{true, false}, FillCase{false, true},
                                           FillCase{true, true}));

TEST_F(EditingAreaTest, TheFilledTileIsWhatTheStoreKeepsWhenTheUserMovesAwayAndBack) {
  pick(77);
  press("F");
  press("+");
  press("-");
  EXPECT_EQ(tile(), solidTile(77));
  EXPECT_EQ(gridMismatch(solidTile(77), false, 15), "");
}

struct GridColourCase {
  std::string answer;
  std::int16_t gridColour;
  int drawn;
};

class GridColourTest : public EditingAreaTest, public ::testing::WithParamInterface<GridColourCase> {};

TEST_P(GridColourTest, GridColourTakesTheAnswersNumberAndDrawsItsLowByte) {
  const GridColourCase& c = GetParam();
  const auto before = screenNow();

  key("C");
  typeAndRun(c.answer + "\r");

  EXPECT_EQ(editor->state.gridColour, c.gridColour);
  EXPECT_FALSE(editor->state.gridHidden);
  EXPECT_EQ(gridMismatch(patternTile(), false, c.drawn), "");
  // The question and the echoed answer are wiped and the status line is drawn again.
  auto expected = before;
  for (int y = 0; y <= 160; ++y)
    for (int x = 0; x <= 160; ++x) expected[y * kScreenWidth + x] = pixel(x, y);
  EXPECT_EQ(screenMismatch(expected), "");
}

INSTANTIATE_TEST_SUITE_P(Answers, GridColourTest,
                         ::testing::Values(GridColourCase{"300", 300, 44}, GridColourCase{"", 0, 0},
                                           GridColourCase{"abc", 0, 0}, GridColourCase{"-1", -1, 255},
                                           GridColourCase{"12.5", 12, 12}));

TEST_F(EditingAreaTest, GridColourWhileHiddenDrawsLinesThatTheNextRebuildCoversAgain) {
  press("G");
  key("C");
  typeAndRun("3\r");
  EXPECT_TRUE(editor->state.gridHidden);
  EXPECT_EQ(gridMismatch(patternTile(), false, 3), "") << "lines drawn over the grown cells";

  pick(9);
  press("F");
  EXPECT_EQ(gridMismatch(solidTile(9), true, 3), "") << "the fill's rebuild covers the lines";

  press("G");
  EXPECT_FALSE(editor->state.gridHidden);
  EXPECT_EQ(gridMismatch(solidTile(9), false, 3), "");
}

}  // namespace
}  // namespace tessoly::testing
