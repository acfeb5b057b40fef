/*
 * Records what the user can see after a command as a World: the folder's regular files (the
 * loaded-name note left out), the editor's tile position and count, the store's loaded-set state,
 * the on-screen tile and the DAC palette. differences compares two Worlds file by file and field
 * by field. sweep wraps sweepFaults so that every faulted run starts from a restart followed by
 * the caller's prepare, and hands the fault seam the fresh file system. The building helpers and
 * expectNextMoveWorks give the sweeps their common start and their final check.
 */
#include "faults/fault_fixture.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/run_editor.h"
#include "tiles/editing_area.h"

namespace tessoly::testing {

namespace fs = std::filesystem;

namespace {

// Takes the end iterator as "missing"; headerOf is asked only of files of at least two bytes, so a
// shorter file shows just its size.
std::string describe(const std::map<std::string, Bytes>::const_iterator& it,
                     const std::map<std::string, Bytes>& files) {
  if (it == files.end()) return "missing";
  std::ostringstream out;
  out << it->second.size() << " bytes";
  if (it->second.size() >= 2) out << ", header " << headerOf(it->second);
  return out.str();
}

}  // namespace

void FaultSweepTest::sweep(FileOperation operation, const std::function<void()>& prepare,
                           const std::function<void()>& command, const std::function<void(bool reached)>& check) {
  // The factory runs once per faulted run, so each run gets a fresh start and a freshly built
  // situation before the command, and the fault is armed on the file system it returns.
  sweepFaults(
      operation,
      [&]() -> FileSystem& {
        restart();
        prepare();
        return pc->files;
      },
      command, check);
}

void FaultSweepTest::sweepEveryOperation(const std::function<void()>& prepare, const std::function<void()>& command,
                                         const std::function<void(bool reached)>& check) {
  // The sweeps for each operation kind run one after another in kFileOperations order, each with
  // its own restarts.
  for (const FileOperation operation : kFileOperations) sweep(operation, prepare, command, check);
}

std::string differences(const World& expected, const World& actual, const std::vector<std::string>& ignored) {
  std::ostringstream out;
  std::vector<std::string> names;
  // Takes the union of the names, sorted and deduplicated, so a file present in only one world is
  // reported once, as missing on the other side.
  for (const auto& [name, bytes] : expected.files) names.push_back(name);
  for (const auto& [name, bytes] : actual.files) names.push_back(name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) {
    if (std::find(ignored.begin(), ignored.end(), name) != ignored.end()) continue;
    const auto want = expected.files.find(name);
    const auto got = actual.files.find(name);
    const bool same = want != expected.files.end() && got != actual.files.end() && want->second == got->second;
    const bool bothMissing = want == expected.files.end() && got == actual.files.end();
    if (!same && !bothMissing) {
      out << "  file " << name << ": expected " << describe(want, expected.files) << ", found "
          << describe(got, actual.files) << "\n";
    }
  }
  // Reports each field only when it differs; the field's type must support != and stream output.
  auto field = [&](const char* what, auto want, auto got) {
    if (want != got) out << "  " << what << ": expected " << want << ", found " << got << "\n";
  };
  field("currentTile", expected.currentTile, actual.currentTile);
  field("tileCount", expected.tileCount, actual.tileCount);
  field("tilesetLoaded", expected.tilesetLoaded, actual.tilesetLoaded);
  field("loadedTilesetName", expected.loadedTilesetName, actual.loadedTilesetName);
  // The tile and the palette are only said to differ, with no detail of where.
  if (expected.tile != actual.tile) out << "  the tile on the screen differs\n";
  if (expected.palette != actual.palette) out << "  the palette differs\n";
  // An empty string means the worlds agree on everything compared.
  return out.str();
}

World FaultSweepTest::capture() const {
  World world;
  for (const std::string& name : folderFiles()) {
    // The note of the loaded set's name is the store's own: whether it is there matters only to
    // the next start, whose recovery the start-up sweep and the work file tests check.
    if (name == "default.nam") continue;
    // Folders and other non-regular entries are left out, so a folder under a file's name takes no
    // part in the comparison.
    if (fs::is_regular_file(file(name))) world.files[name] = readBytes(file(name));
  }
  const EditorState& state = editor->state;
  world.currentTile = state.currentTile;
  world.tileCount = state.tileCount;
  world.tilesetLoaded = editor->store.tilesetLoaded;
  world.loadedTilesetName = editor->store.loadedTilesetName;
  world.tile = tile();
  world.palette = pc->dac.entries();
  return world;
}

void FaultSweepTest::paint(const TileBuffer& tile) {
  // The cursor is hidden while the tile and its grid are drawn, so that it does not sit over the
  // tile's pixels, and is shown again afterwards.
  pc->kit.mouseHide();
  setTile(tile);
  refreshGrid(*editor);
  pc->kit.mouseShow();
}

void FaultSweepTest::buildThreeTiles() {
  paintAndNext(patternTile(1));
  paintAndNext(patternTile(2));
  paint(patternTile(3));
}

void FaultSweepTest::buildLoadedSet() {
  // The file is written with three pattern tiles and then loaded; tiles 7 and 8 differ from them,
  // so the edits can be seen as changes.
  writeBytes(file("set.tsf"), tilesetBytes(3, {patternTile(4), patternTile(5), patternTile(6)}));
  loadFrom("set.tsf");
  paintAndNext(patternTile(7));
  paint(patternTile(8));
}

bool FaultSweepTest::showing(const Message& message) {
  // The whole line is compared with the rendering of the text in its colour, so any other text or
  // a different colour fails.
  return messageLine() == messageLineOf(message.text, message.colour);
}

void FaultSweepTest::expectNextMoveWorks() {
  const EditorState& state = editor->state;
  // The position and the tile are taken before "+", because the move changes both; the stored
  // record at `from` must then equal the tile as it was.
  const std::int16_t from = state.currentTile;
  const TileBuffer edited = tile();
  key("+");
  EXPECT_NE(runScript(), Stop::AtWait) << "\"+\" after the command stopped at a key wait";
  EXPECT_EQ(state.currentTile, from + 1) << "\"+\" after the command did not move";
  EXPECT_EQ(recordInFile("default.tsf", from), edited) << "\"+\" after the command did not store the tile";
}

}  // namespace tessoly::testing
