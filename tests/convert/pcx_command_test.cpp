#include <gtest/gtest.h>

#include "convert/convert_test_support.h"
#include "export/pcx_export.h"
#include "formats/pcx.h"
#include "host/headless/headless_host.h"
#include "palette/palette_files.h"
#include "platform/pc.h"
#include "state/editor.h"
#include "store/tileset_format.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;
namespace fs = std::filesystem;

// A tile with runs, lone bytes of 0xC0 and above, and values the editor draws by their low 8 bits.
TileBuffer awkwardTile() {
  TileBuffer tile = patternTile(5);
  for (int u = 0; u < 16; ++u) tile[u] = 3;  // a run of a whole row
  tile[16] = 0x1C5;
  tile[17] = -1;
  tile[18] = 256;
  tile[19] = 0xC0;
  return tile;
}

// Values beyond 0 to 63, which reach the VGA palette by the low 6 bits of their low byte.
Bytes awkwardPalette() {
  std::vector<std::int16_t> values;
  for (int i = 0; i < 768; ++i) values.push_back(static_cast<std::int16_t>(i * 37 - 3000));
  return paletteFile(values);
}

class PcxCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    tiles = {patternTile(1), awkwardTile(), patternTile(3)};
    writeBytes(folder / "set.tsf", tilesetBytes(3, tiles));
    writeBytes(folder / "alt.pal", awkwardPalette());
  }

  // The editor's own F1 on the tile: the set's record drawn as the store draws it, the start-up
  // palette loaded from alt.pal, then the export command answering its prompt.
  Bytes editorExport(int tileNumber) {
    HeadlessHost host;
    Pc pc(host, folder.path());
    Editor editor(pc);
    pc.kit.detectVideo();
    pc.kit.setMode320x200();
    loadStartupPalette(editor);
    {
      DosFile file(pc.files, "set.tsf");
      file.seek(recordOffset(tileNumber - 1));
      readTileRecord(pc.kit, file);
    }
    host.type("editor.pcx\r");
    host.key("x");  // the key that the message waits for
    exportPcx(editor);
    return readBytes(folder / "editor.pcx");
  }

  TempFolder folder;
  std::vector<TileBuffer> tiles;
};

TEST_F(PcxCommand, TileIsByteIdenticalToTheEditorsExport) {
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    const RunResult result = runProgram(folder.path(), {"pcx", "set.tsf", std::to_string(n), "tile.pcx"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "tile.pcx: tile " + std::to_string(n) + " of set.tsf, colours of alt.pal\n");
    EXPECT_EQ(readBytes(folder / "tile.pcx"), editorExport(n));
  }
}

TEST_F(PcxCommand, TileIsTheEncoderOfTheTilesLowBytesAndTheVgaPalette) {
  writeBytes(folder / "ramp.pal", paletteFileOf(rampPalette()));
  const RunResult result = runProgram(folder.path(), {"pcx", "set.tsf", "2", "tile.pcx", "--palette", "ramp.pal"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::uint8_t> pixels;
  for (std::int16_t value : awkwardTile()) pixels.push_back(static_cast<std::uint8_t>(value));
  EXPECT_EQ(readBytes(folder / "tile.pcx"), encodePcx(16, 16, pixels, rampPalette()));
}

TEST_F(PcxCommand, TilesWithoutARecordAreColourZeroAndTilesBeyondTheSetAreRefused) {
  // Count 5, three records: tile 5 has no record. Count 1, three records: tile 3 lies beyond it.
  writeBytes(folder / "long.tsf", tilesetBytes(5, tiles));
  writeBytes(folder / "short.tsf", tilesetBytes(1, tiles));
  ASSERT_EQ(runProgram(folder.path(), {"pcx", "long.tsf", "5", "blank.pcx"}).status, 0);
  EXPECT_EQ(readBytes(folder / "blank.pcx"), encodePcx(16, 16, std::vector<std::uint8_t>(256, 0), [] {
              Palette palette{};
              const Bytes file = awkwardPalette();
              for (int i = 0; i < 768; ++i) palette[i / 3][i % 3] = file[2 * i] & 0x3F;
              return palette;
            }()));
  EXPECT_EQ(runProgram(folder.path(), {"pcx", "short.tsf", "3", "third.pcx"}).status, 0);

  const RunResult beyond = runProgram(folder.path(), {"pcx", "long.tsf", "6", "none.pcx"});
  EXPECT_EQ(beyond.status, 1);
  EXPECT_EQ(beyond.err, "tessoly-convert: long.tsf: there is no tile 6; the set has tiles 1 to 5\n");
  EXPECT_FALSE(fs::exists(folder / "none.pcx"));
}

}  // namespace
}  // namespace tessoly::convert
