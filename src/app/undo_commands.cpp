#include "app/undo_commands.h"

#include <algorithm>
#include <optional>

#include "formats/tileset_record.h"
#include "palette/palette_editing.h"
#include "platform/draw_layer.h"
#include "platform/hidden_cursor.h"
#include "store/set_steps.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

// A tile snapshot is the tile being edited, its 256 values low byte first as its record holds
// them, and, while the tiling view is on, the 256 pixels of its copies (all eight are alike). A
// palette snapshot is one byte saying whether the colour readout follows (when the step redrew
// it): the entry it showed and its pixels; then index, red, green, blue of each entry the step
// changed. The readout is kept as pixels because it is not always the entry it stands for: an
// inversion or a palette load leaves it as it was.
constexpr std::size_t kTileBytes = 2 * 256;
constexpr std::size_t kCopyBytes = 256;

// Reads the screen without the cursor in it, leaving the cursor as it was.
template <typename Read>
UndoSnapshot readWithoutCursor(Editor& editor, Read read) {
  const CursorAside aside(editor.pc.kit);
  return read();
}

UndoSnapshot tileSnapshot(Editor& editor) {
  UndoSnapshot snapshot = recordBytes(tileBeingEdited(editor));
  if (editor.state.tilingOn) {
    const UndoSnapshot copy = readWithoutCursor(editor, [&editor] {
      const auto [x, y] = kTilingCopies[0];
      const TilePixels pixels = storeBlock(editor.pc.screen, x, y);
      return UndoSnapshot(pixels.begin(), pixels.end());
    });
    snapshot.insert(snapshot.end(), copy.begin(), copy.end());
  }
  return snapshot;
}

bool sameTile(const UndoSnapshot& a, const UndoSnapshot& b) {
  return std::equal(a.begin(), a.begin() + kTileBytes, b.begin(), b.begin() + kTileBytes);
}

void showTileSnapshot(Editor& editor, const UndoSnapshot& snapshot) {
  Screen& screen = editor.pc.screen;
  const HiddenCursor hidden(editor.pc.kit);
  const TileBuffer values = recordAt(snapshot, 0);
  // Only the cells that change are drawn again: taking back a stroke costs no more than painting
  // it. The tile lies wholly on the screen, so its rows are read in place.
  const Screen::Pixels& pixels = screen.pixels();
  for (int v = 0; v < 16; ++v) {
    const std::uint8_t* row = &pixels[(kTileY + v) * kScreenWidth + kTileX];
    for (int u = 0; u < 16; ++u) {
      const std::int16_t wanted = shownColour(values[16 * v + u]);
      editor.tileBuffer[16 * v + u] = wanted;
      if (row[u] != wanted) drawGridCell(editor, u, v, wanted);
    }
  }
  showEditedTile(editor, values);
  if (editor.state.tilingOn) {
    if (snapshot.size() == kTileBytes + kCopyBytes) {
      // The copies as they were, which a darken or lighten leaves behind the tile.
      TilePixels copy{};
      std::copy_n(snapshot.begin() + kTileBytes, kCopyBytes, copy.begin());
      for (const auto& [x, y] : kTilingCopies) putBlock(screen, copy, x, y);
    } else {
      redrawTiling(editor.pc);  // the view was off when the step was made
    }
  }
}

constexpr std::size_t kReadoutBytes = (kReadoutRight - kReadoutLeft + 1) * (kReadoutBottom - kReadoutTop + 1);

UndoSnapshot readoutPixels(Editor& editor) {
  return readWithoutCursor(editor, [&editor] {
    UndoSnapshot pixels;
    pixels.reserve(kReadoutBytes);
    for (int y = kReadoutTop; y <= kReadoutBottom; ++y)
      for (int x = kReadoutLeft; x <= kReadoutRight; ++x) pixels.push_back(editor.pc.screen.get(x, y));
    return pixels;
  });
}

using WholePalette = UndoSnapshot;  // 256 entries of red, green, blue

WholePalette readWholePalette(Editor& editor) {
  WholePalette palette;
  palette.reserve(3 * 256);
  for (int i = 0; i < 256; ++i) {
    const VgaDac::Entry entry = readPaletteEntry(editor.pc, i);
    palette.insert(palette.end(), entry.begin(), entry.end());
  }
  return palette;
}

// The state of one side of a palette step: the readout of `entry` as it showed (when the step
// redrew it), and the entries that differ between the two whole palettes, as `from` holds them.
UndoSnapshot paletteSide(const UndoSnapshot& readout, std::int32_t entry, const WholePalette& from,
                         const WholePalette& other) {
  const auto differs = [&](int i) {
    return !std::equal(from.begin() + 3 * i, from.begin() + 3 * i + 3, other.begin() + 3 * i);
  };
  std::size_t differing = 0;
  for (int i = 0; i < 256; ++i) differing += differs(i) ? 1 : 0;
  // Sized once: the history keeps many of these, and growing by inserts also trips GCC 12's
  // -Warray-bounds in an optimised build.
  UndoSnapshot snapshot;
  snapshot.reserve(1 + (readout.empty() ? 0 : 1 + readout.size()) + 4 * differing);
  snapshot.push_back(static_cast<std::uint8_t>(readout.empty() ? 0 : 1));
  if (!readout.empty()) {
    snapshot.push_back(static_cast<std::uint8_t>(entry));
    snapshot.insert(snapshot.end(), readout.begin(), readout.end());
  }
  for (int i = 0; i < 256; ++i) {
    if (!differs(i)) continue;
    snapshot.push_back(static_cast<std::uint8_t>(i));
    snapshot.insert(snapshot.end(), from.begin() + 3 * i, from.begin() + 3 * i + 3);
  }
  return snapshot;
}

