// "L": a named set becomes the work file itself, and an empty placeholder keeps its name's place.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "screen/font.h"
#include "screen/layout.h"
#include "store/file_name_prompt.h"
#include "store/tileset_files.h"
#include "store/tileset_format.h"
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

// Whether two names reach the same file ("a.tsf", ".\a.tsf", a link to it).
bool sameFile(const FileSystem& files, const std::string& a, const std::string& b) {
  const std::filesystem::path first = files.hostPath(a);
  const std::filesystem::path second = files.hostPath(b);
  std::error_code missing;
  if (std::filesystem::equivalent(first, second, missing)) return true;
  return first.lexically_normal() == second.lexically_normal();
}

// Loads the loaded set again after its hand-back, when the load that handed it back fails.
// Never throws: the load's own failure is what the user is told about.
void takeBack(Editor& editor, bool workFileMoved) {
  EditorState& state = editor.state;
  FileSystem& files = editor.pc.files;
  try {
    if (workFileMoved) {
      files.replace(state.loadedTilesetName, kWorkFileName);
      state.tilesetLoaded = true;
      DosFile placeholder(files, state.loadedTilesetName);
    } else {
      state.tilesetLoaded = true;  // there was no work file to hand back; nothing moved
    }
  } catch (const DosError&) {
    // The set stays under its own name, and the state says so: nothing is out.
  }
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
  const std::string& name = *answer;
  EditorState& state = editor.state;
  FileSystem& files = editor.pc.files;
  // The work file cannot be loaded into itself.
  if (sameFile(files, name, kWorkFileName)) {
    showError(editor);
    return;
  }

  // The named file is checked before anything changes. The loaded set's own name holds only its
  // placeholder until the set is handed back, so that name is checked after the hand-back.
  const bool reloading = state.tilesetLoaded && sameFile(files, name, state.loadedTilesetName);
  std::optional<NamedSet> set;
  if (!reloading) {
    set = checkNamedFile(files, name);
    if (!set) {
      showError(editor);
      return;
    }
  }

  // A loaded set goes back to its own name first, as at quit, so that loading never loses it.
  bool handedBack = false;
  bool workFileMoved = false;
  if (state.tilesetLoaded) {
    workFileMoved = files.exists(kWorkFileName);
    handBackWorkFile(editor);  // when it throws, nothing has moved
    handedBack = true;
  }
  try {
    if (reloading) set = checkNamedFile(files, name);
    if (set) {
      // One atomic rename makes the named file the work file: the work file of a set that was
      // not loaded is discarded by it, and until it the named file is intact under its name.
      files.replace(name, kWorkFileName);
    }
  } catch (...) {
    if (handedBack) takeBack(editor, workFileMoved);
    throw;
  }
  if (!set) {
    if (handedBack) takeBack(editor, workFileMoved);
    showError(editor);
    return;
  }

  // The set is in the work file now: from here on nothing may fail and undo it.
  state.tilesetLoaded = true;
  state.loadedTilesetName = name;
  state.currentTile = 0;
  state.tileCount = set->count;
  try {
    DosFile placeholder(files, name);  // an empty file keeps the name's place until the hand-back
  } catch (const DosError&) {
    // Only a marker: the hand-back puts the set under its name whether the placeholder exists or not.
  }

  // Tile 1 of the set, read from its record before the rename.
  GraphicsKit& kit = editor.pc.kit;
  kit.mouseHide();
  showStatus(editor);
  drawTrueSizeTile(editor, set->firstTile);
  refreshGrid(editor);
  kit.mouseShow();
  showLoadedStatus(editor);
}

}  // namespace tessoly
