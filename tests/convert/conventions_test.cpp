// What a pixel artist's pipeline expects of a command-line tool: --version, options before the
// command, --quiet, "-" for standard input and output, and no set or palette written over
// without --force.
#include <gtest/gtest.h>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;

// Same setup as CommandLine, but with distinctPalette, so that its 256 different colours let a
// sheet come back to the same indices when read in again.
class Conventions : public ::testing::Test {
 protected:
  void SetUp() override {
    writeBytes(folder / "set.tsf", tilesetBytes(2, {patternTile(1), patternTile(2)}));
    writeBytes(folder / "alt.pal", paletteFileOf(distinctPalette()));
  }
  // The prefix goes into the shell command before the program, for example "cat sheet.png |" to
  // feed standard input.
  RunResult run(const std::vector<std::string>& arguments, const std::string& prefix = {}) {
    return runProgram(folder.path(), arguments, prefix);
  }
  TempFolder folder;
};

TEST_F(Conventions, VersionOptionsBeforeTheCommandAndQuiet) {
  // --version answers both alone and after a command name.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--version"}, {"to-png", "--version"}}) {
    const RunResult version = run(arguments);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tessoly-convert 1.0\n");
  }
  const RunResult after = run({"to-png", "set.tsf", "after.png", "--columns", "1", "--transparent", "3"});
  // Options come before the command here, and --transparent uses the "=" form. The PNG must match
  // the one made with the options after the command byte for byte.
  const RunResult before = run({"--columns", "1", "--transparent=3", "to-png", "set.tsf", "before.png"});
  ASSERT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(readBytes(folder / "before.png"), readBytes(folder / "after.png"));
  // One column stacks the two 16 x 16 tiles, so the sheet is 16 wide and 2 * 16 = 32 high.
  EXPECT_EQ(before.out, "before.png: 2 tiles in 1 column, 16 x 32 pixels, colours of alt.pal, colour 3 transparent\n");
  // A value that looks like a command is still a value.
  EXPECT_EQ(run({"--palette", "info", "to-png", "set.tsf", "x.png"}).err, "tessoly-convert: info: File not found\n");
  // --quiet must leave both streams empty on success.
  const RunResult quiet = run({"--quiet", "to-png", "set.tsf", "quiet.png"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out + quiet.err, "");
  // --quiet leaves failures and notes to say.
  EXPECT_EQ(run({"to-png", "set.tsf", "folder/x.png", "--quiet"}).status, 1);
  EXPECT_NE(run({"to-png", "set.tsf", "folder/x.png", "--quiet"}).err, "");
}

TEST_F(Conventions, DashIsStandardInputOrOutputForOnePictureOrPalette) {
  // A sheet out and back in through pipes, its report on standard error.
  const RunResult out = run({"to-png", "set.tsf", "-"});
  ASSERT_EQ(out.status, 0) << out.err;
  // With "-" as the sheet, standard output carries the PNG bytes, so the report moves to standard
  // error. Two tiles here give 2 columns of 16 pixels, that is 32 x 16.
  EXPECT_EQ(out.err, "-: 2 tiles in 2 columns, 32 x 16 pixels, colours of alt.pal\n");
  ASSERT_EQ(run({"to-png", "set.tsf", "sheet.png"}).status, 0);
  // The piped bytes must equal those of the same sheet written to a file.
  EXPECT_EQ(Bytes(out.out.begin(), out.out.end()), readBytes(folder / "sheet.png"));
  // The prefix pipes the file into the program, giving "cd ... && cat sheet.png | exec ...". The
  // set read back equals set.tsf because distinctPalette has no two colours alike.
  const RunResult in = run({"from-png", "-", "back.tsf"}, "cat sheet.png |");
  ASSERT_EQ(in.status, 0) << in.err;
  EXPECT_EQ(readBytes(folder / "back.tsf"), readBytes(folder / "set.tsf"));
  // A palette through a pipe, and as the palette of a command.
  const RunResult gpl = run({"palette", "-", "-", "--to", "gpl"}, "cat alt.pal |");
  ASSERT_EQ(gpl.status, 0) << gpl.err;
  EXPECT_EQ(gpl.out.rfind("GIMP Palette\nName: -\n", 0), 0u);
  // The GIMP text is saved so it can be fed back through standard input as --palette -.
  writeBytes(folder / "alt.gpl", Bytes(gpl.out.begin(), gpl.out.end()));
  ASSERT_EQ(run({"to-png", "set.tsf", "piped.png", "--palette", "-"}, "cat alt.gpl |").status, 0);
  // A sheet made with the piped GIMP palette equals one made with alt.pal, so the colours survive
  // the gpl round trip.
  EXPECT_EQ(readBytes(folder / "piped.png"), readBytes(folder / "sheet.png"));
  // One tile out as F1 would, and back as tile 3.
  const RunResult pcx = run({"pcx", "set.tsf", "2", "-"});
  ASSERT_EQ(pcx.status, 0);
  writeBytes(folder / "tile.pcx", Bytes(pcx.out.begin(), pcx.out.end()));
  // The set has 2 tiles, so tile 3 is added after the last. The result is 3 tiles, the third a
  // copy of tile 2.
  ASSERT_EQ(run({"from-pcx", "-", "set.tsf", "3"}, "cat tile.pcx |").status, 0);
  EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(3, {patternTile(1), patternTile(2), patternTile(2)}));
}

