// Commands that write files, with the n-th open, read, write, rename, remove or flush failing in
// turn: each either fails whole (its message shown, one key takes it, nothing changed, no tile
// lost) or completes whole, and the editor goes on. The store's own fault tests cover loading,
// moves within the set, a save over a longer file and the hand-back after a load; these cover a
// save under a new name and under the loaded name, a move that grows the set, the hand-back over
// a copy saved under the loaded name, the end by a quit request, palette saves and the export.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/run_editor.h"
#include "faults/fault_fixture.h"
#include "platform/keys.h"

namespace tessoly::testing {
namespace {

class CommandFaultTest;

const Message kFaultShown{kFaultMessage, 15};
const Message kExportFailed{"PCX Export failed.  Press any key.", 29};

struct Scenario {
  const char* name;
  // Builds the situation the command starts from.
  std::function<void(CommandFaultTest&)> prepare;
  // Queues the command's keys, up to its first key wait.
  std::function<void(CommandFaultTest&)> command;
  // What the failure shows; the fault's own message unless the command reports it its own way.
  Message failure = kFaultShown;
  // Files that a failed command may leave as the successful run leaves them, not as they were:
  // the work file when the command stores the tile being edited before its real work.
  std::vector<std::string> mayBeDoneOnFailure{};
  // A hand-back that fails may already have written the set's current count into the work file.
  bool countMayBeWrittenOnFailure = false;
  // The end of the program stores the tile on the screen first, as a move stores it; when what
  // follows fails, that store stays done.
  bool tileMayBeStoredOnFailure = false;
};

class CommandFaultTest : public FaultSweepTest,
                         public ::testing::WithParamInterface<std::tuple<Scenario, FileOperation>> {
 public:
  void typed(const std::string& command, const std::string& answer) {
    key(command);
    type(answer + "\r");
  }
  using FaultSweepTest::buildLoadedSet;
  using FaultSweepTest::buildThreeTiles;
  using FaultSweepTest::key;
  using FaultSweepTest::press;
  using FaultSweepTest::saveAs;
  using FaultSweepTest::file;

  // The command from its start to its end, keys for its waits included; what it ends in.
  World runWithoutFault(const Scenario& scenario) {
    restart();
    scenario.prepare(*this);
    scenario.command(*this);
    while (runScript() == Stop::AtWait) key(" ");
    return capture();
  }
};

Bytes filler(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return bytes;
}

const Scenario kScenarios[] = {
    {"SaveUnderANewName", [](CommandFaultTest& t) { t.buildThreeTiles(); },
     [](CommandFaultTest& t) { t.typed("S", "new.tsf"); }, kFaultShown, {"default.tsf"}},
    {"SaveUnderTheLoadedName", [](CommandFaultTest& t) { t.buildLoadedSet(); },
     [](CommandFaultTest& t) { t.typed("S", "set.tsf"); }, kFaultShown, {"default.tsf"}},
    {"NextPastTheEnd", [](CommandFaultTest& t) { t.buildThreeTiles(); }, [](CommandFaultTest& t) { t.key("+"); }},
    {"QuitAfterSavingALoadedSetUnderItsName",
     [](CommandFaultTest& t) {
       t.buildLoadedSet();
       t.saveAs("set.tsf");
       t.press("+");
       t.press("+");  // the set now has a tile more than the file saved under its name
     },
     [](CommandFaultTest& t) { t.key("Q"); }, kFaultShown, {}, true, true},
    {"PaletteSave", [](CommandFaultTest& t) { t.buildThreeTiles(); },
     [](CommandFaultTest& t) { t.typed("P", "new.pal"); }},
    {"PaletteSaveOverALongerFile",
     [](CommandFaultTest& t) {
       t.buildThreeTiles();
       writeBytes(t.file("old.pal"), filler(2000, 5));
     },
     [](CommandFaultTest& t) { t.typed("P", "old.pal"); }},
    {"Export", [](CommandFaultTest& t) { t.buildThreeTiles(); },
     [](CommandFaultTest& t) { t.typed(keys::F1, "tile.pcx"); },
     kExportFailed},
    {"ExportOverAFile",
     [](CommandFaultTest& t) {
       t.buildThreeTiles();
       writeBytes(t.file("tile.pcx"), filler(300, 9));
     },
     [](CommandFaultTest& t) { t.typed(keys::F1, "tile.pcx"); },
     kExportFailed},
};

// `before`, with the work file's header holding `count` when the work file now holds it.
World withCountWritten(const World& before, const World& now, std::int16_t count) {
  World expected = before;
  const auto work = expected.files.find("default.tsf");
  const auto found = now.files.find("default.tsf");
  if (work != expected.files.end() && work->second.size() >= 2 && found != now.files.end() &&
      found->second.size() >= 2 && headerOf(found->second) == count) {
    work->second[0] = found->second[0];
    work->second[1] = found->second[1];
  }
  return expected;
}

// `before` with the tile on the screen stored into its record of the work file, as a move stores it.
World withTileStored(const World& before) {
  World expected = before;
  const auto work = expected.files.find("default.tsf");
  if (work == expected.files.end()) return expected;
  Bytes& bytes = work->second;
  const std::size_t at = 3 + 512 * static_cast<std::size_t>(before.currentTile);
  if (bytes.size() < at + 512) bytes.resize(at + 512, 0);
  for (std::size_t i = 0; i < 256; ++i) {
    bytes[at + 2 * i] = static_cast<std::uint8_t>(before.tile[i]);
    bytes[at + 2 * i + 1] = 0;  // a screen pixel is one byte
  }
  return expected;
}

// What a failed end of the program may leave: the world before, maybe with the tile stored and the
// count written, whichever of them `after` is.
World failedEndWorld(const World& before, const World& after, std::int16_t count, bool countMayBeWritten,
                     bool tileMayBeStored, const std::vector<std::string>& ignored = {}) {
  const World plain = countMayBeWritten ? withCountWritten(before, after, count) : before;
  if (!tileMayBeStored || differences(plain, after, ignored).empty()) return plain;
  const World stored = withTileStored(before);
  return countMayBeWritten ? withCountWritten(stored, after, count) : stored;
}

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

TEST_P(CommandFaultTest, FailsWholeOrCompletesWhole) {
  const Scenario& scenario = std::get<0>(GetParam());
  const FileOperation operation = std::get<1>(GetParam());
  const World done = runWithoutFault(scenario);

  int shown = 0;  // how many steps failed with their message, for a look at the XML output
  World before;
  bool waits = false, failed = false;
  sweep(
      operation,
      [&] {
        EXPECT_TRUE(host.scriptEmpty()) << "keys left over from the step before";
        scenario.prepare(*this);
        before = capture();
      },
      [&] {
        scenario.command(*this);
        waits = runScript() == Stop::AtWait;
        failed = waits && !ended && pc->displayMode == DisplayMode::Graphics && showing(scenario.failure);
        if (waits) {
          key(" ");
          EXPECT_NE(runScript(), Stop::AtWait) << "one key does not take the command's message away";
        }
      },
      [&](bool reached) {
        if (!reached) {
          EXPECT_FALSE(failed) << "a failure shown without a fault";
          EXPECT_EQ(differences(done, capture()), "") << "the command ends differently without a fault";
          return;
        }
        const World after = capture();
        if (failed) {
          ++shown;
          const World expected =
              failedEndWorld(before, after, editor->state.tileCount, scenario.countMayBeWrittenOnFailure,
                             scenario.tileMayBeStoredOnFailure, scenario.mayBeDoneOnFailure);
          EXPECT_EQ(differences(expected, after, scenario.mayBeDoneOnFailure), "")
              << "the command failed but changed what it should have left";
          for (const std::string& name : scenario.mayBeDoneOnFailure) {
            const auto now = after.files.find(name);
            ASSERT_NE(now, after.files.end()) << name << " is gone";
            const auto was = before.files.find(name);
            const auto will = done.files.find(name);
            EXPECT_TRUE((was != before.files.end() && now->second == was->second) ||
                        (will != done.files.end() && now->second == will->second))
                << name << " is neither as it was nor as the command leaves it";
          }
        } else {
          EXPECT_EQ(differences(done, after), "")
              << "the fault was not shown, but the command did not complete (it "
              << (waits ? "waited" : "did not wait") << " for a key" << (ended ? ", the program ended" : "") << ")";
        }
        if (!ended) expectNextMoveWorks();
      });
  RecordProperty("faultsShown", shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, CommandFaultTest,
    ::testing::Combine(::testing::ValuesIn(kScenarios),
                       ::testing::ValuesIn(kFileOperations)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + operationName(std::get<1>(info.param));
    });

// A quit request (the window closed, a signal) after a load: the program ends whatever happens, so
// the set must end up under its name or, when that fails, stay whole in the work file, and the
// failure must be reported on the terminal.
class QuitRequestFaultTest : public FaultSweepTest, public ::testing::WithParamInterface<FileOperation> {
 protected:
  void endByQuitRequest() {
    host.quit();
    ASSERT_NE(runScript(), Stop::AtWait);
    ASSERT_TRUE(quitRequested);
    terminal = endProgram(*editor);
  }
  void buildLoadedSetWithATileMore() {
    buildLoadedSet();
    press("+");
    press("+");
  }
  std::string terminal;
};

TEST_P(QuitRequestFaultTest, TheSetIsUnderItsNameOrStillInTheWorkFile) {
  const FileOperation operation = GetParam();
  restart();
  buildLoadedSetWithATileMore();
  endByQuitRequest();
  ASSERT_EQ(terminal, "");
  const World done = capture();

  World before;
  sweep(
      operation,
      [&] {
        buildLoadedSetWithATileMore();
        before = capture();
      },
      [&] { endByQuitRequest(); },
      [&](bool reached) {
        if (!reached) {
          EXPECT_EQ(terminal, "");
          EXPECT_EQ(differences(done, capture()), "");
          return;
        }
        EXPECT_EQ(pc->displayMode, DisplayMode::Text) << "the closing screen is shown either way";
        if (terminal.find(kFaultMessage) != std::string::npos) {
          const World after = capture();
          EXPECT_EQ(differences(failedEndWorld(before, after, editor->state.tileCount, true, true), after), "")
              << "the hand-back failed but moved something";
        } else {
          EXPECT_EQ(differences(done, capture()), "") << "the hand-back said nothing but is not complete";
        }
      });
}

INSTANTIATE_TEST_SUITE_P(Sweep, QuitRequestFaultTest,
                         ::testing::ValuesIn(kFileOperations),
                         [](const auto& info) { return std::string(operationName(info.param)); });

}  // namespace
}  // namespace tessoly::testing
