// Ctrl+Z and Ctrl+Y in the running editor: every kind of step taken back and done again shows the
// screen and the palette exactly as they were, also after a move away and back and after a
// palette change on another tile; what is not a step, and what a load and a move do to the
// histories.
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/undo_commands.h"
#include "platform/keys.h"
#include "store/tileset_format.h"
#include "tiles/tile_fixture.h"

namespace tessoly::testing {
namespace {


// What the user sees: the screen memory and the palette it is shown through.
struct Seen {
  Screen::Pixels screen;
  VgaDac::Entries palette;
  bool operator==(const Seen&) const = default;
};

class UndoTest : public TileEditorTest {
 public:
  using EditorTest::key;
  using EditorTest::run;
  using EditorTest::file;

  void SetUp() override {
    TileEditorTest::SetUp();
    startEditor();
    loadTile(patternTile());
    pick(40);
    pc->dac.setEntry(40, {30, 20, 10});
    press("z");  // entry 40 on the clipboard, for the paste
    pick(41);
  }

  Seen seen() const { return {screenNow(), pc->dac.entries()}; }

  std::string mismatch(const Seen& expected) const {
    if (std::string screen = screenMismatch(expected.screen); !screen.empty()) return screen;
    for (int i = 0; i < 256; ++i)
      if (pc->dac.entry(i) != expected.palette[i]) return "palette entry " + std::to_string(i);
    return {};
  }

  void undo() { press(keys::CtrlZ); }
  void redo() { press(keys::CtrlY); }

  // One stroke: the buttons go down in one cell, drag through two more, and come up.
  void stroke(int mask) {
    host.move(15, 15);
    host.buttons(mask);
    host.move(45, 25);
    host.move(55, 95);
    host.buttons(0);
    host.move(kRestX, kRestY);
    run();
  }

