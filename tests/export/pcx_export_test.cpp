// F1: the current tile as a PCX file, read back by a decoder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "palette/key_screens.h"

namespace tessoly::testing {
namespace {

namespace fs = std::filesystem;

const char kSuccess[] = "PCX Export successfull.  Press any key.";
const char kFailure[] = "PCX Export failed.  Press any key.";

int word(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

// A PCX file taken apart: header fields, each row's encoded bytes, the pixels and the palette.
struct DecodedPcx {
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0, bytesPerLine = 0;
  std::vector<std::vector<std::uint8_t>> encodedRows;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> palette;  // 768 bytes
};

// Decodes the 8-bit one-plane format; a run that crosses the end of a row fails the test.
DecodedPcx decodePcx(const std::vector<std::uint8_t>& bytes) {
  DecodedPcx out;
  EXPECT_GE(bytes.size(), 128u + 1 + 768);
  if (bytes.size() < 128u + 1 + 768) return out;
  EXPECT_EQ(bytes[0], 0x0A);
  EXPECT_EQ(bytes[1], 5);
  EXPECT_EQ(bytes[2], 1);
  EXPECT_EQ(bytes[3], 8);
  out.xmin = word(bytes, 4);
  out.ymin = word(bytes, 6);
  out.xmax = word(bytes, 8);
  out.ymax = word(bytes, 10);
  EXPECT_EQ(word(bytes, 12), 320);
  EXPECT_EQ(word(bytes, 14), 200);
  EXPECT_EQ(bytes[65], 1) << "one plane";
  out.bytesPerLine = word(bytes, 66);
  EXPECT_EQ(word(bytes, 68), 1) << "colour palette";
  for (std::size_t i : {std::size_t{16}, std::size_t{64}, std::size_t{70}})
    for (std::size_t j = i; j < (i == 16 ? 64 : i == 64 ? 65 : 128); ++j) EXPECT_EQ(bytes[j], 0) << "header byte " << j;

  const int width = out.xmax - out.xmin + 1, height = out.ymax - out.ymin + 1;
  std::size_t at = 128;
  for (int row = 0; row < height; ++row) {
    std::vector<std::uint8_t> encoded;
    int produced = 0;
    while (produced < out.bytesPerLine && at < bytes.size()) {
      const std::uint8_t b = bytes[at++];
      encoded.push_back(b);
      int count = 1;
      std::uint8_t value = b;
      if (b >= 0xC0) {
        count = b & 0x3F;
        value = bytes[at++];
        encoded.push_back(value);
      }
      for (int i = 0; i < count; ++i, ++produced)
        if (produced < width) out.pixels.push_back(value);
    }
    EXPECT_EQ(produced, out.bytesPerLine) << "row " << row << " ends inside a run";
    out.encodedRows.push_back(encoded);
  }
  EXPECT_EQ(at + 1 + 768, bytes.size()) << "the palette follows the image data";
  if (at + 1 + 768 != bytes.size()) return out;
  EXPECT_EQ(bytes[at], 0x0C);
  out.palette.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1, bytes.end());
  return out;
}

class PcxExportTest : public KeyScreensTest {
 protected:
  void SetUp() override {
    KeyScreensTest::SetUp();
    start();
  }

  // F1, the name and Enter, and a key for the message.
  void exportAs(const std::string& name) {
    key(extendedKey(59));
    type(name + "\r");
    key(" ");
    run();
  }

  std::vector<std::uint8_t> scaledPalette() const {
    std::vector<std::uint8_t> out;
    for (const auto& entry : pc->dac.entries())
      for (std::uint8_t component : entry) out.push_back(static_cast<std::uint8_t>(component * 4));
    return out;
  }

  std::vector<std::uint8_t> tilePixels() const {
    const TileBuffer t = tile();
    return {t.begin(), t.end()};
  }

  std::set<std::string> folderNames() const {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder->path())) names.insert(item.path().filename().string());
    return names;
  }
};

TEST_F(PcxExportTest, OneColouredTileMakesTheSmallestFile) {
  TileBuffer one{};
  one.fill(0x25);
  setTile(one);
  writeFile("tile.pcx", std::vector<std::uint8_t>(3000, 0xAA));  // replaced without a question

  exportAs("tile.pcx");

  const std::vector<std::uint8_t> bytes = fileBytes("tile.pcx");
  ASSERT_EQ(bytes.size(), 929u);
  const DecodedPcx pcx = decodePcx(bytes);
  EXPECT_EQ(pcx.xmin, 0);
  EXPECT_EQ(pcx.ymin, 0);
  EXPECT_EQ(pcx.xmax, 15);
  EXPECT_EQ(pcx.ymax, 15);
  EXPECT_EQ(pcx.bytesPerLine, 16);
  for (const auto& row : pcx.encodedRows) EXPECT_EQ(row, (std::vector<std::uint8_t>{0xD0, 0x25}));
  EXPECT_EQ(pcx.palette, scaledPalette());

  EXPECT_EQ(timesShown(kSuccess, 15), 1);
  EXPECT_EQ(timesShown(kFailure, 29), 0);
  EXPECT_FALSE(showsMessage(pc->screen.pixels(), kSuccess, 15)) << "the status line is drawn again";
}

