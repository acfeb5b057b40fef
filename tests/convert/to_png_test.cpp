/*
 * Drives the converter's to-png command through runProgram in a fresh TempFolder per test. It
 * inspects the written PNG with readPng, along with any Tiled tileset it writes, its standard
 * output and error, and its exit status. Round trips feed the sheet back through from-png and
 * compare the bytes with the original set file. Inputs are built with tilesetBytes, paletteFileOf
 * and patternTile, and most tests place alt.pal beside set.tsf so the colours do not come from the
 * shipped palette. Refusals are checked to exit with status 1 and to leave no sheet behind.
 */
#include <gtest/gtest.h>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;
namespace fs = std::filesystem;

// Tile k comes from patternTile(k, 0, 256), so tiles differ by their position k while every value
// still fits the one index byte a pixel of an 8-bit indexed PNG holds.
std::vector<TileBuffer> patternTiles(int count) {
  std::vector<TileBuffer> tiles;
  for (int k = 0; k < count; ++k) tiles.push_back(patternTile(k, 0, 256));  // colours 0 to 255
  return tiles;
}

// Each test gets its own TempFolder, and runProgram runs the converter in its path, so relative
// names such as set.tsf resolve there.
class ToPng : public ::testing::Test {
 protected:
  TempFolder folder;
};

