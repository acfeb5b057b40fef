// Rotations, flips, darken and lighten, driven by their keys.
#include "platform/keys.h"
#include "platform/kit_font.h"
#include "screen/text_probe.h"
#include "tiles/tile_fixture.h"

namespace tessoly::testing {
namespace {


// The fixture only starts the editor; each test loads its own tile, because the tests need
// different tiles.
class TransformTest : public TileEditorTest {
 protected:
  void SetUp() override {
    TileEditorTest::SetUp();
    startEditor();
  }

  // Presses each character as a separate key, in order, so "][" plays as two presses.
  void pressAll(const std::string& keys) {
    for (char k : keys) press(std::string(1, k));
  }
};

struct MoveCase {
  char key;
  int fromU, fromV, toU, toV;
};
// Names each case in failure messages by its key and start cell only.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.key << " from " << c.fromU << "," << c.fromV; }

class SinglePixelTest : public TransformTest, public ::testing::WithParamInterface<MoveCase> {};

// The one lit pixel has colour 9 on an all-zero tile, so a stray pixel or a wrong cell fails the
// comparison. The grid must then show the new tile.
TEST_P(SinglePixelTest, MovesTheOnlyLitPixelToItsPlace) {
  const MoveCase c = GetParam();
  loadTile(singlePixelTile(c.fromU, c.fromV, 9));
  press(std::string(1, c.key));
  EXPECT_EQ(tile(), singlePixelTile(c.toU, c.toV, 9));
  EXPECT_EQ(gridMismatch(tile(), false, 15), "");
}

// Corner and near-corner cells pin down the direction. For ']' the rule in transformed takes new
// (u, v) from old (v, 15 - u), so old (3, 0) lands at new (15, 3), where v = 3 and 15 - u = 0.
INSTANTIATE_TEST_SUITE_P(Kinds, SinglePixelTest,
                         ::testing::Values(MoveCase{']', 0, 0, 15, 0}, MoveCase{'[', 0, 0, 0, 15},
                                           MoveCase{';', 0, 0, 15, 0}, MoveCase{'\'', 0, 0, 0, 15},
                                           MoveCase{']', 3, 0, 15, 3}, MoveCase{'[', 3, 0, 0, 12},
                                           MoveCase{';', 3, 5, 12, 5}, MoveCase{'\'', 3, 5, 3, 10},
                                           MoveCase{']', 1, 0, 15, 1}, MoveCase{'[', 1, 0, 0, 14},
                                           MoveCase{';', 1, 0, 14, 0}, MoveCase{'\'', 1, 0, 1, 15}));

class PatternTest : public TransformTest, public ::testing::WithParamInterface<char> {};

// Nearly every pixel of patternTile has its own colour, so a transform that moves any pixel to the
// wrong cell shows here, which a single lit pixel could miss.
TEST_P(PatternTest, MovesEveryPixelOfAnAsymmetricTile) {
  loadTile(patternTile());
  press(std::string(1, GetParam()));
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

// Four quarter turns either way, the same flip twice, and a turn followed by its opposite must
// each give back the tile exactly.
INSTANTIATE_TEST_SUITE_P(Sequences, InverseTest,
                         ::testing::Values("]]]]", "[[[[", ";;", "''", "][", "[]"));

TEST_F(TransformTest, WithTheTilingViewOnARotationUpdatesTheCopiesButDarkenLeavesThem) {
  loadTile(patternTile());
  press("T");

  press("]");
  const TileBuffer rotated = transformed(patternTile(), ']');
  for (const auto& [x, y] : kTilingCopies) EXPECT_EQ(block(x, y), rotated) << "copy at " << x << ", " << y;

  // Darken asks for a number, and the typed answer 1 with Enter runs it. Afterwards the copies
  // must still hold the rotated tile, not the darkened one.
  key(keys::AltD);
  typeAndRun("1\r");
  const TileBuffer darker = shifted(rotated, -1);
  EXPECT_EQ(tile(), darker);
  EXPECT_EQ(gridMismatch(darker, false, 15), "");
  for (const auto& [x, y] : kTilingCopies) EXPECT_EQ(block(x, y), rotated) << "copy at " << x << ", " << y;
}

TEST_F(TransformTest, TheChangedTileIsWhatTheStoreKeepsWhenTheUserMovesAwayAndBack) {
  loadTile(patternTile());
  press("]");
  key(keys::AltL);
  typeAndRun("2\r");
  // Moving to the next tile and back makes the tile come back from the store. The check then shows
  // that the rotation and the lighten were kept there, not only drawn.
  press("+");
  EXPECT_EQ(tile(), TileBuffer{}) << "a new tile";
  press("-");
  EXPECT_EQ(tile(), shifted(transformed(patternTile(), ']'), 2));
  EXPECT_EQ(gridMismatch(tile(), false, 15), "");
}

// One darken or lighten answer. key picks the command, answer is typed before Enter, and name
// becomes the test's suffix.
struct ShiftCase {
  const char* name;
  std::string key;
  std::string answer;
  int change;  // what the tile's colours should gain, modulo 256
};
void PrintTo(const ShiftCase& c, std::ostream* out) { *out << c.name; }

class ShiftTest : public TransformTest, public ::testing::WithParamInterface<ShiftCase> {};

// For Darken300 the change is -44 because -300 and -44 differ by 256. shifted folds either into 0
// to 255, so colour 10 becomes 222.
TEST_P(ShiftTest, ShiftsEveryColourModulo256) {
  const ShiftCase& c = GetParam();
  // The tile holds every colour 0 to 255 once, so every wrap-around shows.
  const TileBuffer everyColour = patternTile(0, 0, 256);
  // 7 is odd, so 7i + 3 modulo 256 reaches each residue once over the 256 pixels.
  loadTile(everyColour);
  key(c.key);
  typeAndRun(c.answer + "\r");
  // The pointer is hidden before the screen is read, so the cursor covers none of the checked
  // pixels.
  pc->kit.mouseHide();
  const TileBuffer expected = shifted(everyColour, c.change);
  EXPECT_EQ(tile(), expected);
  EXPECT_EQ(gridMismatch(expected, false, 15), "");
  // Row 185 lies within the rows of the prompt and its echo; every pixel on it must be 0 again
  // once the answer is taken.
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(pixel(x, 185), 0) << "the prompt is wiped, x " << x;
  // The status line with the tile count must be drawn again after the prompt is wiped.
  EXPECT_TRUE(textStands(*editor, "# tiles = 1", 13, 0, 190, false));
}

// Answers as the runtime reads a number: nothing or letters are 0, a fraction rounds to even,
// "&H" is hexadecimal, and a number beyond an integer's range stops at 32767.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShiftTest,
    ::testing::Values(ShiftCase{"Darken1", keys::AltD, "1", -1},  // 0 becomes 255
                      ShiftCase{"Darken3", keys::AltD, "3", -3}, ShiftCase{"Darken5", keys::AltD, "5", -5},
                      ShiftCase{"Lighten10", keys::AltL, "10", 10},  // 250 becomes 4
                      ShiftCase{"Lighten3", keys::AltL, "3", 3},
                      ShiftCase{"DarkenMinus3", keys::AltD, "-3", 3},  // the same as lightening by 3
                      ShiftCase{"Darken0", keys::AltD, "0", 0}, ShiftCase{"Lighten256", keys::AltL, "256", 0},  // a whole turn
                      ShiftCase{"Darken300", keys::AltD, "300", -44}, ShiftCase{"DarkenEmpty", keys::AltD, "", 0},
                      ShiftCase{"LightenEmpty", keys::AltL, "", 0}, ShiftCase{"DarkenLetters", keys::AltD, "abc", 0},
                      ShiftCase{"DarkenHalf", keys::AltD, "2.5", -2}, ShiftCase{"LightenHex", keys::AltL, "&H10", 16},
                      ShiftCase{"LightenHuge", keys::AltL, "1e9", 32767}, ShiftCase{"DarkenHuge", keys::AltD, "99999", -32767}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, TheDarkenQuestionAndItsEchoStandWhereTheyShould) {
  key(keys::AltD);
  key("7");
  // The script stops at the wait while the prompt still expects Enter, so the screen shows both
  // the question and the typed 7.
  ASSERT_EQ(runScript(), Stop::AtWait) << "the prompt waits for Enter";
  EXPECT_TRUE(textStands(*editor, "Number of colors to Darken?", 28, 5, 180, false));
  // The echo starts on the question's closing blank, at x 168, four rows above the question.
  for (int row = 0; row < 14; ++row)
    for (int column = 0; column < 8; ++column) {
      // kitGlyphRow gives one 8-bit row of the kit glyph, bit 7 the leftmost cell, so 0x80 >>
      // column picks the cell. Ink must be colour 28 and every other cell 0.
      const bool ink = kitGlyphRow('7', row) & (0x80 >> column);
      ASSERT_EQ(pixel(168 + column, 176 + row), ink ? 28 : 0) << "row " << row << " column " << column;
    }
}

}  // namespace
}  // namespace tessoly::testing
