#include "store/set_steps.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "platform/hidden_cursor.h"
#include "screen/layout.h"
#include "store/navigation.h"
#include "store/side_record.h"
#include "store/store_files.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

constexpr std::int64_t kMostTiles = 32767;
// A loaded header may count 0 tiles or fewer; an undo gives that count back.
constexpr std::int64_t kLeastCount = -32768;
constexpr std::size_t kRecordBytes = static_cast<std::size_t>(kTileRecordSize);
using RecordBytes = std::array<std::uint8_t, kRecordBytes>;

// One state of a set step, as the history keeps it.
struct StepState {
  RecordChange change;           // how this state is reached from the other
  HistoryOwner putAside = 0;     // where a removed tile's history waits
  std::int64_t length = 0;       // the work file's length in this state
  std::array<std::uint8_t, 2> header{};  // its count as the header holds it
  std::int32_t countDelta = 0;   // this state's count less the other's
  std::int32_t current = 0;      // the tile on the screen in this state
  RecordBytes noted{};           // a Remove's record: the one it took out
};

constexpr std::size_t kStateBytes = 1 + 4 + 4 + 4 + 8 + 2 + 4 + 4;

void putNumber(UndoSnapshot& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t getNumber(const UndoSnapshot& in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t{in[at + static_cast<std::size_t>(i)]} << (8 * i);
  return value;
}

UndoSnapshot encode(const StepState& state) {
  UndoSnapshot out;
  out.reserve(kStateBytes + (state.change.shift == RecordShift::Remove ? kRecordBytes : 0));
  out.push_back(static_cast<std::uint8_t>(state.change.shift));
  putNumber(out, static_cast<std::uint32_t>(state.change.at), 4);
  putNumber(out, static_cast<std::uint32_t>(state.change.to), 4);
  putNumber(out, static_cast<std::uint32_t>(state.putAside), 4);
  putNumber(out, static_cast<std::uint64_t>(state.length), 8);
  out.insert(out.end(), state.header.begin(), state.header.end());
  putNumber(out, static_cast<std::uint32_t>(state.countDelta), 4);
  putNumber(out, static_cast<std::uint32_t>(state.current), 4);
  if (state.change.shift == RecordShift::Remove) out.insert(out.end(), state.noted.begin(), state.noted.end());
  return out;
}

StepState decode(const UndoSnapshot& in) {
  StepState state;
  state.change.shift = static_cast<RecordShift>(in[0]);
  state.change.at = static_cast<std::int32_t>(getNumber(in, 1, 4));
  state.change.to = static_cast<std::int32_t>(getNumber(in, 5, 4));
  state.putAside = static_cast<HistoryOwner>(getNumber(in, 9, 4));
  state.length = static_cast<std::int64_t>(getNumber(in, 13, 8));
  state.header = {in[21], in[22]};
  state.countDelta = static_cast<std::int32_t>(getNumber(in, 23, 4));
  state.current = static_cast<std::int32_t>(getNumber(in, 27, 4));
  if (in.size() >= kStateBytes + kRecordBytes)
    std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(kStateBytes), kRecordBytes, state.noted.begin());
  return state;
}

// Where tile `tile` goes when `change` is made to a set of `size` tiles; a removed tile goes to
// `removedTo`.
std::int64_t placeAfter(std::int64_t tile, const RecordChange& change, std::int64_t removedTo) {
  const std::int64_t at = change.at;
  const std::int64_t to = change.to;
  switch (change.shift) {
    case RecordShift::Move:
      if (tile == at) return to;
      if (at < to && tile > at && tile <= to) return tile - 1;
      if (to < at && tile >= to && tile < at) return tile + 1;
      return tile;
    case RecordShift::Insert:
      return tile >= at ? tile + 1 : tile;
    case RecordShift::Remove:
      if (tile == at) return removedTo;
      return tile > at ? tile - 1 : tile;
  }
  return tile;
}

// How many records a file of `length` bytes reaches into, the last perhaps cut short.
std::int64_t recordsReached(std::int64_t length) {
  return length <= kFirstRecordOffset ? 0 : (length - kFirstRecordOffset + kTileRecordSize - 1) / kTileRecordSize;
}

std::ptrdiff_t offset(std::int64_t record) { return static_cast<std::ptrdiff_t>(recordOffset(record)); }

