// "thumbnail": a set's first tiles in a square, scaled to the size asked for, in the palette beside
// the set or the shipped one; anything that is no sound set is refused and nothing is written.
// A set of ten tiles begins as a PCX image does, so the ten-tile case shows that only the structure
// decides.
#include <gtest/gtest.h>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;

// One pattern tile for each index from 0 to count - 1, the same tiles the set is written from.
std::vector<TileBuffer> patternTiles(int count) {
  std::vector<TileBuffer> tiles;
  for (int k = 0; k < count; ++k) tiles.push_back(patternTile(k));
  return tiles;
}

// The colour index the thumbnail shows at (x, y) of a picture `size` wide, for tiles laid out
// `side` to a row.
std::uint8_t expectedIndex(const std::vector<TileBuffer>& tiles, int side, int size, int x, int y) {
  // Nearest-neighbour mapping into a square of side * 16 source pixels. For side 3 and size 100, x
  // = 99 gives 99 * 48 / 100 = 47, which is tile column 2, pixel 15. The tile value is cut to its
  // low byte.
  const int sourceX = x * side * 16 / size, sourceY = y * side * 16 / size;
  return static_cast<std::uint8_t>(tiles[static_cast<std::size_t>((sourceY / 16) * side + sourceX / 16)]
                                        [static_cast<std::size_t>((sourceY % 16) * 16 + sourceX % 16)]);
}

struct ShownCase {
  const char* name;
  int tiles;  // in the set, counted and held
  int side;   // tiles a row in the thumbnail
  int size;
};
// Lets gtest print a case by its name.
void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class ThumbnailShows : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ThumbnailShows, TheFirstTilesInASquareScaledToTheSize) {
  const ShownCase& c = GetParam();
  TempFolder folder;
  const std::vector<TileBuffer> tiles = patternTiles(c.tiles);
  writeBytes(folder / "set.tsf", tilesetBytes(static_cast<std::int16_t>(c.tiles), tiles));
  writeBytes(folder / "alt.pal", paletteFileOf(distinctPalette()));
  // The alt.pal beside the set is the palette the thumbnail must use.
  const RunResult result = runProgram(folder.path(), {"thumbnail", "set.tsf", "thumb.png", std::to_string(c.size)});
  ASSERT_EQ(result.status, 0) << result.err;
  const ReadBack png = readPng(folder / "thumb.png");
  ASSERT_EQ(png.width, static_cast<std::uint32_t>(c.size));
  ASSERT_EQ(png.height, static_cast<std::uint32_t>(c.size));
  for (int y = 0; y < c.size; ++y) {
    for (int x = 0; x < c.size; ++x) {
      ASSERT_EQ(png.pixels[static_cast<std::size_t>(y * c.size + x)], expectedIndex(tiles, c.side, c.size, x, y))
          << "(" << x << ", " << y << ")";
    }
  }
  const Palette palette = distinctPalette();
  // The PNG keeps all 256 entries. Entry 37 must be the alt.pal colour widened by sixToEightBits.
  ASSERT_EQ(png.palette.size(), 256u);
  EXPECT_EQ(png.palette[37], (std::array<std::uint8_t, 3>{sixToEightBits(palette[37][0]), sixToEightBits(palette[37][1]),
                                                          sixToEightBits(palette[37][2])}));
}

