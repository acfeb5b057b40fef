#pragma once
// The undo and redo histories: one for every tile of the open set that has changed, one for the
// palette and one for the changes to the whole set (moving, inserting, deleting tiles). A step is
// the state of what it changed before and after it, as bytes that only the recording code reads.
// Ctrl+Z takes back the most recent step of the tile on screen, of the palette or of the set,
// whichever was done last; Ctrl+Y does again the most recently taken back. When the set is
// rearranged, each tile's history follows its tile to its new number; a deleted tile's history is
// put aside until the delete is taken back. The bytes kept for all histories (put aside or not)
// stay under a limit: the oldest steps go first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessoly {

using UndoSnapshot = std::vector<std::uint8_t>;

// Whose history a step belongs to: a tile number (from 0), or the palette.
using HistoryOwner = std::int32_t;
constexpr HistoryOwner kPaletteHistory = -1;
constexpr HistoryOwner kSetHistory = -2;

class UndoHistory {
 public:
  // Far below the 16 MB the histories may take, so that the allocator's own overhead fits too;
  // the smallest kept number of steps is still many thousands.
  static constexpr std::size_t kDefaultByteLimit = 8u << 20;

  explicit UndoHistory(std::size_t byteLimit = kDefaultByteLimit) : byteLimit_(byteLimit) {}

  // A new step of `owner`. Its steps taken back are dropped: they can no longer be done again.
  // Returns the step's stamp, for amend.
  std::uint64_t add(HistoryOwner owner, UndoSnapshot before, UndoSnapshot after);
  // Gives the step `stamp` of `owner` new states, when nothing has happened since it was added: a
  // run of the same key is one step. A step whose states became equal is dropped. Returns false
  // (and changes nothing) when something has happened since.
  bool amend(HistoryOwner owner, std::uint64_t stamp, UndoSnapshot before, UndoSnapshot after);

  struct Change {
    HistoryOwner owner;
    // What to show, and the step's other state; valid until the next change of the history. A
    // set step may note in them what it removed (their sizes stay as they are).
    UndoSnapshot* state;
    UndoSnapshot* other;
  };
  // Takes back the latest step of `tile`, of the palette or of the set, and returns the state
  // before it.
  std::optional<Change> undo(HistoryOwner tile);
  // Does again the step of `tile`, of the palette or of the set taken back last, and returns the
  // state after it.
  std::optional<Change> redo(HistoryOwner tile);
  // Puts back the history as it was before the last undo or redo, whose change could not be made
  // (a set step whose file write failed).
  void cancelLast();

  // The tiles' histories follow their tiles when the set is rearranged. `newNumber` gives each
  // tile number its new number, or a place put aside (see putAsidePlace) for a deleted tile.
  void renumberTiles(const std::function<HistoryOwner(HistoryOwner tile)>& newNumber);
  // Moves the history of `from` (a tile or a place put aside) to `to`, where there is none.
  void moveHistory(HistoryOwner from, HistoryOwner to);
  // A new place, below every tile number and the palette's and the set's, to put a deleted
  // tile's history aside in; each set step that deletes a tile has its own.
  HistoryOwner putAsidePlace() { return nextPutAside_--; }

  // A newly loaded set: the tiles' and the set's histories start afresh; the palette's stays.
  void forgetTiles();

  std::size_t bytes() const { return bytes_; }
  std::size_t steps() const;

 private:
  struct Step {
    UndoSnapshot before, after;
    std::uint64_t created = 0;
    std::uint64_t lastActed = 0;  // when it was done, taken back or done again
  };
  struct Line {
    std::vector<Step> steps;
    std::size_t done = 0;  // steps[0, done) are done, the rest taken back
  };

  static std::size_t bytesOf(const Step& step);
  Line* lineOf(HistoryOwner owner);
  void dropOldestWhileOverLimit();
  void eraseSteps(Line& line, std::size_t from, std::size_t to);

  std::map<HistoryOwner, Line> lines_;
  struct LastMove {
    HistoryOwner owner = 0;
    bool wasUndo = false;
    std::uint64_t lastActed = 0;  // the step's lastActed before the move
  };
  std::optional<LastMove> lastMove_;
  HistoryOwner nextPutAside_ = kSetHistory - 1;
  std::size_t byteLimit_;
  std::size_t bytes_ = 0;
  std::uint64_t clock_ = 0;
};

// What the recording of steps keeps from one pass of the main loop to the next.
struct UndoRecorder {
  // A stroke runs from a button going down to all buttons up; the tile as it was before it.
  bool strokeOpen = false;
  UndoSnapshot tileBeforeStroke;
  // The run of one colour key in a row on one palette entry: the key, the entry, the whole
  // palette and the readout's pixels before the run, and the stamp of its step.
  std::string runKey;
  std::int32_t runEntry = 0;
  UndoSnapshot paletteBeforeRun;
  UndoSnapshot readoutBeforeRun;
  std::uint64_t runStamp = 0;
};

}  // namespace tessoly