// Makes `change` to the work file's bytes, every record whole and the set's ones all there first.
// A Remove notes the record it takes out in `removed`; an Insert puts in `inserted`.
void shiftRecords(std::vector<std::uint8_t>& bytes, std::int64_t size, const RecordChange& change,
                  const RecordBytes& inserted, RecordBytes& removed) {
  // An insert needs the records before its place; a move and a removal the ones they take.
  const std::int64_t reached =
      change.shift == RecordShift::Insert ? change.at : std::max(change.at, change.to) + std::int64_t{1};
  const std::int64_t records = std::max({size, recordsReached(static_cast<std::int64_t>(bytes.size())), reached});
  bytes.resize(static_cast<std::size_t>(recordOffset(records)), 0);
  const auto record = [&bytes](std::int64_t k) { return bytes.begin() + offset(k); };
  switch (change.shift) {
    case RecordShift::Move:
      if (change.at < change.to) {
        std::rotate(record(change.at), record(change.at + 1), record(change.to + 1));
      } else {
        std::rotate(record(change.to), record(change.at), record(change.at + 1));
      }
      break;
    case RecordShift::Insert:
      bytes.insert(record(change.at), inserted.begin(), inserted.end());
      break;
    case RecordShift::Remove:
      std::copy_n(record(change.at), kRecordBytes, removed.begin());
      bytes.erase(record(change.at), record(change.at + 1));
      break;
  }
}

// A state's file length where the bytes differ only by zeros at the end: what reads the same
// comes out byte for byte as it was. Bytes that are not zero are never cut.
void fitLength(std::vector<std::uint8_t>& bytes, std::int64_t length) {
  const auto wanted = static_cast<std::size_t>(std::max<std::int64_t>(length, 0));
  if (bytes.size() < wanted) {
    bytes.resize(wanted, 0);
  } else if (std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(wanted), bytes.end(),
                         [](std::uint8_t b) { return b == 0; })) {
    bytes.resize(wanted);
  }
}

// What a rewrite leaves, for the step that records it.
struct Rewritten {
  std::int64_t lengthBefore = 0;
  std::array<std::uint8_t, 2> headerBefore{};
  std::int64_t lengthAfter = 0;
  std::array<std::uint8_t, 2> headerAfter{};
  std::int16_t countBefore = 0;
  std::int16_t countAfter = 0;
  std::int16_t currentBefore = 0;
  std::int16_t currentAfter = 0;
};

// The change, with `inserted` for an Insert, noting what a Remove takes out in `removed`. `target`
// is the state to reach when the change is an undo or a redo: its header and length; a new change
// writes its new count into the header. Everything that can fail comes before the state changes.
Rewritten rewrite(Editor& editor, const RecordChange& change, HistoryOwner putAside, const RecordBytes& inserted,
                  RecordBytes& removed, const StepState* target,
                  const std::function<void(std::vector<std::uint8_t>&)>& beforeShift = {}) {
  EditorState& state = editor.state;
  FileSystem& files = editor.pc.files;
  const std::int64_t size = setSize(editor);

  // The tile on the screen goes into its record as a move puts it there; then the side record lets
  // go of its tile, which from the rewrite on may stand at another number. A kill at any point
  // finds the tile in one of the two, and never at a number it has left.
  storeTileOnScreen(editor);
  forgetSideRecordTile(editor);

  std::vector<std::uint8_t> bytes = files.readWholeFile(kWorkFileName);
  Rewritten result;
  result.lengthBefore = static_cast<std::int64_t>(bytes.size());
  for (std::size_t i = 0; i < 2 && i < bytes.size(); ++i) result.headerBefore[i] = bytes[i];
  result.countBefore = state.tileCount;
  result.currentBefore = state.currentTile;
  if (beforeShift) beforeShift(bytes);
  shiftRecords(bytes, size, change, inserted, removed);

  const std::int64_t sizeAfter =
      size + (change.shift == RecordShift::Insert ? 1 : change.shift == RecordShift::Remove ? -1 : 0);
  if (target != nullptr) {
    const std::int64_t count = std::int64_t{state.tileCount} + target->countDelta;
    result.countAfter = static_cast<std::int16_t>(std::clamp(count, kLeastCount, kMostTiles));
    std::copy(target->header.begin(), target->header.end(), bytes.begin());
    fitLength(bytes, target->length);
  } else {
    result.countAfter = static_cast<std::int16_t>(sizeAfter);
    bytes[0] = static_cast<std::uint8_t>(sizeAfter & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(sizeAfter >> 8);
  }
  result.lengthAfter = static_cast<std::int64_t>(bytes.size());
  result.headerAfter = {bytes[0], bytes[1]};
  // A new change keeps the tile on the screen wherever it goes (the next one when it goes); an
  // undo or a redo shows the tile that was on the screen in the state it reaches.
  const std::int64_t current =
      std::min(target != nullptr ? target->current : placeAfter(state.currentTile, change, change.at), sizeAfter - 1);
  result.currentAfter = static_cast<std::int16_t>(current);

  files.writeFileAtomically(kWorkFileName, bytes, FileSystem::Reserved::Allow);

  // Written: nothing from here on can fail but the side record, which the main loop writes again.
  state.currentTile = static_cast<std::int16_t>(current);
  state.tileCount = result.countAfter;
  editor.undoHistory.renumberTiles([&change, putAside](HistoryOwner tile) {
    return static_cast<HistoryOwner>(placeAfter(tile, change, putAside));
  });
  if (change.shift == RecordShift::Insert) editor.undoHistory.moveHistory(putAside, change.at);
  {
    const HiddenCursor hidden(editor.pc.kit);
    showStatus(editor);
    showEditedTile(editor, recordAt(bytes, recordOffset(current)));
    refreshGrid(editor);
  }
  keepSideRecord(editor);
  return result;
}

}  // namespace

