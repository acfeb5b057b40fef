// F1: the current tile as a PCX file. The file is what the PCX encoder makes of the tile and the
// palette, whose own test holds the format's rules; here is what F1 adds: the name, the messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "formats/pcx.h"
#include "palette/key_screens.h"
#include "platform/keys.h"

namespace tessoly::testing {
namespace {

namespace fs = std::filesystem;

const char kSuccess[] = "PCX Export successfull.  Press any key.";
const char kFailure[] = "PCX Export failed.  Press any key.";

class PcxExportTest : public KeyScreensTest {
 protected:
  void SetUp() override {
    KeyScreensTest::SetUp();
    start();
  }

  // F1, the name and Enter, and a key for the message.
  void exportAs(const std::string& name) {
    key(keys::F1);
    type(name + "\r");
    key(" ");
    run();
  }

  // The encoder's file of the tile and the palette on the screen now.
  std::vector<std::uint8_t> encoded(const TileBuffer& t) const {
    return encodePcx(16, 16, std::vector<std::uint8_t>(t.begin(), t.end()), pc->dac.entries());
  }

  std::set<std::string> folderNames() const {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder->path()))
      if (item.path().filename() != "default.cur")  // the side record, which follows every change
        names.insert(item.path().filename().string());
    return names;
  }
};

TEST_F(PcxExportTest, ReplacesTheFileWithTheEncodersFileOfTheTileAndThePalette) {
  TileBuffer one{};
  one.fill(0x25);
  setTile(one);
  pc->dac.setEntry(9, {63, 1, 0});
  writeBytes(file("tile.pcx"), std::vector<std::uint8_t>(3000, 0xAA));  // replaced without a question

  exportAs("tile.pcx");

  EXPECT_EQ(readBytes(file("tile.pcx")), encoded(one));
  EXPECT_EQ(timesShown(kSuccess, 15), 1);
  EXPECT_EQ(timesShown(kFailure, 29), 0);
  EXPECT_FALSE(showsMessage(pc->screen.pixels(), kSuccess, 15)) << "the status line is drawn again";
}

TEST_F(PcxExportTest, ATileOfRunsAndHighColoursIsTheEncodersFile) {
  // Rows of different colours below and from 0xC0, a lone 0xC5, runs, and rows of 0xFF, whose
  // runs must stop at each row's end.
  TileBuffer t{};
  t.fill(0xFF);
  for (int u = 0; u < 16; ++u) {
    t[u] = static_cast<std::int16_t>(0xB0 + u);
    t[16 + u] = u == 7 ? 0xC5 : 2;
    t[32 + u] = u < 10 ? 3 : 200;
    t[48 + u] = static_cast<std::int16_t>(0xC0 + 4 * u);
    t[64 + u] = static_cast<std::int16_t>(u % 2);
  }
  setTile(t);

  exportAs("rows.pcx");

  EXPECT_EQ(readBytes(file("rows.pcx")), encoded(t));
}

TEST_F(PcxExportTest, TheFileHoldsTheTileEvenWithTheCursorRestingOnIt) {
  TileBuffer t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::int16_t>((i * 7 + 1) % 256);
  setTile(t);
  moveMouse(195, 55);
  ASSERT_TRUE(pc->kit.cursorShown());
  ASSERT_NE(tile(), t) << "the cursor covers part of the tile on the screen";

  exportAs("cursor.pcx");

  EXPECT_EQ(readBytes(file("cursor.pcx")), encoded(t));
  pc->kit.mouseHide();
  EXPECT_EQ(tile(), t) << "the export draws nothing in the tile";
}

TEST_F(PcxExportTest, TheQuestionIsDrawnOverWhatTheMessageLineHolds) {
  // A load of a missing palette file leaves its message on the line.
  key("O");
  type("nothere.pal\r");
  key(" ");
  key(keys::F1);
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