struct RowCase {
  const char* what;
  std::vector<std::uint8_t> pixels;  // 16
  std::vector<std::uint8_t> encoded;
};

TEST_F(PcxExportTest, RowsAreRunLengthEncodedOnTheirOwn) {
  std::vector<std::uint8_t> distinctLow(16), distinctHigh(16), encodedHigh;
  for (int i = 0; i < 16; ++i) {
    distinctLow[i] = static_cast<std::uint8_t>(0xB0 + i);  // up to 0xBF: all plain bytes
    distinctHigh[i] = static_cast<std::uint8_t>(0xC0 + 4 * i);
    encodedHigh.push_back(0xC1);
    encodedHigh.push_back(distinctHigh[i]);
  }
  const std::vector<RowCase> rows = {
      {"sixteen different colours below 0xC0", distinctLow, distinctLow},
      {"a lone 0xC5 between other colours",
       {2, 2, 2, 2, 2, 2, 2, 0xC5, 2, 2, 2, 2, 2, 2, 2, 2},
       {0xC7, 2, 0xC1, 0xC5, 0xC8, 2}},
      {"ten of colour 3, six of colour 200",
       {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 200, 200, 200, 200, 200, 200},
       {0xCA, 0x03, 0xC6, 0xC8}},
      {"sixteen different colours from 0xC0 up", distinctHigh, encodedHigh},
      {"alternating 0 and 1", {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
       {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
      {"one value, as the next row begins", std::vector<std::uint8_t>(16, 0xFF), {0xD0, 0xFF}},
  };
  // The row after the last case starts with the same value, so a run must stop at the row's end.
  TileBuffer t{};
  t.fill(0xFF);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int u = 0; u < 16; ++u) t[16 * r + u] = rows[r].pixels[u];
  setTile(t);

  exportAs("rows.pcx");

  const std::vector<std::uint8_t> bytes = fileBytes("rows.pcx");
  const DecodedPcx pcx = decodePcx(bytes);
  ASSERT_EQ(pcx.encodedRows.size(), 16u);
  for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(pcx.encodedRows[r], rows[r].encoded) << rows[r].what;
  EXPECT_EQ(pcx.pixels, std::vector<std::uint8_t>(t.begin(), t.end()));
}

TEST_F(PcxExportTest, PaletteComponentsAreStoredTimesFour) {
  pc->dac.setEntry(9, {63, 1, 0});
  exportAs("pal.pcx");
  const DecodedPcx pcx = decodePcx(fileBytes("pal.pcx"));
  ASSERT_EQ(pcx.palette.size(), 768u);
  EXPECT_EQ(pcx.palette[27], 252);
  EXPECT_EQ(pcx.palette[28], 4);
  EXPECT_EQ(pcx.palette[29], 0);
  EXPECT_EQ(pcx.palette, scaledPalette());
}

TEST_F(PcxExportTest, TheFileHoldsTheTileEvenWithTheCursorRestingOnIt) {
  TileBuffer t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::int16_t>((i * 7 + 1) % 256);
  setTile(t);
  moveMouse(195, 55);
  ASSERT_TRUE(pc->kit.cursorShown());
  ASSERT_NE(tile(), t) << "the cursor covers part of the tile on the screen";

  exportAs("cursor.pcx");

  EXPECT_EQ(decodePcx(fileBytes("cursor.pcx")).pixels, std::vector<std::uint8_t>(t.begin(), t.end()));
  pc->kit.mouseHide();
  EXPECT_EQ(tile(), t) << "the export draws nothing in the tile";
}

TEST_F(PcxExportTest, TheQuestionIsDrawnOverWhatTheMessageLineHolds) {
  // A load of a missing palette file leaves its message on the line.
  key("O");
  type("nothere.pal\r");
  key(" ");
  key(extendedKey(59));
  type("t.pcx\r");
  key(" ");
  run();
  ASSERT_EQ(screens().size(), 22u);
  // When the first letter of the name arrives, the message's ink still shows between the
  // question's letters.
  EXPECT_TRUE(hasColour(screens()[15], 0, 181, 95, 188, 31));
  EXPECT_TRUE(hasColour(screens()[15], 0, 181, 95, 188, 26));
}

class PcxExportFailureTest : public PcxExportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PcxExportFailureTest, ANameThatCannotBeCreatedIsReportedAndWritesNothing) {
  const std::set<std::string> names = folderNames();
  exportAs(GetParam());
  EXPECT_EQ(timesShown(kFailure, 29), 1);
  EXPECT_EQ(timesShown(kSuccess, 15), 0);
  EXPECT_EQ(folderNames(), names);
  EXPECT_FALSE(ended);
}

INSTANTIATE_TEST_SUITE_P(Names, PcxExportFailureTest, ::testing::Values("nofolder\\t.pcx", "nofolder/t.pcx", ""));

}  // namespace
}  // namespace tessoly::testing
