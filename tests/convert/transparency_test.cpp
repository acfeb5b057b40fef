/*
 * Checks how from-png turns transparent pixels of a sheet into a colour index and how it settles
 * palette entries that share one colour. It also checks that to-png records the index both in the
 * sheet and in its Tiled tileset. Sheets are built in memory as PngRecipe values, either RGBA with
 * arbitrary colour under alpha 0 or indexed with the full palette and tRNS, then written and
 * converted by the fixture's fromPng. The palette in alt.pal has deliberate twins, so the expected
 * sets and the notes on standard error show which twin was chosen. The last test parses tileset
 * text directly with readTiledTilesetRecord.
 */
#include <gtest/gtest.h>

#include "convert/convert_test_support.h"
#include "convert/sheet_layer.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;

// Widens a six-bit DAC entry channel by channel to the eight bits a PNG palette holds.
Rgb widened(const VgaDac::Entry& entry) { return {sixToEightBits(entry[0]), sixToEightBits(entry[1]), sixToEightBits(entry[2])}; }

// Entries 0 and 16 share a colour, as 7 and 26 do, as in the shipped palette.
Palette paletteWithTwins() {
  // Starting from distinct colours, copying 0 into 16 and 7 into 26 makes exactly two twin pairs
  // that an RGBA pixel alone cannot tell apart.
  Palette palette = distinctPalette();
  palette[16] = palette[0];
  palette[26] = palette[7];
  return palette;
}

// One tile: rows 0-3 colour `transparent`, rows 4-7 colour 0, rows 8-11 colour 16, rows 12-15 colour 7.
TileBuffer quarters(int transparent) {
  TileBuffer tile{};
  const int colours[] = {transparent, 0, 16, 7};
  // i / 64 picks the quarter, since 64 values are four rows of 16: i = 70 is row 4 and takes
  // colour 0.
  for (int i = 0; i < 256; ++i) tile[i] = static_cast<std::int16_t>(colours[i / 64]);
  return tile;
}

// The tile as RGBA: the transparent rows alpha 0 over a colour of nothing in particular, as
// pngquant writes them; the others opaque in their palette colour.
PngRecipe rgbaOf(const TileBuffer& tile, const Palette& palette, int transparent) {
  PngRecipe recipe;
  recipe.colourType = 6;
  for (int i = 0; i < 256; ++i) {
    const bool clear = tile[i] == transparent;
    // Transparent pixels get a colour that varies with i, so the conversion must decide by alpha
    // alone; the uint8_t cast keeps i * 37 in range by wrapping.
    const Rgb colour = clear ? Rgb{static_cast<std::uint8_t>(i * 37), 200, static_cast<std::uint8_t>(i)} : widened(palette[tile[i]]);
    recipe.samples.insert(recipe.samples.end(), colour.begin(), colour.end());
    recipe.samples.push_back(clear ? 0 : 255);
  }
  return recipe;
}

// The tile as an indexed PNG with the whole palette (so that it keeps twins apart) and tRNS.
PngRecipe indexedOf(const TileBuffer& tile, const Palette& palette, int transparent) {
  PngRecipe recipe;
  // All 256 entries go into the PNG palette, twins included, so index 16 and index 0 stay
  // different in the file.
  for (const auto& entry : palette) recipe.palette.push_back(widened(entry));
  // tRNS is sized transparent + 1 and is opaque except its last entry, so only that index is
  // transparent.
  recipe.paletteAlpha.assign(static_cast<std::size_t>(transparent) + 1, 255);
  recipe.paletteAlpha.back() = 0;
  for (std::int16_t value : tile) recipe.samples.push_back(static_cast<std::uint8_t>(value));
  return recipe;
}

// Builds expected sets: every value equal to from becomes to, and the rest are kept.
TileBuffer replaced(TileBuffer tile, std::int16_t from, std::int16_t to) {
  for (auto& value : tile) value = value == from ? to : value;
  return tile;
}

