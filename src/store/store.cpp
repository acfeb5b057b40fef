#include "store/store.h"

#include <utility>

#include "store/side_record.h"
#include "store/store_files.h"
#include "tiles/editing_area.h"

namespace tessoly {

void Store::open() {
  // What a killed run left is put back before anything is read from the folder: a set loaded
  // from the font or palette file goes back first.
  editor_.pc.files.lockFolder();
  clearWorkFile(editor_);
  editor_.store.tile = TileBuffer{};  // every run starts on a blank tile
}

std::vector<std::string> Store::takeStartUpNotes() {
  std::vector<std::string> notes = std::move(editor_.store.startUpNotes);
  editor_.store.startUpNotes.clear();
  return notes;
}

void Store::keepSideRecord() { tessoly::keepSideRecord(editor_); }

void Store::putAway() {
  putAwayWork(editor_);
  editor_.store.workPutAway = true;
}

std::optional<std::string> Store::loadedSetName() const {
  if (!editor_.store.tilesetLoaded) return std::nullopt;
  return editor_.store.loadedTilesetName;
}

std::string Store::setName() const {
  return editor_.store.tilesetLoaded ? editor_.store.loadedTilesetName : editor_.store.savedAs;
}

std::vector<TileBuffer> Store::tilesAsTheyStand() {
  if (editor_.store.tilesetLoaded) {
    const std::vector<std::uint8_t> bytes = loadedSetAsHandedBack();
    return recordsIn(bytes, countIn(bytes));
  }
  FileSystem& files = editor_.pc.files;
  const std::vector<std::uint8_t> bytes =
      files.exists(kWorkFileName) ? files.readWholeFile(kWorkFileName) : std::vector<std::uint8_t>{};
  std::vector<TileBuffer> tiles = recordsIn(bytes, editor_.state.tileCount);
  const auto current = static_cast<std::size_t>(editor_.state.currentTile);
  if (current < tiles.size()) tiles[current] = tileBeingEdited(editor_);
  return tiles;
}

}  // namespace tessoly
