// The work file at start-up, and the loaded set handed back however the program ends.
#include <gtest/gtest.h>

#include <algorithm>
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

class StartUpTest;

struct LeftOver {
  const char* label;
  // What the last run left in the folder: files written as they are, or a run of the editor that
  // ended without handing a loaded set back.
  std::function<void(StartUpTest&)> leave;
  const char* message;  // what the start says, waiting for a key; nullptr: nothing
  std::function<void(StartUpTest&)> check;  // the folder after the start
};
void PrintTo(const LeftOver& c, std::ostream* out) { *out << c.label; }

const Bytes kUsersBackup = {9, 9, 9};  // the user's own default.bak, or a backup of an older version
const char* const kKept = "Unsaved tiles kept in default-1.bak.  Press any key.";

class StartUpTest : public WorkFileTest, public ::testing::WithParamInterface<LeftOver> {
 public:
  Bytes leftWork;  // the work file the last run left
  Bytes savedA;    // A.tsf as the last run saved it

  using WorkFileTest::expectChangedAUnder;
  using WorkFileTest::file;
  using WorkFileTest::folderFiles;
  using WorkFileTest::loadAndChangeA;
  using WorkFileTest::paintAndNext;
  using WorkFileTest::press;
  using WorkFileTest::quit;
  using WorkFileTest::saveAs;
  using WorkFileTest::setTile;
  using WorkFileTest::start;
};

// A work file of these bytes, beside the user's default.bak.
std::function<void(StartUpTest&)> leaves(Bytes work) {
  return [work](StartUpTest& t) {
    writeBytes(t.file("default.tsf"), work);
    writeBytes(t.file("default.bak"), kUsersBackup);
    t.leftWork = work;
  };
}

// The start begins an empty work file and keeps nothing.
void startsEmpty(StartUpTest& t) {
  ASSERT_TRUE(std::filesystem::exists(t.file("default.tsf")));
  EXPECT_EQ(readBytes(t.file("default.tsf")).size(), 0u);
  EXPECT_FALSE(std::filesystem::exists(t.file("default-1.bak")));
}

// A left-over work file without tiles is cleared: nothing to keep.
void dropsTheWork(StartUpTest& t) {
  EXPECT_EQ(readBytes(t.file("default.tsf")).size(), 0u);
  EXPECT_FALSE(std::filesystem::exists(t.file("default-1.bak")));
}

// A left-over work file with tiles is kept whole as the newest backup, and the run starts its own.
void keepsTheWork(StartUpTest& t) {
  EXPECT_EQ(readBytes(t.file("default.tsf")).size(), 0u);
  EXPECT_EQ(readBytes(t.file("default-1.bak")), t.leftWork);
}

Bytes countingBytes(std::size_t length) {
  Bytes bytes(length);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  return bytes;
}

