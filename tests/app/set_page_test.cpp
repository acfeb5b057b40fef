// The set page ("A"): every tile at a glance, picking one, moving, inserting, duplicating and
// deleting tiles with keys, drags and long presses, undo there, and the way back to the editing
// screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/run_editor.h"
#include "platform/keys.h"
#include "screen/text_renderer.h"
#include "store/store.h"
#include "store/store_fixture.h"

namespace tessoly::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kPageBackground = 5;
constexpr int kBlank = -1;  // a blank tile in a list of seeds

struct Corner {
  int x;
  int y;
};

// Where slot `slot` of a page puts its tile: ten to a row, 32 pixels apart, rows 29 apart from 12.
Corner slotCorner(int slot) { return {(slot % 10) * 32 + 8, 12 + (slot / 10) * 29}; }
// A point inside slot `slot`'s tile.
Corner inSlot(int slot) { return {slotCorner(slot).x + 5, slotCorner(slot).y + 5}; }

TileBuffer seedTile(int seed) { return seed == kBlank ? TileBuffer{} : patternTile(seed); }

class SetPageTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    start();
    parkPointer();
  }

  // The pointer where it covers nothing a test reads: the bottom right corner.
  void parkPointer() { moveMouse(319, 199); }

  // Loads a set of `count` tiles, tile k drawn as patternTile(k).
  void loadSet(int count) {
    std::vector<TileBuffer> tiles;
    for (int k = 0; k < count; ++k) tiles.push_back(patternTile(k));
    writeBytes(file("set.tsf"), tilesetBytes(static_cast<std::int16_t>(count), tiles));
    loadFrom("set.tsf");
  }

  // The tile slot `slot` of the page shows, as its values' low 8 bits.
  TileBuffer slotTile(int slot) const {
    const Corner c = slotCorner(slot);
    TileBuffer out{};
    for (int v = 0; v < 16; ++v)
      for (int u = 0; u < 16; ++u) out[16 * v + u] = pixel(c.x + u, c.y + v);
    return out;
  }

  // The tiles of the work file, by the seed each was made from (kBlank for a blank one).
  std::vector<int> workSeeds(int count, int seeds) const {
    std::vector<int> out;
    for (int k = 0; k < count; ++k) {
      const TileBuffer record = recordInFile("default.tsf", k);
      int found = -2;
      if (record == TileBuffer{}) found = kBlank;
      for (int s = 0; s < seeds && found == -2; ++s)
        if (record == patternTile(s)) found = s;
      out.push_back(found);
    }
    return out;
  }

  // The pixels of a rectangle, and what they are with only `text` drawn there on the page's colour.
  std::vector<std::uint8_t> area(int x1, int y1, int x2, int y2) const {
    std::vector<std::uint8_t> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(pixel(x, y));
    return out;
  }
  std::vector<std::uint8_t> textArea(const std::string& text, int x, int y, std::int16_t colour, int x1, int y1,
                                     int x2, int y2) {
    const Screen::Pixels saved = pc->screen.pixels();
    for (int py = y1; py <= y2; ++py)
      for (int px = x1; px <= x2; ++px) pc->screen.set(px, py, kPageBackground);
    drawText(pc->screen, editor->font, text, {.x = x, .y = y, .colour = colour});
    std::vector<std::uint8_t> out = area(x1, y1, x2, y2);
    pc->screen.pixels() = saved;
    return out;
  }
  // The line under the grid shows `text` and nothing else.
  void expectNameLine(const std::string& text, std::int16_t colour = 106) {
    EXPECT_EQ(area(0, 184, 300, 191), textArea(text, 4, 183, colour, 0, 184, 300, 191)) << text;
  }
  // Slot `slot` has a frame `away` pixels outside its tile in `colour` (checked at its corners).
  void expectFrame(int slot, int away, std::uint8_t colour) {
    const Corner c = slotCorner(slot);
    for (const auto& [x, y] : {Corner{c.x - away, c.y - away}, Corner{c.x + 15 + away, c.y + 15 + away}})
      EXPECT_EQ(pixel(x, y), colour) << "slot " << slot << " at " << away;
  }

  // Queues a press at `from`, the pointer at `to`, and `held` later the release there.
  void pressAndRelease(Corner from, Corner to, std::chrono::milliseconds held) {
    host.move(from.x, from.y);
    host.buttons(1);
    host.later(held);
    host.move(to.x, to.y);
    host.buttons(0);
  }
  void tap(int slot, std::chrono::milliseconds held = 100ms) { pressAndRelease(inSlot(slot), inSlot(slot), held); }
  // Queues keys.
  void keys(const std::vector<std::string>& list) {
    for (const std::string& k : list) key(k);
  }
  // Runs what is queued; the page is still up, waiting for input.
  void runOnPage() { EXPECT_EQ(runScript(), Stop::AtWait) << "the page was left"; }
  // Runs what is queued; the editing screen is back, the main loop waiting.
  void runOffPage() { EXPECT_EQ(runScript(), Stop::Idle) << "the page is still up"; }
  // The title, centred on the top line.
  void expectTitle(const std::string& text) {
    EXPECT_EQ(area(60, 0, 259, 8), textArea(text, kCentredX, 0, 14, 60, 0, 259, 8)) << text;
  }
  // Slot `slot`'s number, centred under its tile.
  void expectNumber(int slot, int number) {
    const std::string text = std::to_string(number);
    const Corner c = slotCorner(slot);
    EXPECT_EQ(area(c.x - 7, c.y + 19, c.x + 22, c.y + 26),
              textArea(text, c.x + 8 - static_cast<int>(text.size()) * 3, c.y + 18, 106, c.x - 7, c.y + 19,
                       c.x + 22, c.y + 26))
        << "slot " << slot;
  }
};

