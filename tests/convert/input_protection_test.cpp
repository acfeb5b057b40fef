/*
 * Checks that every refusal of the convert program leaves the folder unchanged, exits with status
 * 1 and prints one line naming the file at fault. SetUp builds the inputs with the program itself:
 * a palette, a two-tile set, a PNG sheet and a PCX tile made from that set, a GIMP copy of the
 * palette and an empty subfolder. The cases can therefore swap real files of each kind. Each case
 * compares the folder's names and the bytes of every regular file before and after the run.
 * Further tests show that --any-name lets an output take a name of another kind, and that a whole
 * set is read as a set even when its first bytes resemble a PCX image.
 */
#include <gtest/gtest.h>

#include <map>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;
namespace fs = std::filesystem;

// Every refusal leaves every file as it was, exits 1 and says what was wrong.
class InputProtection : public ::testing::Test {
 protected:
  // The conversions run in order on files written just before: castle.png and tile.pcx come from
  // castle.tsf, alt.gpl from alt.pal; a failed ASSERT here keeps the test body from running, since
  // the cases rely on these files.
  void SetUp() override {
    writeBytes(folder / "alt.pal", paletteFileOf(distinctPalette()));
    writeBytes(folder / "castle.tsf", tilesetBytes(2, {patternTile(1), patternTile(2)}));
    ASSERT_EQ(runProgram(folder.path(), {"to-png", "castle.tsf", "castle.png"}).status, 0);
    ASSERT_EQ(runProgram(folder.path(), {"pcx", "castle.tsf", "1", "tile.pcx"}).status, 0);
    ASSERT_EQ(runProgram(folder.path(), {"palette", "alt.pal", "alt.gpl"}).status, 0);
    // A directory, for the case that gives a folder as the output name.
    fs::create_directory(folder / "folder");
  }

  // Snapshot of each regular file's bytes by name; the subfolder is skipped as it has no bytes to
  // read. A std::map compares equal only when the same names hold the same bytes.
  std::map<std::string, Bytes> everyFile() const {
    std::map<std::string, Bytes> files;
    for (const std::string& name : folder.names()) {
      if (fs::is_regular_file(folder / name)) files[name] = readBytes(folder / name);
    }
    return files;
  }

  TempFolder folder;
};

// A refusal case: its trace label, the full command line and the expected message without the
// program prefix and newline.
struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  std::string message;
};

