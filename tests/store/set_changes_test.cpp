// Moving, inserting, duplicating and deleting tiles of the whole set, their undo and redo, and the
// changes that are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "store/set_changes.h"
#include "store/store.h"
#include "store/store_fixture.h"

namespace tessoly::testing {
namespace {

const TileBuffer A = patternTile(1), B = patternTile(2), C = patternTile(3), D = patternTile(4);
const TileBuffer kBlank = solidTile(0);

class SetChangesTest : public StoreTest {
 protected:
  // set.tsf loaded: a count of `count` over `records`, at tile `at` (from 0).
  void startWithSet(std::int16_t count, const std::vector<TileBuffer>& records, std::int32_t at = 0) {
    writeBytes(file("set.tsf"), tilesetBytes(count, records));
    start();
    loadFrom("set.tsf");
    goToTile(*editor, at);
  }
  Bytes work() const { return readBytes(file("default.tsf")); }
  // What the real converter's info says of a file of the test's folder.
  std::string converterInfo(const std::string& name) const {
    std::string said;
#ifdef TESSOLY_CONVERT_PROGRAM
    const std::string command = "'" TESSOLY_CONVERT_PROGRAM "' info '" + file(name).string() + "'";
    if (FILE* out = ::popen(command.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, out) != nullptr) said += buffer;
      ::pclose(out);
    }
#endif
    return said;
  }
  void expectPlace(std::int16_t count, std::int16_t current, const TileBuffer& shown) {
    EXPECT_EQ(editor->state.tileCount, count);
    EXPECT_EQ(editor->state.currentTile, current);
    EXPECT_EQ(tile(), shown);
  }
};

struct Operation {
  const char* name;
  SetChange change;
  std::int32_t at;  // the tile on the screen before
  std::vector<TileBuffer> after;
  std::int16_t currentAfter;
};

class SetOperationTest : public SetChangesTest, public ::testing::WithParamInterface<Operation> {};

// Each change writes the rearranged records with the new count in the header; Ctrl+Z gives back
// the work file byte for byte, Ctrl+Y the changed one, and the tile on the screen follows.
TEST_P(SetOperationTest, ChangesTheWorkFileAndUndoAndRedoGiveItBackByteForByte) {
  const Operation& operation = GetParam();
  const std::vector<TileBuffer> before = {A, B, C, D};
  startWithSet(4, before, operation.at);
  const Bytes original = work();
  ASSERT_EQ(original, tilesetBytes(4, before));
  const auto count = static_cast<std::int16_t>(operation.after.size());
  const Bytes changed = tilesetBytes(count, operation.after);

  ASSERT_TRUE(changeSet(*editor, operation.change));
  EXPECT_EQ(work(), changed);
  expectPlace(count, operation.currentAfter, operation.after[operation.currentAfter]);
  // What a page that follows the set (the live link) is given.
  EXPECT_EQ(Store(*editor).loadedSetAsHandedBack(), changed);

  press(keys::CtrlZ);
  EXPECT_EQ(work(), original);
  expectPlace(4, static_cast<std::int16_t>(operation.at), before[operation.at]);

  press(keys::CtrlY);
  EXPECT_EQ(work(), changed);
  expectPlace(count, operation.currentAfter, operation.after[operation.currentAfter]);

  // Handed back at the end: the set under its name holds what the user saw, counted right.
  quit();
  EXPECT_EQ(readBytes(file("set.tsf")), changed);
#ifdef TESSOLY_CONVERT_PROGRAM
  EXPECT_NE(converterInfo("set.tsf").find("odd:        nothing\n"), std::string::npos) << converterInfo("set.tsf");
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SetOperationTest,
    ::testing::Values(Operation{"MoveForwardTheTileOnScreen", {SetChangeKind::Move, 0, 3}, 0, {B, C, D, A}, 3},
                      Operation{"MoveBackward", {SetChangeKind::Move, 3, 1}, 0, {A, D, B, C}, 0},
                      Operation{"MoveAcrossTheTileOnScreen", {SetChangeKind::Move, 0, 2}, 1, {B, C, A, D}, 0},
                      Operation{"InsertBeforeTheTileOnScreen", {SetChangeKind::InsertBlank, 1, 0}, 2,
                                {A, kBlank, B, C, D}, 3},
                      Operation{"InsertAfterTheTileOnScreen", {SetChangeKind::InsertBlank, 3, 0}, 2,
                                {A, B, C, kBlank, D}, 2},
                      Operation{"Duplicate", {SetChangeKind::Duplicate, 1, 0}, 3, {A, B, B, C, D}, 4},
                      Operation{"DuplicateTheLast", {SetChangeKind::Duplicate, 3, 0}, 0, {A, B, C, D, D}, 0},
                      Operation{"DeleteBeforeTheTileOnScreen", {SetChangeKind::Delete, 0, 0}, 2, {B, C, D}, 1},
                      Operation{"DeleteTheTileOnScreen", {SetChangeKind::Delete, 1, 0}, 1, {A, C, D}, 1},
                      Operation{"DeleteTheLastOnScreen", {SetChangeKind::Delete, 3, 0}, 3, {A, B, C}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The tile on the screen, changed and not stored yet, is stored before the set is rearranged, and
// the change takes it along; its undo keeps it stored.
TEST_F(SetChangesTest, TheTileOnTheScreenIsStoredFirst) {
  startWithSet(3, {A, B, C}, 1);
  setTile(D);
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::Move, 1, 0}));
  EXPECT_EQ(work(), tilesetBytes(3, {D, A, C}));
  expectPlace(3, 0, D);
  press(keys::CtrlZ);
  EXPECT_EQ(work(), tilesetBytes(3, {A, D, C}));
  expectPlace(3, 1, D);
}

// Each tile keeps its own steps wherever it goes, and a deleted tile comes back with its content
// and its steps.
TEST_F(SetChangesTest, TheTilesStepsFollowTheirTiles) {
  startWithSet(4, {A, B, C, D}, 2);
  press("]");  // C turned: a step of tile 3
  const TileBuffer turnedC = tile();
  ASSERT_NE(turnedC, C);
  // A turn taken back before a move is done again on its tile at the tile's new place.
  press(keys::CtrlZ);
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::Move, 3, 0}));
  expectPlace(4, 3, C);
  press(keys::CtrlY);
  expectPlace(4, 3, turnedC);
  press(keys::CtrlZ);  // the turn again
  press(keys::CtrlZ);  // the move
  expectPlace(4, 2, C);
  EXPECT_EQ(work(), tilesetBytes(4, {A, B, C, D}));

  press("]");
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::Move, 2, 0}));
  expectPlace(4, 0, turnedC);
  press("]");  // a second step, at its new place
  press(keys::CtrlZ);  // the second turn
  expectPlace(4, 0, turnedC);
  press(keys::CtrlZ);  // the move
  expectPlace(4, 2, turnedC);
  EXPECT_EQ(recordIn(work(), 0), A);
  press(keys::CtrlZ);  // the first turn, back at its place
  expectPlace(4, 2, C);

  // A tile turned, then deleted from another place; its undo brings it back, turned, and its turn
  // is taken back on it.
  press("]");
  goToTile(*editor, 0);
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::Delete, 2, 0}));
  EXPECT_EQ(work(), tilesetBytes(3, {A, B, D}));
  press(keys::CtrlZ);
  EXPECT_EQ(work(), tilesetBytes(4, {A, B, turnedC, D}));
  goToTile(*editor, 2);
  press(keys::CtrlZ);
  expectPlace(4, 2, C);

  // What was drawn on an inserted tile before its insert was taken back comes back with Ctrl+Y.
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::InsertBlank, 2, 0}));
  expectPlace(5, 3, C);
  goToTile(*editor, 2);
  setTile(D);
  goToTile(*editor, 0);
  press(keys::CtrlZ);
  EXPECT_EQ(recordIn(work(), 2), C);
  press(keys::CtrlY);
  EXPECT_EQ(work(), tilesetBytes(5, {A, B, D, C, D}));
}

