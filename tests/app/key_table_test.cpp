// The key command table: which key string reaches which command, as the main loop delivers them.
// Keys with a table of their own (the palette steps and copy/paste, the turns, darken/lighten, the
// digits) are not repeated here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/key_commands.h"
#include "platform/keys.h"
#include "screen/text_probe.h"
#include "support/editor_fixture.h"
#include "support/tile_sets.h"

namespace tessoly {
namespace {

using testing::readBytes;
using testing::writeBytes;

class KeyTable;

struct KeyCase {
  const char* name;
  std::vector<std::string> keys;  // the key and whatever its command then reads
  std::function<void(KeyTable&)> check;
  std::function<void(KeyTable&)> setUp = [](KeyTable&) {};
};

// Entry 40 starts as (30, 30, 30), so that every step of a component shows.
constexpr int kEntry = 40;

class KeyTable : public testing::EditorTest, public ::testing::WithParamInterface<KeyCase> {
 public:
  void startEditing() {
    start();
    editor->state.leftColour = kEntry;
    pc->dac.setEntry(kEntry, {30, 30, 30});
    // A tile with one pixel at (1, 0), so that every turn and mirror shows.
    TileBuffer t{};
    t[1] = 9;
    pc->kit.mouseHide();
    setTile(t);
    pc->kit.mouseShow();
  }
  // Where the pixel of colour 9 is now, as 16v + u; -1 when it is not alone.
  int markedPixel() const {
    const TileBuffer t = tile();
    int found = -1;
    for (int k = 0; k < 256; ++k) {
      if (t[k] == 0) continue;
      if (t[k] != 9 || found >= 0) return -1;
      found = k;
    }
    return found;
  }
  VgaDac::Entry entry() const { return paletteEntry(kEntry); }

