/*
 * Checks the from-pcx command by building PCX files byte by byte as a paint program would save
 * them, or by exporting a tile with the converter's own pcx command. It then runs from-pcx on each
 * file and compares the set file with tilesetBytes of the expected tiles. The cases cover
 * replacing a tile, adding one after the last while the records past the count are kept, starting
 * a new set, and refusals that must leave the set as it was. The run helper puts "from-pcx" before
 * the arguments.
 */
#include <gtest/gtest.h>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;
namespace fs = std::filesystem;

// A PCX as a paint program might save one: `planes` planes of 8 bits, each byte of the data given
// its own run of 1, and for one plane a 256-colour palette of 8-bit values.
Bytes paintProgramPcx(int width, int height, int planes, const Bytes& samples, const std::vector<Rgb>& palette = {}) {
  Bytes file(128, 0);
  file[0] = 0x0A;
  file[1] = 5;
  file[2] = 1;
  file[3] = 8;
  // Only the low byte of each two-byte header field is set, which holds for images up to 256
  // pixels each way.
  file[8] = static_cast<std::uint8_t>(width - 1);
  file[10] = static_cast<std::uint8_t>(height - 1);
  file[65] = static_cast<std::uint8_t>(planes);
  // With 8 bits per pixel, a plane's row takes one byte per pixel.
  file[66] = static_cast<std::uint8_t>(width);
  // Rows of planes: the samples are given pixel by pixel, the file holds each plane's row apart.
  for (int y = 0; y < height; ++y) {
    // For each row, the whole row of plane 0 comes first, then plane 1, and so on. The sample of
    // pixel x, y in a plane sits at (y * width + x) * planes + plane. For example, green at x 1, y
    // 0 with 3 planes is at index 4.
    for (int plane = 0; plane < planes; ++plane) {
      for (int x = 0; x < width; ++x) {
        // The run count of one is always written, so that a data byte of 0xC0 or above is not read
        // as a run marker.
        file.push_back(0xC1);
        file.push_back(samples[static_cast<std::size_t>((y * width + x) * planes + plane)]);
      }
    }
  }
  // The marker byte is written even when the palette is empty. The nopalette case relies on this:
  // a file that ends in the marker with no colours after it.
  if (planes == 1) {
    file.push_back(0x0C);
    for (const Rgb& colour : palette) file.insert(file.end(), colour.begin(), colour.end());
  }
  return file;
}

// Widens each of the entry's three channels with sixToEightBits, so the PCX colours come from the
// same palette that alt.pal holds.
Rgb widened(const VgaDac::Entry& entry) { return {sixToEightBits(entry[0]), sixToEightBits(entry[1]), sixToEightBits(entry[2])}; }

class FromPcx : public ::testing::Test {
 protected:
  RunResult run(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"from-pcx"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProgram(folder.path(), all);
  }
  TempFolder folder;
};

// A palette whose colours four entries each share still brings each tile back: the PCX's own
// index holds its colour.
TEST_F(FromPcx, TileThatF1ExportedComesBackAsItWas) {
  // In rampPalette, four entries share each colour, so matching colours alone could not pick the
  // index. Only the PCX's own indices bring the tiles back exactly.
  writeBytes(folder / "alt.pal", paletteFileOf(rampPalette()));
  const std::vector<TileBuffer> tiles{patternTile(1), patternTile(2), patternTile(3)};
  const Bytes set = tilesetBytes(3, tiles);
  writeBytes(folder / "set.tsf", set);
  // Each tile n is exported, zeroed in a copy of the set, and read back. The copy must then equal
  // the original set.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(runProgram(folder.path(), {"pcx", "set.tsf", std::to_string(n), "tile.pcx"}).status, 0);
    std::vector<TileBuffer> blanked = tiles;
    blanked[static_cast<std::size_t>(n - 1)] = TileBuffer{};
    writeBytes(folder / "work.tsf", tilesetBytes(3, blanked));
    const RunResult result = run({"tile.pcx", "work.tsf", std::to_string(n)});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "work.tsf: tile " + std::to_string(n) + " replaced from tile.pcx by the colours of alt.pal\n");
    EXPECT_EQ(readBytes(folder / "work.tsf"), set);
  }
}

