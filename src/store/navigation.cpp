#include "store/navigation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/hidden_cursor.h"
#include "screen/layout.h"
#include "store/store_files.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

// The count is a 16-bit value, so the last tile is number 32767: index 32766.
constexpr std::int64_t kLastTile = std::numeric_limits<std::int16_t>::max() - 1;

// Stores the tile being edited into record `index` when it differs from what the record shows:
// a tile the user did not change is never written back, so that colours above 255 and the bytes
// of a file that is no tile set stay exactly as they are.
void storeIfChanged(Editor& editor, DosFile& work, std::int64_t index) {
  const TileBuffer& tile = tileBeingEdited(editor);
  work.seek(recordOffset(index));
  if (looksAlike(readRecordValues(work), tile)) return;
  work.seek(recordOffset(index));
  writeRecordValues(work, tile);
}

}  // namespace

// The tile entered is read before anything is written, so that a failure leaves all as it was.
void moveToTile(Editor& editor, std::int64_t target, bool mayGrow) {
  EditorState& state = editor.state;
  const HiddenCursor hidden(editor.pc.kit);
  DosFile work(editor.pc.files, kWorkFileName);

  const std::int64_t leaving = state.currentTile;
  TileBuffer entered{};
  if (target != leaving) {
    work.seek(recordOffset(target));
    entered = readRecordValues(work);
  }
  storeIfChanged(editor, work, leaving);

  state.currentTile = static_cast<std::int16_t>(target);
  // The count grows when the user steps past the last tile; it never falls below the number of
  // the tile on the screen.
  if (mayGrow && state.tileCount <= target) state.tileCount = static_cast<std::int16_t>(target + 1);
  showStatus(editor);
  // Staying put (tile 1 and "-", the last possible tile and "+") shows the tile just stored,
  // which is the tile on the screen already.
  if (target != leaving) showEditedTile(editor, entered);
  work.close();
  refreshGrid(editor);
}

void previousTile(Editor& editor) {
  moveToTile(editor, std::max<std::int64_t>(editor.state.currentTile - std::int64_t{1}, 0), false);
}

void nextTile(Editor& editor) {
  moveToTile(editor, std::min<std::int64_t>(editor.state.currentTile + std::int64_t{1}, kLastTile), true);
}

void storeTileOnScreen(Editor& editor) {
  const HiddenCursor hidden(editor.pc.kit);
  DosFile work(editor.pc.files, kWorkFileName);
  storeIfChanged(editor, work, editor.state.currentTile);
}

void loadTileIntoEditor(Editor& editor, std::int32_t n) {
  const HiddenCursor hidden(editor.pc.kit);
  // A file object of its own: a save holds the named file open while it calls this.
  DosFile work(editor.pc.files, kWorkFileName);
  work.seek(recordOffset(std::int64_t{n} - 1));
  const TileBuffer values = readRecordValues(work);
  showStatus(editor);
  showEditedTile(editor, values);
  work.close();
  refreshGrid(editor);
}

}  // namespace tessoly