// Ctrl+Z takes back steps in the order they were made: a palette change after a set change
// goes first, the set change next.
TEST_F(SetChangesTest, UndoKeepsTheOrderOfSetAndPaletteSteps) {
  startWithSet(2, {A, B});
  const VgaDac::Entry entry = paletteEntry(editor->state.leftColour & 0xFF);
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::Move, 0, 1}));
  press(keys::PageUp);
  ASSERT_NE(paletteEntry(editor->state.leftColour & 0xFF), entry);
  press(keys::CtrlZ);
  EXPECT_EQ(paletteEntry(editor->state.leftColour & 0xFF), entry);
  EXPECT_EQ(work(), tilesetBytes(2, {B, A}));
  press(keys::CtrlZ);
  EXPECT_EQ(work(), tilesetBytes(2, {A, B}));
}

// An unnamed set whose tiles lie partly past the end of the work file: undo gives back the file as
// it was, not one padded with blank records.
TEST_F(SetChangesTest, UndoGivesBackAShortWorkFile) {
  start();
  paintAndNext(A);  // tile 1 stored; tile 2 on the screen, blank, with no record yet
  const Bytes original = work();
  ASSERT_EQ(original.size(), 3u + 512);
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::Move, 0, 1}));
  EXPECT_EQ(work(), tilesetBytes(2, {kBlank, A}));
  press(keys::CtrlZ);
  EXPECT_EQ(work(), original);
  expectPlace(2, 1, kBlank);
}

