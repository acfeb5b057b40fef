// The work file at start-up, and the loaded set handed back however the program ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "app/run_editor.h"
#include "store/store_fixture.h"
#include "store/tileset_files.h"

namespace tessoly::testing {
namespace {

class WorkFileTest : public StoreTest {
 protected:
  const Bytes setA = tilesetBytes(1, {patternTile(1)});

  // Set A loaded, tile 1 repainted and stored, the count grown to 2.
  void loadAndChangeA() {
    writeBytes(file("A.tsf"), setA);
    start();
    loadFrom("A.tsf");
    paintAndNext(patternTile(7));
  }
  void expectChangedAUnder(const std::string& name, std::int16_t count) {
    const Bytes bytes = readBytes(file(name));
    EXPECT_EQ(headerOf(bytes), count);
    EXPECT_EQ(recordIn(bytes, 0), patternTile(7));
  }
};

struct LeftOver {
  const char* label;
  bool workFile;
  Bytes work;
  // What start-up leaves: the work file's length (-1: none), and whether default-1.bak holds the
  // left-over work file.
  long workAfter;
  bool keptAsBackup;
};

Bytes countingBytes(std::size_t length) {
  Bytes bytes(length);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  return bytes;
}

class StartUpTest : public WorkFileTest, public ::testing::WithParamInterface<LeftOver> {};

TEST_P(StartUpTest, KeepsALeftOverWorkFileWithTilesAsANewBackupAndNeverReplacesAUsersFile) {
  const LeftOver& c = GetParam();
  if (c.workFile) writeBytes(file("default.tsf"), c.work);
  writeBytes(file("default.bak"), {9, 9, 9});  // the user's own file, or a backup of an older version
  start();

  if (c.workAfter < 0) {
    EXPECT_FALSE(std::filesystem::exists(file("default.tsf")));
  } else {
    ASSERT_TRUE(std::filesystem::exists(file("default.tsf")));
    EXPECT_EQ(readBytes(file("default.tsf")).size(), static_cast<std::size_t>(c.workAfter));
  }
  if (c.keptAsBackup) {
    EXPECT_EQ(readBytes(file("default-1.bak")), c.work);
    ASSERT_EQ(runScript(), Stop::AtWait);
    expectMessage("Unsaved tiles kept in default-1.bak.  Press any key.", 15);
  } else {
    EXPECT_FALSE(std::filesystem::exists(file("default-1.bak")));
    EXPECT_EQ(runScript(), Stop::Idle) << "nothing to say";
  }
  EXPECT_EQ(readBytes(file("default.bak")), (Bytes{9, 9, 9}));
}

INSTANTIATE_TEST_SUITE_P(
    WorkFiles, StartUpTest,
    ::testing::Values(LeftOver{"Missing", false, {}, 0, false}, LeftOver{"Empty", true, {}, 0, false},
                      LeftOver{"HeaderOnly", true, {1}, -1, false},
                      LeftOver{"BlankTiles", true, tilesetBytes(2, {solidTile(0), solidTile(0)}), -1, false},
                      LeftOver{"OneValueCut", true, {1, 0, 0, 7}, -1, true},
                      LeftOver{"ASet", true, countingBytes(2563), -1, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WorkFileTest, TheNewestFiveBackupsAreKeptAndTheNewestIsNamed) {
  for (int n = 1; n <= 6; ++n) writeBytes(file("default-" + std::to_string(n) + ".bak"), {static_cast<std::uint8_t>(n)});
  writeBytes(file("default-x.bak"), {1});  // not one of the backups' names
  writeBytes(file("default.tsf"), tilesetBytes(1, {patternTile(1)}));
  start();
  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("Unsaved tiles kept in default-7.bak.  Press any key.", 15);
  EXPECT_EQ(folderFiles(), (std::vector<std::string>{"default-3.bak", "default-4.bak", "default-5.bak",
                                                     "default-6.bak", "default-7.bak", "default-x.bak"}));
  EXPECT_EQ(recordIn(readBytes(file("default-7.bak")), 0), patternTile(1));
}

TEST_F(WorkFileTest, AfterAKilledProcessTheNextStartPutsTheLoadedSetBackUnderItsName) {
  loadAndChangeA();
  nextRun();  // the process died: no hand-back, nothing closed properly

  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("Recovered A.tsf.  Press any key.", 15);
  press(" ");
  expectChangedAUnder("A.tsf", 1);
  EXPECT_EQ(folderFiles(), std::vector<std::string>{"A.tsf"}) << "the note of the loaded name is gone too";
  press("+");  // the new run starts its own work file
  EXPECT_EQ(readBytes(file("default.tsf")).size(), 515u);
  expectChangedAUnder("A.tsf", 1);
}

// Killed after a load, then an ordinary run with a move and "Q", then a third start: the set is
// under its name, and the second run's tiles are in a backup that no start replaces.
TEST_F(WorkFileTest, ALoadedSetSurvivesAKillAndTwoMoreStarts) {
  loadAndChangeA();
  nextRun();
  press(" ");
  paintAndNext(patternTile(3));
  quit();
  ASSERT_TRUE(ended);
  nextRun();
  press(" ");
  expectChangedAUnder("A.tsf", 1);
  EXPECT_EQ(recordIn(readBytes(file("default-1.bak")), 0), patternTile(3));
  nextRun();
  EXPECT_EQ(recordIn(readBytes(file("default-1.bak")), 0), patternTile(3));
  expectChangedAUnder("A.tsf", 1);
}

// The header gets its count only at a save or a hand-back: tiles drawn after the load, or in a set
// never saved, are counted when the next start puts the work away, so a load shows them.
TEST_F(WorkFileTest, LeftOverWorkCountsEveryTileDrawnInIt) {
  loadAndChangeA();
  paintAndNext(patternTile(5));  // tile 2, beyond the count the header had at the load
  nextRun();
  press(" ");
  Bytes bytes = readBytes(file("A.tsf"));
  EXPECT_EQ(headerOf(bytes), 2);
  EXPECT_EQ(recordIn(bytes, 1), patternTile(5));

  paintAndNext(patternTile(2));
  paintAndNext(patternTile(3));  // an unnamed set of two tiles and a blank third
  nextRun();
  press(" ");
  bytes = readBytes(file("default-1.bak"));
  EXPECT_EQ(headerOf(bytes), 2) << "the blank tile after the last drawn one is not counted";
  EXPECT_EQ(recordIn(bytes, 1), patternTile(3));
}

TEST_F(WorkFileTest, AKilledSetWhoseNameWasSavedOverIsKeptAsABackup) {
  loadAndChangeA();
  saveAs("A.tsf");  // the name holds a copy now, not the placeholder
  setTile(patternTile(9));
  press("-");  // tile 2 stored after the save
  const Bytes saved = readBytes(file("A.tsf"));
  const Bytes work = readBytes(file("default.tsf"));
  nextRun();

  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("Unsaved tiles kept in default-1.bak.  Press any key.", 15);
  EXPECT_EQ(readBytes(file("A.tsf")), saved);
  EXPECT_EQ(readBytes(file("default-1.bak")), withCount(work, 2));
}

// The tile on the screen was painted after the last move: every way out stores it first.
TEST_F(WorkFileTest, EveryWayOutStoresTheTileOnTheScreenBeforeTheHandBack) {
  const std::vector<std::pair<const char*, std::function<void()>>> waysOut = {
      {"Q", [&] { quit(); }},
      {"the window closed", [&] {
         host.quit();
         run();
         endProgram(*editor);
       }},
      {"the window closed on the help screen", [&] {
         key("H");
         host.quit();
         run();
         endProgram(*editor);
       }},
      {"another set loaded", [&] {
         writeBytes(file("B.tsf"), setA);
         loadFrom("B.tsf");
       }},
  };
  for (const auto& [label, leave] : waysOut) {
    SCOPED_TRACE(label);
    restart();
    writeBytes(file("A.tsf"), setA);
    loadFrom("A.tsf");
    setTile(patternTile(5));
    leave();
    EXPECT_EQ(recordIn(readBytes(file("A.tsf")), 0), patternTile(5));
  }
}

TEST_F(WorkFileTest, ClosingTheWindowAfterALoadHandsTheSetBack) {
  loadAndChangeA();
  host.quit();
  run();
  ASSERT_TRUE(quitRequested);
  endProgram(*editor);  // as the program's entry does on a quit request

  expectChangedAUnder("A.tsf", 2);
  EXPECT_EQ(folderFiles(), std::vector<std::string>{"A.tsf"});
  EXPECT_FALSE(editor->state.tilesetLoaded);
}

TEST_F(WorkFileTest, AQuitRequestInsideAPromptAfterALoadHandsTheSetBack) {
  loadAndChangeA();
  key("S");
  type("half");
  host.quit();
  run();
  ASSERT_TRUE(quitRequested);
  endProgram(*editor);
  expectChangedAUnder("A.tsf", 2);
  EXPECT_FALSE(std::filesystem::exists(file("half")));
}

TEST_F(WorkFileTest, TheHandBackHappensOnceHoweverOftenItIsAskedFor) {
  loadAndChangeA();
  handBackWorkFile(*editor);
  EXPECT_FALSE(editor->state.tilesetLoaded);
  writeBytes(file("default.tsf"), {5, 5, 5});  // a work file of a later run must not go anywhere
  handBackWorkFile(*editor);
  endProgram(*editor);
  expectChangedAUnder("A.tsf", 2);
  const Bytes work = readBytes(file("default.tsf"));
  EXPECT_EQ(Bytes(work.begin(), work.begin() + 3), (Bytes{5, 5, 5}));
}

TEST_F(WorkFileTest, WithoutAWorkFileTheHandBackLeavesTheNameAlone) {
  loadAndChangeA();
  saveAs("A.tsf");
  const Bytes saved = readBytes(file("A.tsf"));
  std::filesystem::remove(file("default.tsf"));
  quit();
  EXPECT_TRUE(ended);
  EXPECT_EQ(readBytes(file("A.tsf")), saved);
}

TEST_F(WorkFileTest, QuittingWithoutALoadLeavesTheWorkFileForTheNextStart) {
  start();
  paintAndNext(patternTile(3));
  setTile(patternTile(4));
  quit();
  const Bytes work = readBytes(file("default.tsf"));
  EXPECT_EQ(recordIn(work, 0), patternTile(3));
  EXPECT_EQ(recordIn(work, 1), patternTile(4)) << "the tile on the screen is stored at the end";
  nextRun();
  EXPECT_EQ(readBytes(file("default-1.bak")), withCount(work, 2)) << "counted, so that a load shows both tiles";
}

}  // namespace
}  // namespace tessoly::testing