TileBuffer pageBackground() {
  TileBuffer tile{};
  tile.fill(kPageBackground);
  return tile;
}

// ---- what the page shows ------------------------------------------------------------------

TEST_F(SetPageTest, APageShowsSixtyTilesWithTheirNumbersAndTheTileBeingEditedFramed) {
  loadSet(75);
  press("+");
  press("+");  // tile 3 is edited
  key("a");    // the main loop upper-cases keys
  runOnPage();
  expectTitle("All tiles  page 1 of 2");
  for (int slot = 0; slot < 60; ++slot) {
    EXPECT_EQ(slotTile(slot), seedTile(slot)) << slot;
    expectNumber(slot, slot + 1);
  }
  expectFrame(2, 1, 15);  // the tile being edited
  expectFrame(2, 2, 14);  // the keys' mark starts on it
  expectFrame(3, 1, kPageBackground);
  expectFrame(3, 2, kPageBackground);
}

TEST_F(SetPageTest, TheArrowsMoveTheMarkAndNotTheFrameOfTheTileBeingEdited) {
  loadSet(75);
  keys({"A", keys::Right, keys::Down, keys::Down, keys::Left, keys::Up});
  runOnPage();
  expectFrame(0, 1, 15);
  expectFrame(0, 2, kPageBackground);
  expectFrame(10, 2, 14);
}

struct PagingCase {
  const char* name;
  int tiles;
  std::vector<std::string> keys;  // after "A"; the pointer taps go between
  std::vector<Corner> taps;
  std::string title;
  int firstTile;  // in slot 0, from 0
  int shown;      // tiles on the page; the slots after them are empty
};

class SetPagePagingTest : public SetPageTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(SetPagePagingTest, PagesShowTheirTilesAndEmptyPlacesAfterTheSet) {
  const PagingCase& c = GetParam();
  loadSet(c.tiles);
  keys({"A"});
  keys(c.keys);
  for (const Corner& at : c.taps) pressAndRelease(at, at, 50ms);
  host.move(319, 199);
  runOnPage();
  expectTitle(c.title);
  for (int slot = 0; slot < c.shown; ++slot) {
    EXPECT_EQ(slotTile(slot), seedTile(c.firstTile + slot)) << slot;
    expectNumber(slot, c.firstTile + slot + 1);
  }
  if (c.shown < 60) {
    EXPECT_EQ(slotTile(c.shown), pageBackground());
  }
}

constexpr Corner kPageBack{4, 4};
constexpr Corner kPageOn{310, 4};