  // Tile 2 filled with colour 41, for the digit key to copy; back on tile 1.
  void prepareSecondTile() {
    press("+");
    press("f");
    press("-");
  }
};

struct StepCase {
  const char* name;
  std::function<void(UndoTest&)> setUp;
  std::function<void(UndoTest&)> step;
};

std::vector<StepCase> stepCases() {
  const auto none = [](UndoTest&) {};
  const auto keys = [](std::vector<std::string> list) {
    return [list](UndoTest& t) {
      for (const std::string& k : list) t.key(k);
      t.run();
    };
  };
  return {
      {"StrokeOfTheLeftButton", none, [](UndoTest& t) { t.stroke(1); }},
      {"StrokeOfBothButtonsWithTheGridHidden", keys({"g"}), [](UndoTest& t) { t.stroke(3); }},
      {"StrokeOfTheRightButtonWithTiling", keys({"t"}), [](UndoTest& t) { t.stroke(2); }},
      {"Fill", none, keys({"f"})},
      {"FillWithTiling", keys({"t"}), keys({"f"})},
      {"RotateRight", none, keys({"]"})},
      {"RotateLeftWithTiling", keys({"t"}), keys({"["})},
      {"FlipHorizontally", none, keys({";"})},
      {"FlipVertically", none, keys({"'"})},
      {"Darken", none, keys({keys::AltD, "5", "\r"})},
      // The copies keep their old colours behind a darken or lighten; taking one back keeps them too.
      {"LightenWithTilingAfterAFill", keys({"t", "f"}), keys({keys::AltL, "3", "\r"})},
      {"DigitCopy", [](UndoTest& t) { t.prepareSecondTile(); }, keys({"2"})},
      {"RunOfRedSteps", none, keys({keys::PageUp, keys::PageUp, keys::PageUp})},
      {"BlueStep", none, keys({keys::End})},
      {"Paste", none, keys({"x"})},
      {"Invert", none, keys({"i"})},
      {"InvertAfterAnInvert", keys({"i"}), keys({"i"})},
      {"PaletteLoad",
       [](UndoTest& t) { writeBytes(t.file("other.pal"), std::vector<std::uint8_t>(1536, 7)); },
       keys({"o", "o", "t", "h", "e", "r", ".", "p", "a", "l", "\r"})},
  };
}

void PrintTo(const StepCase& kind, std::ostream* out) { *out << kind.name; }

enum class Between { Nothing, MoveAwayAndBack, PaletteChangeOnAnotherTile };

class EveryStep : public UndoTest, public ::testing::WithParamInterface<std::tuple<StepCase, Between>> {};

TEST_P(EveryStep, UndoShowsTheScreenBeforeAndRedoTheScreenAfter) {
  const auto& [kind, between] = GetParam();
  if (between != Between::Nothing) {
    // The set has its second tile already, so that the status line's count stays as it is.
    press("+");
    press("-");
  }
  kind.setUp(*this);
  const Seen before = seen();
  kind.step(*this);
  const Seen after = seen();
  ASSERT_NE(before, after) << "the step changed nothing";

  int undos = 1;
  if (between == Between::MoveAwayAndBack) {
    press("+");
    press("-");
    ASSERT_EQ(mismatch(after), "") << "the round trip itself changed the screen";
  } else if (between == Between::PaletteChangeOnAnotherTile) {
    press("+");
    press(keys::End);
    press("-");
    undos = 2;  // the palette change came last: it goes first
  }

  for (int i = 0; i < undos; ++i) undo();
  EXPECT_EQ(mismatch(before), "") << "after Ctrl+Z";
  redo();
  EXPECT_EQ(mismatch(after), "") << "after Ctrl+Y";
  undo();
  EXPECT_EQ(mismatch(before), "") << "after Ctrl+Z again";
}

std::string caseName(const ::testing::TestParamInfo<EveryStep::ParamType>& info) {
  static const char* betweens[] = {"", "_AfterRoundTrip", "_AfterPaletteElsewhere"};
  return std::string(std::get<0>(info.param).name) + betweens[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Table, EveryStep,
                         ::testing::Combine(::testing::ValuesIn(stepCases()),
                                            ::testing::Values(Between::Nothing, Between::MoveAwayAndBack,
                                                              Between::PaletteChangeOnAnotherTile)),
                         caseName);

TEST_F(UndoTest, WithNothingToTakeBackOrDoAgainTheKeysChangeNothing) {
  const Seen start = seen();
  undo();
  redo();
  EXPECT_EQ(mismatch(start), "");
  press("f");
  const Seen filled = seen();
  redo();  // nothing taken back yet
  EXPECT_EQ(mismatch(filled), "");
  undo();
  undo();  // one step only
  EXPECT_EQ(mismatch(start), "");
}

TEST_F(UndoTest, SwitchesViewsAndFilesAreNoSteps) {
  press("f");
  const TileBuffer filled = tile();
  // Grid, tiling, text modes, the cursor shape, the grid colour and a save.
  for (const std::string& k : {std::string("g"), std::string("t"), std::string("m"), keys::AltM}) press(k);
  key("c");
  typeAndRun("3\r");
  key("s");
  typeAndRun("saved.tsf\r\r");
  ASSERT_EQ(tile(), filled);
  undo();
  EXPECT_EQ(tile(), patternTile()) << "Ctrl+Z went past the switches to the fill";
}

TEST_F(UndoTest, EachTileKeepsItsOwnHistoryAcrossMoves) {
  press("f");  // tile 1
  press("+");
  press("]");  // tile 2, all 0 before: the turn changes nothing and is no step
  pick(50);
  press("f");  // tile 2
  press("-");
  undo();
  EXPECT_EQ(tile(), patternTile()) << "tile 1's fill";
  press("+");
  EXPECT_EQ(tile(), solidTile(50));
  undo();
  EXPECT_EQ(tile(), solidTile(0)) << "tile 2's fill";
  undo();
  EXPECT_EQ(tile(), solidTile(0)) << "tile 2 has nothing more";
}

TEST_F(UndoTest, AnUndoneTileIsStoredAtTheNextMove) {
  press("f");
  undo();
  press("+");
  const std::vector<std::uint8_t> work = readBytes(file("default.tsf"));
  ASSERT_GE(work.size(), static_cast<std::size_t>(recordOffset(1)));
  EXPECT_EQ(recordIn(work, 0), patternTile());
}

TEST_F(UndoTest, ANewStepDropsOnlyTheRedoStepsOfItsOwnHistory) {
  press("f");
  press(keys::PageUp);
  undo();  // the red step
  undo();  // the fill
  press("]");  // a new tile step: the fill cannot come back, the red step still can
  const TileBuffer turned = tile();
  redo();
  EXPECT_EQ(tile(), turned);
  EXPECT_EQ(paletteEntry(41)[0], pc->dac.entry(41)[0]);
  const Seen withRedStep = seen();
  redo();
  EXPECT_EQ(mismatch(withRedStep), "") << "nothing more to do again";
  undo();
  EXPECT_EQ(tile(), turned) << "the red step was done again last, so it is taken back first";
}

TEST_F(UndoTest, TheRunOfAKeyEndsAtAnotherKeyOrAnotherEntry) {
  const VgaDac::Entry start41 = paletteEntry(41);
  press(keys::PageUp);
  press(keys::PageUp);
  press(keys::End);  // another key: a step of its own
  press(keys::PageUp);
  pick(42);
  const VgaDac::Entry start42 = paletteEntry(42);
  press(keys::PageUp);  // the same key on another entry: a step of its own
  undo();
  EXPECT_EQ(paletteEntry(42), start42);
  VgaDac::Entry expected = start41;
  expected[0] = static_cast<std::uint8_t>((expected[0] + 2) % 64);
  expected[2] = static_cast<std::uint8_t>((expected[2] + 63) % 64);
  undo();
  EXPECT_EQ(paletteEntry(41), expected) << "the lone Page Up after End";
  undo();
  expected[2] = start41[2];
  EXPECT_EQ(paletteEntry(41), expected) << "End";
  undo();
  EXPECT_EQ(paletteEntry(41), start41) << "both Page Ups of the first run at once";
}

TEST_F(UndoTest, AReadoutThatShowsAnotherEntryNowStaysAsItIs) {
  const VgaDac::Entry start41 = paletteEntry(41);
  press(keys::PageUp);
  pick(42);
  const Screen::Pixels showing42 = screenNow();
  undo();
  EXPECT_EQ(paletteEntry(41), start41);
  EXPECT_EQ(screenMismatch(showing42), "") << "the readout of entry 42 was redrawn with entry 41's";
}

TEST_F(UndoTest, ALoadStartsTheTilesHistoriesAfreshButKeepsThePalettes) {
  std::vector<std::uint8_t> set = {1, 0, 0};
  for (int i = 0; i < 256; ++i) set.insert(set.end(), {9, 0});
  writeBytes(file("set.tsf"), set);
  press(keys::PageUp);
  const VgaDac::Entry stepped = paletteEntry(41);
  press("f");
  key("l");
  typeAndRun("set.tsf\r ");  // the space answers the note that the filled set was kept as a backup
  ASSERT_EQ(tile(), solidTile(9));
  undo();
  EXPECT_EQ(tile(), solidTile(9)) << "the fill belonged to the set before";
  EXPECT_NE(paletteEntry(41), stepped) << "the red step is still there to take back";
}

TEST_F(UndoTest, AStrokeEndsWhenAKeyComesWhileTheButtonIsHeld) {
  host.move(15, 15);
  host.buttons(1);
  host.key("+");  // leaves tile 1 mid-stroke; the rest of the stroke paints tile 2
  host.move(25, 15);
  host.buttons(0);
  host.move(kRestX, kRestY);
  run();
  ASSERT_EQ(editor->state.currentTile, 1);
  undo();
  EXPECT_EQ(tile(), solidTile(0));
  press("-");
  TileBuffer painted = patternTile();
  painted[16 * 1 + 1] = 41;
  ASSERT_EQ(tile(), painted);
  undo();
  EXPECT_EQ(tile(), patternTile());
}

}  // namespace
}  // namespace tessoly::testing