class Transparency : public ::testing::Test {
 protected:
  // alt.pal holds the twin palette beside each sheet; the notes name it as the palette matched
  // against.
  void SetUp() override { writeBytes(folder / "alt.pal", paletteFileOf(palette)); }
  // Writes the recipe as sheet.png and converts it into set.tsf with --force; the refusal in the
  // second test shows that a failed run leaves the old set.tsf unchanged.
  RunResult fromPng(const PngRecipe& recipe, const std::vector<std::string>& options) {
    writePng(folder / "sheet.png", recipe);
    std::vector<std::string> arguments{"from-png", "sheet.png", "set.tsf", "--force"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return runProgram(folder.path(), arguments);
  }
  Palette palette = paletteWithTwins();
  TempFolder folder;
};

TEST_F(Transparency, TransparentPixelsTakeTheTransparentIndexAndTwinsAreToldOrKept) {
  const std::string twins0 = "tessoly-convert: note: sheet.png: 128 pixels of colour " +
                             std::string("#000400 (0 4 0)") + " could have been colour 0 or 16 of alt.pal";
  struct Case {
    const char* name;
    PngRecipe sheet;
    std::vector<std::string> options;
    TileBuffer expected;
    std::vector<std::string> notes;  // beginnings of the lines on standard error
  };
  // First case: with 5 transparent, the 128 pixels of colour 0 or 16 take 0 and the 64 of colour 7
  // or 26 take 7, each with a note. Second case: with 16 as the transparent index, opaque colour-0
  // pixels take 0 without a note for that pair, and the alpha-0 rows take 16. Third case: an
  // indexed sheet leaves nothing to choose, so no note.
  const Case cases[] = {
      {"RGBA, any colour under alpha 0: colours 0/16 and 7/26 are told, the lowest taken",
       rgbaOf(quarters(5), palette, 5), {"--transparent", "5"}, replaced(quarters(5), 16, 0),
       {"tessoly-convert: note: sheet.png: 128 pixels of colour", "tessoly-convert: note: sheet.png: 64 pixels of colour"}},
      {"opaque black is never the transparent twin", rgbaOf(quarters(255), palette, 255), {"--transparent", "16"},
       replaced(replaced(quarters(255), 16, 0), 255, 16),
       {"tessoly-convert: note: sheet.png: 64 pixels of colour"}},
      {"an indexed sheet that keeps its twins apart keeps its indices", indexedOf(quarters(5), palette, 5),
       {"--transparent", "5"}, quarters(5), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult result = fromPng(c.sheet, c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(1, {c.expected}));
    // Every expected note must appear, and stderr must hold exactly as many lines as notes, so no
    // further message goes unnoticed.
    std::size_t lines = 0;
    for (const std::string& note : c.notes) {
      EXPECT_NE(result.err.find(note), std::string::npos) << result.err;
      ++lines;
    }
    EXPECT_EQ(static_cast<std::size_t>(std::count(result.err.begin(), result.err.end(), '\n')), lines) << result.err;
  }
  // The whole note on the twins of colour 0.
  const RunResult told = fromPng(rgbaOf(quarters(5), palette, 5), {"--transparent", "5"});
  // The full wording: 128 counts two quarters, and the colour appears as hex and as eight-bit
  // values. The note ends by naming the lowest twin as the one taken.
  EXPECT_NE(told.err.find(twins0 + ", which hold the same colour; they took 0\n"), std::string::npos) << told.err;
}

TEST_F(Transparency, TheTransparentIndexFromTheOptionTheTilesetOrTheSheetsOwnRecord) {
  const std::string comment = "Tessoly tile sheet: 1 tile, colour 9 transparent";
  TiledTileset tileset;
  tileset.tiles = 1;
  tileset.columns = 1;
  tileset.image = "sheet.png";
  // The tileset says 12 and the sheet's comment says 9, so each case shows which source wins.
  tileset.transparent = 12;
  writeBytes(folder / "set.tsx", [&] {
    const std::string text = formatTiledTileset(tileset);
    return Bytes(text.begin(), text.end());
  }());
  struct Case {
    const char* name;
    std::vector<PngText> texts;
    std::vector<std::string> options;
    int expected;
  };
  // Precedence checked: --transparent over --tsx over the sheet's comment; in the last case a
  // comment lacking the sheet's own wording sits beside --transparent 4, and 4 is used.
  const Case cases[] = {
      {"the sheet's comment", {{"Comment", comment}}, {}, 9},
      {"--tsx before the comment", {{"Comment", comment}}, {"--tsx", "set.tsx"}, 12},
      {"--transparent before both", {{"Comment", comment}}, {"--tsx", "set.tsx", "--transparent", "3"}, 3},
      {"a comment of someone else", {{"Comment", "colour 9 transparent"}}, {"--transparent", "4"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngRecipe sheet = rgbaOf(quarters(200), palette, 200);
    for (const PngText& text : c.texts) sheet.texts.push_back(text);
    const RunResult result = fromPng(sheet, c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    // Expected set: the alpha-0 rows take the chosen index, and the 0/16 twins collapse to 0.
    EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(1, {replaced(replaced(quarters(200), 200, c.expected), 16, 0)}));
    EXPECT_NE(result.out.find(", colour " + std::to_string(c.expected) + " for transparent"), std::string::npos);
  }
  // Nothing says it: refused, the set kept.
  writeBytes(folder / "set.tsf", tilesetBytes(1, {quarters(1)}));
  const RunResult refused = fromPng(rgbaOf(quarters(200), palette, 200), {});
  EXPECT_EQ(refused.status, 1);
  // 64 is the count of rows 0-3 of the tile, and the first transparent pixel is placed both by
  // tile number and by image position.
  EXPECT_EQ(refused.err,
            "tessoly-convert: sheet.png: 64 pixels are transparent (the first in tile 1 (x 0, y 0 of the image)), and "
            "nothing says which colour index stands for transparent (--transparent N says it, or --tsx FILE with the "
            "tileset to-png wrote)\n");
  EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(1, {quarters(1)}));
}

TEST_F(Transparency, ToPngRecordsTheTransparentIndexInTheSheetAndTheTileset) {
  writeBytes(folder / "set.tsf", tilesetBytes(1, {quarters(5)}));
  const RunResult made = runProgram(folder.path(), {"to-png", "set.tsf", "sheet.png", "--transparent", "5", "--tsx", "set.tsx"});
  ASSERT_EQ(made.status, 0) << made.err;
  const ReadBack png = readPng(folder / "sheet.png");
  // Text 0 holds the tile count, as the to-png tests check; text 1, the Comment, also carries the
  // transparent index.
  ASSERT_EQ(png.texts.size(), 2u);
  EXPECT_EQ(png.texts[1].keyword, "Comment");
  EXPECT_EQ(png.texts[1].text, "Tessoly tile sheet: 1 tile, colour 5 transparent");
  const std::string tsx = readText(folder / "set.tsx");
  EXPECT_NE(tsx.find("<property name=\"tessoly-transparent\" type=\"int\" value=\"5\"/>"), std::string::npos) << tsx;
  // Back by the sheet's own record, each twin as it was: the sheet's palette keeps them apart.
  const RunResult back = runProgram(folder.path(), {"from-png", "sheet.png", "back.tsf"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.err, "");
  EXPECT_EQ(readBytes(folder / "back.tsf"), readBytes(folder / "set.tsf"));
}

TEST(TiledTilesetRecord, ReadAsToPngWritesItOrTiledSavesItAgain) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::int64_t> tiles;
    std::optional<int> transparent;
  };
  // tiles and transparent stay empty unless a tileset element carries them and they parse in
  // range; extra Tiled attributes and a property nested in properties are accepted.
  const Case cases[] = {
      {"as Tiled 1.8 saves it",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"castle\" "
       "tilewidth=\"16\" tileheight=\"16\" tilecount=\"7\" columns=\"4\">\n <properties>\n  <property "
       "name=\"tessoly-transparent\" type=\"int\" value=\"5\"/>\n </properties>\n <image source=\"castle.png\"/>\n</tileset>\n",
       7, 5},
      {"without the property", "<tileset tilecount=\"3\" columns=\"3\"><image source=\"a.png\"/></tileset>", 3, {}},
      {"values out of range", "<tileset tilecount=\"40000\"><property name=\"tessoly-transparent\" value=\"256\"/></tileset>", {}, {}},
      {"not numbers", "<tileset tilecount=\"x\"><property name=\"tessoly-transparent\" value=\"-1\"/></tileset>", {}, {}},
      {"no tileset", "<map tilecount=\"3\"/>", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TilesetRecord record = readTiledTilesetRecord(c.text);
    EXPECT_EQ(record.tiles, c.tiles);
    EXPECT_EQ(record.transparent, c.transparent);
  }
}

}  // namespace
}  // namespace tessoly::convert
