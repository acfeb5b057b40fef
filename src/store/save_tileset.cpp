// "S": the work file's tiles copied into a file under a typed name.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hidden_cursor.h"
#include "screen/layout.h"
#include "store/file_name_prompt.h"
#include "store/navigation.h"
#include "store/tileset_files.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

constexpr std::int64_t kCountedByte = 2;  // the byte after the header, which the editor never writes
constexpr std::size_t kCopyChunk = 64 * 1024;

// What the named file held beyond the new content, and its never-written byte 2, go into the new
// file at the same places: a save never shortens a longer file.
void carryOverOldBytes(FileSystem& files, const std::string& name, std::int64_t newEnd, DosFile& target) {
  if (!files.exists(name)) return;
  DosFile old(files, name);
  const std::int64_t length = old.length();
  if (length > kCountedByte) {
    old.seek(kCountedByte);
    target.seek(kCountedByte);
    target.writeBytes(old.readBytes(1));
  }
  for (std::int64_t at = std::max(newEnd, kFirstRecordOffset); at < length;) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(length - at, kCopyChunk));
    old.seek(at);
    target.seek(at);
    target.writeBytes(old.readBytes(count));
    at += static_cast<std::int64_t>(count);
  }
}

// Makes the tile that was being edited the tile being edited again, on the screen too.
void showTileAgain(Editor& editor, const TileBuffer& tile) {
  const HiddenCursor hidden(editor.pc.kit);
  showEditedTile(editor, tile);
  refreshGrid(editor);
}

}  // namespace

void saveTileset(Editor& editor) {
  const std::optional<std::string> answer = askFileName(editor);
  if (!answer) return;
  const std::string& name = *answer;
  Pc& pc = editor.pc;
  const EditorState& state = editor.state;
  const StoreState& store = editor.store;

  // The new content is built in a temporary file beside the name and takes its place only when
  // complete, so a save that fails at any step leaves the old file exactly as it was. The
  // temporary file is made first: a name in a folder that does not exist fails before anything
  // changed.
  const TileBuffer edited = tileBeingEdited(editor);
  try {
    // The tile being edited goes into its record first, so that the copy below takes it along
    // and a save that fails still has it stored.
    storeTileOnScreen(editor);
    // The loaded set's own name is the store's until the hand-back; "S" alone may save the set there.
    const bool underLoadedName = store.tilesetLoaded && pc.files.sameFile(name, store.loadedTilesetName);
    pc.files.writeFileThrough(name, [&](DosFile& file) {
      // The header and tileCount + 2 records: the set, then the two records after it.
      const std::int64_t last = std::int64_t{state.tileCount} + 2;
      const std::int64_t newEnd = last >= 1 ? recordOffset(last) : kCountedByte;
      carryOverOldBytes(pc.files, name, newEnd, file);
      file.seek(0);
      file.writeInt16(state.tileCount);
      file.seek(recordOffset(0));
      // Every record passes through the editor on its way, as the user watches.
      for (std::int64_t n = 1; n <= last; ++n) {
        loadTileIntoEditor(editor, static_cast<std::int32_t>(n));
        writeRecordValues(file, tileBeingEdited(editor));
      }
    }, underLoadedName ? FileSystem::Reserved::Allow : FileSystem::Reserved::Refuse);
  } catch (...) {
    showTileAgain(editor, edited);
    throw;
  }

  // The copy left the last record on the screen; the next move would store it as the current
  // tile. The current tile's record holds exactly `edited`, written above.
  showTileAgain(editor, edited);
  editor.store.savedAs = name;
  showMessage(editor, "File successfully saved. Press Any key.", 31);
  showStatus(editor);
}

}  // namespace tessoly
