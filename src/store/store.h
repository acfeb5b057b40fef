#pragma once
// The store: the one owner of a session's files in the folder the editor works in. It takes the
// folder's lock, puts back what a killed run left, gives every run its work file, saves and loads
// sets through it, keeps the side record of the tile on the screen, hands a loaded set back to its
// name, and keeps unsaved work as backups. Everything outside src/store/ that touches those files
// (the editor's commands, the main loop, every ending of both hosts, the web page's file bar) goes
// through a Store; what it remembers between calls is the editor's StoreState.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/editor.h"
#include "store/tileset_files.h"

namespace tessoly {

class Store {
 public:
  explicit Store(Editor& editor) : editor_(editor) {}

  // At start, before the font or the palette is read: takes the folder's lock (FolderInUse when
  // another editor holds it), puts back what a killed run left, with a note for each thing kept,
  // and leaves the run an empty work file.
  void open();
  // The notes of what open() put back, each to be shown once; taken, they are gone.
  std::vector<std::string> takeStartUpNotes();

  void save() { saveTileset(editor_); }  // "S"
  void load() { loadTileset(editor_); }  // "L"
  // A set named on the command line, loaded as "L" loads it.
  void load(const std::string& typed) { loadTilesetNamed(editor_, typed); }

  // After every command and stroke: the side record follows the tile on the screen.
  void keepSideRecord();
  // Every ending ("Q", a quit request, a signal, a lost display, an error): the tile on the screen
  // is stored and a loaded set goes back to its name. Once it has succeeded, the closing screen
  // covers the tile, and a later ending only retries a hand-back that failed.
  void putAway();
  // The ending has begun even though putAway failed: the closing screen is shown.
  void coverWork() { editor_.store.workPutAway = true; }

  // For a page that shows the loaded set under its name without ending: its bytes as the hand-back
  // would leave them, a piece at a time or at once (see streamLoadedSetAsHandedBack).
  bool streamLoadedSetAsHandedBack(const std::function<void(const std::uint8_t*, std::size_t)>& take) {
    return tessoly::streamLoadedSetAsHandedBack(editor_, take);
  }
  std::vector<std::uint8_t> loadedSetAsHandedBack() { return tessoly::loadedSetAsHandedBack(editor_); }
  // The set out of its name now, or nothing.
  std::optional<std::string> loadedSetName() const;
  // The name the set goes by: the loaded set's, or the one the unnamed set was last saved as;
  // empty for an unnamed set never saved.
  std::string setName() const;
  // How many sets "L" has loaded this run: the same name loaded again is a new set.
  int setsLoaded() const { return editor_.store.setsLoaded; }
  // Whether the work is put away: the closing screen covers the tile.
  bool workPutAway() const { return editor_.store.workPutAway; }
  // The set's tiles as the user has them now: a loaded set as the hand-back would leave it (as
  // many as its header counts), the unnamed set as the work file holds it with the tile on the
  // screen in its place (as many as the status line counts).
  std::vector<TileBuffer> tilesAsTheyStand();

 private:
  Editor& editor_;
};

}  // namespace tessoly
