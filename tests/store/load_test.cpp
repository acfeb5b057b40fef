// "L": loading a set, the placeholder under its name, and loads that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "store/store_fixture.h"

namespace tessoly::testing {
namespace {

class LoadTest : public StoreTest {
 protected:
  const Bytes setA = tilesetBytes(1, {patternTile(1), patternTile(2)}, 0xA1);
  const Bytes setB = tilesetBytes(3, {patternTile(4), patternTile(5), patternTile(6)}, 0xB2);

  // Set A loaded and changed: tile 1 repainted and stored by "+", which also grows the count to 2;
  // tile 2 repainted on the screen only.
  void startWithChangedA() {
    writeBytes(file("A.tsf"), setA);
    writeBytes(file("B.tsf"), setB);
    start();
    loadFrom("A.tsf");
    paintAndNext(patternTile(7));
    setTile(patternTile(8));
  }

  // The colours of the status texts: after a load they show in colour 28 until the next redraw.
  int statusPixelsOf(int colour) const {
    int n = 0;
    for (int y = 190; y < 200; ++y)
      for (int x = 0; x < 320; ++x) n += pixel(x, y) == colour;
    return n;
  }
};

TEST_F(LoadTest, ALoadShowsTileOneOfTheSetAndItsCountWhereverTheEditorWas) {
  writeBytes(file("five.tsf"), tilesetBytes(5, {patternTile(10), patternTile(11)}));
  start();
  for (int i = 0; i < 6; ++i) paintAndNext(patternTile(i));
  ASSERT_EQ(editor->state.currentTile, 6);
  const Bytes five = readBytes(file("five.tsf"));

  loadFrom("five.tsf", 1);  // the message about the unnamed set's backup waits for a key
  EXPECT_EQ(tile(), patternTile(10));
  EXPECT_EQ(editor->state.tileCount, 5);
  EXPECT_EQ(editor->state.currentTile, 0);
  EXPECT_GT(statusPixelsOf(28), 0);
  EXPECT_EQ(statusPixelsOf(13), 0) << "the status texts are drawn over in colour 28";

  EXPECT_EQ(readBytes(file("default.tsf")), five) << "the named file is the work file now, header included";
  EXPECT_TRUE(std::filesystem::exists(file("five.tsf")));
  EXPECT_TRUE(readBytes(file("five.tsf")).empty()) << "an empty placeholder keeps the name's place";
  EXPECT_EQ(folderFiles(), (std::vector<std::string>{"default-1.bak", "default.nam", "default.tsf", "five.tsf"}));
  const Bytes kept = readBytes(file("default-1.bak"));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(recordIn(kept, i), patternTile(i)) << "the unnamed set is kept, tile " << i;

  quit();
  EXPECT_EQ(folderFiles(), (std::vector<std::string>{"default-1.bak", "five.tsf"}));
}

TEST_F(LoadTest, ALoadOverAnUnnamedSetSaysWhereItIsKept) {
  writeBytes(file("B.tsf"), setB);
  start();
  setTile(patternTile(1));  // drawn, not stored by a move: the load stores it first
  key("L");
  type("B.tsf\r");
  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("Unsaved tiles kept in default-1.bak.  Press any key.", 15);
  EXPECT_EQ(recordIn(readBytes(file("default-1.bak")), 0), patternTile(1));
}

TEST_F(LoadTest, QuitHandsTheSetBackWithTheCountItHasNow) {
  startWithChangedA();
  press("-");  // stores tile 2
  EXPECT_TRUE(readBytes(file("A.tsf")).empty());
  quit();
  ASSERT_TRUE(ended);

  EXPECT_EQ(folderFiles(), (std::vector<std::string>{"A.tsf", "B.tsf"})) << "the work file is gone";
  const Bytes back = readBytes(file("A.tsf"));
  EXPECT_EQ(headerOf(back), 2) << "the count grew from 1 to 2 during the run";
  EXPECT_EQ(back[2], 0xA1);
  EXPECT_EQ(recordIn(back, 0), patternTile(7));
  EXPECT_EQ(recordIn(back, 1), patternTile(8));
}

TEST_F(LoadTest, AnEmptyAnswerKeepsTheEarlierName) {
  startWithChangedA();
  loadFrom("", 1);
  EXPECT_EQ(editor->store.loadedTilesetName, "A.tsf");
  EXPECT_EQ(tile(), patternTile(8));
  quit();
  EXPECT_EQ(recordIn(readBytes(file("A.tsf")), 0), patternTile(7));
}

TEST_F(LoadTest, LoadingAnotherSetHandsTheLoadedOneBackFirst) {
  startWithChangedA();
  const Bytes work = readBytes(file("default.tsf"));
  loadFrom("B.tsf");

  Bytes expectedA = work;
  expectedA[0] = 2;  // the count as it was when B was loaded
  // Tile 2, on the screen only, is stored as a move would store it.
  const Bytes tile2 = tilesetBytes(0, {patternTile(8)});
  expectedA.resize(3 + 2 * 512);
  std::copy(tile2.begin() + 3, tile2.end(), expectedA.begin() + 3 + 512);
  EXPECT_EQ(readBytes(file("A.tsf")), expectedA);
  EXPECT_EQ(readBytes(file("default.tsf")), setB);
  EXPECT_TRUE(readBytes(file("B.tsf")).empty());
  EXPECT_EQ(editor->store.loadedTilesetName, "B.tsf");
  EXPECT_EQ(tile(), patternTile(4));

  quit();
  EXPECT_EQ(readBytes(file("A.tsf")), expectedA);
  EXPECT_EQ(readBytes(file("B.tsf")), setB);
  EXPECT_EQ(folderFiles(), (std::vector<std::string>{"A.tsf", "B.tsf"}));
}

TEST_F(LoadTest, LoadingTheLoadedSetAgainWorks) {
  startWithChangedA();
  press("-");
  loadFrom(".\\A.tsf");

  EXPECT_TRUE(editor->store.tilesetLoaded);
  EXPECT_EQ(editor->state.tileCount, 2) << "the count the hand-back wrote into the header";
  EXPECT_EQ(editor->state.currentTile, 0);
  EXPECT_EQ(tile(), patternTile(7));
  EXPECT_TRUE(readBytes(file("A.tsf")).empty());
  press("+");
  EXPECT_EQ(tile(), patternTile(8));

  quit();
  const Bytes back = readBytes(file("A.tsf"));
  EXPECT_EQ(headerOf(back), 2);
  EXPECT_EQ(recordIn(back, 0), patternTile(7));
  EXPECT_EQ(recordIn(back, 1), patternTile(8));
}

TEST_F(LoadTest, ASetSavedUnderItsOwnNameIsReplacedAtQuitByTheWorkFileWithTheNewerCount) {
  startWithChangedA();
  saveAs("A.tsf");
  EXPECT_EQ(headerOf(readBytes(file("A.tsf"))), 2);
  paintAndNext(patternTile(9));  // tile 2 stored, count 3
  quit();

  const Bytes back = readBytes(file("A.tsf"));
  EXPECT_EQ(headerOf(back), 3);
  EXPECT_EQ(recordIn(back, 1), patternTile(9));
}

// Loads that fail leave everything as it was: the loaded set, its name, the work file, the editor
// and the folder, including the file that the load was asked for.
struct FailedLoad {
  const char* label;
  const char* answer;
  const char* message;  // empty: the "no file" error
  void (*prepare)(const std::filesystem::path& folder);
};

void nothing(const std::filesystem::path&) {}
void emptyFile(const std::filesystem::path& folder) { writeBytes(folder / "empty.tsf", {}); }
void aFolder(const std::filesystem::path& folder) { std::filesystem::create_directory(folder / "sets"); }

const FailedLoad kFailedLoads[] = {
    {"MissingFile", "missing.tsf", "", nothing},
    {"EmptyFile", "empty.tsf", "", emptyFile},
    {"MissingFolder", "nowhere\\a.tsf", "", nothing},
    {"TheWorkFileItself", ".\\default.tsf", "", nothing},
    {"AFolder", "sets", "Permission denied", aFolder},
};

class FailedLoadTest : public LoadTest, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedLoadTest, ChangesNothing) {
  const FailedLoad& failure = GetParam();
  startWithChangedA();
  failure.prepare(folder->path());
  const Bytes work = readBytes(file("default.tsf"));
  const std::vector<std::string> files = folderFiles();
  const EditorState state = editor->state;
  const StoreState store = editor->store;

