// Records between the work file and the true-size tile, as the user meets them through "+", "-"
// and the digit keys.
#include <gtest/gtest.h>

#include "store/store_fixture.h"
#include "store/tileset_format.h"

namespace tessoly::testing {
namespace {

// The expected offsets follow 3 + 512k, a 3-byte header and then 512 bytes a record: tile 63 gives
// 3 + 32256 = 32259, tile 64 gives 3 + 32768 = 32771 and tile 32769 gives 3 + 16777728 = 16777731.
TEST(RecordOffset, IsComputedWideForEveryTileNumber) {
  EXPECT_EQ(recordOffset(0), 3);
  EXPECT_EQ(recordOffset(63), 32259);
  EXPECT_EQ(recordOffset(64), 32771) << "the 16-bit positions of the DOS program ended before this record";
  EXPECT_EQ(recordOffset(32769), 16777731);
}

class TileRecordTest : public StoreTest {};

TEST_F(TileRecordTest, TheFirstPlusOnANewRunStoresRecordZeroAfterThreeUnwrittenBytes) {
  start();
  const TileBuffer drawing = patternTile(1);
  paintAndNext(drawing);

  const Bytes work = readBytes(file("default.tsf"));
  // 515 = the 3 header bytes and one 512-byte record, so only record 0 was written and nothing for
  // the new tile.
  ASSERT_EQ(work.size(), 515u);
  EXPECT_EQ(recordIn(work, 0), drawing);
  EXPECT_EQ(tile(), solidTile(0)) << "the new tile 2 has never been stored";
  // The count is one-based and currentTile zero-based: index 1 is the second tile, the one "+"
  // moved on to.
  EXPECT_EQ(editor->state.tileCount, 2);
  EXPECT_EQ(editor->state.currentTile, 1);
}

TEST_F(TileRecordTest, ValuesOutsideAByteDrawTheirLowEightBits) {
  TileBuffer record{};
  // Only the low 8 bits reach the screen: 256 (0x0100) draws as 0 and -1 (0xFFFF) as 255.
  for (int i = 0; i < 256; ++i) record[i] = static_cast<std::int16_t>(i % 2 == 0 ? 256 : -1);
  writeBytes(file("odd.tsf"), tilesetBytes(1, {record}));
  start();
  loadFrom("odd.tsf");

  const TileBuffer shown = tile();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(shown[i], i % 2 == 0 ? 0 : 255) << "pixel " << i;
}

TEST_F(TileRecordTest, AFileEndingOneByteIntoAValueGivesThatPixelTheLastByte) {
  // A header counting one tile with no record after it, so the bytes appended below are all of
  // record 0's data.
  Bytes bytes = tilesetBytes(1, {});
  // Each value is stored low byte first, so the pair 9, 0 reads as 9.
  for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<std::uint8_t>(i % 2 == 0 ? 9 : 0));  // 20 values of 9
  bytes.push_back(77);  // value 20 cut after its low byte
  writeBytes(file("cut.tsf"), bytes);
  start();
  loadFrom("cut.tsf");

  const TileBuffer shown = tile();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(shown[i], 9);
  // The lone byte 77 is read as the low byte of value 20, with no high byte to add.
  EXPECT_EQ(shown[20], 77);
  for (int i = 21; i < 256; ++i) ASSERT_EQ(shown[i], 0) << "pixel " << i << " lies past the end";
}

}  // namespace
}  // namespace tessoly::testing
