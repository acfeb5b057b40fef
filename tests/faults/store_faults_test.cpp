// A file operation that fails at any step of a save, a load, a hand-back or a move: no file is
// corrupted, no tile is lost, and the editor goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/run_editor.h"
#include "faults/fault_fixture.h"
#include "store/tileset_files.h"

namespace tessoly::testing {
namespace {

class FaultTest : public FaultSweepTest {
 protected:
  const Bytes setA = tilesetBytes(1, {patternTile(1), patternTile(2)}, 0xA1);
  const Bytes setB = tilesetBytes(3, {patternTile(4), patternTile(5), patternTile(6)}, 0xB2);

  // Set A loaded: tile 1 repainted and stored (the count grows to 2), tile 2 repainted on the
  // screen only.
  void loadAndChangeA() {
    writeBytes(file("A.tsf"), setA);
    writeBytes(file("B.tsf"), setB);
    loadFrom("A.tsf");
    paintAndNext(patternTile(7));
    setTile(patternTile(8));
  }
  void expectRecords(const Bytes& bytes, const std::vector<TileBuffer>& records) {
    for (std::size_t k = 0; k < records.size(); ++k)
      EXPECT_EQ(recordIn(bytes, static_cast<std::int64_t>(k)), records[k]) << "record " << k;
  }
  // The files that hold something of the user's: not the store's note of the loaded set's name,
  // which only the next start reads (the start-up tests check it), nor the empty work file that a
  // start begins.
  std::vector<std::string> userFiles() const {
    std::vector<std::string> names = folderFiles();
    std::erase(names, "default.nam");
    if (std::filesystem::exists(file("default.tsf")) && std::filesystem::file_size(file("default.tsf")) == 0)
      std::erase(names, "default.tsf");
    return names;
  }
  static Bytes withoutHeader(const Bytes& bytes) {
    return bytes.size() < 2 ? Bytes{} : Bytes(bytes.begin() + 2, bytes.end());
  }
};

TEST_F(FaultTest, Save) {
  Bytes old(4000);
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i * 13 + 5);
  Bytes expected =
      tilesetBytes(3, {patternTile(1), patternTile(2), patternTile(3), solidTile(0), solidTile(0)}, old[2]);
  expected.insert(expected.end(), old.begin() + 2563, old.end());