TEST_F(InputProtection, EveryRefusalLeavesEveryFileAsItWas) {
  // linked.png is a second name for castle.png's file, so the hard-link case must find that input
  // and output are one file, not merely one name.
  fs::create_hard_link(folder / "castle.png", folder / "linked.png");
  writeBytes(folder / "empty.pal", {});
  const std::string force = "(--any-name writes it all the same)";
  // castle.tsf is 1027 bytes, the 3-byte header and two 512-byte records, as the set-for-a-palette
  // message states.
  const Refusal cases[] = {
      // Swapped arguments.
      {"to-png swapped", {"to-png", "castle.png", "castle.tsf"}, "castle.png: is a PNG image, not a tile set"},
      {"from-png swapped", {"from-png", "castle.tsf", "castle.png"},
       "castle.png: the name is for a PNG image, but this writes a tile set " + force},
      {"pcx swapped", {"pcx", "tile.pcx", "1", "castle.tsf"}, "tile.pcx: is a PCX image, not a tile set"},
      {"from-pcx swapped", {"from-pcx", "castle.tsf", "tile.pcx", "1"},
       "tile.pcx: the name is for a PCX image, but this writes a tile set " + force},
      {"palette swapped", {"palette", "alt.gpl", "castle.png", "--to", "tessoly"},
       "castle.png: the name is for a PNG image, but this writes a Tessoly palette " + force},
      // Inputs of another kind.
      {"palette for a sheet", {"from-png", "alt.gpl", "new.tsf"}, "alt.gpl: is a GIMP palette, not a PNG image"},
      {"sheet for a palette", {"to-png", "castle.tsf", "new.png", "--palette", "castle.png"},
       "castle.png: more than 256 colours (one a square of 1 x 1 pixels); a palette holds at most 256"},
      {"set for a palette", {"to-png", "castle.tsf", "new.png", "--palette", "castle.tsf"},
       "castle.tsf: not a palette file: 1027 bytes, a palette file holds 1536"},
      {"empty palette", {"palette", "empty.pal", "new.gpl"}, "empty.pal: the file is empty"},
      {"sheet for a tile", {"from-pcx", "castle.png", "castle.tsf", "1"},
       "castle.png: the image is 32 x 16 pixels; a tile is 16 x 16"},
      {"palette for a set", {"info", "alt.gpl"}, "alt.gpl: is a GIMP palette, not a tile set"},
      // Outputs that are inputs, by name, by another name, or by a link.
      {"set over itself", {"to-png", "castle.tsf", "castle.tsf"}, "castle.tsf: is also the input castle.tsf; give the output another name"},
      {"another name", {"palette", "alt.pal", "./alt.pal"}, "./alt.pal: is also the input alt.pal; give the output another name"},
      {"hard link", {"from-png", "castle.png", "linked.png", "--any-name"},
       "linked.png: is also the input castle.png; give the output another name"},
      {"over the palette read", {"pcx", "castle.tsf", "1", "alt.pal", "--any-name"},
       "alt.pal: is also the input alt.pal; give the output another name"},
      {"tileset over the sheet", {"to-png", "castle.tsf", "new.png", "--tsx", "new.png", "--any-name"},
       "new.png: is also the sheet; give the tileset another name"},
      // Names of another kind, and a folder.
      {"sheet named as a palette", {"to-png", "castle.tsf", "sheet.gpl"},
       "sheet.gpl: the name is for a GIMP palette, but this writes a PNG image " + force},
      {"GIMP text named .pal", {"palette", "alt.pal", "gimp.pal", "--to", "gpl"},
       "gimp.pal: the name is for a Tessoly or JASC palette, but this writes a GIMP palette " + force},
      {"tileset named as a map", {"to-png", "castle.tsf", "new.png", "--tsx", "castle.tmx"},
       "castle.tmx: the name is for a Tiled map, but this writes a Tiled tileset or map (XML) " + force},
      {"folder", {"to-png", "castle.tsf", "folder"}, "folder: is a folder; give the name of a file to write"},
  };
  // Both snapshots are taken fresh for each case; comparing names catches a new entry of any kind,
  // comparing contents catches any file changed in place.
  for (const Refusal& refusal : cases) {
    SCOPED_TRACE(refusal.name);
    const auto before = everyFile();
    const auto names = folder.names();
    const RunResult result = runProgram(folder.path(), refusal.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tessoly-convert: " + refusal.message + "\n");
    EXPECT_EQ(folder.names(), names);
    EXPECT_EQ(everyFile(), before);
  }
}

// With --any-name the PNG is written under a .gpl name, byte for byte as to-png wrote castle.png.
TEST_F(InputProtection, AnyNameWritesUnderANameOfAnotherKind) {
  const RunResult result = runProgram(folder.path(), {"to-png", "castle.tsf", "sheet.gpl", "--any-name"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readBytes(folder / "sheet.gpl"), readBytes(folder / "castle.png"));
  // Names the table does not know say nothing.
  EXPECT_EQ(runProgram(folder.path(), {"to-png", "castle.tsf", "sheet.image"}).status, 0);
  EXPECT_EQ(runProgram(folder.path(), {"from-png", "castle.png", "castle"}).status, 0);
}

// A whole set whose count and first colour spell a PCX image's first bytes (10 tiles: 0x0A, then
// 0 and a first colour of 1 to 8) is still a set: its structure decides, not its signature.
TEST_F(InputProtection, WholeSetsThatBeginAsAPcxImageAreSets) {
  // 266 is 0x010A, so its low byte is 0x0A as well and it differs from 10 only in the byte after;
  // each set is read by info, converted to a sheet and back, and must come back byte for byte.
  for (const std::int16_t count : {10, 266}) {
    for (const std::int16_t first : {1, 3, 8}) {
      SCOPED_TRACE("count " + std::to_string(count) + ", first colour " + std::to_string(first));
      const Bytes set = tilesetBytes(count, std::vector<TileBuffer>(static_cast<std::size_t>(count), testing::solidTile(first)));
      writeBytes(folder / "ten.tsf", set);
      EXPECT_EQ(runProgram(folder.path(), {"info", "ten.tsf"}).status, 0);
      ASSERT_EQ(runProgram(folder.path(), {"to-png", "ten.tsf", "ten.png"}).status, 0);
      // --force because back.tsf already exists after the first pass.
      ASSERT_EQ(runProgram(folder.path(), {"from-png", "ten.png", "back.tsf", "--force"}).status, 0);
      EXPECT_EQ(readBytes(folder / "back.tsf"), set);
    }
  }
  // A cut set is judged by its first bytes as before.
  const Bytes cut = tilesetBytes(10, {testing::solidTile(3)});
  // Its count says 10 but it holds one record, so it is no whole set; info exits 1 here, while
  // FewerRecordsThanTheCount of the info tests, whose count is 5, is reported with status 0.
  writeBytes(folder / "cut.tsf", cut);
  EXPECT_EQ(runProgram(folder.path(), {"info", "cut.tsf"}).status, 1);
}

}  // namespace
}  // namespace tessoly::convert
