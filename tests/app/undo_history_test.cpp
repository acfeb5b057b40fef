// The histories on their own: which step Ctrl+Z and Ctrl+Y reach, amending a run, and the bound
// on the bytes kept.
#include <gtest/gtest.h>

#include "state/undo_history.h"

namespace tessoly {
namespace {

UndoSnapshot state(int n, std::size_t size = 1) { return UndoSnapshot(size, static_cast<std::uint8_t>(n)); }

// What an undo or redo gave back: the owner and the state's first byte, or -99 for nothing.
std::pair<HistoryOwner, int> given(const std::optional<UndoHistory::Change>& change) {
  if (!change) return {-99, -99};
  return {change->owner, (*change->state)[0]};
}

TEST(UndoHistory, UndoTakesWhicheverCameLastAndRedoGivesBackInReverse) {
  UndoHistory history;
  history.add(0, state(1), state(2));                // tile 1
  history.add(kPaletteHistory, state(10), state(11));
  history.add(5, state(50), state(51));              // another tile: out of reach from tile 1
  history.add(0, state(2), state(3));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(0, 2));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(kPaletteHistory, 10));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(0, 1));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(-99, -99));
  EXPECT_EQ(given(history.redo(0)), std::make_pair(0, 2));
  EXPECT_EQ(given(history.redo(0)), std::make_pair(kPaletteHistory, 11));
  // What was done again last is taken back first.
  EXPECT_EQ(given(history.undo(0)), std::make_pair(kPaletteHistory, 10));
  EXPECT_EQ(given(history.undo(5)), std::make_pair(5, 50));
}

TEST(UndoHistory, AmendOnlyWhileNothingHappenedSince) {
  UndoHistory history;
  const auto stamp = history.add(kPaletteHistory, state(1), state(2));
  EXPECT_TRUE(history.amend(kPaletteHistory, stamp, state(1), state(3)));
  history.add(0, state(7), state(8));
  EXPECT_FALSE(history.amend(kPaletteHistory, stamp, state(1), state(4)));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(0, 7));
  EXPECT_EQ(given(history.redo(0)), std::make_pair(0, 8));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(0, 7));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(kPaletteHistory, 1));
  EXPECT_EQ(given(history.redo(0)), std::make_pair(kPaletteHistory, 3));

  // A run that comes back to where it began is no step at all.
  const auto back = history.add(kPaletteHistory, state(3), state(4));
  EXPECT_TRUE(history.amend(kPaletteHistory, back, state(3), state(3)));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(kPaletteHistory, 1));
}

TEST(UndoHistory, ALoadForgetsTheTilesButNotThePalette) {
  UndoHistory history;
  history.add(kPaletteHistory, state(1), state(2));
  history.add(0, state(5), state(6));
  history.forgetTiles();
  EXPECT_EQ(given(history.undo(0)), std::make_pair(kPaletteHistory, 1));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(-99, -99));
}

// The largest step the editor makes: a colour step keeps the readout's pixels on both sides.
constexpr std::size_t kLargestSide = 2500;

TEST(UndoHistory, KeepsAThousandOfTheLargestStepsAndStaysUnderItsLimitForEver) {
  UndoHistory history;
  for (int i = 0; i < 1000; ++i) history.add(i % 7, state(i, kLargestSide), state(i + 1, kLargestSide));
  EXPECT_EQ(history.steps(), 1000u);
  for (int i = 0; i < 20000; ++i) {
    history.add(kPaletteHistory, state(i, kLargestSide), state(i + 1, kLargestSide));
    ASSERT_LE(history.bytes(), UndoHistory::kDefaultByteLimit);
  }
  EXPECT_GE(history.steps(), 1000u);
  // The oldest went first: the tiles' steps are all gone, the newest palette steps are there.
  EXPECT_EQ(given(history.undo(3)), std::make_pair(kPaletteHistory, 19999 % 256));
  EXPECT_EQ(given(history.redo(3)), std::make_pair(kPaletteHistory, 20000 % 256));
  for (std::size_t i = 0; i < history.steps(); ++i) ASSERT_EQ(history.undo(3)->owner, kPaletteHistory);
}

TEST(UndoHistory, DroppingAnOldestStepThatWasTakenBackDropsWhatFollowsIt) {
  // Room for about three steps.
  UndoHistory history(3 * (sizeof(UndoSnapshot) * 2 + 2 * 100 + 64));
  history.add(0, state(1, 100), state(2, 100));
  history.add(0, state(2, 100), state(3, 100));
  history.undo(0);
  history.undo(0);
  history.add(kPaletteHistory, state(10, 100), state(11, 100));
  history.add(kPaletteHistory, state(11, 100), state(12, 100));
  history.add(kPaletteHistory, state(12, 100), state(13, 100));
  EXPECT_EQ(given(history.redo(0)), std::make_pair(-99, -99)) << "tile 1's steps could not be done again in order";
  EXPECT_EQ(given(history.undo(0)), std::make_pair(kPaletteHistory, 12));
}

// When the set is rearranged, each tile's steps go with it; a deleted tile's wait out of reach of
// Ctrl+Z, still counted, until the tile comes back.
TEST(UndoHistory, TilesStepsFollowTheirTilesAndADeletedTilesWaitOutOfReach) {
  UndoHistory history;
  history.add(2, state(20), state(21));
  history.add(3, state(30), state(31));
  const std::size_t bytes = history.bytes();
  const HistoryOwner aside = history.putAsidePlace();
  EXPECT_LT(aside, kSetHistory);
  history.renumberTiles([aside](HistoryOwner tile) { return tile == 2 ? aside : tile > 2 ? tile - 1 : tile; });
  EXPECT_EQ(history.bytes(), bytes);
  EXPECT_EQ(given(history.undo(3)), std::make_pair(-99, -99));
  EXPECT_EQ(given(history.undo(2)), std::make_pair(2, 30));
  EXPECT_EQ(given(history.undo(2)), std::make_pair(-99, -99));
  history.moveHistory(aside, 2);  // taken: nothing moves
  EXPECT_EQ(given(history.undo(5)), std::make_pair(-99, -99));
  history.moveHistory(aside, 5);
  EXPECT_EQ(given(history.undo(5)), std::make_pair(5, 20));
}

// A set step whose file write failed puts the history back: the same key reaches the same step.
TEST(UndoHistory, CancelLastPutsAnUndoOrARedoBack) {
  UndoHistory history;
  history.add(0, state(1), state(2));
  history.add(kSetHistory, state(10), state(11));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(kSetHistory, 10));
  history.cancelLast();
  EXPECT_EQ(given(history.undo(0)), std::make_pair(kSetHistory, 10));
  EXPECT_EQ(given(history.undo(0)), std::make_pair(0, 1));
  EXPECT_EQ(given(history.redo(0)), std::make_pair(0, 2));
  history.cancelLast();
  EXPECT_EQ(given(history.redo(0)), std::make_pair(0, 2));
  EXPECT_EQ(given(history.redo(0)), std::make_pair(kSetHistory, 11));
}

}  // namespace
}  // namespace tessoly
