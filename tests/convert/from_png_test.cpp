#include <gtest/gtest.h>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;
namespace fs = std::filesystem;

// The set's palette is a grey one whose colours each four indices share, so that an indexed grey
// sheet keeps its indices (each pixel's own index holds its colour).
class FromPng : public ::testing::Test {
 protected:
  void SetUp() override { writeBytes(folder / "alt.pal", paletteFileOf(greyPalette())); }
  RunResult convert(const PngRecipe& recipe, const std::vector<std::string>& options = {}) {
    writePng(folder / "sheet.png", recipe);
    // The same set is written again and again: --force writes over it.
    std::vector<std::string> arguments{"from-png", "sheet.png", "set.tsf", "--force"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return runProgram(folder.path(), arguments);
  }
  TempFolder folder;
};

PngRecipe recipeOf(std::uint32_t width, std::uint32_t height, int colourType, int bitDepth = 8) {
  PngRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  recipe.colourType = colourType;
  recipe.bitDepth = bitDepth;
  return recipe;
}

// A 32 x 32 sheet whose pixel values stay below 2^depth.
PngRecipe patternSheet(int bitDepth, bool interlaced = false) {
  PngRecipe recipe;
  recipe.width = 32;
  recipe.height = 32;
  recipe.bitDepth = bitDepth;
  recipe.interlaced = interlaced;
  for (std::uint32_t i = 0; i < 32 * 32; ++i) recipe.samples.push_back(static_cast<std::uint8_t>((i * 37 + i / 32) % (1u << bitDepth)));
  return recipe;
}

// The set the pattern sheet gives: four tiles, left to right, top to bottom.
Bytes patternSet(const PngRecipe& recipe) {
  std::vector<TileBuffer> tiles(4);
  for (int k = 0; k < 4; ++k) {
    for (int v = 0; v < 16; ++v) {
      for (int u = 0; u < 16; ++u) tiles[k][16 * v + u] = recipe.samples[(16 * (k / 2) + v) * 32 + 16 * (k % 2) + u];
    }
  }
  return tilesetBytes(4, tiles);
}

TEST_F(FromPng, IndexedSheetsOfEveryBitDepthAndInterlacedOnes) {
  for (const auto& [depth, interlaced] : {std::pair{1, false}, std::pair{2, false}, std::pair{4, false},
                                          std::pair{8, false}, std::pair{8, true}, std::pair{2, true}}) {
    SCOPED_TRACE("depth " + std::to_string(depth) + (interlaced ? ", interlaced" : ""));
    const PngRecipe recipe = patternSheet(depth, interlaced);
    const RunResult result = convert(recipe);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "set.tsf: 4 tiles from sheet.png by the colours of alt.pal\n");
    // Header 4, byte 2 zero, the records from offset 3 and nothing after them.
    EXPECT_EQ(readBytes(folder / "set.tsf"), patternSet(recipe));
  }
}

TEST_F(FromPng, ReplacesAnExistingLongerFileCompletely) {
  writeBytes(folder / "set.tsf", Bytes(5000, 0xEE));
  const PngRecipe recipe = patternSheet(8);
  ASSERT_EQ(convert(recipe).status, 0);
  EXPECT_EQ(readBytes(folder / "set.tsf"), patternSet(recipe));
}

// A sheet of `places` places in a row, each blank but those listed, which hold colour 4.
PngRecipe sheetWithDrawnPlaces(int places, const std::vector<int>& drawn) {
  PngRecipe recipe;
  recipe.width = static_cast<std::uint32_t>(16 * places);
  recipe.samples.assign(std::size_t{recipe.width} * 16, 0);
  for (int place : drawn) recipe.samples[static_cast<std::size_t>(16 * place + 5)] = 4;
  return recipe;
}

