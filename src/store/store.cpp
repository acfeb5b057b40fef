#include "store/store.h"

#include <utility>

#include "store/side_record.h"
#include "store/store_files.h"

namespace tessoly {

void Store::open() {
  // What a killed run left is put back before anything is read from the folder: a set loaded
  // from the font or palette file goes back first.
  editor_.pc.files.lockFolder();
  clearWorkFile(editor_);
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

}  // namespace tessoly