  key("L");
  type(std::string(failure.answer) + "\r");
  ASSERT_EQ(runScript(), Stop::AtWait);
  if (*failure.message) {
    expectMessage(failure.message, 15);
  } else {
    expectMessage("No file name entered or the file doesn't exist sucka.", 15);
  }
  press(" ");

  EXPECT_EQ(folderFiles(), files);
  EXPECT_EQ(readBytes(file("default.tsf")), work);
  EXPECT_TRUE(readBytes(file("A.tsf")).empty());
  EXPECT_EQ(editor->store.tilesetLoaded, store.tilesetLoaded);
  EXPECT_EQ(editor->store.loadedTilesetName, store.loadedTilesetName);
  EXPECT_EQ(editor->state.tileCount, state.tileCount);
  EXPECT_EQ(editor->state.currentTile, state.currentTile);
  EXPECT_EQ(tile(), patternTile(8));

  press("-");  // the editor goes on, and the set is still the one being edited
  EXPECT_EQ(tile(), patternTile(7));
  quit();
  EXPECT_EQ(recordIn(readBytes(file("A.tsf")), 1), patternTile(8));
}

INSTANTIATE_TEST_SUITE_P(Names, FailedLoadTest, ::testing::ValuesIn(kFailedLoads),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LoadTest, AFailedLoadKeepsAnUnnamedSet) {
  start();
  paintAndNext(patternTile(1));
  const Bytes work = readBytes(file("default.tsf"));
  loadFrom("missing.tsf", 1);
  EXPECT_EQ(readBytes(file("default.tsf")), work);
  EXPECT_FALSE(editor->store.tilesetLoaded);
  EXPECT_EQ(folderFiles(), std::vector<std::string>{"default.tsf"});
}

}  // namespace
}  // namespace tessoly::testing
