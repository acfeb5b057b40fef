// "+", "-" and the digit keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "store/store_fixture.h"

namespace tessoly::testing {
namespace {

class NavigationTest : public StoreTest {
 protected:
  // A loaded set of the given count and records, at tile 1.
  void startWithSet(std::int16_t count, const std::vector<TileBuffer>& records) {
    // The file's header holds `count` whatever number of records follows. After the load the
    // editor is at index 0, which is tile 1.
    writeBytes(file("set.tsf"), tilesetBytes(count, records));
    start();
    loadFrom("set.tsf");
  }
  // `current` is zero-based: tile 1 on the screen is index 0.
  void expectPlace(int count, int current) {
    EXPECT_EQ(editor->state.tileCount, count);
    EXPECT_EQ(editor->state.currentTile, current);
  }
};

TEST_F(NavigationTest, MinusStoresTheTileLeftAndBringsTheEarlierOneBack) {
  start();
  const TileBuffer first = patternTile(1), second = patternTile(2);
  paintAndNext(first);
  setTile(second);
  press("-");

  expectPlace(2, 0);
  EXPECT_EQ(tile(), first);
  EXPECT_EQ(recordIn(readBytes(file("default.tsf")), 1), second);
  // A 3-byte header plus 512 bytes per record, so 3 + 2 * 512 = 1027 for two records.
  EXPECT_EQ(readBytes(file("default.tsf")).size(), 3u + 2 * 512);
}

TEST_F(NavigationTest, MinusAtTileOneStoresTheTileAndStays) {
  start();
  setTile(patternTile(4));
  press("-");
  expectPlace(1, 0);
  EXPECT_EQ(tile(), patternTile(4));
  EXPECT_EQ(recordIn(readBytes(file("default.tsf")), 0), patternTile(4));
}

// With count 3, "+" moves index 0 to 1 to 2 and leaves the count alone. Index 3 is past it, so the
// count becomes 4, and with no record there the tile is colour 0.
TEST_F(NavigationTest, PlusGrowsTheCountOnlyPastTheLastTile) {
  startWithSet(3, {patternTile(1), patternTile(2), patternTile(3)});
  press("+");
  expectPlace(3, 1);
  EXPECT_EQ(tile(), patternTile(2));
  press("+");
  expectPlace(3, 2);
  press("+");
  expectPlace(4, 3);
  EXPECT_EQ(tile(), solidTile(0));
}

// Headers are never checked: a count of 0 or below is taken as it is, and only "+" grows it.
TEST_F(NavigationTest, ACountBelowOneChangesOnlyWhenPlusStepsPastIt) {
  startWithSet(-3, {patternTile(1), patternTile(2)});
  expectPlace(-3, 0);
  press("-");
  expectPlace(-3, 0);
  // From index 0 the count becomes currentTile + 1 = 2, not -3 + 1.
  press("+");
  expectPlace(2, 1);
  EXPECT_EQ(tile(), patternTile(2));
  press("-");
  expectPlace(2, 0);
}

TEST_F(NavigationTest, ATilePromisedByTheCountButNeverStoredIsColourZero) {
  startWithSet(3, {patternTile(1), patternTile(2)});
  press("+");
  press("+");
  expectPlace(3, 2);
  // Index 2 lies past the two records in the file, so it reads as colour 0 even though the count
  // covers it.
  EXPECT_EQ(tile(), solidTile(0));
}

TEST_F(NavigationTest, PlusPastTheLoadedCountShowsTheRecordsBeyondIt) {
  startWithSet(2, {patternTile(1), patternTile(2), patternTile(3), patternTile(4)});
  // The header says 2, but records 3 and 4 are still in the file and are read when "+" reaches
  // them.
  press("+");
  press("+");
  expectPlace(3, 2);
  EXPECT_EQ(tile(), patternTile(3));
  press("+");
  expectPlace(4, 3);
  EXPECT_EQ(tile(), patternTile(4));
}

struct DigitCase {
  char digit;
  std::int16_t count;  // the loaded set's count
  int records;         // and how many records its file holds
};
void PrintTo(const DigitCase& c, std::ostream* out) {
  *out << c.digit << " of " << c.records << " records, count " << c.count;
}

class DigitTest : public NavigationTest, public ::testing::WithParamInterface<DigitCase> {};

// Record n - 1 of the work file, or colour 0 past its end.
TEST_P(DigitTest, CopiesARecordOverTheTile) {
  const DigitCase& c = GetParam();
  std::vector<TileBuffer> records;
  for (int k = 1; k <= c.records; ++k) records.push_back(patternTile(k));
  startWithSet(c.count, records);
  const Bytes before = readBytes(file("default.tsf"));
  // Digit n copies record n - 1. With '9' and two records that lies past the file's end, so the
  // expected tile is colour 0.
  const int n = c.digit - '0';
  const TileBuffer copied = n <= c.records ? patternTile(n) : solidTile(0);

  press(std::string(1, c.digit));
  expectPlace(c.count, 0);
  EXPECT_EQ(tile(), copied);
  EXPECT_EQ(readBytes(file("default.tsf")), before) << "a digit key writes nothing";

  press("+");
  // The copied tile is only written by the move, as record 0. Every case has at least two records,
  // so record 1 is patternTile(2).
  EXPECT_EQ(recordIn(readBytes(file("default.tsf")), 0), copied);
  EXPECT_EQ(tile(), patternTile(2));
  // Index 1 needs a count of at least 2: a count of 1 grows to 2, while 3 stays 3.
  expectPlace(std::max<int>(c.count, 2), 1);
}

INSTANTIATE_TEST_SUITE_P(Digits, DigitTest,
                         ::testing::Values(DigitCase{'3', 3, 3},
                                           DigitCase{'9', 2, 2},  // past the file's end
                                           // Past the count, within the file.
                                           DigitCase{'1', 1, 9}, DigitCase{'2', 1, 9}, DigitCase{'3', 1, 9},
                                           DigitCase{'4', 1, 9}, DigitCase{'5', 1, 9}, DigitCase{'6', 1, 9},
                                           DigitCase{'7', 1, 9}, DigitCase{'8', 1, 9}, DigitCase{'9', 1, 9}));

TEST_F(NavigationTest, TheTilingCopiesKeepWhatTheyShowedDuringAMove) {
  start();
  setTile(patternTile(5));
  press("T");
  const Bytes copyBefore = [&] {
    Bytes b;
    // The 16 by 16 block at (174, 50) is read once after "T" and again after the move.
    for (int y = 50; y < 66; ++y)
      for (int x = 174; x < 190; ++x) b.push_back(pixel(x, y));
    return b;
  }();
  press("+");
  Bytes copyAfter;
  for (int y = 50; y < 66; ++y)
    for (int x = 174; x < 190; ++x) copyAfter.push_back(pixel(x, y));
  EXPECT_EQ(copyAfter, copyBefore);
  EXPECT_EQ(tile(), solidTile(0));
}

// Tile numbers far beyond the 64 tiles that the DOS program could address.
TEST_F(NavigationTest, MovesWorkAtTileOneHundredAndBeyond) {
  start();
  for (int i = 0; i < 120; ++i) paintAndNext(patternTile(i));
  // Each paintAndNext stores a record and steps on, so 120 calls leave 120 records, index 120 and
  // count 121.
  expectPlace(121, 120);
  const Bytes work = readBytes(file("default.tsf"));
  ASSERT_EQ(work.size(), 3u + 120 * 512);
  for (int k = 0; k < 120; ++k) ASSERT_EQ(recordIn(work, k), patternTile(k)) << "record " << k;

  // Twenty-one steps back from index 120 reach index 99, whose record is patternTile(99).
  for (int i = 0; i < 21; ++i) press("-");
  expectPlace(121, 99);
  EXPECT_EQ(tile(), patternTile(99));
}

TEST_F(NavigationTest, AtTheLastPossibleTilePlusStoresTheTileAndStays) {
  start();
  // Tile 32766 of 32766: "+" adds tile 32767, the last one; the count is never below the
  // number of the tile on the screen.
  editor->state.currentTile = 32765;
  editor->state.tileCount = 32766;
  setTile(patternTile(1));
  // The move stores patternTile(1) as record 32765 and steps to index 32766, the last one, with
  // count 32767.
  press("+");
  expectPlace(32767, 32766);
  EXPECT_EQ(tile(), solidTile(0));

  setTile(patternTile(2));
  // At the last index "+" stores record 32766 but cannot step on, so the tile on the screen stays.
  press("+");
  expectPlace(32767, 32766);
  EXPECT_EQ(tile(), patternTile(2));
  // 32767 records of 512 bytes after the 3-byte header.
  EXPECT_EQ(std::filesystem::file_size(file("default.tsf")), 3u + 32767u * 512);
  EXPECT_EQ(recordInFile("default.tsf", 32765), patternTile(1));
  EXPECT_EQ(recordInFile("default.tsf", 32766), patternTile(2));

  press("-");
  expectPlace(32767, 32765);
  EXPECT_EQ(tile(), patternTile(1));
}

}  // namespace
}  // namespace tessoly::testing
