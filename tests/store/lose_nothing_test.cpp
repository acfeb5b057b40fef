// Ways a user lost work, each played through once: what the user made is in a file afterwards, and
// files the user did not change stay byte for byte as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/outcome.h"
#include "app/run_editor.h"
#include "platform/keys.h"
#include "state/screen_map.h"
#include "store/store_fixture.h"

namespace tessoly::testing {
namespace {

namespace fs = std::filesystem;

class LoseNothingTest : public StoreTest {
 protected:
  // The process dies here: nothing of the program's endings runs.
  void kill() {
    editor.reset();
    pc.reset();
    pc = std::make_unique<Pc>(host, folder->path());
    editor = std::make_unique<Editor>(*pc);
    ended = false;
  }
  void paint(const TileBuffer& tile) {
    pc->kit.mouseHide();
    setTile(tile);
    pc->kit.mouseShow();
  }
};

// A second run that paints and quits keeps its tile as the first run's did: each run has a work
// file from its start.
TEST_F(LoseNothingTest, EachRunsTileIsKept) {
  start();
  paint(patternTile(1));
  quit();
  nextRun();
  press(" ");  // the note that names the first run's backup
  paint(patternTile(2));
  quit();
  EXPECT_EQ(recordInFile("default-1.bak", 0), patternTile(1));
  EXPECT_EQ(recordInFile("default.tsf", 0), patternTile(2));
}

// A file loaded by mistake and put back without a change is exactly as it was, whatever it holds.
struct UnchangedCase {
  const char* name;
  Bytes bytes;
};
void PrintTo(const UnchangedCase& c, std::ostream* out) { *out << c.name; }

class LoadedByMistake : public LoseNothingTest, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(LoadedByMistake, QuitsWithTheFileAsItWas) {
  writeBytes(file("x"), GetParam().bytes);
  start();
  loadFrom("x");
  press("1");  // tile 1 copied over itself: no change
  quit();
  EXPECT_EQ(readBytes(file("x")), GetParam().bytes);
}

Bytes textFile() {
  const std::string text(600, 'a');
  return Bytes(text.begin(), text.end());
}
Bytes aboveByteColours() {
  TileBuffer tile{};
  for (int i = 0; i < 256; ++i) tile[i] = static_cast<std::int16_t>(300 + i);
  return tilesetBytes(1, {tile});
}

INSTANTIATE_TEST_SUITE_P(Files, LoadedByMistake,
                         ::testing::Values(UnchangedCase{"Text", textFile()},
                                           UnchangedCase{"ColoursAbove255", aboveByteColours()},
                                           UnchangedCase{"OneByte", Bytes{7}},
                                           UnchangedCase{"NegativeCount", withCount(tilesetBytes(1, {patternTile(1)}), -3)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell the user did not paint keeps its value from the file, above 255 or below 0 too, when
// the tile is stored after another cell was painted: the tile being edited is held as its record's
// 16-bit values, not as the 8-bit pixels the screen shows.
TEST_F(LoseNothingTest, UnpaintedCellsKeepValuesOutsideAByte) {
  TileBuffer loaded = patternTile(1);
  loaded[0] = 300;  // shows as colour 44
  loaded[255] = -1;  // shows as colour 255
  TileBuffer painted = loaded;
  painted[16 * 5 + 5] = 7;  // cell (5, 5), painted with colour 7
  struct Case {
    const char* what;
    std::function<void()> after;  // what follows the painting
    const char* file;             // where the tile is looked for after "Q"
  };
  const std::vector<Case> cases = {
      {"\"+\" stores it, \"Q\" hands the set back", [this] { press("+"); }, "set.tsf"},
      {"\"Q\" stores it as it hands the set back", [] {}, "set.tsf"},
      {"\"S\" saves it under another name", [this] { saveAs("out.tsf"); }, "out.tsf"},
      {"the stroke taken back and done again",
       [this] {
         press(keys::CtrlZ);
         press(keys::CtrlY);
       },
       "set.tsf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    writeBytes(file("set.tsf"), tilesetBytes(1, {loaded}));
    loadFrom("set.tsf");
    click(kSwatchX + kSwatchPitch * 7 + 2, kSwatchY + 2);  // colour 7 for the left button
    click(5 * kGridCell + 5, 5 * kGridCell + 5);
    c.after();
    quit();
    ASSERT_TRUE(ended);
    EXPECT_EQ(recordInFile(c.file, 0), painted);
  }
}

// A set with other names (a hard-linked snapshot) is worked on as a copy: the snapshot keeps the
// old tiles, the loaded name gets the new ones.
TEST_F(LoseNothingTest, AHardLinkedSnapshotKeepsItsTiles) {
  const Bytes set = tilesetBytes(1, {patternTile(1)});
  writeBytes(file("set.tsf"), set);
  fs::create_hard_link(file("set.tsf"), file("snapshot.tsf"));
  start();
  loadFrom("set.tsf");
  paint(patternTile(4));
  quit();
  EXPECT_EQ(readBytes(file("snapshot.tsf")), set);
  EXPECT_EQ(recordInFile("set.tsf", 0), patternTile(4));
}

// A second editor in the folder changes nothing and ends saying why.
TEST_F(LoseNothingTest, ASecondEditorChangesNothing) {
  writeBytes(file("set.tsf"), tilesetBytes(1, {patternTile(1)}));
  start();
  loadFrom("set.tsf");
  paintAndNext(patternTile(5));
  const Bytes work = readBytes(file("default.tsf"));

  Pc secondPc(host, folder->path());
  Editor second(secondPc);
  const Outcome outcome = runProgram(second);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.errorText, std::vector<std::string>{"tessoly: Tessoly is already open in this folder."});
  EXPECT_EQ(readBytes(file("default.tsf")), work);
  EXPECT_EQ(readBytes(file("set.tsf")), Bytes{}) << "the first editor's placeholder";
  quit();
  EXPECT_EQ(recordInFile("set.tsf", 0), patternTile(5));
}

// A palette changed since it was last loaded or saved is kept at the end, and the next start says
// where; a palette as it was loaded needs no backup.
TEST_F(LoseNothingTest, AnUnsavedPaletteIsKeptAtTheEnd) {
  start();
  press("I");
  const VgaDac::Entries inverted = pc->dac.entries();
  quit();
  nextRun();
  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("Palette kept in default-1.pal.  Press any key.", 15);
  const Bytes kept = readBytes(file("default-1.pal"));
  ASSERT_EQ(kept.size(), 1536u);
  for (int n = 0; n < 256; ++n)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(kept[6 * n + 2 * c], inverted[n][c]) << "entry " << n;
  press(" ");
  press("I");
  press("I");  // back to the palette as loaded
  quit();
  nextRun();
  EXPECT_EQ(runScript(), Stop::Idle) << "nothing to say";
  EXPECT_FALSE(fs::exists(file("default-2.pal")));
}

// Work saved and not changed since needs no backup, at the end or when a load makes room.
TEST_F(LoseNothingTest, SavedWorkMakesNoBackup) {
  start();
  paintAndNext(patternTile(1));
  saveAs("mine.tsf");
  quit();
  nextRun();
  EXPECT_EQ(runScript(), Stop::Idle) << "no backup to name";
  paintAndNext(patternTile(2));
  saveAs("more.tsf");
  loadFrom("mine.tsf");
  EXPECT_EQ(folderFiles(), (std::vector<std::string>{"default.nam", "default.tsf", "mine.tsf", "more.tsf"}));
  EXPECT_EQ(recordInFile("more.tsf", 0), patternTile(2));
}

// Killed while painting, before any move: the next start keeps the tile that was on the screen.
TEST_F(LoseNothingTest, AKillKeepsTheTileOnTheScreen) {
  writeBytes(file("set.tsf"), tilesetBytes(2, {patternTile(1), patternTile(2)}));
  start();
  loadFrom("set.tsf");
  press("+");
  paint(patternTile(6));
  press("]");  // a command: the side record follows it
  const TileBuffer shown = tile();
  kill();
  start();
  EXPECT_EQ(recordInFile("set.tsf", 1), shown);
  EXPECT_EQ(recordInFile("set.tsf", 0), patternTile(1));
}

// A work file left as a link (the user pointed default.tsf at a file of theirs) is kept by its
// content: the backup is a file of its own, and the file the link reached stays as it was.
TEST_F(LoseNothingTest, AWorkFileThatIsALinkIsKeptByItsContent) {
  const Bytes mine = tilesetBytes(1, {patternTile(3)});
  writeBytes(file("mine.tsf"), mine);
  fs::create_symlink("mine.tsf", file("default.tsf"));
  start();
  EXPECT_FALSE(fs::is_symlink(file("default-1.bak")));
  EXPECT_EQ(readBytes(file("default-1.bak")), mine);
  EXPECT_EQ(readBytes(file("mine.tsf")), mine);
  EXPECT_FALSE(fs::is_symlink(file("default.tsf"))) << "the run has a work file of its own";
}

}  // namespace
}  // namespace tessoly::testing