TEST_F(FromPng, TileCountFromTheOptionTheRecordOrTheLastPlaceThatIsNotBlank) {
  struct Case {
    const char* name;
    std::vector<int> drawn;
    std::vector<PngText> texts;
    std::vector<std::string> options;
    int tiles;
    std::string reportEnd;
  };
  const Case cases[] = {
      {"blank sheet without a record", {}, {}, {}, 1, "; 3 blank places at the end left out (--tiles N takes N)"},
      {"second place drawn", {1}, {}, {}, 2, "; 2 blank places at the end left out (--tiles N takes N)"},
      {"last place drawn", {3}, {}, {}, 4, ""},
      {"recorded 3", {}, {{"Tessoly tiles", "3"}}, {}, 3, ""},
      {"recorded 1, third place drawn", {2}, {{"Tessoly tiles", "1"}}, {}, 3, ""},
      {"record that is no number", {}, {{"Tessoly tiles", "3x"}}, {}, 1, "; 3 blank places at the end left out (--tiles N takes N)"},
      {"--tiles 4 on a blank sheet", {}, {}, {"--tiles", "4"}, 4, ""},
      {"--tiles 2 before the record", {3}, {{"Tessoly tiles", "4"}}, {"--tiles", "2"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngRecipe recipe = sheetWithDrawnPlaces(4, c.drawn);
    recipe.texts = c.texts;
    const RunResult result = convert(recipe, c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "set.tsf: " + std::to_string(c.tiles) + (c.tiles == 1 ? " tile" : " tiles") +
                              " from sheet.png by the colours of alt.pal" + c.reportEnd + "\n");
    std::vector<TileBuffer> tiles(static_cast<std::size_t>(c.tiles), TileBuffer{});
    for (int place : c.drawn) {
      if (place < c.tiles) tiles[static_cast<std::size_t>(place)][5] = 4;
    }
    EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(static_cast<std::int16_t>(c.tiles), tiles));
  }
  const RunResult tooMany = convert(sheetWithDrawnPlaces(4, {}), {"--tiles", "5"});
  EXPECT_EQ(tooMany.status, 1);
  EXPECT_EQ(tooMany.err, "tessoly-convert: sheet.png: --tiles 5, but the image has room for 4 tiles\n");
}

// Two tiles whose pixels use every colour index once in each.
std::vector<TileBuffer> everyColourTiles() {
  std::vector<TileBuffer> tiles(2);
  for (int i = 0; i < 256; ++i) {
    tiles[0][i] = static_cast<std::int16_t>(i);
    tiles[1][i] = static_cast<std::int16_t>((i * 97 + 13) % 256);
  }
  return tiles;
}

// The colour index of each pixel of a 32 x 16 sheet of the tiles.
std::vector<int> sheetIndices(const std::vector<TileBuffer>& tiles) {
  std::vector<int> indices;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) indices.push_back(tiles[x / 16][16 * y + x % 16]);
  }
  return indices;
}

Rgb widened(const VgaDac::Entry& entry) { return {sixToEightBits(entry[0]), sixToEightBits(entry[1]), sixToEightBits(entry[2])}; }
Rgb timesFour(const VgaDac::Entry& entry) {
  return {static_cast<std::uint8_t>(entry[0] * 4), static_cast<std::uint8_t>(entry[1] * 4),
          static_cast<std::uint8_t>(entry[2] * 4)};
}

// How paint programs save a sheet back: reordered palettes, RGB of any depth, and colours widened
// to 8 bits by either rule. Each must bring the set back exactly.
TEST_F(FromPng, SheetSavedBackByAPaintProgramComesBackByColour) {
  const Palette palette = distinctPalette();
  writeBytes(folder / "alt.pal", paletteFileOf(palette));
  const std::vector<TileBuffer> tiles = everyColourTiles();
  const std::vector<int> indices = sheetIndices(tiles);
  auto indexed = [&](auto reorder, auto widen) {
    PngRecipe recipe = recipeOf(32, 16, 3);
    recipe.palette.resize(256);
    for (int n = 0; n < 256; ++n) recipe.palette[reorder(n)] = widen(palette[n]);
    for (int index : indices) recipe.samples.push_back(static_cast<std::uint8_t>(reorder(index)));
    return recipe;
  };
  auto rgb = [&](int colourType, int bitDepth) {
    PngRecipe recipe = recipeOf(32, 16, colourType, bitDepth);
    for (int index : indices) {
      for (std::uint8_t value : widened(palette[index])) {
        recipe.samples.push_back(value);
        if (bitDepth == 16) recipe.samples.push_back(static_cast<std::uint8_t>(index));  // the low byte counts for nothing
      }
      if (colourType == 6) recipe.samples.push_back(static_cast<std::uint8_t>(index | 1));  // any alpha but 0
    }
    return recipe;
  };
  const std::pair<const char*, PngRecipe> sheets[] = {
      {"as written", indexed([](int n) { return n; }, widened)},
      {"palette reversed", indexed([](int n) { return 255 - n; }, widened)},
      {"palette shuffled, times 4", indexed([](int n) { return (n * 73 + 5) % 256; }, timesFour)},
      {"RGB", rgb(2, 8)},
      {"RGB with alpha", rgb(6, 8)},
      {"RGB of 16 bits", rgb(2, 16)},
  };
  for (const auto& [name, recipe] : sheets) {
    SCOPED_TRACE(name);
    const RunResult result = convert(recipe, {"--tiles", "2"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(2, tiles));
  }
}

TEST_F(FromPng, SheetOfAFewColoursInAPaletteOfItsOwn) {
  // Colours 200 to 215 of the set's palette, as a 4-bit sheet whose 16 entries run backwards.
  const Palette palette = distinctPalette();
  writeBytes(folder / "alt.pal", paletteFileOf(palette));
  PngRecipe recipe = recipeOf(16, 16, 3, 4);
  for (int n = 15; n >= 0; --n) recipe.palette.push_back(widened(palette[200 + n]));
  TileBuffer tile{};
  for (int i = 0; i < 256; ++i) {
    tile[i] = static_cast<std::int16_t>(200 + i % 16);
    recipe.samples.push_back(static_cast<std::uint8_t>(15 - i % 16));
  }
  const RunResult result = convert(recipe);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(1, {tile}));
}

