// A file operation that fails at any step of a change to the whole set, or of its undo or redo:
// the work file, the counts, the screen and the undo history stay as they were (but for the tile
// on the screen stored into its record, which shows the same), the failure is raised as a file
// command's is, and the same change then works.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/undo_commands.h"
#include "faults/fault_fixture.h"
#include "store/set_changes.h"

namespace tessoly::testing {
namespace {

const TileBuffer A = patternTile(1), B = patternTile(2), C = patternTile(3), D = patternTile(4);
const TileBuffer kEdited = patternTile(9);

struct FaultedChange {
  const char* name;
  SetChange change;
  std::vector<TileBuffer> after;  // the set once the change is made, from {A, kEdited, C, D}
  // Taken back before the faults begin, so that the sweep hits the redo: the change is made,
  // Ctrl+Z, then Ctrl+Y runs with the fault.
  bool redo;
};

class SetChangeFaultTest : public FaultSweepTest, public ::testing::WithParamInterface<FaultedChange> {
 protected:
  // set.tsf {A, B, C, D} loaded, tile 2 repainted on the screen and not stored.
  void prepare() {
    writeBytes(file("set.tsf"), tilesetBytes(4, {A, B, C, D}));
    loadFrom("set.tsf");
    goToTile(*editor, 1);
    setTile(kEdited);
  }
  // Runs `command`; whether it raised the file layer's error.
  static bool raises(const std::function<void()>& command) {
    try {
      command();
    } catch (const DosError& error) {
      EXPECT_STREQ(error.what(), kFaultMessage);
      return true;
    }
    return false;
  }
};

TEST_P(SetChangeFaultTest, ChangesNothingOrAllAndTheSameChangeThenWorks) {
  const FaultedChange& faulted = GetParam();
  const Bytes original = tilesetBytes(4, {A, B, C, D});
  const Bytes stored = tilesetBytes(4, {A, kEdited, C, D});
  const Bytes changed = tilesetBytes(static_cast<std::int16_t>(faulted.after.size()), faulted.after);
  std::size_t stepsBefore = 0;
  bool failed = false;
  sweepEveryOperation(
      [&] {
        prepare();
        if (faulted.redo) {
          ASSERT_TRUE(changeSet(*editor, faulted.change));
          undoStep(*editor);
        }
        stepsBefore = editor->undoHistory.steps();
      },
      [&] {
        failed = raises([&] {
          if (faulted.redo) {
            redoStep(*editor);
          } else {
            changeSet(*editor, faulted.change);
          }
        });
      },
      [&](bool) {
        const Bytes work = readBytes(file("default.tsf"));
        std::vector<std::string> files = folderFiles();
        std::erase(files, "default.nam");
        EXPECT_EQ(files, (std::vector<std::string>{"default.tsf", "set.tsf"})) << "no scratch file left";
        if (failed) {
          EXPECT_TRUE(work == stored || (!faulted.redo && work == original));
          EXPECT_EQ(editor->state.currentTile, 1);
          EXPECT_EQ(editor->state.tileCount, 4);
          EXPECT_EQ(tile(), kEdited);
          EXPECT_EQ(editor->undoHistory.steps(), stepsBefore);
          // The editor goes on: the same change works now.
          if (faulted.redo) {
            redoStep(*editor);
          } else {
            ASSERT_TRUE(changeSet(*editor, faulted.change));
          }
        }
        EXPECT_EQ(readBytes(file("default.tsf")), changed);
        // And it is one step, taken back whole.
        undoStep(*editor);
        EXPECT_EQ(readBytes(file("default.tsf")), stored);
        EXPECT_EQ(tile(), kEdited);
      });
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SetChangeFaultTest,
    ::testing::Values(FaultedChange{"Move", {SetChangeKind::Move, 1, 3}, {A, C, D, kEdited}, false},
                      FaultedChange{"Insert", {SetChangeKind::InsertBlank, 0, 0}, {solidTile(0), A, kEdited, C, D},
                                    false},
                      FaultedChange{"Duplicate", {SetChangeKind::Duplicate, 1, 0}, {A, kEdited, kEdited, C, D}, false},
                      FaultedChange{"Delete", {SetChangeKind::Delete, 1, 0}, {A, C, D}, false},
                      FaultedChange{"RedoOfADelete", {SetChangeKind::Delete, 1, 0}, {A, C, D}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessoly::testing