TEST_F(FromPcx, RgbPcxIsAddedAfterTheLastTileKeepingRecordsBeyondTheCount) {
  const Palette palette = distinctPalette();
  writeBytes(folder / "alt.pal", paletteFileOf(palette));
  // Count 1, three records: tile 2 replaces the second record and the count becomes 2.
  const std::vector<TileBuffer> records{patternTile(1), patternTile(2), patternTile(3)};
  // Count 1 with three records. Tile 2 is one past the count, so it is added: it overwrites the
  // second record, the count becomes 2, and the third record is kept.
  writeBytes(folder / "set.tsf", tilesetBytes(1, records));
  const TileBuffer tile = patternTile(9);
  Bytes samples;
  // Each pixel's index becomes its widened colour as three planes. distinctPalette has no two
  // colours alike, so each colour leads back to one index.
  for (std::int16_t value : tile) {
    const Rgb colour = widened(palette[static_cast<std::size_t>(value)]);
    samples.insert(samples.end(), colour.begin(), colour.end());
  }
  writeBytes(folder / "tile.pcx", paintProgramPcx(16, 16, 3, samples));
  const RunResult result = run({"tile.pcx", "set.tsf", "2"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "set.tsf: tile 2 added from tile.pcx by the colours of alt.pal\n");
  EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(2, {records[0], tile, records[2]}));
}

TEST_F(FromPcx, NewSetStartsWithTileOne) {
  writeBytes(folder / "alt.pal", paletteFileOf(distinctPalette()));
  Bytes samples(256, 0);
  // Pixel x 1, y 1 gets index 200. The PCX carries distinctPalette widened as its own palette, so
  // index 200 is alt.pal's colour 200.
  samples[17] = 200;
  std::vector<Rgb> palette;
  for (const auto& entry : distinctPalette()) palette.push_back(widened(entry));
  writeBytes(folder / "tile.pcx", paintProgramPcx(16, 16, 1, samples, palette));
  // new.tsf does not exist yet, so any tile but 1 is refused.
  const RunResult later = run({"tile.pcx", "new.tsf", "2"});
  EXPECT_EQ(later.status, 1);
  EXPECT_EQ(later.err, "tessoly-convert: new.tsf: there is no such set yet; a new set starts with tile 1\n");
  ASSERT_EQ(run({"tile.pcx", "new.tsf", "1"}).status, 0);
  TileBuffer tile{};
  tile[17] = 200;
  EXPECT_EQ(readBytes(folder / "new.tsf"), tilesetBytes(1, {tile}));
}

TEST_F(FromPcx, RefusalsLeaveTheSetAsItWas) {
  writeBytes(folder / "alt.pal", paletteFileOf(distinctPalette()));
  const Bytes set = tilesetBytes(2, {patternTile(1), patternTile(2)});
  writeBytes(folder / "set.tsf", set);
  writeBytes(folder / "wide.pcx", paintProgramPcx(32, 16, 3, Bytes(32 * 16 * 3, 0)));
  writeBytes(folder / "tile.pcx", paintProgramPcx(16, 16, 3, Bytes(16 * 16 * 3, 0)));
  Bytes cut = readBytes(folder / "tile.pcx");
  // The 128-byte header plus 16 rows * 3 planes * 16 pixels * 2 bytes gives 1664 bytes. Cutting to
  // 400 keeps only 272 bytes of the data.
  cut.resize(400);
  writeBytes(folder / "cut.pcx", cut);
  Bytes noPalette = paintProgramPcx(16, 16, 1, Bytes(256, 0));
  writeBytes(folder / "nopalette.pcx", noPalette);
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"wide.pcx", "set.tsf", "1"}, "wide.pcx: the image is 32 x 16 pixels; a tile is 16 x 16"},
      {{"cut.pcx", "set.tsf", "1"}, "cut.pcx: the PCX image is cut short"},
      {{"nopalette.pcx", "set.tsf", "1"}, "nopalette.pcx: the PCX image has no 256-colour palette at its end"},
      {{"tile.pcx", "set.tsf", "4"},
       "set.tsf: the set has 2 tiles; a tile replaces one of them or comes after the last (3)"},
      // Black is no colour of the palette.
      {{"tile.pcx", "set.tsf", "1"},
       "tile.pcx: tile 1 (x 0, y 0 of the image) is #000000 (0 0 0), a colour alt.pal does not hold; 256 pixels "
       "differ from its colours (--nearest takes the nearest colour, --palette names another palette)"},
  };
  // Each refusal exits with 1 and leaves set.tsf byte for byte as it was. In the tile 4 case, the
  // 2-tile set allows only tiles 1 to 3.
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(message);
    const RunResult result = run(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tessoly-convert: " + message + "\n");
    EXPECT_EQ(readBytes(folder / "set.tsf"), set);
  }
}

}  // namespace
}  // namespace tessoly::convert
