// A tile set file of any content loaded ("L"), then one change to the whole set (a move, an
// insert, a copy or a delete, chosen by the input's length), Ctrl+Z, Ctrl+Y, Ctrl+Z and the quit
// that hands the set back. Taken back, the change leaves the work file and the set handed back byte
// for byte as the file was loaded, whatever it held (a cut record, a count of 0 or below, bytes past
// the count); done again, it leaves the file it made the first time.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/undo_commands.h"
#include "formats/tileset_record.h"
#include "store/set_changes.h"
#include "support/fuzz_check.h"
#include "support/scratch_editor.h"

using namespace tessoly;
using namespace tessoly::fuzzing;

using Bytes = std::vector<std::uint8_t>;

// Every change reads and writes the whole set: large counts become 40 to 48, which reach every
// path and keep an input within milliseconds.
constexpr std::int16_t kLargestCount = 48;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;  // an empty file is refused by the load; the tileset target covers it
  Bytes input(data, data + size);
  if (size >= 2 && countIn(input) > kLargestCount) {
    const auto count = static_cast<std::uint16_t>(40 + countIn(input) % 9);
    input[0] = static_cast<std::uint8_t>(count & 0xFF);
    input[1] = static_cast<std::uint8_t>(count >> 8);
  }

  ScratchEditor session;
  writeFile(session.file("in.tsf"), input.data(), input.size());
  session.key("L");
  session.type("in.tsf\r");
  session.key(kSpareKey);
  session.run();
  Editor& editor = *session.editor;
  FUZZ_CHECK(editor.store.tilesetLoaded, "a file of %zu bytes was not loaded", size);
  const Bytes loaded = readFile(session.file("default.tsf"));
  FUZZ_CHECK(loaded == input, "the work file is not the file loaded");
  const std::int16_t count = editor.state.tileCount;
  const TileBuffer firstTile = session.tile();

  // The length of the input chooses the change, so that every change stays reachable.
  const std::int32_t tiles = tilesInSet(editor);
  const SetChange change{static_cast<SetChangeKind>(size % 4), static_cast<std::int32_t>((size / 4) % (tiles + 1)),
                         static_cast<std::int32_t>((size / 64) % tiles)};
  const bool fits = change.tile < tiles && (change.kind == SetChangeKind::Move     ? change.to != change.tile
                                            : change.kind == SetChangeKind::Delete ? tiles > 1
                                                                                   : true);
  const bool made = changeSet(editor, change);
  FUZZ_CHECK(made == fits, "change %d of tile %d to %d in a set of %d: made %d", static_cast<int>(change.kind),
             change.tile, change.to, tiles, int{made});
  if (made) {
    const Bytes changed = readFile(session.file("default.tsf"));
    const std::int32_t tilesAfter = tilesInSet(editor);
    FUZZ_CHECK(countIn(changed) == tilesAfter, "header %d after a change, the set has %d", countIn(changed),
               tilesAfter);
    FUZZ_CHECK(tilesAfter == tiles + (change.kind == SetChangeKind::Move     ? 0
                                      : change.kind == SetChangeKind::Delete ? -1
                                                                             : 1),
               "the set has %d tiles after the change, %d before", tilesAfter, tiles);
    undoStep(editor);
    FUZZ_CHECK(readFile(session.file("default.tsf")) == loaded, "the undo did not give the file back");
    FUZZ_CHECK(editor.state.tileCount == count && editor.state.currentTile == 0, "the undo left tile %d of %d",
               editor.state.currentTile, editor.state.tileCount);
    FUZZ_CHECK(session.tile() == firstTile, "the undo does not show the first tile again");
    redoStep(editor);
    FUZZ_CHECK(readFile(session.file("default.tsf")) == changed, "the redo did not make the same file");
    undoStep(editor);
  }

  // Handed back as if nothing had happened: the header gets the count only when it is below it.
  session.key("Q");
  session.key(" ");
  session.run();
  FUZZ_CHECK(session.ended, "the program did not end after Q");
  Bytes handedBack = loaded;
  if (countIn(handedBack) < count) {
    handedBack.resize(std::max<std::size_t>(handedBack.size(), 2), 0);
    handedBack[0] = static_cast<std::uint8_t>(count & 0xFF);
    handedBack[1] = static_cast<std::uint8_t>((count >> 8) & 0xFF);
  }
  FUZZ_CHECK(readFile(session.file("in.tsf")) == handedBack, "the set handed back differs from the file loaded");
  return 0;
}