TEST_F(FromPng, ColourSharedByEntriesKeepsTheSheetsOwnIndexElseTheLowest) {
  Palette palette = distinctPalette();
  palette[9] = palette[200] = palette[5];
  writeBytes(folder / "alt.pal", paletteFileOf(palette));
  // Indexed: pixels at indices 5, 9, 200 of that colour, and index 7 given the same colour.
  PngRecipe sheet = recipeOf(16, 16, 3);
  for (const auto& entry : palette) sheet.palette.push_back(widened(entry));
  sheet.palette[7] = widened(palette[5]);
  sheet.samples = {5, 9, 200, 7};
  ASSERT_EQ(convert(sheet).status, 0);
  EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(1, {TileBuffer{5, 9, 200, 5}}));
  // RGB has no index of its own: the lowest.
  PngRecipe rgb = recipeOf(16, 16, 2);
  for (int i = 0; i < 256; ++i) {
    for (std::uint8_t value : widened(palette[i < 3 ? 5 : 0])) rgb.samples.push_back(value);
  }
  ASSERT_EQ(convert(rgb).status, 0);
  EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(1, {TileBuffer{5, 5, 5}}));
}

TEST_F(FromPng, ColourThePaletteLacksIsRefusedNamingThePixelUnlessNearestIsAsked) {
  const Palette palette = distinctPalette();
  writeBytes(folder / "alt.pal", paletteFileOf(palette));
  // Two tiles of colour 77; three pixels of the second a little redder, which no entry holds
  // (the nearest is 77 itself).
  const Rgb colour = widened(palette[77]);
  const Rgb redder{static_cast<std::uint8_t>(colour[0] + 4), colour[1], colour[2]};
  PngRecipe recipe = recipeOf(32, 16, 2);
  for (int p = 0; p < 32 * 16; ++p) {
    const bool odd = p == 3 * 32 + 20 || p == 3 * 32 + 21 || p == 15 * 32 + 31;
    for (std::uint8_t value : odd ? redder : colour) recipe.samples.push_back(value);
  }
  char colourText[40];
  std::snprintf(colourText, sizeof colourText, "#%02X%02X%02X (%d %d %d)", redder[0], redder[1], redder[2], redder[0],
                redder[1], redder[2]);
  const RunResult refused = convert(recipe);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, std::string("tessoly-convert: sheet.png: tile 2 (x 20, y 3 of the image) is ") + colourText +
                             ", a colour alt.pal does not hold; 3 pixels differ from its colours (--nearest takes the "
                             "nearest colour, --palette names another palette)\n");
  EXPECT_FALSE(fs::exists(folder / "set.tsf"));

  const RunResult nearest = convert(recipe, {"--nearest"});
  ASSERT_EQ(nearest.status, 0) << nearest.err;
  EXPECT_EQ(nearest.out, "set.tsf: 2 tiles from sheet.png by the colours of alt.pal, 3 pixels took the nearest colour of alt.pal\n");
  TileBuffer tile;
  tile.fill(77);
  EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(2, {tile, tile}));
}