  using EditorTest::ended;
  using EditorTest::pc;
  using EditorTest::editor;
  using EditorTest::file;
  using EditorTest::tile;
};

TEST_P(KeyTable, RunsTheCommandOfItsKeyString) {
  startEditing();
  GetParam().setUp(*this);
  for (const std::string& k : GetParam().keys) key(k);
  run();
  GetParam().check(*this);
}

VgaDac::Entry rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// A tile set file of records of one colour each, 100 + k.
std::vector<std::uint8_t> tileSet(int records) {
  std::vector<TileBuffer> tiles;
  for (int k = 0; k < records; ++k) tiles.push_back(testing::solidTile(static_cast<std::int16_t>(100 + k)));
  return testing::tilesetBytes(static_cast<std::int16_t>(records), tiles);
}

const std::vector<KeyCase>& cases() {
  static const std::vector<KeyCase> table = {
      {"AltM", {keys::AltM}, [](KeyTable& t) { EXPECT_TRUE(t.editor->state.customCursor); }},
      {"r", {"r"}, [](KeyTable& t) { EXPECT_TRUE(t.editor->state.randomTextColours); }},
      {"i",
       {"i"},
       [](KeyTable& t) { EXPECT_EQ(t.pc->dac.entry(255 - kEntry), rgb(30, 30, 30)); }},
      {"m", {"m"}, [](KeyTable& t) { EXPECT_TRUE(t.editor->state.wackyText); }},
      {"q", {"q", " "}, [](KeyTable& t) { EXPECT_TRUE(t.ended); }},
      {"F1",
       {keys::F1, "t", "i", "l", "e", ".", "p", "c", "x", "\r", " "},
       [](KeyTable& t) {
         EXPECT_EQ(readBytes(t.file("tile.pcx")).size(), 929u + 2u) << "the tile exported, one pixel breaking a row";
         EXPECT_EQ(t.markedPixel(), 1) << "not flipped";
       }},
      {"c", {"c", "4", "\r"}, [](KeyTable& t) { EXPECT_EQ(t.editor->state.gridColour, 4); }},
      {"p",
       {"p", "s", ".", "p", "a", "l", "\r"},
       [](KeyTable& t) { EXPECT_EQ(readBytes(t.file("s.pal")).size(), 1536u); }},
      {"o",
       {"o", "s", ".", "p", "a", "l", "\r"},
       [](KeyTable& t) { EXPECT_EQ(t.entry(), rgb(1, 2, 3)); },
       [](KeyTable& t) {
         std::vector<std::uint8_t> pal(1536, 0);
         pal[6 * kEntry] = 1;
         pal[6 * kEntry + 2] = 2;
         pal[6 * kEntry + 4] = 3;
         writeBytes(t.file("s.pal"), pal);
       }},
      {"g", {"g"}, [](KeyTable& t) { EXPECT_TRUE(t.editor->state.gridHidden); }},
      {"h",
       {"h", "g", "t", "\x1b"},
       [](KeyTable& t) {
         EXPECT_FALSE(t.editor->state.gridHidden) << "keys read by the help screen never reach the table";
         EXPECT_FALSE(t.editor->state.tilingOn);
         EXPECT_EQ(t.markedPixel(), 1) << "the tile comes back";
         EXPECT_TRUE(t.pc->kit.cursorShown());
       }},
      {"t", {"t"}, [](KeyTable& t) { EXPECT_TRUE(t.editor->state.tilingOn); }},
      {"s",
       {"s", "a", ".", "t", "s", "f", "\r", " "},
       [](KeyTable& t) { EXPECT_EQ(readBytes(t.file("a.tsf")).size(), 3u + 3u * 512u) << "the set and two records more"; }},
      {"l",
       // The tile drawn before is kept in a backup, which a message says.
       {"l", "b", ".", "t", "s", "f", "\r", " "},
       [](KeyTable& t) {
         EXPECT_TRUE(t.editor->store.tilesetLoaded);
         EXPECT_EQ(t.tile()[37], 100);
       },
       [](KeyTable& t) { writeBytes(t.file("b.tsf"), tileSet(2)); }},
      {"Plus",
       {"+"},
       [](KeyTable& t) {
         EXPECT_EQ(t.editor->state.currentTile, 1);
         EXPECT_EQ(t.editor->state.tileCount, 2);
       }},
      {"PlusMinus", {"+", "-"}, [](KeyTable& t) { EXPECT_EQ(t.editor->state.currentTile, 0); }},
      {"f",
       {"f"},
       [](KeyTable& t) {
         for (const std::int16_t v : t.tile()) ASSERT_EQ(v, kEntry);
       }},
  };
  return table;
}

INSTANTIATE_TEST_SUITE_P(Table, KeyTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys that must do nothing: the screen, the palette and the state stay as they were.
class InertKeys : public testing::EditorTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(InertKeys, ChangeNothing) {
  start();
  const Screen::Pixels screen = pc->screen.pixels();
  const VgaDac::Entries palette = pc->dac.entries();
  press(GetParam());
  EXPECT_TRUE(pc->screen.pixels() == screen);
  EXPECT_TRUE(pc->dac.entries() == palette);
  const EditorState& s = editor->state;
  EXPECT_EQ(s.gridHidden + s.tilingOn + s.wackyText + s.randomTextColours + s.customCursor + editor->store.tilesetLoaded, 0);
  EXPECT_EQ(s.tileCount, 1);
  EXPECT_FALSE(ended);
}

INSTANTIATE_TEST_SUITE_P(Table, InertKeys,
                         ::testing::Values("D", "d", "\x1b", "\r", "0", "B", "=", std::string{}, keys::F2,
                                           keys::Up, keys::F1 + "x", "GG"));

class SmallCommands : public testing::EditorTest {};

TEST_F(SmallCommands, RandomColoursTwiceRestoreTheScreenAndKeepTheTile) {
  start();
  pc->kit.mouseHide();
  TileBuffer t{};
  for (int k = 0; k < 256; ++k) t[k] = static_cast<std::int16_t>(k);
  setTile(t);
  pc->kit.mouseShow();
  press("T");  // tiling on, grid hidden: both are switched back by the redraw
  press("G");
  press("R");
  press("R");
  pc->kit.mouseHide();
  EXPECT_EQ(tile(), t);
  EXPECT_FALSE(editor->state.tilingOn);
  EXPECT_FALSE(editor->state.gridHidden);
  EXPECT_FALSE(editor->state.randomTextColours);
  EXPECT_EQ(pixel(10, 5), 15) << "grid lines shown";
  EXPECT_EQ(pixel(15, 15), 17) << "cell (1, 1) rebuilt from the tile";
  EXPECT_EQ(pixel(175, 35), 0) << "no tiling copies";
  EXPECT_TRUE(testing::textStands(*editor, "Type H for help.", 14, 0, 165, true));
  EXPECT_TRUE(testing::textStands(*editor, "# tiles = 1", 13, 0, 190, false));
}

TEST_F(SmallCommands, WackyTextRedrawsOnlyTheStatusLine) {
  start();
  press("M");
  EXPECT_TRUE(editor->state.wackyText);
  EXPECT_TRUE(testing::textStands(*editor, "Type H for help.", 14, 0, 165, true)) << "the rest is not redrawn";
  EXPECT_FALSE(testing::textStands(*editor, "# tiles = 1", 13, 0, 190, false)) << "the status line runs wacky";
  press("M");
  EXPECT_TRUE(testing::textStands(*editor, "# tiles = 1", 13, 0, 190, false));
}

}  // namespace
}  // namespace tessoly
