#include "app/undo_commands.h"

#include <algorithm>
#include <array>

#include "palette/palette_editing.h"
#include "platform/draw_layer.h"
#include "screen/layout.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

// A tile snapshot is the true-size tile's 256 pixels and, while the tiling view is on, the 256
// of its copies (all eight are alike). A palette snapshot is one byte saying whether the command
// redrew the colour readout, then index, red, green, blue of each entry the step changed.
constexpr std::size_t kTileBytes = 256;

// Reads the screen without the cursor in it, leaving the cursor as it was.
template <typename Read>
UndoSnapshot readWithoutCursor(Editor& editor, Read read) {
  GraphicsKit& kit = editor.pc.kit;
  const bool shown = kit.cursorShown();
  kit.mouseHide();
  UndoSnapshot snapshot = read();
  if (shown) kit.mouseShow();
  return snapshot;
}

UndoSnapshot tileSnapshot(Editor& editor) {
  return readWithoutCursor(editor, [&editor] {
    const Screen& screen = editor.pc.screen;
    const Block16 tile = storeBlock(screen, kTileX, kTileY);
    UndoSnapshot snapshot(tile.begin(), tile.end());
    if (editor.state.tilingOn == 1) {
      const auto [x, y] = kTilingCopies[0];
      const Block16 copy = storeBlock(screen, x, y);
      snapshot.insert(snapshot.end(), copy.begin(), copy.end());
    }
    return snapshot;
  });
}

bool sameTile(const UndoSnapshot& a, const UndoSnapshot& b) {
  return std::equal(a.begin(), a.begin() + kTileBytes, b.begin(), b.begin() + kTileBytes);
}

void showTileSnapshot(Editor& editor, const UndoSnapshot& snapshot) {
  GraphicsKit& kit = editor.pc.kit;
  Screen& screen = editor.pc.screen;
  kit.mouseHide();
  Block16 block{};
  std::copy_n(snapshot.begin(), kTileBytes, block.begin());
  putBlock(screen, block, kTileX, kTileY);
  if (editor.state.tilingOn == 1) {
    if (snapshot.size() == 2 * kTileBytes) {
      // The copies as they were, which a darken or lighten leaves behind the tile.
      std::copy_n(snapshot.begin() + kTileBytes, kTileBytes, block.begin());
      for (const auto& [x, y] : kTilingCopies) putBlock(screen, block, x, y);
    } else {
      redrawTiling(editor);  // the view was off when the step was made
    }
  }
  refreshGrid(editor);
  kit.mouseShow();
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

// The step between two whole palettes: the entries that differ, as `from` holds them.
UndoSnapshot paletteEntries(const WholePalette& from, const WholePalette& other, bool redrawsReadout) {
  UndoSnapshot snapshot{static_cast<std::uint8_t>(redrawsReadout ? 1 : 0)};
  for (int i = 0; i < 256; ++i) {
    const auto at = from.begin() + 3 * i;
    if (std::equal(at, at + 3, other.begin() + 3 * i)) continue;
    snapshot.push_back(static_cast<std::uint8_t>(i));
    snapshot.insert(snapshot.end(), at, at + 3);
  }
  return snapshot;
}

void showPaletteSnapshot(Editor& editor, const UndoSnapshot& snapshot) {
  for (std::size_t at = 1; at + 4 <= snapshot.size(); at += 4)
    writePaletteEntry(editor.pc, snapshot[at], snapshot[at + 1], snapshot[at + 2], snapshot[at + 3]);
  // Redrawn only where the command redrew it, so that the screen is the one before or after it.
  if (snapshot[0] == 1) {
    editor.pc.kit.mouseHide();
    showColourReadout(editor);
    editor.pc.kit.mouseShow();
  }
}

bool isColourStepKey(const KeyString& key) {
  static const std::array<KeyString, 6> keys = {extendedKey(71), extendedKey(73), extendedKey(75),
                                                extendedKey(77), extendedKey(79), extendedKey(81)};
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Moves and loads show another tile; they are no step, and a load starts the tiles' histories afresh.
bool changesNoStep(const KeyString& key) {
  return key == "+" || key == "-" || key == "L" || key == kUndoKey || key == kRedoKey;
}

void finishStroke(Editor& editor) {
  UndoRecorder& recorder = editor.undoRecorder;
  if (!recorder.strokeOpen) return;
  recorder.strokeOpen = false;
  UndoSnapshot after = tileSnapshot(editor);
  if (!sameTile(recorder.tileBeforeStroke, after))
    editor.undoHistory.add(editor.state.currentTile, std::move(recorder.tileBeforeStroke), std::move(after));
}

void recordPaletteStep(Editor& editor, const KeyString& key, const WholePalette& before, const WholePalette& after) {
  UndoRecorder& recorder = editor.undoRecorder;
  UndoHistory& history = editor.undoHistory;
  const bool colourStep = isColourStepKey(key);
  const bool redrawsReadout = colourStep || key == "X";
  const std::int32_t entry = editor.state.leftColour & 0xFF;
  if (colourStep && recorder.runKey == key && recorder.runEntry == entry &&
      history.amend(kPaletteHistory, recorder.runStamp, paletteEntries(recorder.paletteBeforeRun, after, true),
                    paletteEntries(after, recorder.paletteBeforeRun, true)))
    return;
  recorder.runStamp = history.add(kPaletteHistory, paletteEntries(before, after, redrawsReadout),
                                  paletteEntries(after, before, redrawsReadout));
  if (colourStep) {
    recorder.runKey = key;
    recorder.runEntry = entry;
    recorder.paletteBeforeRun = before;
  }
}

}  // namespace

void runRecordingSteps(Editor& editor, const KeyString& key, void (*command)(Editor&)) {
  finishStroke(editor);
  UndoRecorder& recorder = editor.undoRecorder;
  if (key != recorder.runKey) recorder.runKey.clear();
  if (changesNoStep(key)) {
    command(editor);
    return;
  }
  UndoSnapshot tileBefore = tileSnapshot(editor);
  const WholePalette paletteBefore = readWholePalette(editor);
  command(editor);
  UndoSnapshot tileAfter = tileSnapshot(editor);
  const WholePalette paletteAfter = readWholePalette(editor);
  if (!sameTile(tileBefore, tileAfter))
    editor.undoHistory.add(editor.state.currentTile, std::move(tileBefore), std::move(tileAfter));
  if (paletteBefore != paletteAfter) recordPaletteStep(editor, key, paletteBefore, paletteAfter);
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

void undoStep(Editor& editor) {
  const auto change = editor.undoHistory.undo(editor.state.currentTile);
  if (!change) return;
  if (change->owner == kPaletteHistory) {
    showPaletteSnapshot(editor, *change->state);
  } else {
    showTileSnapshot(editor, *change->state);
  }
}

void redoStep(Editor& editor) {
  const auto change = editor.undoHistory.redo(editor.state.currentTile);
  if (!change) return;
  if (change->owner == kPaletteHistory) {
    showPaletteSnapshot(editor, *change->state);
  } else {
    showTileSnapshot(editor, *change->state);
  }
}

}  // namespace tessoly