INSTANTIATE_TEST_SUITE_P(
    Paging, SetPagePagingTest,
    ::testing::Values(PagingCase{"PageDown", 75, {keys::PageDown}, {}, "All tiles  page 2 of 2", 60, 15},
                      PagingCase{"PageDownAtTheEndStays", 75, {keys::PageDown, keys::PageDown}, {}, "All tiles  page 2 of 2", 60, 15},
                      PagingCase{"PageUp", 130, {keys::End, keys::PageUp}, {}, "All tiles  page 2 of 3", 60, 60},
                      PagingCase{"Home", 130, {keys::End, keys::Home}, {}, "All tiles  page 1 of 3", 0, 60},
                      PagingCase{"End", 130, {keys::End}, {}, "All tiles  page 3 of 3", 120, 10},
                      PagingCase{"MarkPastTheRow", 75, {keys::End, keys::Left, keys::Up, keys::Up}, {}, "All tiles  page 1 of 2", 0, 60},
                      PagingCase{"TapOnTheTitlesEnds", 130, {}, {kPageOn, kPageOn, kPageBack}, "All tiles  page 2 of 3", 60, 60},
                      PagingCase{"LargestSet", 32767, {keys::End}, {}, "All tiles  page 547 of 547", 32760, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetPageTest, TheTileUnderThePointerIsNamed) {
  loadSet(130);
  key("A");
  host.move(inSlot(39).x, inSlot(39).y);
  runOnPage();
  expectNameLine("Tile 40");
}

TEST_F(SetPageTest, ADragSaysWhereTheTileWouldGo) {
  loadSet(5);
  key("A");
  host.move(inSlot(1).x, inSlot(1).y);
  host.buttons(1);
  host.move(inSlot(3).x, inSlot(3).y);
  runOnPage();
  expectNameLine("Tile 2 goes to place 4");
}

TEST_F(SetPageTest, TheNameFollowsThePageAndLeavesWithThePointer) {
  struct Case {
    std::vector<std::string> keys;
    Corner pointer;
    std::string name;
  };
  for (const Case& c : {Case{{}, {319, 199}, ""}, Case{{keys::PageDown}, inSlot(39), "Tile 100"},
                        Case{{keys::End}, inSlot(39), ""}, Case{{keys::End}, inSlot(9), "Tile 130"}}) {
    restart();
    parkPointer();
    loadSet(130);
    key("A");
    host.move(c.pointer.x, c.pointer.y);
    keys(c.keys);
    runOnPage();
    expectNameLine(c.name);
  }
}

// ---- picking and going back ---------------------------------------------------------------

TEST_F(SetPageTest, AClickOnATileStoresTheTileOnScreenAndEditsThePickedOne) {
  loadSet(5);
  pc->kit.mouseHide();
  setTile(solidTile(33));
  pc->kit.mouseShow();
  key("A");
  tap(3);
  host.move(319, 199);
  runOffPage();
  EXPECT_EQ(editor->state.currentTile, 3);
  EXPECT_EQ(tile(), seedTile(3));
  EXPECT_EQ(recordInFile("default.tsf", 0), solidTile(33));
}

TEST_F(SetPageTest, EnterEditsTheMarkedTile) {
  loadSet(5);
  keys({"A", keys::Right, keys::Right, keys::Enter});
  runOffPage();
  EXPECT_EQ(editor->state.currentTile, 2);
  EXPECT_EQ(tile(), seedTile(2));
}

TEST_F(SetPageTest, EscOrAGoesBackToTheEditingScreenExactlyAsItWas) {
  for (const std::string& leave : {keys::Escape, std::string("a")}) {
    SCOPED_TRACE(leave);
    restart();
    parkPointer();
    loadSet(75);
    press("T");  // the tiling view, which a fresh drawing of the screen would not show
    press("+");
    const Screen::Pixels before = pc->screen.pixels();
    keys({"A", keys::Right, keys::PageDown, keys::Down, "Q", "S"});  // keys the page does not read do nothing
    host.move(inSlot(3).x, inSlot(3).y);
    host.move(319, 199);
    key(leave);
    runOffPage();
    EXPECT_TRUE(pc->screen.pixels() == before);
    EXPECT_EQ(editor->state.currentTile, 1);
    EXPECT_FALSE(ended);
  }
}

TEST_F(SetPageTest, AQuitRequestOnThePageEndsWithTheTileOnScreenStored) {
  loadSet(3);
  pc->kit.mouseHide();
  setTile(solidTile(44));
  pc->kit.mouseShow();
  key("A");
  host.quit();
  EXPECT_EQ(runScript(), Stop::QuitRequested);
  endProgram(*editor);
  EXPECT_EQ(recordIn(readBytes(file("set.tsf")), 0), solidTile(44));
}

// While a page covers the editing screen, the tile being edited is still what the store reads: an
// ending that comes from outside the page (the display lost) and the web page's file bar, which
// asks for the set as the hand-back would leave it, find the painted tile, not the page's pixels.
TEST_F(SetPageTest, WhileAPageCoversTheTileTheStoreStillReadsTheTileBeingEdited) {
  for (const std::string page : {"A", "H"}) {
    SCOPED_TRACE(page);
    restart();
    parkPointer();
    loadSet(3);
    pc->kit.mouseHide();
    setTile(solidTile(44));
    pc->kit.mouseShow();
    key(page);
    ASSERT_EQ(runScript(), Stop::AtWait);
    EXPECT_EQ(recordIn(Store(*editor).loadedSetAsHandedBack(), 0), solidTile(44));
    Store(*editor).putAway();
    const Bytes set = readBytes(file("set.tsf"));
    EXPECT_EQ(recordIn(set, 0), solidTile(44));
    EXPECT_EQ(recordIn(set, 1), patternTile(1));
    EXPECT_EQ(recordIn(set, 2), patternTile(2));
  }
}

// ---- rearranging --------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  std::vector<std::string> keys;  // after the mark is put on tile 3
  std::vector<int> seeds;         // the set afterwards
};

class SetPageKeyTest : public SetPageTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SetPageKeyTest, KeysChangeTheSetAtTheMark) {
  const KeyCase& c = GetParam();
  loadSet(5);
  keys({"A", keys::Right, keys::Right});
  keys(c.keys);
  key(keys::Escape);
  runOffPage();
  ASSERT_EQ(editor->state.tileCount, static_cast<std::int16_t>(c.seeds.size()));
  EXPECT_EQ(workSeeds(static_cast<int>(c.seeds.size()), 5), c.seeds);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SetPageKeyTest,
    ::testing::Values(KeyCase{"InsertBlank", {"I"}, {0, 1, kBlank, 2, 3, 4}},
                      KeyCase{"InsertLowerCase", {"i"}, {0, 1, kBlank, 2, 3, 4}},
                      KeyCase{"Duplicate", {"D"}, {0, 1, 2, 2, 3, 4}},
                      KeyCase{"Delete", {"X"}, {0, 1, 3, 4}},
                      KeyCase{"MoveLeft", {","}, {0, 2, 1, 3, 4}},
                      KeyCase{"MoveLeftShifted", {"<"}, {0, 2, 1, 3, 4}},
                      KeyCase{"MoveRight", {"."}, {0, 1, 3, 2, 4}},
                      KeyCase{"MoveRightShifted", {">"}, {0, 1, 3, 2, 4}},
                      KeyCase{"TheMarkFollowsAMove", {",", ",", "X"}, {0, 1, 3, 4}},
                      KeyCase{"NoMovePastTheFirst", {keys::Home, ",", "D"}, {0, 0, 1, 2, 3, 4}},
                      KeyCase{"NoMovePastTheLast", {keys::End, ".", "X"}, {0, 1, 2, 3}},
                      KeyCase{"DeletingTheLastKeepsTheMarkInTheSet", {keys::End, "X", "X"}, {0, 1, 2}},
                      KeyCase{"UpAndDownStayInTheSet", {keys::Down, keys::Up, "X"}, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointerCase {
  const char* name;
  std::vector<std::pair<int, int>> drags;  // from slot, to slot (-1: off the tiles)
  std::vector<int> seeds;
};

class SetPageDragTest : public SetPageTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(SetPageDragTest, ADragFromOneTileToAnotherMovesItAndThePageStays) {
  const PointerCase& c = GetParam();
  loadSet(5);
  key("A");
  for (const auto& [from, to] : c.drags) pressAndRelease(inSlot(from), to < 0 ? Corner{319, 199} : inSlot(to), 100ms);
  host.move(319, 199);
  runOnPage();
  EXPECT_EQ(workSeeds(5, 5), c.seeds);
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(slotTile(slot), seedTile(c.seeds[slot])) << slot;
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SetPageDragTest,
    ::testing::Values(PointerCase{"Forward", {{1, 3}}, {0, 2, 3, 1, 4}},
                      PointerCase{"Back", {{4, 0}}, {4, 0, 1, 2, 3}},
                      PointerCase{"TwoInARow", {{1, 3}, {4, 0}}, {4, 0, 2, 3, 1}},
                      PointerCase{"LetGoOffTheTiles", {{1, -1}}, {0, 1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetPageTest, ALongPressLiftsATileAndTheNextTapPutsIt) {
  loadSet(5);
  key("A");
  tap(1, 600ms);
  runOnPage();
  expectFrame(1, 2, 12);
  EXPECT_EQ(workSeeds(5, 5), (std::vector<int>{0, 1, 2, 3, 4}));

  restart();
  parkPointer();
  loadSet(5);
  key("A");
  tap(1, 600ms);
  tap(3);
  runOnPage();
  EXPECT_EQ(workSeeds(5, 5), (std::vector<int>{0, 2, 3, 1, 4}));
  expectFrame(3, 2, 14);
  EXPECT_EQ(editor->state.currentTile, 0);
}

TEST_F(SetPageTest, APressHeldLongButMovedOnTheWayIsAClick) {
  loadSet(5);
  key("A");
  pressAndRelease(inSlot(4), {inSlot(4).x + 4, inSlot(4).y + 4}, 600ms);
  runOffPage();
  EXPECT_EQ(editor->state.currentTile, 4);
  EXPECT_EQ(tile(), seedTile(4));
}

TEST_F(SetPageTest, TheLastTileIsNotDeleted) {
  keys({"A", "X"});
  runOnPage();
  expectNameLine("A set keeps at least one tile.", 15);
  EXPECT_EQ(editor->state.tileCount, 1);
}

TEST_F(SetPageTest, AFullSetTakesNoTileMore) {
  loadSet(32767);
  const Bytes before = readBytes(file("default.tsf"));
  for (const char* more : {"I", "D"}) {
    keys({"A", more});
    runOnPage();
    expectNameLine("A set holds 32767 tiles at most.", 15);
    EXPECT_EQ(editor->state.tileCount, 32767);
  }
  EXPECT_EQ(readBytes(file("default.tsf")), before);
}

TEST_F(SetPageTest, AFailedWriteSaysWhyOnThePageAndChangesNothing) {
  loadSet(5);
  const Bytes before = readBytes(file("default.tsf"));
  keys({"A", "X"});
  pc->files.injectFault(FileSystem::Operation::Write, 1, "Disk full");
  runOnPage();
  expectNameLine("Disk full", 15);
  EXPECT_EQ(readBytes(file("default.tsf")), before);
  EXPECT_EQ(editor->state.tileCount, 5);
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(slotTile(slot), seedTile(slot)) << slot;
}

TEST_F(SetPageTest, UndoAndRedoWorkOnThePageAndItShowsTheirResult) {
  struct Case {
    std::vector<std::string> keys;
    TileBuffer shown;
  };
  for (const Case& c : {Case{{}, TileBuffer{}}, Case{{keys::CtrlZ}, seedTile(0)},
                        Case{{keys::CtrlZ, keys::CtrlY}, TileBuffer{}}}) {
    restart();
    parkPointer();
    loadSet(3);
    press("F");  // the tile fills with the left colour, 0
    key("A");
    keys(c.keys);
    runOnPage();
    EXPECT_EQ(slotTile(0), c.shown);
  }
}

TEST_F(SetPageTest, AnUndoOnThePageStaysUndoneOnTheEditingScreen) {
  loadSet(3);
  press("F");
  keys({"A", keys::CtrlZ, keys::Escape});
  runOffPage();
  EXPECT_EQ(tile(), seedTile(0));
}

}  // namespace
}  // namespace tessoly::testing
