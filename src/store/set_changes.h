#pragma once
// Rearranging the whole set from the set page: moving a tile to another place, inserting a blank
// tile, duplicating a tile and deleting one. Each change stores the tile on the screen first,
// rewrites the work file in one safe write with the new count in its header (whole or not at all:
// a failure raises DosError, as a file command's does, and leaves the file, the counts, the screen
// and the histories as they were), and is one step for Ctrl+Z and Ctrl+Y (undoStep and redoStep,
// which raise DosError the same way for a set step). The tile on the screen is read from, and the
// tile shown afterwards drawn into, the editing screen's true-size tile: a page drawn over it keeps
// that tile as it was until it calls these, and draws itself again after them.
#include <cstdint>
#include <vector>

#include "formats/tile_grid.h"
#include "state/editor.h"

namespace tessoly {

enum class SetChangeKind {
  Move,         // `tile` goes to place `to`; the tiles between shift by one
  InsertBlank,  // a blank tile goes in before `tile`
  Duplicate,    // a copy of `tile` goes in right after it
  Delete,       // `tile` goes; the tiles after it shift down
};

struct SetChange {
  SetChangeKind kind = SetChangeKind::Move;
  std::int32_t tile = 0;  // from 0
  std::int32_t to = 0;    // Move only: the place it ends at, from 0
};

// How many tiles the set page shows: the count, and never fewer than the tile on the screen.
std::int32_t tilesInSet(const Editor& editor);
// Whether `change` can be made now: numbers within the set, a delete only while the set has more
// than one tile, an insert or a duplicate only while the set has room (32767 tiles at most).
bool canChangeSet(const Editor& editor, const SetChange& change);
// Makes `change` and records it as one undo step. The tile being edited stays the one on the
// screen wherever it moved; when it is the tile deleted, the tile now at its place (or the new
// last tile) is shown. Shows the status line and the tile. Returns false, changing nothing, when
// canChangeSet is false.
bool changeSet(Editor& editor, const SetChange& change);
// The values of tiles first .. first + count - 1 as the set page shows them: the work file's
// records, with the tile on the screen as it is shown now. Past the end of the set: blank tiles.
std::vector<TileBuffer> tilesForPage(Editor& editor, std::int32_t first, std::int32_t count);
// Goes to `tile` as "+" and "-" do: the tile on the screen is stored first. Within the set only.
void goToTile(Editor& editor, std::int32_t tile);

}  // namespace tessoly
