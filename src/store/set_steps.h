#pragma once
// The undo steps of the changes to the whole set, and the one rewrite of the work file that makes
// each change, its undo and its redo. Each state of a step says how to reach it from the other
// state: which records move, come in or go, and the work file's header, length and count on that
// side. A removed record is noted in the step (its state keeps 512 bytes for it), so that taking
// the removal back brings the tile back as it was, and the tile's own history comes back with it.
#include <cstdint>

#include "state/editor.h"
#include "store/set_changes.h"

namespace tessoly {

// What happens to the records of the set.
enum class RecordShift : std::uint8_t {
  Move = 1,    // record `at` goes to place `to`; the records between shift by one
  Insert = 2,  // a record goes in at `at`: the one noted in the other state of the step
  Remove = 3,  // record `at` goes and is noted in this state; the records after it shift down
};

struct RecordChange {
  RecordShift shift = RecordShift::Move;
  std::int32_t at = 0;
  std::int32_t to = 0;
};

// The set's size as the set page shows it: the count, and never fewer than the tile on the screen.
std::int64_t setSize(const Editor& editor);
// Whether `change` fits the set as it is now.
bool fitsSet(const Editor& editor, const RecordChange& change);

// Makes `change` (which fits the set) and adds it as a new undo step. The tile on the screen is
// stored first, as a move stores it; the work file is then rewritten in one safe write, with the
// new count in its header. A failure raises DosError and changes nothing but that storing of the
// tile, which shows the same.
void rewriteAsNewStep(Editor& editor, const SetChange& change);
// Takes a set step back or does it again: `state` is the state to reach, `other` the state left.
// Raises DosError as rewriteAsNewStep does, and returns false, changing nothing, when the step
// no longer fits the set; either way the caller puts the history back.
bool applySetStep(Editor& editor, UndoSnapshot& state, const UndoSnapshot& other);

}  // namespace tessoly
