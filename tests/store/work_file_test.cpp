// The work file at start-up, and the loaded set handed back however the program ends.
#include <gtest/gtest.h>

#include <filesystem>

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
    writeFile("A.tsf", setA);
    start();
    loadFrom("A.tsf");
    paintAndNext(patternTile(7));
  }
  void expectChangedAUnder(const std::string& name, std::int16_t count) {
    const Bytes bytes = fileBytes(name);
    EXPECT_EQ(headerOf(bytes), count);
    EXPECT_EQ(recordIn(bytes, 0), patternTile(7));
  }
};

struct LeftOver {
  const char* label;
  bool workFile;
  std::size_t workLength;
  bool olderBackup;
  // What start-up leaves: the work file's length (-1: none) and the backup's content.
  long workAfter;
  bool backupHoldsWork;
};

class StartUpTest : public WorkFileTest, public ::testing::WithParamInterface<LeftOver> {};

TEST_P(StartUpTest, KeepsALeftOverWorkFileThatHoldsDataAsABackup) {
  const LeftOver& c = GetParam();
  Bytes work(c.workLength);
  for (std::size_t i = 0; i < work.size(); ++i) work[i] = static_cast<std::uint8_t>(i + 1);
  if (c.workFile) writeFile("default.tsf", work);
  if (c.olderBackup) writeFile("default.bak", {9, 9, 9});
  start();

  if (c.workAfter < 0) {
    EXPECT_FALSE(std::filesystem::exists(file("default.tsf")));
  } else {
    ASSERT_TRUE(std::filesystem::exists(file("default.tsf")));
    EXPECT_EQ(fileBytes("default.tsf").size(), static_cast<std::size_t>(c.workAfter));
  }
  if (c.backupHoldsWork) {
    EXPECT_EQ(fileBytes("default.bak"), work);
  } else if (c.olderBackup) {
    EXPECT_EQ(fileBytes("default.bak"), (Bytes{9, 9, 9}));
  } else {
    EXPECT_FALSE(std::filesystem::exists(file("default.bak")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkFiles, StartUpTest,
    ::testing::Values(LeftOver{"Missing", false, 0, false, 0, false}, LeftOver{"Empty", true, 0, true, 0, false},
                      LeftOver{"OneByte", true, 1, false, -1, true}, LeftOver{"ASet", true, 2563, false, -1, true},
                      LeftOver{"ASetOverAnOlderBackup", true, 515, true, -1, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WorkFileTest, AfterAKilledProcessTheNextStartKeepsTheLoadedSetAsABackup) {
  loadAndChangeA();
  nextRun();  // the process died: no hand-back, nothing closed properly

  expectChangedAUnder("default.bak", 1);
  EXPECT_TRUE(fileBytes("A.tsf").empty());
  EXPECT_FALSE(std::filesystem::exists(file("default.tsf")));
  press("+");  // the new run starts its own work file
  EXPECT_EQ(fileBytes("default.tsf").size(), 515u);
  expectChangedAUnder("default.bak", 1);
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
  writeFile("default.tsf", {5, 5, 5});  // a work file of a later run must not go anywhere
  handBackWorkFile(*editor);
  endProgram(*editor);
  expectChangedAUnder("A.tsf", 2);
  EXPECT_EQ(fileBytes("default.tsf"), (Bytes{5, 5, 5}));
}

TEST_F(WorkFileTest, WithoutAWorkFileTheHandBackLeavesTheNameAlone) {
  loadAndChangeA();
  saveAs("A.tsf");
  const Bytes saved = fileBytes("A.tsf");
  std::filesystem::remove(file("default.tsf"));
  quit();
  EXPECT_TRUE(ended);
  EXPECT_EQ(fileBytes("A.tsf"), saved);
}

TEST_F(WorkFileTest, QuittingWithoutALoadLeavesTheWorkFileForTheNextStart) {
  start();
  paintAndNext(patternTile(3));
  const Bytes work = fileBytes("default.tsf");
  quit();
  EXPECT_EQ(fileBytes("default.tsf"), work);
  nextRun();
  EXPECT_EQ(fileBytes("default.bak"), work);
}

}  // namespace
}  // namespace tessoly::testing
