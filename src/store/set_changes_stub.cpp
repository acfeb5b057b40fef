// Throwaway: a plain stand-in for the set's changes, so that the set page builds and runs until the
// store's own version arrives. It reads the whole work file, rearranges its records and writes it
// back in one safe write. It records no undo step.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "formats/tileset_record.h"
#include "platform/hidden_cursor.h"
#include "store/navigation.h"
#include "store/set_changes.h"
#include "store/store_files.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

constexpr std::int32_t kMostTiles = 32767;
using Record = std::vector<std::uint8_t>;

}  // namespace

// The count, or more when the tile on the screen lies past it: with a count of 3 and tile index 5
// on the screen, the set has 6 tiles.
std::int32_t tilesInSet(const Editor& editor) {
  return std::max<std::int32_t>(editor.state.tileCount, editor.state.currentTile + 1);
}

// A Move to its own place passes here. An insert or a duplicate needs room below 32767 tiles, and
// a delete needs at least two tiles.
bool canChangeSet(const Editor& editor, const SetChange& change) {
  const std::int32_t count = tilesInSet(editor);
  if (change.tile < 0 || change.tile >= count) return false;
  switch (change.kind) {
    case SetChangeKind::Move:
      return change.to >= 0 && change.to < count;
    case SetChangeKind::InsertBlank:
    case SetChangeKind::Duplicate:
      return count < kMostTiles;
    case SetChangeKind::Delete:
      return count > 1;
  }
  return false;
}

bool changeSet(Editor& editor, const SetChange& change) {
  if (!canChangeSet(editor, change)) return false;
  // The tile on the screen goes into its record first, so the records read below include it.
  storeTileOnScreen(editor);
  FileSystem& files = editor.pc.files;
  std::vector<std::uint8_t> bytes = files.readWholeFile(kWorkFileName);
  const std::int32_t count = tilesInSet(editor);
  // Zeros pad the bytes until every record of the set can be copied whole.
  bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(recordOffset(count), std::int64_t(bytes.size()))), 0);
  const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + kFirstRecordOffset);
  std::vector<Record> records;
  for (std::int32_t i = 0; i < count; ++i) {
    const auto from = bytes.begin() + recordOffset(i);
    records.emplace_back(from, from + kTileRecordSize);
  }
  // The tile on the screen follows its record through the change. For example, moving tile 2 to
  // place 5 with tile 4 on the screen leaves it at 3.
  std::int32_t current = editor.state.currentTile;
  switch (change.kind) {
    case SetChangeKind::Move: {
      Record moved = records[change.tile];
      records.erase(records.begin() + change.tile);
      records.insert(records.begin() + change.to, moved);
      if (current == change.tile) current = change.to;
      else if (change.tile < current && current <= change.to) --current;
      else if (change.to <= current && current < change.tile) ++current;
      break;
    }
    case SetChangeKind::InsertBlank:
      records.insert(records.begin() + change.tile, Record(kTileRecordSize, 0));
      // A blank goes in before `tile`, so the tile on the screen shifts up even when it is `tile`
      // itself.
      if (current >= change.tile) ++current;
      break;
    case SetChangeKind::Duplicate:
      records.insert(records.begin() + change.tile + 1, records[change.tile]);
      // The copy goes in after `tile`, so only tiles past it shift up.
      if (current > change.tile) ++current;
      break;
    case SetChangeKind::Delete:
      records.erase(records.begin() + change.tile);
      if (current > change.tile) --current;
      // Deleting the last tile while it is on the screen leaves the new last tile on the screen.
      current = std::min<std::int32_t>(current, static_cast<std::int32_t>(records.size()) - 1);
      break;
  }
  std::vector<std::uint8_t> out = header;
  // The count is written low byte first. Only the header and the set's records make the new file.
  out[0] = static_cast<std::uint8_t>(records.size() & 0xFF);
  out[1] = static_cast<std::uint8_t>(records.size() >> 8);
  for (const Record& record : records) out.insert(out.end(), record.begin(), record.end());
  files.writeFileAtomically(kWorkFileName, out, FileSystem::Reserved::Allow);
  // The counts change only after the write has succeeded.
  editor.state.tileCount = static_cast<std::int16_t>(records.size());
  editor.state.currentTile = static_cast<std::int16_t>(current);
  // loadTileIntoEditor numbers tiles from 1.
  loadTileIntoEditor(editor, current + 1);
  return true;
}

std::vector<TileBuffer> tilesForPage(Editor& editor, std::int32_t first, std::int32_t count) {
  std::vector<TileBuffer> tiles(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)), TileBuffer{});
  const std::int32_t inSet = tilesInSet(editor);
  DosFile work(editor.pc.files, kWorkFileName);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t n = first + i;
    if (n < 0 || n >= inSet) continue;
    // The tile on the screen is taken from the screen, since its record may not hold it yet.
    if (n == editor.state.currentTile) {
      tiles[i] = tileOnScreen(editor.pc.kit);
      continue;
    }
    work.seek(recordOffset(n));
    tiles[i] = readRecordValues(work);
  }
  return tiles;
}

void goToTile(Editor& editor, std::int32_t tile) {
  if (tile < 0 || tile >= tilesInSet(editor)) return;
  // The tile being left is stored before the new one is drawn. Unlike "+", this never raises the
  // count.
  storeTileOnScreen(editor);
  editor.state.currentTile = static_cast<std::int16_t>(tile);
  loadTileIntoEditor(editor, tile + 1);
}

}  // namespace tessoly