// A record cut short, on the screen: the undo shows it again as it was loaded.
TEST_F(SetChangesTest, UndoShowsARecordCutShortAsLoaded) {
  writeBytes(file("set.tsf"), tilesetBytes(1, {}, 0, {0xFB, 0x00, 0xFB}));
  start();
  loadFrom("set.tsf");
  const TileBuffer shown = tile();
  const Bytes original = work();
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::InsertBlank, 0, 0}));
  press(keys::CtrlZ);
  EXPECT_EQ(work(), original);
  EXPECT_EQ(tile(), shown);
}

// A loaded header that counts no tiles, and a record past the count: the record moves along with
// the set, and the undo gives back the header and the count as they were loaded.
TEST_F(SetChangesTest, UndoGivesBackACountBelowOne) {
  startWithSet(-3, {A, B});
  const Bytes original = work();
  ASSERT_EQ(tilesInSet(*editor), 1);
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::InsertBlank, 0, 0}));
  EXPECT_EQ(work(), tilesetBytes(2, {kBlank, A, B}));
  press(keys::CtrlZ);
  EXPECT_EQ(work(), original);
  expectPlace(-3, 0, A);
}

struct Refused {
  const char* name;
  std::int16_t count;
  std::int32_t at;
  SetChange change;
};

class RefusedChangeTest : public SetChangesTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedChangeTest, ChangesNothing) {
  const Refused& refused = GetParam();
  startWithSet(refused.count, {A, B}, refused.at);
  const Bytes before = work();
  const std::size_t steps = editor->undoHistory.steps();
  EXPECT_FALSE(canChangeSet(*editor, refused.change));
  EXPECT_FALSE(changeSet(*editor, refused.change));
  EXPECT_EQ(work(), before);
  EXPECT_EQ(editor->undoHistory.steps(), steps);
  EXPECT_EQ(editor->state.currentTile, refused.at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedChangeTest,
    ::testing::Values(Refused{"DeleteTheOnlyTile", 1, 0, {SetChangeKind::Delete, 0, 0}},
                      Refused{"InsertInAFullSet", 32767, 0, {SetChangeKind::InsertBlank, 5, 0}},
                      Refused{"DuplicateInAFullSet", 32767, 0, {SetChangeKind::Duplicate, 0, 0}},
                      Refused{"MoveToItsOwnPlace", 2, 0, {SetChangeKind::Move, 1, 1}},
                      Refused{"MovePastTheEnd", 2, 0, {SetChangeKind::Move, 0, 2}},
                      Refused{"DeletePastTheEnd", 2, 0, {SetChangeKind::Delete, 2, 0}},
                      Refused{"InsertBeforeNoTile", 2, 0, {SetChangeKind::InsertBlank, 2, 0}},
                      Refused{"NegativeTile", 2, 0, {SetChangeKind::Delete, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The set is the count, or up to the tile on the screen when that lies past it.
TEST_F(SetChangesTest, TheSetCoversTheCountAndTheTileOnTheScreen) {
  startWithSet(0, {A});
  EXPECT_EQ(tilesInSet(*editor), 1);
  press("+");
  press("+");
  EXPECT_EQ(tilesInSet(*editor), 3);
}

// A full set can still lose a tile.
TEST_F(SetChangesTest, AFullSetLosesATile) {
  startWithSet(32767, {A, B});
  EXPECT_EQ(tilesInSet(*editor), 32767);
  ASSERT_TRUE(changeSet(*editor, {SetChangeKind::Delete, 0, 0}));
  EXPECT_EQ(editor->state.tileCount, 32766);
  EXPECT_EQ(headerOf(work()), 32766);
  EXPECT_EQ(recordIn(work(), 0), B);
}

// A page's tiles: the records, the tile on the screen as it shows, blank past the set.
TEST_F(SetChangesTest, TilesForAPage) {
  startWithSet(3, {A, B, C, D}, 1);
  setTile(D);
  const std::vector<TileBuffer> page = tilesForPage(*editor, 0, 5);
  EXPECT_EQ(page, (std::vector<TileBuffer>{A, D, C, kBlank, kBlank}));
  EXPECT_EQ(tilesForPage(*editor, 2, 2), (std::vector<TileBuffer>{C, kBlank}));
  EXPECT_EQ(recordIn(work(), 1), B) << "reading a page stores nothing";
}

// Going to a tile stores the one on the screen, as "+" does; numbers outside the set do nothing.
TEST_F(SetChangesTest, GoToTile) {
  startWithSet(3, {A, B, C});
  setTile(D);
  goToTile(*editor, 2);
  expectPlace(3, 2, C);
  EXPECT_EQ(recordIn(work(), 0), D);
  for (std::int32_t outside : {-1, 3}) {
    goToTile(*editor, outside);
    expectPlace(3, 2, C);
  }
}

}  // namespace
}  // namespace tessoly::testing
