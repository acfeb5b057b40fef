// What the web page's file bar hands out for a loaded set (streamLoadedSetAsHandedBack, through
// page_bridge.cpp, a piece at a time) is byte for byte what "Q" then puts under the set's name,
// whatever the set holds and wherever the user is in it; asking changes no file.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/store_fixture.h"
#include "store/tileset_files.h"
#include "support/temp_folder.h"

namespace tessoly::testing {
namespace {

class LoadedSetTest : public StoreTest {
 protected:
  // Draws the tile on the screen without a move storing it.
  void paint(const TileBuffer& tile) {
    pc->kit.mouseHide();
    setTile(tile);
    pc->kit.mouseShow();
  }
};

struct Case {
  const char* what;
  Bytes set;
  std::function<void()> steps;
};

TEST_F(LoadedSetTest, IsWhatTheHandBackPutsUnderTheName) {
  TileBuffer highColours = patternTile(3);
  highColours[5] = 300;  // shown as colour 44
  const std::vector<Case> cases = {
      {"the tile on the screen, changed and not stored", tilesetBytes(2, {patternTile(1), patternTile(2)}),
       [this] { paint(patternTile(5)); }},
      {"a tile added past the end and painted", tilesetBytes(1, {patternTile(1)}),
       [this] {
         press("+");
         paint(patternTile(6));
       }},
      {"a tile added and left blank: only the count grows", tilesetBytes(1, {patternTile(1)}),
       [this] { press("+"); }},
      {"a second tile painted, then back to the first", tilesetBytes(2, {patternTile(1), patternTile(2)}),
       [this] {
         press("+");
         paint(patternTile(7));
         press("-");
       }},
      {"colours above 255 in a tile the user did not change", tilesetBytes(1, {highColours}), [] {}},
      {"a set of one byte", Bytes{1}, [] {}},
      {"a record cut short, painted over", tilesetBytes(1, {}, 0, Bytes(100, 7)),
       [this] { paint(patternTile(8)); }},
      // Record 127 lies across the first two pieces of 64 KB.
      {"a set of several pieces, the tile on the screen across two of them",
       tilesetBytes(200, std::vector<TileBuffer>(200, patternTile(2))),
       [this] {
         for (int k = 0; k < 127; ++k) press("+");
         paint(patternTile(9));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    writeBytes(file("set.tsf"), c.set);
    loadFrom("set.tsf");
    c.steps();
    const Bytes work = readBytes(file("default.tsf"));
    Bytes handedOut;
    std::size_t largestPiece = 0;
    ASSERT_TRUE(streamLoadedSetAsHandedBack(*editor, [&](const std::uint8_t* piece, std::size_t size) {
      handedOut.insert(handedOut.end(), piece, piece + size);
      largestPiece = std::max(largestPiece, size);
    }));
    EXPECT_LE(largestPiece, std::size_t{64} << 10);
    EXPECT_EQ(loadedSetAsHandedBack(*editor), handedOut) << "the pieces make the whole";
    EXPECT_EQ(readBytes(file("default.tsf")), work) << "asking changes no file";
    EXPECT_TRUE(readBytes(file("set.tsf")).empty()) << "the name still holds its placeholder";
    quit();
    ASSERT_TRUE(ended);
    EXPECT_EQ(readBytes(file("set.tsf")), handedOut);
  }
}

TEST_F(LoadedSetTest, IsNothingWhenNoSetIsLoaded) {
  restart();
  paint(patternTile(1));
  EXPECT_TRUE(loadedSetAsHandedBack(*editor).empty());
  EXPECT_FALSE(streamLoadedSetAsHandedBack(*editor, [](const std::uint8_t*, std::size_t) { FAIL(); }));
}

}  // namespace
}  // namespace tessoly::testing
