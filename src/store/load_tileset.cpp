// "L": a named set becomes the work file itself, and an empty placeholder keeps its name's place.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/hidden_cursor.h"
#include "screen/layout.h"
#include "store/file_name_prompt.h"
#include "store/side_record.h"
#include "store/tileset_files.h"
#include "store/store_files.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

// What a load needs of the named file, read before anything changes.
struct NamedSet {
  std::int16_t count = 0;
  TileBuffer firstTile{};
};

// The header and first record of the named file, or nothing when it is missing or empty. Only
// reads: a missing file is not created.
std::optional<NamedSet> checkNamedFile(FileSystem& files, const std::string& name) {
  if (!files.exists(name)) return std::nullopt;
  DosFile file(files, name);
  if (file.length() == 0) return std::nullopt;
  NamedSet set;
  set.count = file.readInt16();  // a file of 1 byte gives that byte as the count
  file.seek(recordOffset(0));
  set.firstTile = readRecordValues(file);
  return set;
}

// Puts back what a load moved before it failed: the loaded set taken back from its name after its
// hand-back, or the unnamed set from its backup. Never throws: the load's own failure is what the
// user is told about.
struct MovedAside {
  bool handedBack = false;
  bool workFileMoved = false;
  std::string backup;
};

void putBack(Editor& editor, const MovedAside& moved) {
  StoreState& store = editor.store;
  FileSystem& files = editor.pc.files;
  try {
    if (moved.handedBack && moved.workFileMoved) {
      rememberLoadedName(files, store.loadedTilesetName);
      files.replace(store.loadedTilesetName, kWorkFileName);
      store.tilesetLoaded = true;
      DosFile placeholder(files, store.loadedTilesetName);
    } else if (moved.handedBack) {
      store.tilesetLoaded = true;  // there was no work file to hand back; nothing moved
    } else {
      forgetLoadedName(files);
      if (!moved.backup.empty()) files.rename(moved.backup, kWorkFileName);
    }
  } catch (const DosError&) {
    // The set stays under its own name or in its backup, and the state says so.
  }
  reserveStoreNames(editor);
}

// What the status line shows after a load: both texts drawn again over it in colour 28.
void showLoadedStatus(Editor& editor) {
  showStatus(editor);
  drawStatusTexts(editor, 28, false);
}

}  // namespace

void loadTileset(Editor& editor) {
  const std::optional<std::string> answer = askFileName(editor);
  if (!answer) return;
  loadTilesetNamed(editor, *answer);
}

void loadTilesetNamed(Editor& editor, const std::string& typed) {
  EditorState& state = editor.state;
  StoreState& store = editor.store;
  FileSystem& files = editor.pc.files;
  // The work file cannot be loaded into itself.
  if (isWorkFile(files, typed)) {
    showError(editor);
    return;
  }
  // A symbolic link is followed: the set comes from the file it points to and goes back there,
  // and the link stays as it is.
  const std::string name = files.resolvedName(typed);

  // The named file is checked before anything changes. The loaded set's own name holds only its
  // placeholder until the set is handed back, so that name is checked after the hand-back.
  const bool reloading = store.tilesetLoaded && files.sameFile(name, store.loadedTilesetName);
  std::optional<NamedSet> set;
  if (!reloading) {
    set = checkNamedFile(files, name);
    if (!set) {
      showError(editor);
      return;
    }
  }

  // The tile on the screen is stored as a move stores it, so that the set that makes room for
  // the new one has it. A loaded set then goes back to its own name, as at quit; an unnamed set
  // with tiles drawn is kept as a backup. Loading never loses a set.
  storeTileBeforeHandBack(editor);
  // The side record's tile belongs to the set on the screen, which is about to move.
  forgetSideRecordTile(editor);
  MovedAside moved;
  if (store.tilesetLoaded) {
    moved.workFileMoved = files.exists(kWorkFileName);
    handBackWorkFile(editor);  // when it throws, nothing has moved
    moved.handedBack = true;
  } else if (unnamedWorkIsSaved(editor)) {
    // Whole in the file it was saved as: no backup of it. The loaded set takes its place.
  } else if (std::optional<std::string> backup = keepDrawnWorkAsBackup(files)) {
    moved.backup = std::move(*backup);
  }
  try {
    if (reloading) set = checkNamedFile(files, name);
    if (set) {
      // The name is noted first, so that a start after a kill can put the set back under it. One
      // atomic rename makes the named file the work file; until it the named file is intact under
      // its name.
      rememberLoadedName(files, name);
      if (files.linkCount(name) > 1) {
        // A file with other names (a hard-linked snapshot) is worked on as a copy: the hand-back
        // replaces only this name, and the other names keep what they hold.
        files.writeFileAtomically(kWorkFileName, files.readWholeFile(name), FileSystem::Reserved::Allow);
      } else {
        files.replace(name, kWorkFileName);
      }
    }
  } catch (...) {
    putBack(editor, moved);
    throw;
  }
  if (!set) {
    putBack(editor, moved);
    showError(editor);
    return;
  }

  // The set is in the work file now: from here on nothing may fail and undo it.
  store.tilesetLoaded = true;
  store.loadedTilesetName = name;
  state.currentTile = 0;
  state.tileCount = set->count;
  ++editor.store.setsLoaded;
  editor.store.savedAs.clear();
  reserveStoreNames(editor);
  editor.undoHistory.forgetTiles();
  try {
    DosFile placeholder(files, name);  // an empty file keeps the name's place until the hand-back
  } catch (const DosError&) {
    // Only a marker: the hand-back puts the set under its name whether the placeholder exists or not.
  }

  // Tile 1 of the set, read from its record before the rename.
  {
    const HiddenCursor hidden(editor.pc.kit);
    showStatus(editor);
    showEditedTile(editor, set->firstTile);
    refreshGrid(editor);
  }
  showLoadedStatus(editor);
  if (!moved.backup.empty()) {
    showMessage(editor, "Unsaved tiles kept in " + moved.backup + ".  Press any key.", 15);
    showLoadedStatus(editor);
  }
}

}  // namespace tessoly
