/*
 * Tests the converter's tile-sheet rules: which picture shapes may become a tile set, how tiles
 * are laid out and cut back, and how many tiles a sheet holds. It also covers the default number
 * of columns. layOutSheet and cutSheet must undo each other for any column count. tilesInSheet
 * combines the count that recordedTileCount finds in a sheet's texts with the places the pixels
 * show drawn. Refused shapes throw a ConvertError with an exact message.
 */
#include "convert/tile_sheet.h"

#include <gtest/gtest.h>

#include "convert/convert_errors.h"

namespace tessoly::convert {
namespace {

struct Shape {
  std::uint32_t width, height;
  const char* refusal;  // nullptr when the shape is taken
};

TEST(SheetShape, WidthAndHeightMultiplesOf16AndNoMorePlacesThanASetHolds) {
  // The two 32768 cases show that the limit is not a plain count of places. One column of 32768
  // rows is refused, yet 16 columns of 2048 rows, also 32768 places, is taken. Zero width is
  // refused even though 0 is a multiple of 16.
  const Shape shapes[] = {
      {16, 16, nullptr},
      {256, 32, nullptr},
      {17, 16, "the image is 17 x 16 pixels; a tile sheet's width and height must be multiples of 16"},
      {16, 24, "the image is 16 x 24 pixels; a tile sheet's width and height must be multiples of 16"},
      {0, 16, "the image is 0 x 16 pixels; a tile sheet's width and height must be multiples of 16"},
      {16, 16 * 32767, nullptr},
      {16, 16 * 32768, "the image has room for 32768 tiles; a tile set holds at most 32767"},
      // 16 columns: 2048 rows have room for 32768, which 32767 tiles and one empty place fill.
      {256, 16 * 2048, nullptr},
      {256, 16 * 2049, "the image has room for 32784 tiles; a tile set holds at most 32767"},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    if (shape.refusal == nullptr) {
      EXPECT_NO_THROW(checkSheetShape(shape.width, shape.height));
      continue;
    }
    try {
      checkSheetShape(shape.width, shape.height);
      // ADD_FAILURE rather than FAIL, so the remaining shapes are still checked.
      ADD_FAILURE() << "taken";
    } catch (const ConvertError& error) {
      EXPECT_EQ(std::string(error.what()), shape.refusal);
    }
  }
}

TEST(SheetLayout, TilesGoLeftToRightThenTopToBottomWithTheirLowEightBits) {
  std::vector<TileBuffer> tiles(5);
  for (int k = 0; k < 5; ++k) tiles[k].fill(static_cast<std::int16_t>(k + 1));
  tiles[4][16 * 15 + 15] = 0x1C5;  // the editor draws 0xC5
  tiles[4][0] = -1;                // and 255
  // Five tiles in 3 columns make 2 rows, 48 x 32 pixels. Tile k is filled with k + 1.
  const Picture sheet = layOutSheet(tiles, 3);
  ASSERT_EQ(sheet.width, 48u);
  ASSERT_EQ(sheet.height, 32u);
  auto at = [&](int x, int y) { return sheet.pixels[static_cast<std::size_t>(y) * 48 + x]; };
  EXPECT_EQ(at(0, 0), 1);
  EXPECT_EQ(at(47, 15), 3);
  EXPECT_EQ(at(16, 16), 255);  // tile 5, second row, second column
  EXPECT_EQ(at(31, 31), 0xC5);
  EXPECT_EQ(at(1, 17), 4);
  EXPECT_EQ(at(47, 31), 0);  // the empty place
}

TEST(SheetTiles, CountIsTheRecordOrReachesTheLastPlaceThatIsNotBlank) {
  const std::pair<std::string, std::string> five{kTileCountKeyword, "5"};
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> texts;
    int drawnPlace;  // a place given a colour, or -1
    bool unmatched;  // the drawn pixel is colour 0 but not of the palette
    std::int64_t tiles;
  };
  const Case cases[] = {
      {"no record, all blank: one tile", {}, -1, false, 1},
      {"no record, place 3 drawn", {}, 2, false, 3},
      {"no record, a colour the palette lacks", {}, 6, true, 7},
      {"recorded", {five}, -1, false, 5},
      {"recorded, a place after it drawn into", {five}, 6, false, 7},
      {"recorded, a place before it drawn into", {five}, 2, false, 5},
      {"record beyond the places", {{kTileCountKeyword, "9"}}, -1, false, 1},
      {"record not a number", {{kTileCountKeyword, "5 tiles"}}, -1, false, 1},
      {"record zero", {{kTileCountKeyword, "0"}}, -1, false, 1},
      {"other texts", {{"Comment", "3"}}, -1, false, 1},
      {"recorded in the comment", {{"Comment", "Tessoly tile sheet: 5 tiles, colour 3 transparent"}}, -1, false, 5},
      {"a comment's record beyond the places", {{"Comment", "Tessoly tile sheet: 9 tiles"}}, -1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture sheet;
    // 64 x 32 pixels give 4 columns by 2 rows, 8 places. With every index 0 and nothing unmatched,
    // every place is blank.
    sheet.width = 64;
    sheet.height = 32;
    sheet.texts = c.texts;
    IndexedPixels pixels{64, 32, std::vector<std::uint8_t>(64 * 32, 0), std::vector<std::uint8_t>(64 * 32, 0),
                         std::vector<std::uint8_t>(64 * 32, 0), {}};
    if (c.drawnPlace >= 0) {
      // The drawn pixel is the bottom-right one of its place. Place 6 is row 1, column 2, so y =
      // 31, x = 47 and the index is 31 * 64 + 47 = 2031.
      const auto p = static_cast<std::size_t>((c.drawnPlace / 4) * 16 + 15) * 64 + (c.drawnPlace % 4) * 16 + 15;
      (c.unmatched ? pixels.unmatched : pixels.indices)[p] = 1;
    }
    // A record beyond the 8 places, one that is not a bare number, or zero, is ignored. A Comment
    // of the form shown counts as a record. A drawn place after the record extends the count, and
    // with nothing drawn the count is 1.
    const TileCount count = tilesInSheet(pixels, recordedTileCount(sheet));
    EXPECT_EQ(count.tiles, c.tiles);
    // In this table a record is used exactly when there are texts and the count is not 1. Then no
    // blank places are reported. Otherwise the places after the count are reported, e.g. 8 - 3 = 5
    // when place 3 is drawn.
    EXPECT_EQ(count.blankPlacesLeft, c.texts.empty() || c.tiles == 1 ? 8 - c.tiles : 0);
  }
}

// Every pixel becomes a matched palette index, with nothing unmatched.
IndexedPixels asIndices(const Picture& sheet) {
  const std::vector<std::uint8_t> none(sheet.pixels.size(), 0);
  return {sheet.width, sheet.height, sheet.pixels, none, none, {}};
}

TEST(SheetLayout, DefaultColumnsKeepEverySideWithinWhatEnginesRead) {
  // Up to 16 tiles get one row. At 16385 tiles, where 16 columns would need 1025 rows, the columns
  // grow, reaching 32 for 32767 tiles.
  const std::pair<std::int64_t, int> cases[] = {{1, 1}, {15, 15}, {16, 16}, {20, 16}, {16384, 16}, {16385, 17}, {32767, 32}};
  for (const auto& [tiles, columns] : cases) {
    SCOPED_TRACE(tiles);
    EXPECT_EQ(defaultColumns(tiles), columns);
    const std::int64_t rows = (tiles + columns - 1) / columns;
    EXPECT_LE(rows * kTileSide, kMostSheetPixels);
    EXPECT_LE(columns * kTileSide, kMostSheetPixels);
  }
}

TEST(SheetTiles, PlacesOfTheTransparentColourThroughoutAreBlankToo) {
  // As a map renderer draws empty cells: every place transparent (colour 9) but place 3.
  IndexedPixels pixels{64, 32, std::vector<std::uint8_t>(64 * 32, 9), std::vector<std::uint8_t>(64 * 32, 0),
                       std::vector<std::uint8_t>(64 * 32, 0), {}};
  pixels.indices[32] = 4;
  // Place 2 has one pixel of colour 4 at x = 32 in row 0. With 9 as the transparent colour, places
  // wholly 9 are blank, so the count is 3. Without it, every place is drawn in 9, so the count is
  // all 8.
  EXPECT_EQ(tilesInSheet(pixels, std::nullopt, 9).tiles, 3);
  EXPECT_EQ(tilesInSheet(pixels, std::nullopt).tiles, 8);
}

TEST(SheetTiles, CutSheetUndoesLayOutSheet) {
  std::vector<TileBuffer> tiles(7);
  for (int k = 0; k < 7; ++k) {
    for (int i = 0; i < 256; ++i) tiles[k][i] = static_cast<std::int16_t>((i * 3 + k * 41) % 256);
  }
  // Tile values stay within 0 to 255, so their low bytes are the whole value. With 16 columns, 9
  // empty places follow the 7 tiles, and the count of 7 leaves them out.
  for (int columns : {1, 3, 7, 16}) EXPECT_EQ(cutSheet(asIndices(layOutSheet(tiles, columns)), 7), tiles) << columns;
}

}  // namespace
}  // namespace tessoly::convert