// Every set whose records hold colours 0 to 255 and whose count matches them comes back byte for
// byte, however the sheet is laid out.
TEST_F(ToPng, SetComesBackByteIdenticalThroughASheet) {
  // tiles serves as both the header count and the number of records written; options are appended
  // after the fixed to-png arguments.
  struct Case {
    int tiles;
    std::vector<std::string> options;
  };
  // Counts of 1, 16, 20 and 33 use the default layout; the rest force a column count, including
  // more columns (16) than tiles (5) and the --columns=1 spelling.
  const Case cases[] = {{1, {}}, {16, {}}, {20, {}}, {33, {}}, {7, {"--columns", "3"}}, {5, {"--columns", "16"}},
                        {4, {"--columns=1"}}};
  // Written once for all cases, so every sheet takes its colours from this ramp palette beside
  // set.tsf.
  writeBytes(folder / "alt.pal", paletteFileOf(rampPalette()));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tiles) + " tiles");
    // The same bytes are both the input of to-png and the expected result of from-png.
    const Bytes set = tilesetBytes(static_cast<std::int16_t>(c.tiles), patternTiles(c.tiles));
    writeBytes(folder / "set.tsf", set);
    std::vector<std::string> arguments{"to-png", "set.tsf", "sheet.png"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const RunResult there = runProgram(folder.path(), arguments);
    ASSERT_EQ(there.status, 0) << there.err;
    const RunResult back = runProgram(folder.path(), {"from-png", "sheet.png", "back.tsf", "--force"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(readBytes(folder / "back.tsf"), set);
  }
}

TEST_F(ToPng, SheetHoldsThePaletteWidenedToEightBitsAndEachTilesLowEightBits) {
  std::vector<TileBuffer> tiles = patternTiles(3);
  // Tile 2 gets values outside 0 to 255, and with --wrap-values only their low eight bits reach
  // the sheet: 0x1C5 becomes 0xC5, -1 becomes 255 and 256 becomes 0, as checked at (0,16), (1,16)
  // and (2,16).
  tiles[2][0] = 0x1C5;
  tiles[2][1] = -1;
  tiles[2][2] = 256;
  writeBytes(folder / "set.tsf", tilesetBytes(3, tiles));
  writeBytes(folder / "ramp.pal", paletteFileOf(rampPalette()));
  // Two columns of 16-pixel tiles give a width of 32; three tiles need two rows, so the height is
  // 32 too and the fourth place stays empty.
  const RunResult result = runProgram(folder.path(), {"to-png", "set.tsf", "sheet.png", "--palette", "ramp.pal", "--columns", "2", "--wrap-values"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "sheet.png: 3 tiles in 2 columns, 32 x 32 pixels, colours of ramp.pal\n");

  const ReadBack png = readPng(folder / "sheet.png");
  // Colour type 3 is an indexed PNG; here the palette holds all 256 entries.
  EXPECT_EQ(png.colourType, 3);
  EXPECT_EQ(png.bitDepth, 8);
  ASSERT_EQ(png.width, 32u);
  ASSERT_EQ(png.height, 32u);
  ASSERT_EQ(png.palette.size(), 256u);
  const Palette ramp = rampPalette();
  // Each six-bit ramp channel appears widened by sixToEightBits.
  for (int n = 0; n < 256; ++n) {
    EXPECT_EQ(png.palette[n], (Rgb{sixToEightBits(ramp[n][0]), sixToEightBits(ramp[n][1]), sixToEightBits(ramp[n][2])}))
        << n;
  }
  auto pixel = [&](int x, int y) { return png.pixels[static_cast<std::size_t>(y) * 32 + x]; };
  // Tiles 0 and 1 fill the top row, so pixel (16k + u, v) must hold value 16v + u of tile k.
  for (int k = 0; k < 2; ++k) {
    for (int v = 0; v < 16; ++v) {
      for (int u = 0; u < 16; ++u) ASSERT_EQ(pixel(16 * k + u, v), tiles[k][16 * v + u]) << k;
    }
  }
  EXPECT_EQ(pixel(0, 16), 0xC5);
  EXPECT_EQ(pixel(1, 16), 255);
  EXPECT_EQ(pixel(2, 16), 0);
  EXPECT_EQ(pixel(16 + 5, 16 + 5), 0);  // the empty fourth place
  // The record twice: as a text of its own, and as a comment, which paint programs keep.
  ASSERT_EQ(png.texts.size(), 2u);
  EXPECT_EQ(png.texts[0].keyword, "Tessoly tiles");
  EXPECT_EQ(png.texts[0].text, "3");
  EXPECT_EQ(png.texts[1].keyword, "Comment");
  EXPECT_EQ(png.texts[1].text, "Tessoly tile sheet: 3 tiles");
}

TEST_F(ToPng, PaletteBesideTheSetComesBeforeTheShippedOne) {
  fs::create_directory(folder / "work");
  writeBytes(folder / "work" / "set.tsf", tilesetBytes(1, patternTiles(1)));
  auto paletteOfSheet = [&]() {
    const RunResult result = runProgram(folder.path(), {"to-png", "work/set.tsf", "sheet.png"});
    EXPECT_EQ(result.status, 0) << result.err;
    return readPng(folder / "sheet.png").palette;
  };
  // Bytes 6, 8 and 10 of the shipped palette file are taken as entry 1's three channels, which the
  // sheet uses while no palette sits beside the set.
  const Bytes shipped = readBytes(shippedPalettePath());
  EXPECT_EQ(paletteOfSheet()[1], (Rgb{sixToEightBits(shipped[6]), sixToEightBits(shipped[8]), sixToEightBits(shipped[10])}));
  // Once alt.pal sits in work/ beside set.tsf, entry 1 becomes the ramp's widened colour, so the
  // neighbouring palette is chosen over the shipped one even though the sheet is written in the
  // folder root.
  writeBytes(folder / "work" / "alt.pal", paletteFileOf(rampPalette()));
  EXPECT_EQ(paletteOfSheet()[1], (Rgb{4, 32, 251}));
}

TEST_F(ToPng, TilesCountedByTheHeaderOrEveryRecordTheFileHolds) {
  // Count 2; three whole records and 100 bytes of a fourth.
  Bytes partial(100, 0);
  partial[0] = 7;   // value 0 of tile 4: 7
  partial[98] = 9;  // value 49: 9
  writeBytes(folder / "set.tsf", tilesetBytes(2, patternTiles(3), 0, partial));
  writeBytes(folder / "alt.pal", paletteFileOf(rampPalette()));

  ASSERT_EQ(runProgram(folder.path(), {"to-png", "set.tsf", "counted.png"}).status, 0);
  // Without --tiles only the header count of 2 is drawn, and 2 tiles of 16 pixels make 32.
  EXPECT_EQ(readPng(folder / "counted.png").width, 32u);

  ASSERT_EQ(runProgram(folder.path(), {"to-png", "set.tsf", "all.png", "--tiles", "all"}).status, 0);
  const ReadBack all = readPng(folder / "all.png");
  // With --tiles all the three whole records and the partial fourth are drawn side by side: 4 × 16
  // = 64.
  ASSERT_EQ(all.width, 64u);
  auto pixel = [&](int x, int y) { return all.pixels[static_cast<std::size_t>(y) * 64 + x]; };
  // The partial record is tile 3 at x 48. Its two-byte values put value 49 at row 3, column 1 of a
  // 16-wide tile. Value 50 and everything past the 100 bytes read as 0.
  EXPECT_EQ(pixel(48, 0), 7);
  EXPECT_EQ(pixel(48 + 1, 3), 9);
  EXPECT_EQ(pixel(48 + 2, 3), 0);
  EXPECT_EQ(pixel(63, 15), 0);
}

TEST_F(ToPng, TilesTheCountPromisesBeyondTheRecordsAreColourZero) {
  writeBytes(folder / "set.tsf", tilesetBytes(3, patternTiles(1)));
  writeBytes(folder / "alt.pal", paletteFileOf(rampPalette()));
  ASSERT_EQ(runProgram(folder.path(), {"to-png", "set.tsf", "sheet.png"}).status, 0);
  const ReadBack png = readPng(folder / "sheet.png");
  // A count of 3 with one record still gives three places: 3 × 16 = 48 pixels.
  ASSERT_EQ(png.width, 48u);
  // Along row 15 the two tiles with no record read as index 0.
  for (int x = 16; x < 48; ++x) EXPECT_EQ(png.pixels[static_cast<std::size_t>(15) * 48 + x], 0) << x;
}

TEST_F(ToPng, NoTilesIsRefusedWithoutWritingASheet) {
  writeBytes(folder / "alt.pal", paletteFileOf(rampPalette()));
  struct Case {
    std::int16_t count;
    int records;
    std::vector<std::string> options;
    const char* message;
  };
  // Counts of 0 and -3 are refused even with two records present; under --tiles all a count of 5
  // does not matter, and only the empty record list is refused.
  const Case cases[] = {
      {0, 2, {}, "set.tsf: its tile count is 0, so there are no tiles to put in a sheet (--tiles all takes every record)"},
      {-3, 2, {}, "set.tsf: its tile count is -3, so there are no tiles to put in a sheet (--tiles all takes every record)"},
      {5, 0, {"--tiles", "all"}, "set.tsf: the file holds no tile records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    writeBytes(folder / "set.tsf", tilesetBytes(c.count, patternTiles(c.records)));
    std::vector<std::string> arguments{"to-png", "set.tsf", "sheet.png"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const RunResult result = runProgram(folder.path(), arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string("tessoly-convert: ") + c.message + "\n");
    // Each refusal exits with 1 and leaves no sheet.png behind.
    EXPECT_FALSE(fs::exists(folder / "sheet.png"));
  }
}

TEST_F(ToPng, MissingPaletteIsNamed) {
  writeBytes(folder / "set.tsf", tilesetBytes(1, patternTiles(1)));
  const RunResult result = runProgram(folder.path(), {"to-png", "set.tsf", "sheet.png", "--palette", "none.pal"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tessoly-convert: none.pal: File not found\n");
  // Only the set remains: nothing is written when the named palette cannot be opened.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"set.tsf"});
}

TEST_F(ToPng, TransparentIndexIsMarkedInTheSheetAlone) {
  writeBytes(folder / "set.tsf", tilesetBytes(1, patternTiles(1)));
  writeBytes(folder / "alt.pal", paletteFileOf(rampPalette()));
  for (const int index : {0, 7, 255}) {
    SCOPED_TRACE(index);
    const RunResult result =
        runProgram(folder.path(), {"to-png", "set.tsf", "sheet.png", "--transparent", std::to_string(index)});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "sheet.png: 1 tile in 1 column, 16 x 16 pixels, colours of alt.pal, colour " +
                              std::to_string(index) + " transparent\n");
    // tRNS runs up to the transparent index: for 7 it is eight bytes, seven 255s and a final 0;
    // for 0 it is a single 0.
    Bytes alpha(static_cast<std::size_t>(index) + 1, 255);
    alpha.back() = 0;
    EXPECT_EQ(readPng(folder / "sheet.png").paletteAlpha, alpha);
    // The colours and pixels are those of a sheet without it.
    const RunResult back = runProgram(folder.path(), {"from-png", "sheet.png", "back.tsf", "--force"});
    ASSERT_EQ(back.status, 0) << back.err;
    // Converting back reproduces set.tsf byte for byte for each index, so marking a colour
    // transparent alters neither pixels nor colours.
    EXPECT_EQ(readBytes(folder / "back.tsf"), readBytes(folder / "set.tsf"));
  }
}

TEST_F(ToPng, TiledTilesetNamesTheSheetFromItsOwnFolder) {
  fs::create_directories(folder / "work");
  fs::create_directories(folder / "maps" / "tilesets");
  // The Tiled name comes from the set's file stem, castle & keep, written with &amp;. The image
  // source is the sheet's path relative to the .tsx folder: ../castle.png.
  writeBytes(folder / "work" / "castle & keep.tsf", tilesetBytes(20, patternTiles(20)));
  writeBytes(folder / "alt.pal", paletteFileOf(rampPalette()));
  const RunResult result = runProgram(folder.path(), {"to-png", "work/castle & keep.tsf", "maps/castle.png", "--palette",
                                                      "alt.pal", "--columns", "8", "--tsx", "maps/tilesets/castle.tsx"});
  ASSERT_EQ(result.status, 0) << result.err;
  // 20 tiles in 8 columns need 3 rows: 8 × 16 = 128 by 3 × 16 = 48 pixels.
  EXPECT_EQ(result.out,
            "maps/castle.png: 20 tiles in 8 columns, 128 x 48 pixels, colours of alt.pal\n"
            "maps/tilesets/castle.tsx: a Tiled tileset of maps/castle.png\n");
  const Bytes tsx = readBytes(folder / "maps" / "tilesets" / "castle.tsx");
  EXPECT_EQ(std::string(tsx.begin(), tsx.end()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<tileset version=\"1.8\" name=\"castle &amp; keep\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"20\" "
            "columns=\"8\">\n"
            " <image source=\"../castle.png\" width=\"128\" height=\"48\"/>\n"
            "</tileset>\n");
}

}  // namespace
}  // namespace tessoly::convert