  sweepEveryOperation(
      [&] {
        paintAndNext(patternTile(1));
        paintAndNext(patternTile(2));
        setTile(patternTile(3));
        writeBytes(file("out.tsf"), old);
      },
      [&] { saveAs("out.tsf"); },
      [&](bool) {
        const Bytes out = readBytes(file("out.tsf"));
        EXPECT_TRUE(out == old || out == expected) << "the file is either untouched or completely saved";
        EXPECT_EQ(userFiles(), (std::vector<std::string>{"default.tsf", "out.tsf"})) << "no temporary file";
        EXPECT_EQ(tile(), patternTile(3));
        EXPECT_EQ(editor->state.tileCount, 3);
        EXPECT_EQ(editor->state.currentTile, 2);
        const Bytes work = readBytes(file("default.tsf"));
        expectRecords(work, {patternTile(1), patternTile(2)});
        const TileBuffer third = recordIn(work, 2);
        EXPECT_TRUE(third == solidTile(0) || third == patternTile(3));

        press("-");
        EXPECT_EQ(tile(), patternTile(2));
        expectRecords(readBytes(file("default.tsf")), {patternTile(1), patternTile(2), patternTile(3)});
        EXPECT_FALSE(ended);
      });
}

struct Move {
  const char* key;
  std::int16_t current;  // after the move
  int shown;             // the pattern shown after the move
  bool storesEdit;       // whether the edited tile 2 is stored
};

class MoveFaultTest : public FaultTest, public ::testing::WithParamInterface<Move> {};

TEST_P(MoveFaultTest, LeavesTheWorkFileAndTheEditorAsTheyWereOrMovesCompletely) {
  const Move& move = GetParam();
  Bytes before;
  sweepEveryOperation(
      [&] {
        paintAndNext(patternTile(1));
        paintAndNext(patternTile(2));
        paintAndNext(patternTile(3));
        press("-");
        press("-");
        setTile(patternTile(9));  // tile 2 edited
        before = readBytes(file("default.tsf"));
      },
      [&] {
        key(move.key);
        key(" ");  // closes the message, or reaches the main loop and does nothing
        run();
      },
      [&](bool) {
        const bool moved = tile() != patternTile(9);
        if (!moved) {
          EXPECT_EQ(editor->state.currentTile, 1);
          EXPECT_EQ(readBytes(file("default.tsf")), before);
          press(move.key);  // the editor goes on: the same key now works
        }
        EXPECT_EQ(editor->state.currentTile, move.current);
        EXPECT_EQ(editor->state.tileCount, 4);
        EXPECT_EQ(tile(), patternTile(move.shown));
        const Bytes work = readBytes(file("default.tsf"));
        expectRecords(work, {patternTile(1), move.storesEdit ? patternTile(9) : patternTile(2), patternTile(3)});
        EXPECT_EQ(work.size(), before.size());
      });
}

INSTANTIATE_TEST_SUITE_P(Keys, MoveFaultTest,
                         ::testing::Values(Move{"+", 2, 3, true}, Move{"-", 0, 1, true}, Move{"3", 1, 3, false}),
                         [](const auto& info) {
                           const std::string key = info.param.key;
                           if (key == "+") return std::string("Plus");
                           return key == "-" ? std::string("Minus") : std::string("Digit");
                         });

TEST_F(FaultTest, LoadWhileAnotherSetIsLoaded) {
  Bytes work;
  sweepEveryOperation(
      [&] {
        loadAndChangeA();
        work = readBytes(file("default.tsf"));
      },
      [&] { loadFrom("B.tsf", 1); },
      [&](bool) {
        const std::vector<std::string> files = userFiles();
        if (editor->store.loadedTilesetName == "B.tsf") {
          EXPECT_EQ(readBytes(file("default.tsf")), setB);
          EXPECT_TRUE(readBytes(file("B.tsf")).empty());
          expectRecords(readBytes(file("A.tsf")), {patternTile(7), patternTile(8)});
          EXPECT_EQ(editor->state.tileCount, 3);
          EXPECT_EQ(tile(), patternTile(4));
        } else {
          EXPECT_EQ(files, (std::vector<std::string>{"A.tsf", "B.tsf", "default.tsf"}));
          EXPECT_TRUE(editor->store.tilesetLoaded);
          EXPECT_EQ(editor->store.loadedTilesetName, "A.tsf");
          EXPECT_EQ(editor->state.tileCount, 2);
          EXPECT_EQ(editor->state.currentTile, 1);
          EXPECT_EQ(tile(), patternTile(8));
          EXPECT_TRUE(readBytes(file("A.tsf")).empty());
          EXPECT_EQ(readBytes(file("B.tsf")), setB);
          // The tile on the screen may have been stored first, as a move stores it.
          const Bytes now = readBytes(file("default.tsf"));
          EXPECT_EQ(recordIn(now, 0), patternTile(7));
          EXPECT_TRUE(recordIn(now, 1) == patternTile(2) || recordIn(now, 1) == patternTile(8));
          press("-");
        }
        quit();
        ASSERT_TRUE(ended);
        const Bytes a = readBytes(file("A.tsf"));
        EXPECT_EQ(headerOf(a), 2);
        expectRecords(a, {patternTile(7), patternTile(8)});
        EXPECT_EQ(headerOf(readBytes(file("B.tsf"))), 3);
        expectRecords(readBytes(file("B.tsf")), {patternTile(4), patternTile(5), patternTile(6)});
        EXPECT_EQ(userFiles(), (std::vector<std::string>{"A.tsf", "B.tsf"}));
      });
}

TEST_F(FaultTest, LoadOverAnUnnamedSet) {
  Bytes work;
  sweepEveryOperation(
      [&] {
        writeBytes(file("B.tsf"), setB);
        paintAndNext(patternTile(1));
        setTile(patternTile(2));
        work = readBytes(file("default.tsf"));
      },
      [&] { loadFrom("B.tsf", 1); },
      [&](bool) {
        if (editor->store.tilesetLoaded) {
          EXPECT_EQ(readBytes(file("default.tsf")), setB);
          EXPECT_TRUE(readBytes(file("B.tsf")).empty());
          EXPECT_EQ(tile(), patternTile(4));
          expectRecords(readBytes(file("default-1.bak")), {patternTile(1), patternTile(2)});
        } else {
          // The tile on the screen may have been stored first, as a move stores it.
          // Its count may have been raised to cover both tiles on the way to the backup.
          const Bytes now = readBytes(file("default.tsf"));
          const Bytes kept(now.begin(), now.begin() + static_cast<long>(work.size()));
          EXPECT_TRUE(kept == work || kept == withCount(work, 2));
          EXPECT_TRUE(now.size() == work.size() || recordIn(now, 1) == patternTile(2));
          EXPECT_EQ(readBytes(file("B.tsf")), setB);
          EXPECT_EQ(userFiles(), (std::vector<std::string>{"B.tsf", "default.tsf"}));
          EXPECT_EQ(tile(), patternTile(2));
          EXPECT_EQ(editor->state.currentTile, 1);
        }
      });
}

TEST_F(FaultTest, LoadTheLoadedSetAgain) {
  Bytes work;
  sweepEveryOperation(
      [&] {
        loadAndChangeA();
        press("-");  // tile 2 stored; tile 1 (pattern 7) on the screen
        work = readBytes(file("default.tsf"));
      },
      [&] { loadFrom("A.tsf", 1); },
      [&](bool) {
        EXPECT_TRUE(editor->store.tilesetLoaded);
        EXPECT_EQ(editor->store.loadedTilesetName, "A.tsf");
        EXPECT_EQ(editor->state.tileCount, 2);
        EXPECT_EQ(editor->state.currentTile, 0);
        EXPECT_EQ(tile(), patternTile(7));
        EXPECT_TRUE(readBytes(file("A.tsf")).empty());
        EXPECT_EQ(withoutHeader(readBytes(file("default.tsf"))), withoutHeader(work));
        quit();
        ASSERT_TRUE(ended);
        const Bytes a = readBytes(file("A.tsf"));
        EXPECT_EQ(headerOf(a), 2);
        expectRecords(a, {patternTile(7), patternTile(8)});
      });
}

TEST_F(FaultTest, QuitAfterALoad) {
  sweepEveryOperation(
      [&] {
        loadAndChangeA();
        press("-");
      },
      [&] { quit(); },
      [&](bool) {
        if (!ended) {
          EXPECT_TRUE(editor->store.tilesetLoaded);
          EXPECT_TRUE(readBytes(file("A.tsf")).empty());
          expectRecords(readBytes(file("default.tsf")), {patternTile(7), patternTile(8)});
          press("+");  // the editor goes on
          quit();
          ASSERT_TRUE(ended);
        }
        const Bytes a = readBytes(file("A.tsf"));
        EXPECT_EQ(headerOf(a), 2);
        expectRecords(a, {patternTile(7), patternTile(8)});
        EXPECT_EQ(userFiles(), (std::vector<std::string>{"A.tsf", "B.tsf"}));
      });
}

TEST_F(FaultTest, WindowClosedAfterALoad) {
  sweepEveryOperation(
      [&] {
        loadAndChangeA();
        press("-");
      },
      [&] {
        host.quit();
        run();
        endProgram(*editor);
      },
      [&](bool) {
        ASSERT_TRUE(quitRequested);
        if (readBytes(file("A.tsf")).empty()) {
          nextRun();  // the set was not handed back: the next start puts it back under its name
          expectRecords(readBytes(file("A.tsf")), {patternTile(7), patternTile(8)});
        } else {
          expectRecords(readBytes(file("A.tsf")), {patternTile(7), patternTile(8)});
          EXPECT_FALSE(std::filesystem::exists(file("default.tsf")));
        }
      });
}

// A start after a kill: the set goes back under its name, or the start fails and changes nothing,
// so that the start after it still finds the set.
TEST_F(FaultTest, RecoveryAtStartUp) {
  Bytes work;
  sweepEveryOperation(
      [&] {
        loadAndChangeA();
        press("-");
        work = readBytes(file("default.tsf"));
        editor.reset();  // killed: nothing handed back
        pc.reset();
        pc = std::make_unique<Pc>(host, folder->path());
        editor = std::make_unique<Editor>(*pc);
      },
      [&] {
        try {
          clearWorkFile(*editor);  // the recovery part of the start
        } catch (const DosError&) {
          // A start that fails ends the program with its message.
        }
      },
      [&](bool) {
        // The set goes back with its count raised to cover tile 2, stored after the load.
        const Bytes counted = withCount(work, 2);
        if (readBytes(file("A.tsf")).empty()) {
          const Bytes now = readBytes(file("default.tsf"));
          EXPECT_TRUE(now == work || now == counted) << "the set is whole in the work file";
          nextRun();
        }
        EXPECT_EQ(readBytes(file("A.tsf")), counted);
        EXPECT_EQ(userFiles(), (std::vector<std::string>{"A.tsf", "B.tsf"}));
      });
}

}  // namespace
}  // namespace tessoly::testing
