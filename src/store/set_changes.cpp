#include "store/set_changes.h"

#include <algorithm>
#include <vector>

#include "store/navigation.h"
#include "store/set_steps.h"
#include "store/store_files.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

RecordChange recordChangeOf(const SetChange& change) {
  switch (change.kind) {
    case SetChangeKind::Move:
      return {RecordShift::Move, change.tile, change.to};
    case SetChangeKind::InsertBlank:
      return {RecordShift::Insert, change.tile, 0};
    case SetChangeKind::Duplicate:
      return {RecordShift::Insert, change.tile + 1, 0};
    case SetChangeKind::Delete:
      return {RecordShift::Remove, change.tile, 0};
  }
  return {};
}

}  // namespace

std::int32_t tilesInSet(const Editor& editor) { return static_cast<std::int32_t>(setSize(editor)); }

bool canChangeSet(const Editor& editor, const SetChange& change) {
  // The tile named is one of the set's, for every kind (an insert goes before a tile, a copy
  // right after one).
  return change.tile >= 0 && change.tile < tilesInSet(editor) && fitsSet(editor, recordChangeOf(change));
}

bool changeSet(Editor& editor, const SetChange& change) {
  if (!canChangeSet(editor, change)) return false;
  rewriteAsNewStep(editor, change);
  return true;
}

std::vector<TileBuffer> tilesForPage(Editor& editor, std::int32_t first, std::int32_t count) {
  std::vector<TileBuffer> tiles(static_cast<std::size_t>(std::max(count, 0)), TileBuffer{});
  const std::int64_t inSet = std::clamp<std::int64_t>(std::int64_t{tilesInSet(editor)} - first, 0, count);
  if (inSet == 0 || first < 0 || !editor.pc.files.exists(kWorkFileName)) return tiles;
  // One read for the whole page: a page of a large set draws as fast as one of a small set.
  DosFile work(editor.pc.files, kWorkFileName, DosFile::Access::ReadOnly);
  work.seek(recordOffset(first));
  const std::vector<std::uint8_t> bytes = work.readBytes(static_cast<std::size_t>(inSet * kTileRecordSize));
  for (std::int64_t k = 0; k < inSet; ++k) tiles[static_cast<std::size_t>(k)] = recordAt(bytes, k * kTileRecordSize);
  const std::int64_t onScreen = std::int64_t{editor.state.currentTile} - first;
  // The tile being edited, which its record in the work file may not hold yet.
  if (onScreen >= 0 && onScreen < inSet) tiles[static_cast<std::size_t>(onScreen)] = tileBeingEdited(editor);
  return tiles;
}

void goToTile(Editor& editor, std::int32_t tile) {
  if (tile < 0 || tile >= tilesInSet(editor)) return;
  moveToTile(editor, tile, false);
}

}  // namespace tessoly