TEST_F(FromPng, IndicesKeepsTheIndicesOfAnIndexedSheetOnly) {
  writeBytes(folder / "alt.pal", paletteFileOf(distinctPalette()));  // no grey of the sheet's
  const PngRecipe grey = patternSheet(8);
  EXPECT_EQ(convert(grey).status, 1);
  const RunResult kept = convert(grey, {"--indices"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, "set.tsf: 4 tiles from sheet.png, colour indices as they stand\n");
  EXPECT_EQ(readBytes(folder / "set.tsf"), patternSet(grey));

  const RunResult rgb = convert(recipeOf(16, 16, 2), {"--indices"});
  EXPECT_EQ(rgb.status, 1);
  EXPECT_EQ(rgb.err, "tessoly-convert: sheet.png: the image has no colour indices to keep (it is not indexed colour); "
                     "without --indices its colours are looked up in the palette\n");
}

struct Refusal {
  const char* name;
  PngRecipe recipe;
  const char* message;
};

class FromPngRefusal : public FromPng, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FromPngRefusal, IsRefusedWithAClearMessageAndNoFileWritten) {
  const Refusal& refusal = GetParam();
  writeBytes(folder / "old.tsf", tilesetBytes(1, {TileBuffer{}}));
  writePng(folder / "sheet.png", refusal.recipe);
  for (const char* output : {"set.tsf", "old.tsf"}) {
    SCOPED_TRACE(output);
    const RunResult result = runProgram(folder.path(), {"from-png", "sheet.png", output});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string("tessoly-convert: sheet.png: ") + refusal.message + "\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"alt.pal", "old.tsf", "sheet.png"}));
    EXPECT_EQ(readBytes(folder / "old.tsf"), tilesetBytes(1, {TileBuffer{}}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FromPngRefusal,
    ::testing::Values(
        Refusal{"WidthNotAMultipleOf16", recipeOf(17, 16, 3),
                "the image is 17 x 16 pixels; a tile sheet's width and height must be multiples of 16"},
        Refusal{"HeightNotAMultipleOf16", recipeOf(32, 40, 3, 4),
                "the image is 32 x 40 pixels; a tile sheet's width and height must be multiples of 16"},
        // One column of 32768 tiles: refused from the header, before the pixels are read.
        Refusal{"RoomForTooManyTiles", recipeOf(16, 16 * 32768, 3),
                "the image has room for 32768 tiles; a tile set holds at most 32767"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FromPng, TooManyTilesInARowOfPlacesIsRefused) {
  // Two columns: room for 32768 tiles, which the header test lets pass as 32767 and an empty place.
  // The last place is drawn into, so every place is a tile.
  PngRecipe recipe = recipeOf(32, 16 * 16384, 3);
  recipe.samples.assign(std::size_t{32} * 16 * 16384, 0);
  recipe.samples.back() = 1;
  const RunResult result = convert(recipe);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tessoly-convert: sheet.png: the image holds 32768 tiles; a tile set holds at most 32767\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"alt.pal", "sheet.png"}));
}

// What is wrong is said in plain words, never in the PNG library's own.
TEST_F(FromPng, FileThatIsNoReadablePngIsRefusedInPlainWords) {
  writePng(folder / "whole.png", patternSheet(8));
  const Bytes whole = readBytes(folder / "whole.png");
  Bytes cut = whole;
  cut.resize(cut.size() - 40);  // cut short in its image data
  Bytes damaged = whole;
  damaged[20] ^= 1;  // the width, which the header's checksum covers
  Bytes claim = whole;  // a text chunk after the header that claims a gigabyte
  const Bytes hugeText{0x40, 0, 0, 0, 't', 'E', 'X', 't', 'a', 0, 'b'};
  claim.insert(claim.begin() + 33, hugeText.begin(), hugeText.end());
  const std::string gimp = "GIMP Palette\n1 2 3\n";
  const std::pair<Bytes, std::string> cases[] = {
      {{}, "the file is empty"},
      {{'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'}, "is not a PNG image"},
      {tilesetBytes(1, {TileBuffer{}}), "is not a PNG image"},
      {Bytes(gimp.begin(), gimp.end()), "is a GIMP palette, not a PNG image"},
      {cut, "the PNG image is cut short"},
      {claim, "the PNG image is cut short"},
      {damaged, "the PNG image is damaged (a checksum does not match)"},
  };
  for (const auto& [bytes, message] : cases) {
    SCOPED_TRACE(message);
    writeBytes(folder / "sheet.png", bytes);
    const RunResult result = runProgram(folder.path(), {"from-png", "sheet.png", "set.tsf"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tessoly-convert: sheet.png: " + message + "\n");
    EXPECT_FALSE(fs::exists(folder / "set.tsf"));
  }
}

}  // namespace
}  // namespace tessoly::convert
