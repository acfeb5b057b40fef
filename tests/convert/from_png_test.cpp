#include <gtest/gtest.h>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;
namespace fs = std::filesystem;

class FromPng : public ::testing::Test {
 protected:
  RunResult convert(const PngSpec& spec) {
    writePng(folder / "sheet.png", spec);
    return runProgram(folder.path(), {"from-png", "sheet.png", "set.tsf"});
  }
  ScratchFolder folder;
};

// A 32 x 32 sheet whose pixel values stay below 2^depth.
PngSpec patternSheet(int bitDepth, bool interlaced = false) {
  PngSpec spec;
  spec.width = 32;
  spec.height = 32;
  spec.bitDepth = bitDepth;
  spec.interlaced = interlaced;
  for (std::uint32_t i = 0; i < 32 * 32; ++i) spec.samples.push_back(static_cast<std::uint8_t>((i * 37 + i / 32) % (1u << bitDepth)));
  return spec;
}

// The set the pattern sheet gives: four tiles, left to right, top to bottom.
Bytes patternSet(const PngSpec& spec) {
  std::vector<TileBuffer> tiles(4);
  for (int k = 0; k < 4; ++k) {
    for (int v = 0; v < 16; ++v) {
      for (int u = 0; u < 16; ++u) tiles[k][16 * v + u] = spec.samples[(16 * (k / 2) + v) * 32 + 16 * (k % 2) + u];
    }
  }
  return setFile(4, tiles);
}

TEST_F(FromPng, IndexedSheetsOfEveryBitDepthAndInterlacedOnes) {
  for (const auto& [depth, interlaced] : {std::pair{1, false}, std::pair{2, false}, std::pair{4, false},
                                          std::pair{8, false}, std::pair{8, true}, std::pair{2, true}}) {
    SCOPED_TRACE("depth " + std::to_string(depth) + (interlaced ? ", interlaced" : ""));
    const PngSpec spec = patternSheet(depth, interlaced);
    const RunResult result = convert(spec);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "set.tsf: 4 tiles from sheet.png\n");
    // Header 4, byte 2 zero, the records from offset 3 and nothing after them.
    EXPECT_EQ(readFile(folder / "set.tsf"), patternSet(spec));
  }
}

TEST_F(FromPng, ReplacesAnExistingLongerFileCompletely) {
  writeFile(folder / "set.tsf", Bytes(5000, 0xEE));
  const PngSpec spec = patternSheet(8);
  ASSERT_EQ(convert(spec).status, 0);
  EXPECT_EQ(readFile(folder / "set.tsf"), patternSet(spec));
}

TEST_F(FromPng, SheetWithoutARecordedCountGivesEveryPlace) {
  PngSpec spec;
  spec.width = 48;
  const RunResult result = convert(spec);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(folder / "set.tsf"), setFile(3, std::vector<TileBuffer>(3, TileBuffer{})));
}

struct Refusal {
  const char* name;
  PngSpec spec;
  const char* message;
};

PngSpec specOf(std::uint32_t width, std::uint32_t height, int colourType, int bitDepth = 8) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colourType = colourType;
  spec.bitDepth = bitDepth;
  return spec;
}

class FromPngRefusal : public FromPng, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FromPngRefusal, IsRefusedWithAClearMessageAndNoFileWritten) {
  const Refusal& refusal = GetParam();
  writeFile(folder / "old.tsf", setFile(1, {TileBuffer{}}));
  writePng(folder / "sheet.png", refusal.spec);
  for (const char* output : {"set.tsf", "old.tsf"}) {
    SCOPED_TRACE(output);
    const RunResult result = runProgram(folder.path(), {"from-png", "sheet.png", output});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string("tessoly-convert: sheet.png: ") + refusal.message + "\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"old.tsf", "sheet.png"}));
    EXPECT_EQ(readFile(folder / "old.tsf"), setFile(1, {TileBuffer{}}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FromPngRefusal,
    ::testing::Values(
        Refusal{"Rgb", specOf(16, 16, 2),
                "the image is RGB colour, not indexed colour; a tile sheet's pixels must be palette indices"},
        Refusal{"RgbWithAlpha", specOf(16, 16, 6),
                "the image is RGB colour with alpha, not indexed colour; a tile sheet's pixels must be palette indices"},
        Refusal{"Grey", specOf(16, 16, 0),
                "the image is greyscale, not indexed colour; a tile sheet's pixels must be palette indices"},
        Refusal{"WidthNotAMultipleOf16", specOf(17, 16, 3),
                "the image is 17 x 16 pixels; a tile sheet's width and height must be multiples of 16"},
        Refusal{"HeightNotAMultipleOf16", specOf(32, 40, 3, 4),
                "the image is 32 x 40 pixels; a tile sheet's width and height must be multiples of 16"},
        // One column of 32768 tiles: refused from the header, before the pixels are read.
        Refusal{"RoomForTooManyTiles", specOf(16, 16 * 32768, 3),
                "the image has room for 32768 tiles; a tile set holds at most 32767"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FromPng, TooManyTilesInARowOfPlacesIsRefused) {
  // Two columns: room for 32768 tiles, which the header test lets pass as 32767 and an empty place.
  // Nothing records a count, so every place is a tile.
  const RunResult result = convert(specOf(32, 16 * 16384, 3));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tessoly-convert: sheet.png: the image holds 32768 tiles; a tile set holds at most 32767\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"sheet.png"});
}

TEST_F(FromPng, FileThatIsNoPngIsRefused) {
  writeFile(folder / "sheet.png", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'});
  RunResult result = runProgram(folder.path(), {"from-png", "sheet.png", "set.tsf"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("tessoly-convert: sheet.png: not a readable PNG image: ", 0), 0u) << result.err;

  // A sheet cut short in its image data.
  writePng(folder / "whole.png", patternSheet(8));
  Bytes cut = readFile(folder / "whole.png");
  cut.resize(cut.size() - 40);
  writeFile(folder / "sheet.png", cut);
  result = runProgram(folder.path(), {"from-png", "sheet.png", "set.tsf"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("tessoly-convert: sheet.png: not a readable PNG image: ", 0), 0u) << result.err;
  EXPECT_FALSE(fs::exists(folder / "set.tsf"));
}

}  // namespace
}  // namespace tessoly::convert
