// "S": saving the set under a typed name.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/store_fixture.h"

namespace tessoly::testing {
namespace {

class SaveTest : public StoreTest {
 protected:
  // Tiles 1 and 2 stored by moves, tile 3 on the screen only: count 3, current tile 3.
  void makeThreeTiles() {
    start();
    paintAndNext(patternTile(1));
    paintAndNext(patternTile(2));
    // Tile 3 is set without a "+", so the saved file holds it only if the save stores the tile on
    // the screen first.
    setTile(patternTile(3));
  }
};

TEST_F(SaveTest, ASetOfThreeTilesIsItsHeaderAndFiveRecords) {
  makeThreeTiles();
  saveAs("three.tsf");

  const Bytes saved = readBytes(file("three.tsf"));
  // 2563 is 3 header bytes plus five 512-byte records: a count of 3 is written with count + 2
  // records, and the two past the count are blank.
  ASSERT_EQ(saved.size(), 2563u);
  EXPECT_EQ(headerOf(saved), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(recordIn(saved, k), patternTile(k + 1)) << "record " << k;
  EXPECT_EQ(recordIn(saved, 3), solidTile(0));
  EXPECT_EQ(recordIn(saved, 4), solidTile(0));
  EXPECT_EQ(folderFiles(), (std::vector<std::string>{"default.tsf", "three.tsf"})) << "no temporary file is left";
}

TEST_F(SaveTest, TheEditorShowsTheCurrentTileAgainSoTheNextMoveStoresIt) {
  makeThreeTiles();
  saveAs("three.tsf");
  EXPECT_EQ(tile(), patternTile(3));
  // currentTile counts from 0, so 2 is the third tile, patternTile(3).
  EXPECT_EQ(editor->state.currentTile, 2);
  EXPECT_EQ(editor->state.tileCount, 3);

  // Moving back stores the shown tile into the work file default.tsf as record 2, not into
  // three.tsf.
  press("-");
  EXPECT_EQ(tile(), patternTile(2));
  EXPECT_EQ(recordIn(readBytes(file("default.tsf")), 2), patternTile(3));
}

// One case: a count forced into the state and the file length a save of it must give.
struct SavedLength {
  std::int16_t count;
  std::size_t length;
};

class SavedLengthTest : public SaveTest, public ::testing::WithParamInterface<SavedLength> {};

TEST_P(SavedLengthTest, FollowsTheCountWhateverItIs) {
  start();
  // The count is set with no tiles behind it, so the file's length follows from the count alone.
  editor->state.tileCount = GetParam().count;
  saveAs("out.tsf");
  const Bytes saved = readBytes(file("out.tsf"));
  EXPECT_EQ(saved.size(), GetParam().length);
  EXPECT_EQ(headerOf(saved), GetParam().count);
}

// Each length is 3 + (count + 2) * 512. At -2 no record is written and the file is the 2 count
// bytes alone, without the third header byte.
INSTANTIATE_TEST_SUITE_P(Counts, SavedLengthTest,
                         ::testing::Values(SavedLength{-2, 2},  // no record at all: the header alone
                                           SavedLength{-1, 3 + 512}, SavedLength{0, 3 + 2 * 512},
                                           SavedLength{63, 3 + 65 * 512},  // beyond the DOS program's limit
                                           SavedLength{64, 3 + 66 * 512}));

TEST_F(SaveTest, SavingOverALongerFileRewritesOnlyTheNewContent) {
  Bytes old(10000);
  // Each byte is i * 7 + 3 wrapped to a byte, so byte 40 holds 283 - 256 = 27.
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i * 7 + 3);
  writeBytes(file("long.tsf"), old);
  start();
  setTile(patternTile(8));
  saveAs("long.tsf");

  const Bytes saved = readBytes(file("long.tsf"));
  // The save does not shorten the file: a count of 1 writes 3 + 3 * 512 = 1539 bytes, and old
  // bytes 1539 to 9999 stay.
  ASSERT_EQ(saved.size(), 10000u);
  EXPECT_EQ(headerOf(saved), 1);
  EXPECT_EQ(saved[2], old[2]) << "byte 2 is never written";
  EXPECT_EQ(recordIn(saved, 0), patternTile(8));
  EXPECT_EQ(recordIn(saved, 1), solidTile(0));
  EXPECT_EQ(recordIn(saved, 2), solidTile(0));
  EXPECT_TRUE(std::equal(saved.begin() + 1539, saved.end(), old.begin() + 1539)) << "bytes 1539 on are kept";
}

TEST_F(SaveTest, AFileSavedOverKeepsItsPermissions) {
  namespace fs = std::filesystem;
  writeBytes(file("mine.tsf"), {1, 2, 3});
  // Only owner read and write are set, so the check passes only if the saved file ends with
  // exactly these bits.
  fs::permissions(file("mine.tsf"), fs::perms::owner_read | fs::perms::owner_write);
  start();
  saveAs("mine.tsf");
  EXPECT_EQ(fs::status(file("mine.tsf")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SaveTest, AnEmptyAnswerWritesNothing) {
  start();
  setTile(patternTile(1));
  key("S");
  // Enter alone answers the file name prompt with an empty name.
  type("\r");
  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("No file name entered or the file doesn't exist sucka.", 15);
  press(" ");
  EXPECT_EQ(folderFiles(), std::vector<std::string>{"default.tsf"});
  // The work file stays empty: unlike a save with a name, an empty answer does not store the
  // painted tile first.
  EXPECT_TRUE(readBytes(file("default.tsf")).empty());
}

TEST_F(SaveTest, AFolderThatDoesNotExistIsReportedAfterTheTileIsStored) {
  start();
  paintAndNext(patternTile(1));
  setTile(patternTile(2));
  // The work file with tile 1 stored, kept to check that record 0 is left as it was.
  const Bytes work = readBytes(file("default.tsf"));

  key("S");
  // The folder nowhere does not exist in the test folder, so the save ends in a path error.
  type("nowhere\\set.tsf\r");
  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("Path not found", 15);
  press(" ");

  // The failed save leaves the editor running, with its count and its place unchanged.
  EXPECT_FALSE(ended);
  EXPECT_EQ(recordIn(readBytes(file("default.tsf")), 0), recordIn(work, 0));
  EXPECT_EQ(recordIn(readBytes(file("default.tsf")), 1), patternTile(2)) << "a save stores the tile first";
  EXPECT_EQ(folderFiles(), std::vector<std::string>{"default.tsf"});
  EXPECT_EQ(tile(), patternTile(2));
  EXPECT_EQ(editor->state.tileCount, 2);
  EXPECT_EQ(editor->state.currentTile, 1);

  press("-");  // the editor goes on
  EXPECT_EQ(tile(), patternTile(1));
  EXPECT_EQ(recordIn(readBytes(file("default.tsf")), 1), patternTile(2));
}

// A user makes a set of 100 tiles, saves it, loads it, changes a tile, quits, and finds every tile.
TEST_F(SaveTest, ASetOfAHundredTilesSurvivesSaveLoadAndQuit) {
  start();
  // 99 tiles are stored by "+" and the hundredth is only on the screen: a count of 100 and 3 + 102
  // * 512 bytes saved.
  for (int i = 0; i < 99; ++i) paintAndNext(patternTile(i));
  setTile(patternTile(99));
  saveAs("hundred.tsf");

  const Bytes saved = readBytes(file("hundred.tsf"));
  ASSERT_EQ(saved.size(), 3u + 102 * 512);
  EXPECT_EQ(headerOf(saved), 100);
  for (int k = 0; k < 100; ++k) ASSERT_EQ(recordIn(saved, k), patternTile(k)) << "record " << k;

  loadFrom("hundred.tsf", 1);  // the unnamed set is kept as a backup, which a message says
  EXPECT_EQ(tile(), patternTile(0));
  // Fifty presses of "+" from tile 0 reach index 50, which shows patternTile(50).
  for (int i = 0; i < 50; ++i) press("+");
  EXPECT_EQ(tile(), patternTile(50));
  // Tile 50 is replaced and stored by the move to tile 51, and the quit then hands the set back
  // under hundred.tsf.
  paintAndNext(solidTile(7));
  quit();
  ASSERT_TRUE(ended);

  const Bytes handedBack = readBytes(file("hundred.tsf"));
  EXPECT_EQ(headerOf(handedBack), 100);
  for (int k = 0; k < 100; ++k) {
    ASSERT_EQ(recordIn(handedBack, k), k == 50 ? solidTile(7) : patternTile(k)) << "record " << k;
  }
}

}  // namespace
}  // namespace tessoly::testing
