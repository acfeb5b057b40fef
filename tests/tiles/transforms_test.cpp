// Rotations, flips, darken and lighten, driven by their keys.
#include "tiles/tile_fixture.h"

namespace tessoly::testing {
namespace {

const KeyString kAltD = extendedKey(32);
const KeyString kAltL = extendedKey(38);

class TransformTest : public TileEditorTest {
 protected:
  void SetUp() override {
    TileEditorTest::SetUp();
    startEditor();
  }

  void pressAll(const std::string& keys) {
    for (char k : keys) press(KeyString(1, k));
  }
};

struct MoveCase {
  char key;
  int fromU, fromV, toU, toV;
};

class SinglePixelTest : public TransformTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SinglePixelTest, MovesTheOnlyLitPixelToItsPlace) {
  const MoveCase c = GetParam();
  loadTile(singlePixelTile(c.fromU, c.fromV, 9));
  press(KeyString(1, c.key));
  EXPECT_EQ(tile(), singlePixelTile(c.toU, c.toV, 9));
  EXPECT_EQ(gridMismatch(tile(), false, 15), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SinglePixelTest,
                         ::testing::Values(MoveCase{']', 0, 0, 15, 0}, MoveCase{'[', 0, 0, 0, 15},
                                           MoveCase{';', 0, 0, 15, 0}, MoveCase{'\'', 0, 0, 0, 15},
                                           MoveCase{']', 3, 0, 15, 3}, MoveCase{'[', 3, 0, 0, 12},
                                           MoveCase{';', 3, 5, 12, 5}, MoveCase{'\'', 3, 5, 3, 10}));

class PatternTest : public TransformTest, public ::testing::WithParamInterface<char> {};

TEST_P(PatternTest, MovesEveryPixelOfAnAsymmetricTile) {
  loadTile(patternTile());
  press(KeyString(1, GetParam()));
  EXPECT_EQ(tile(), transformed(patternTile(), GetParam()));
  EXPECT_EQ(gridMismatch(tile(), false, 15), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PatternTest, ::testing::Values(']', '[', ';', '\''));

class InverseTest : public TransformTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(InverseTest, GivesBackTheTile) {
  loadTile(patternTile());
  pressAll(GetParam());
  EXPECT_EQ(tile(), patternTile());
  EXPECT_EQ(gridMismatch(patternTile(), false, 15), "");
}

INSTANTIATE_TEST_SUITE_P(Sequences, InverseTest,
                         ::testing::Values("]]]]", "[[[[", ";;", "''", "][", "[]"));

TEST_F(TransformTest, WithTheTilingViewOnARotationUpdatesTheCopiesButDarkenLeavesThem) {
  loadTile(patternTile());
  press("T");

  press("]");
  const TileBuffer rotated = transformed(patternTile(), ']');
  for (const auto& [x, y] : kTilingCopies) EXPECT_EQ(block(x, y), rotated) << "copy at " << x << ", " << y;

  key(kAltD);
  typeAndRun("1\r");
  const TileBuffer darker = shifted(rotated, -1);
  EXPECT_EQ(tile(), darker);
  EXPECT_EQ(gridMismatch(darker, false, 15), "");
  for (const auto& [x, y] : kTilingCopies) EXPECT_EQ(block(x, y), rotated) << "copy at " << x << ", " << y;
}

TEST_F(TransformTest, TheChangedTileIsWhatTheStoreKeepsWhenTheUserMovesAwayAndBack) {
  loadTile(patternTile());
  press("]");
  key(kAltL);
  typeAndRun("2\r");
  press("+");
  EXPECT_EQ(tile(), TileBuffer{}) << "a new tile";
  press("-");
  EXPECT_EQ(tile(), shifted(transformed(patternTile(), ']'), 2));
  EXPECT_EQ(gridMismatch(tile(), false, 15), "");
}

struct ShiftCase {
  KeyString key;
  std::string answer;
  int change;  // what the tile's colours should gain, modulo 256
};

class ShiftTest : public TransformTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTest, ShiftsEveryColourModulo256) {
  const ShiftCase& c = GetParam();
  // The pattern holds every colour 0 to 255 once, so every wrap-around shows.
  loadTile(patternTile());
  key(c.key);
  typeAndRun(c.answer + "\r");
  const TileBuffer expected = shifted(patternTile(), c.change);
  EXPECT_EQ(tile(), expected);
  EXPECT_EQ(gridMismatch(expected, false, 15), "");
}

INSTANTIATE_TEST_SUITE_P(Answers, ShiftTest,
                         ::testing::Values(ShiftCase{kAltD, "1", -1},      // 0 becomes 255
                                           ShiftCase{kAltD, "5", -5},      // 2 becomes 253
                                           ShiftCase{kAltL, "10", 10},     // 250 becomes 4
                                           ShiftCase{kAltD, "-3", 3},      // the same as lightening by 3
                                           ShiftCase{kAltL, "3", 3},       //
                                           ShiftCase{kAltD, "0", 0},       //
                                           ShiftCase{kAltL, "256", 0},     // a whole turn
                                           ShiftCase{kAltD, "300", -44},   //
                                           ShiftCase{kAltL, "", 0}));      // no number

}  // namespace
}  // namespace tessoly::testing