TEST_F(Conventions, ASetOrPaletteOfOtherContentIsWrittenOverOnlyWithForce) {
  // sheet.png holds the two tiles of set.tsf and alt.gpl the colours of alt.pal. These are the
  // inputs of the cases.
  ASSERT_EQ(run({"to-png", "set.tsf", "sheet.png"}).status, 0);
  ASSERT_EQ(run({"palette", "alt.pal", "alt.gpl"}).status, 0);
  // other.tsf and other.pal differ from what the commands write. same.tsf is an exact copy, and
  // empty.tsf has zero bytes.
  writeBytes(folder / "other.tsf", tilesetBytes(3, {patternTile(4), patternTile(5), patternTile(6)}));
  writeBytes(folder / "other.pal", paletteFileOf(rampPalette()));
  writeBytes(folder / "same.tsf", readBytes(folder / "set.tsf"));
  writeBytes(folder / "empty.tsf", {});
  struct Case {
    std::vector<std::string> arguments;
    std::string refusal;  // empty when it is written
  };
  // The refusals are the targets holding other content. Targets with the same content, an empty
  // file, a missing file, and alt.pal (the same colours as alt.gpl) are written without --force.
  const Case cases[] = {
      {{"from-png", "sheet.png", "other.tsf"},
       "other.tsf: already holds a set of 3 tiles, other than the 2 tiles from sheet.png; --force writes over it"},
      {{"palette", "alt.gpl", "other.pal"}, "other.pal: already holds other colours than alt.gpl's; --force writes over it"},
      {{"from-png", "sheet.png", "same.tsf"}, ""},
      {{"from-png", "sheet.png", "empty.tsf"}, ""},
      {{"from-png", "sheet.png", "new.tsf"}, ""},
      {{"palette", "alt.gpl", "alt.pal"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[2]);
    const bool existed = std::filesystem::exists(folder / c.arguments[2]);
    // The bytes before the run let a refusal be shown to leave the file as it was.
    const Bytes before = existed ? readBytes(folder / c.arguments[2]) : Bytes{};
    const RunResult result = run(c.arguments);
    if (c.refusal.empty()) {
      EXPECT_EQ(result.status, 0) << result.err;
      continue;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tessoly-convert: " + c.refusal + "\n");
    EXPECT_EQ(readBytes(folder / c.arguments[2]), before);
    // The same command with --force appended must succeed and change the file.
    std::vector<std::string> forced = c.arguments;
    forced.push_back("--force");
    EXPECT_EQ(run(forced).status, 0);
    EXPECT_NE(readBytes(folder / c.arguments[2]), before);
  }
  // Sheets are derived pictures: written over as ever.
  writeBytes(folder / "sheet.png", {1, 2, 3});
  // sheet.png now holds three bytes that are not a PNG, yet to-png replaces it without --force.
  EXPECT_EQ(run({"to-png", "set.tsf", "sheet.png"}).status, 0);
}

TEST_F(Conventions, ValuesPastColoursAreRefusedWithTheirCountUnlessWrapped) {
  std::vector<TileBuffer> tiles{patternTile(1), patternTile(2)};
  // Three values lie outside 0 to 255 (300, -1 and 256), so the message counts 3. The low 8 bits
  // would be 44, 255 and 0.
  tiles[0][5] = 300;
  tiles[1][0] = -1;
  tiles[1][1] = 256;
  writeBytes(folder / "wide.tsf", tilesetBytes(2, tiles));
  const RunResult refused = run({"to-png", "wide.tsf", "wide.png"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "tessoly-convert: wide.tsf: 3 values are not a colour of 0 to 255, which a sheet's pixel cannot hold "
            "(--wrap-values writes the low 8 bits of each, the colour the editor draws)\n");
  // The refused run must not leave a sheet behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "wide.png"));
  ASSERT_EQ(run({"to-png", "wide.tsf", "wide.png", "--wrap-values"}).status, 0);
  // Pixel 5 of row 0 lies in the first tile, whose value 300 wraps to 300 - 256 = 44.
  EXPECT_EQ(readPng(folder / "wide.png").pixels[5], 300 - 256);
}

TEST_F(Conventions, FromPcxTakesASixteenBySixteenPng) {
  // both.png is 32 x 16. It is the input for the size refusal at the end.
  ASSERT_EQ(run({"to-png", "set.tsf", "both.png"}).status, 0);
  writeBytes(folder / "one.tsf", tilesetBytes(1, {patternTile(1)}));
  // tile.png is a 16 x 16 PNG of patternTile(1) with colour 7 marked transparent.
  ASSERT_EQ(run({"to-png", "one.tsf", "tile.png", "--transparent", "7"}).status, 0);
  // from-pcx reads a PNG here. Given the same transparent colour, tile 3 comes back as
  // patternTile(1).
  const RunResult added = run({"from-pcx", "tile.png", "set.tsf", "3", "--transparent", "7"});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "set.tsf: tile 3 added from tile.png by the colours of alt.pal, colour 7 for transparent\n");
  EXPECT_EQ(readBytes(folder / "set.tsf"), tilesetBytes(3, {patternTile(1), patternTile(2), patternTile(1)}));
  EXPECT_EQ(run({"from-pcx", "both.png", "set.tsf", "1"}).err,
            "tessoly-convert: both.png: the image is 32 x 16 pixels; a tile is 16 x 16\n");
}

}  // namespace
}  // namespace tessoly::convert