// Whatever the last run left, the start never replaces the user's default.bak nor makes one.
TEST_P(StartUpTest, PutsTheLeftOverWorkAway) {
  const LeftOver& c = GetParam();
  c.leave(*this);
  const bool usersBackup = std::filesystem::exists(file("default.bak"));
  nextRun();

  if (c.message) {
    ASSERT_TRUE((runScript() == Stop::AtWait));
    expectMessage(c.message, 15);
  } else {
    EXPECT_FALSE((runScript() == Stop::AtWait)) << "nothing to say";
  }
  c.check(*this);
  if (usersBackup) {
    EXPECT_EQ(readBytes(file("default.bak")), kUsersBackup);
  } else {
    EXPECT_FALSE(std::filesystem::exists(file("default.bak")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkFiles, StartUpTest,
    ::testing::Values(
        LeftOver{"Missing", [](StartUpTest&) {}, nullptr, startsEmpty},
        LeftOver{"Empty", leaves({}), nullptr, startsEmpty},
        LeftOver{"HeaderOnly", leaves({1}), nullptr, dropsTheWork},
        LeftOver{"BlankTiles", leaves(tilesetBytes(2, {solidTile(0), solidTile(0)})), nullptr, dropsTheWork},
        LeftOver{"OneValueCut", leaves({1, 0, 0, 7}), kKept, keepsTheWork},
        LeftOver{"OneValue", leaves({1, 0, 0, 5, 0}), kKept, keepsTheWork},
        LeftOver{"ASet", leaves(countingBytes(2563)), kKept, keepsTheWork},
        // "Q" without a load leaves the work file, the tile on the screen stored at the end; the
        // next start counts both tiles, so that a load shows them.
        LeftOver{"DrawnThenQuit",
                 [](StartUpTest& t) {
                   t.start();
                   t.paintAndNext(patternTile(3));
                   t.setTile(patternTile(4));
                   t.quit();
                   t.leftWork = readBytes(t.file("default.tsf"));
                   EXPECT_EQ(recordIn(t.leftWork, 0), patternTile(3));
                   EXPECT_EQ(recordIn(t.leftWork, 1), patternTile(4)) << "the tile on the screen is stored at the end";
                 },
                 kKept, [](StartUpTest& t) { EXPECT_EQ(readBytes(t.file("default-1.bak")), withCount(t.leftWork, 2)); }},
        // Killed after a load: the loaded set goes back under its name, counting the tile "+" added.
        LeftOver{"Named", [](StartUpTest& t) { t.loadAndChangeA(); }, "Recovered A.tsf.  Press any key.",
                 [](StartUpTest& t) {
                   t.press(" ");
                   t.expectChangedAUnder("A.tsf", 2);
                   EXPECT_EQ(t.folderFiles(), (std::vector<std::string>{"A.tsf", "default.tsf"}))
                       << "the note of the loaded name is gone too";
                   t.paintAndNext(patternTile(8));  // the new run has its own work file
                   EXPECT_EQ(readBytes(t.file("default.tsf")).size(), 515u);
                   t.expectChangedAUnder("A.tsf", 2);
                 }},
        // Killed after a load and a save under the loaded name: the name holds a copy now, not the
        // placeholder, and the tiles stored after the save are kept as a backup.
        LeftOver{"NamedSavedOver",
                 [](StartUpTest& t) {
                   t.loadAndChangeA();
                   t.saveAs("A.tsf");
                   t.setTile(patternTile(9));
                   t.press("-");  // tile 2 stored after the save
                   t.savedA = readBytes(t.file("A.tsf"));
                   t.leftWork = readBytes(t.file("default.tsf"));
                 },
                 kKept,
                 [](StartUpTest& t) {
                   EXPECT_EQ(readBytes(t.file("A.tsf")), t.savedA);
                   EXPECT_EQ(readBytes(t.file("default-1.bak")), withCount(t.leftWork, 2));
                 }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WorkFileTest, TheNewestTwentyBackupsAreKeptAndTheNewestIsNamed) {
  for (int n = 1; n <= 21; ++n) writeBytes(file("default-" + std::to_string(n) + ".bak"), {static_cast<std::uint8_t>(n)});
  writeBytes(file("default-x.bak"), {1});  // not one of the backups' names
  writeBytes(file("default.tsf"), tilesetBytes(1, {patternTile(1)}));
  start();
  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("Unsaved tiles kept in default-22.bak.  Press any key.", 15);
  std::vector<std::string> kept;
  for (int n = 3; n <= 22; ++n) kept.push_back("default-" + std::to_string(n) + ".bak");
  kept.push_back("default-x.bak");
  kept.push_back("default.tsf");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folderFiles(), kept);
  EXPECT_EQ(recordIn(readBytes(file("default-22.bak")), 0), patternTile(1));
}

// A side record damaged into a negative tile number is set aside: the start goes on and keeps the
// left-over work as it is, where it used to fail on a record that cannot be found.
TEST_F(WorkFileTest, ASideRecordWithANegativeTileNumberIsIgnored) {
  writeBytes(file("default.tsf"), tilesetBytes(1, {patternTile(1)}));
  Bytes side = {1, 0xFF, 0xFF, 1, 0};  // with a tile: number -1, count 1
  const Bytes set = tilesetBytes(1, {patternTile(2)});
  side.insert(side.end(), set.begin() + 3, set.begin() + 3 + 512);  // the tile's values
  writeBytes(file("default.cur"), side);
  start();
  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("Unsaved tiles kept in default-1.bak.  Press any key.", 15);
  EXPECT_EQ(recordIn(readBytes(file("default-1.bak")), 0), patternTile(1));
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
  expectChangedAUnder("A.tsf", 2);
  EXPECT_EQ(recordIn(readBytes(file("default-1.bak")), 0), patternTile(3));
  nextRun();
  EXPECT_EQ(recordIn(readBytes(file("default-1.bak")), 0), patternTile(3));
  expectChangedAUnder("A.tsf", 2);
}

// The header gets its count only at a save or a hand-back: tiles added after the load, or drawn in
// a set never saved, are counted when the next start puts the work away, so a load shows them.
TEST_F(WorkFileTest, LeftOverWorkCountsEveryTileDrawnInIt) {
  loadAndChangeA();
  paintAndNext(patternTile(5));  // tile 2, beyond the count the header had at the load
  nextRun();
  press(" ");
  Bytes bytes = readBytes(file("A.tsf"));
  EXPECT_EQ(headerOf(bytes), 3) << "the count the status line showed";
  EXPECT_EQ(recordIn(bytes, 1), patternTile(5));

  paintAndNext(patternTile(2));
  paintAndNext(patternTile(3));  // an unnamed set of two tiles and a blank third
  nextRun();
  press(" ");
  bytes = readBytes(file("default-1.bak"));
  EXPECT_EQ(headerOf(bytes), 2) << "the blank tile after the last drawn one is not counted";
  EXPECT_EQ(recordIn(bytes, 1), patternTile(3));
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
  EXPECT_FALSE(editor->store.tilesetLoaded);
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
  EXPECT_FALSE(editor->store.tilesetLoaded);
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

}  // namespace
}  // namespace tessoly::testing