void showPaletteSnapshot(Editor& editor, const UndoSnapshot& snapshot) {
  std::size_t at = 1;
  if (snapshot[0] == 1) {
    // A readout that shows another entry now (a colour was picked since) stays as it is.
    if (snapshot[1] == (editor.state.leftColour & 0xFF)) {
      const HiddenCursor hidden(editor.pc.kit);
      std::size_t pixel = 2;
      for (int y = kReadoutTop; y <= kReadoutBottom; ++y)
        for (int x = kReadoutLeft; x <= kReadoutRight; ++x) editor.pc.screen.set(x, y, snapshot[pixel++]);
    }
    at = 2 + kReadoutBytes;
  }
  for (; at + 4 <= snapshot.size(); at += 4)
    writePaletteEntry(editor.pc, snapshot[at], snapshot[at + 1], snapshot[at + 2], snapshot[at + 3]);
}

void finishStroke(Editor& editor) {
  UndoRecorder& recorder = editor.undoRecorder;
  if (!recorder.strokeOpen) return;
  recorder.strokeOpen = false;
  UndoSnapshot after = tileSnapshot(editor);
  if (!sameTile(recorder.tileBeforeStroke, after))
    editor.undoHistory.add(editor.state.currentTile, std::move(recorder.tileBeforeStroke), std::move(after));
}

// Both sides of a palette step; the readouts are empty when the step did not redraw it.
struct PaletteSides {
  UndoSnapshot readout;
  WholePalette palette;
};

void recordPaletteStep(Editor& editor, const Command& command, const PaletteSides& before, const PaletteSides& after) {
  UndoRecorder& recorder = editor.undoRecorder;
  UndoHistory& history = editor.undoHistory;
  const std::string& key = command.key;
  const bool colourStep = command.undo == UndoKind::Run;
  const std::int32_t entry = editor.state.leftColour & 0xFF;
  const bool redrewReadout = before.readout != after.readout;
  const UndoSnapshot& readoutBefore = redrewReadout ? before.readout : UndoSnapshot{};
  const UndoSnapshot& readoutAfter = redrewReadout ? after.readout : UndoSnapshot{};
  if (colourStep && recorder.runKey == key && recorder.runEntry == entry &&
      history.amend(kPaletteHistory, recorder.runStamp,
                    paletteSide(recorder.readoutBeforeRun, entry, recorder.paletteBeforeRun, after.palette),
                    paletteSide(after.readout, entry, after.palette, recorder.paletteBeforeRun)))
    return;
  recorder.runStamp =
      history.add(kPaletteHistory, paletteSide(readoutBefore, entry, before.palette, after.palette),
                  paletteSide(readoutAfter, entry, after.palette, before.palette));
  if (colourStep) {
    recorder.runKey = key;
    recorder.runEntry = entry;
    recorder.paletteBeforeRun = before.palette;
    recorder.readoutBeforeRun = before.readout;
  }
}

void show(Editor& editor, const std::optional<UndoHistory::Change>& change) {
  if (!change) return;  // nothing to take back or do again
  if (change->owner == kSetHistory) {
    // A rewrite of the work file, which may fail as any file command may: then the history is
    // put back, so that the same key tries the same step again.
    bool made = false;
    try {
      made = applySetStep(editor, *change->state, *change->other);
    } catch (...) {
      editor.undoHistory.cancelLast();
      throw;
    }
    if (!made) editor.undoHistory.cancelLast();
  } else if (change->owner == kPaletteHistory) {
    showPaletteSnapshot(editor, *change->state);
  } else {
    showTileSnapshot(editor, *change->state);
  }
}

}  // namespace

void runRecordingSteps(Editor& editor, const Command& command, const std::function<void()>& run) {
  finishStroke(editor);
  UndoRecorder& recorder = editor.undoRecorder;
  if (command.key != recorder.runKey) recorder.runKey.clear();
  if (command.undo == UndoKind::None) {
    run();
    return;
  }
  UndoSnapshot tileBefore = tileSnapshot(editor);
  const PaletteSides paletteBefore{readoutPixels(editor), readWholePalette(editor)};
  run();
  UndoSnapshot tileAfter = tileSnapshot(editor);
  const PaletteSides paletteAfter{readoutPixels(editor), readWholePalette(editor)};
  if (!sameTile(tileBefore, tileAfter))
    editor.undoHistory.add(editor.state.currentTile, std::move(tileBefore), std::move(tileAfter));
  if (paletteBefore.palette != paletteAfter.palette) recordPaletteStep(editor, command, paletteBefore, paletteAfter);
}

void followStroke(Editor& editor, std::int16_t buttons) {
  UndoRecorder& recorder = editor.undoRecorder;
  if (buttons == 0) {
    finishStroke(editor);
  } else if (!recorder.strokeOpen) {
    recorder.tileBeforeStroke = tileSnapshot(editor);
    recorder.strokeOpen = true;
  }
}

void undoStep(Editor& editor) { show(editor, editor.undoHistory.undo(editor.state.currentTile)); }

void redoStep(Editor& editor) { show(editor, editor.undoHistory.redo(editor.state.currentTile)); }

}  // namespace tessoly