std::int64_t setSize(const Editor& editor) {
  return std::max<std::int64_t>(editor.state.tileCount, std::int64_t{editor.state.currentTile} + 1);
}

bool fitsSet(const Editor& editor, const RecordChange& change) {
  const std::int64_t size = setSize(editor);
  switch (change.shift) {
    case RecordShift::Move:
      return change.at >= 0 && change.at < size && change.to >= 0 && change.to < size && change.at != change.to;
    case RecordShift::Insert:
      return change.at >= 0 && change.at <= size && size < kMostTiles;
    case RecordShift::Remove:
      return change.at >= 0 && change.at < size && size > 1;
  }
  return false;
}

void rewriteAsNewStep(Editor& editor, const SetChange& made) {
  const HistoryOwner putAside = editor.undoHistory.putAsidePlace();
  StepState after;
  StepState before;
  RecordBytes inserted{};
  std::function<void(std::vector<std::uint8_t>&)> takeCopy;
  switch (made.kind) {
    case SetChangeKind::Move:
      after.change = {RecordShift::Move, made.tile, made.to};
      before.change = {RecordShift::Move, made.to, made.tile};
      break;
    case SetChangeKind::InsertBlank:
      after.change = {RecordShift::Insert, made.tile, 0};
      before.change = {RecordShift::Remove, made.tile, 0};
      break;
    case SetChangeKind::Duplicate:
      after.change = {RecordShift::Insert, made.tile + 1, 0};
      before.change = {RecordShift::Remove, made.tile + 1, 0};
      // The copy is of the record as it is once the tile on the screen is stored.
      takeCopy = [&inserted, &made](std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = 0; i < kRecordBytes; ++i) {
          const auto at = static_cast<std::size_t>(recordOffset(made.tile)) + i;
          inserted[i] = at < bytes.size() ? bytes[at] : 0;
        }
      };
      break;
    case SetChangeKind::Delete:
      after.change = {RecordShift::Remove, made.tile, 0};
      before.change = {RecordShift::Insert, made.tile, 0};
      break;
  }
  RecordBytes removedNow{};
  const Rewritten done = rewrite(editor, after.change, putAside, inserted, removedNow, nullptr, takeCopy);
  // A Remove state starts with the record it takes out: the deleted tile, or what an undo of an
  // insert will take out (the blank tile or the copy, as drawn on by then).
  if (made.kind == SetChangeKind::Delete) {
    after.noted = removedNow;
  } else {
    before.noted = inserted;
  }
  after.putAside = before.putAside = putAside;
  after.length = done.lengthAfter;
  after.header = done.headerAfter;
  after.countDelta = done.countAfter - done.countBefore;
  before.length = done.lengthBefore;
  before.header = done.headerBefore;
  before.countDelta = -after.countDelta;
  after.current = done.currentAfter;
  before.current = done.currentBefore;
  editor.undoHistory.add(kSetHistory, encode(before), encode(after));
}

bool applySetStep(Editor& editor, UndoSnapshot& state, const UndoSnapshot& other) {
  const StepState target = decode(state);
  const StepState left = decode(other);
  if (!fitsSet(editor, target.change)) return false;
  RecordBytes removed{};
  rewrite(editor, target.change, target.putAside, left.noted, removed, &target);
  if (target.change.shift == RecordShift::Remove)
    std::copy(removed.begin(), removed.end(), state.begin() + static_cast<std::ptrdiff_t>(kStateBytes));
  return true;
}

}  // namespace tessoly