// In this table, side is the largest whole square root of the count, at most 8: 3 tiles show 1, 10
// show 9, and 200 show 64. ScaledDown maps 128 source pixels onto 48.
INSTANTIATE_TEST_SUITE_P(
    Sets, ThumbnailShows,
    ::testing::Values(ShownCase{"OneTileAtTrueSize", 1, 1, 16}, ShownCase{"ThreeTilesShowTheFirst", 3, 1, 128},
                      ShownCase{"FourTilesInTwoRows", 4, 2, 128}, ShownCase{"TenTilesShowNine", 10, 3, 100},
                      ShownCase{"ManyTilesShowSixtyFour", 200, 8, 256}, ShownCase{"ScaledDown", 64, 8, 48}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Thumbnail, ABrokenPaletteBesideTheSetGivesWayToTheShippedOne) {
  TempFolder folder;
  writeBytes(folder / "set.tsf", tilesetBytes(1, {patternTile(0)}));
  // Three bytes are far short of a palette file, so the thumbnail falls back to the shipped
  // palette.
  writeBytes(folder / "alt.pal", {1, 2, 3});
  const RunResult result = runProgram(folder.path(), {"thumbnail", "set.tsf", "thumb.png", "16"});
  ASSERT_EQ(result.status, 0) << result.err;
  const Bytes shipped = readBytes(shippedPalettePath());
  const ReadBack png = readPng(folder / "thumb.png");
  ASSERT_EQ(png.palette.size(), 256u);
  // Entry 1's red is the shipped file's byte 6, since each value takes two bytes and each entry
  // three values. It is kept to its low 6 bits, then widened.
  EXPECT_EQ(png.palette[1][0], sixToEightBits(shipped[6] & 63));
}

struct RefusedCase {
  const char* name;
  Bytes file;
  std::string message;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class ThumbnailRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ThumbnailRefuses, AFileThatIsNoSoundSetAndWritesNothing) {
  TempFolder folder;
  writeBytes(folder / "set.tsf", GetParam().file);
  const RunResult result = runProgram(folder.path(), {"thumbnail", "set.tsf", "thumb.png", "128"});
  // Status 1 marks a refused file, unlike the status 2 of a bad size below.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tessoly-convert: set.tsf: " + GetParam().message + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "thumb.png"));
}

Bytes text(const std::string& words) { return Bytes(words.begin(), words.end()); }

// The header count is the first two bytes read as a little-endian signed 16-bit number. In Text,
// 'h' and 'e' give 0x6568 = 25960, and in Png the bytes 0x89 and 'P' give 0x5089 = 20617. CutShort
// adds 100 stray bytes after two records, and they do not make a third record.
INSTANTIATE_TEST_SUITE_P(
    Files, ThumbnailRefuses,
    ::testing::Values(
        RefusedCase{"Empty", {}, "holds no whole tile, so it is no tile set to show"},
        RefusedCase{"HeaderOnly", {1, 0, 0}, "holds no whole tile, so it is no tile set to show"},
        RefusedCase{"CountZero", tilesetBytes(0, {patternTile(0)}), "its tile count is 0, so there is nothing to show"},
        RefusedCase{"CountNegative", tilesetBytes(-5, {patternTile(0)}), "its tile count is -5, so there is nothing to show"},
        RefusedCase{"CutShort", tilesetBytes(3, {patternTile(0), patternTile(1)}, 0, Bytes(100, 7)),
                    "its header counts 3 tiles but it holds 2 whole records: it is damaged or no tile set"},
        RefusedCase{"Text", text(std::string(40 * 26, 'x').replace(0, 5, "hello")),
                    "its header counts 25960 tiles but it holds 2 whole records: it is damaged or no tile set"},
        RefusedCase{"Png", text("\x89PNG\r\n\x1a\n" + std::string(600, '\0')),
                    "its header counts 20617 tiles but it holds 1 whole record: it is damaged or no tile set"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Thumbnail, SizeIsAWholeNumberOfPixels) {
  TempFolder folder;
  writeBytes(folder / "set.tsf", tilesetBytes(1, {patternTile(0)}));
  // Zero, 4097, a negative, a unit suffix and an empty string are all usage errors, with status 2.
  for (const char* size : {"0", "4097", "-1", "12px", ""}) {
    const RunResult result = runProgram(folder.path(), {"thumbnail", "set.tsf", "thumb.png", size});
    EXPECT_EQ(result.status, 2) << size;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "thumb.png"));
}

}  // namespace
}  // namespace tessoly::convert
