// What the editor costs on the headless host, without a window: a pass of the main loop while
// idle and while painting, the two big redraws, and a save of a 62-tile set.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

#include "app/editing_screen.h"
#include "app/run_editor.h"
#include "app/set_page_drawing.h"
#include "app/undo_commands.h"
#include "host/headless/headless_host.h"
#include "platform/keys.h"
#include "platform/pc.h"
#include "screen/editor_text.h"
#include "state/editor.h"
#include "store/set_changes.h"
#include "store/tileset_files.h"
#include "store/tileset_format.h"
#include "tiles/editing_area.h"

#include "bench_editor.h"

namespace {

using namespace tessoly;
namespace fs = std::filesystem;

// One pass of the main loop with no key and the pointer resting: the poll, the mouse reading,
// the idle wait (which shows the frame).
void BM_IdleMainLoopPass(benchmark::State& state) {
  BenchEditor bench;
  bench.host.move(300, 190);
  bench.host.tick();
  mainLoopPass(*bench.editor);  // takes the move; the tick stays for the idle wait
  for (auto _ : state) {
    bench.host.tick();
    mainLoopPass(*bench.editor);
  }
}
BENCHMARK(BM_IdleMainLoopPass);

// One pass with the left button held over a cell of the grid: the cell and the tile pixel are
// painted, the cursor hidden and shown around them.
void BM_PaintingMainLoopPass(benchmark::State& state) {
  BenchEditor bench;
  bench.editor->state.leftColour = 1;
  bench.host.move(55, 35);
  bench.host.buttons(1);
  bench.host.tick();
  mainLoopPass(*bench.editor);  // the move
  mainLoopPass(*bench.editor);  // the button: the first paint
  if (bench.pc->screen.get(kTileX + 5, kTileY + 3) != 1) state.SkipWithError("the pass did not paint");
  for (auto _ : state) {
    bench.host.tick();
    mainLoopPass(*bench.editor);
  }
}
BENCHMARK(BM_PaintingMainLoopPass);

void BM_RefreshGrid(benchmark::State& state) {
  BenchEditor bench;
  bench.pc->kit.mouseHide();  // refreshGrid wants the cursor hidden
  for (auto _ : state) refreshGrid(*bench.editor);
}
BENCHMARK(BM_RefreshGrid);

void BM_DrawScreen(benchmark::State& state) {
  BenchEditor bench;
  bench.pc->kit.mouseHide();  // as at start-up, before the cursor is first shown
  for (auto _ : state) drawScreen(*bench.editor);
}
BENCHMARK(BM_DrawScreen);

// "S" with a set of 62 tiles, over the file the previous iteration saved: the name typed, every
// record passing through the editor into a temporary file, the rename, the message's key.
void BM_SaveTileset62(benchmark::State& state) {
  constexpr int kTiles = 62;
  BenchEditor bench;
  {
    std::ofstream work(bench.folder() / "default.tsf", std::ios::binary | std::ios::trunc);
    const char header[3] = {kTiles, 0, 0};
    work.write(header, 3);
    for (int value = 0; value < kTiles * 256; ++value) {
      const char bytes[2] = {static_cast<char>(value * 7), 0};
      work.write(bytes, 2);
    }
  }
  bench.editor->state.tileCount = kTiles;
  const fs::path saved = bench.folder() / "set62.tsf";
  for (auto _ : state) {
    bench.host.type("set62.tsf\r");
    bench.host.key(" ");  // the key the success message waits for
    saveTileset(*bench.editor);
  }
  if (fs::file_size(saved) != static_cast<std::uintmax_t>(recordOffset(kTiles + 2)))
    state.SkipWithError("the saved file has the wrong size");
}
BENCHMARK(BM_SaveTileset62)->Unit(benchmark::kMillisecond);

// ---- Undo and redo ---------------------------------------------------------------------------

// Bytes the allocator has handed out and not yet taken back, its own overhead included.
std::size_t heapInUse() { return mallinfo2().uordblks; }

// Runs main loop passes until the script is used up and the loop waits.
void runScript(BenchEditor& bench) {
  try {
    for (;;) mainLoopPass(*bench.editor);
  } catch (const ScriptExhausted&) {
  }
}

// A stroke over one grid cell, in colour 1 or 2 by turns, so that every stroke is a step.
void strokeStep(BenchEditor& bench, int n) {
  bench.editor->state.leftColour = static_cast<std::int16_t>(1 + n % 2);
  bench.host.move(55, 35);
  bench.host.buttons(1);
  bench.host.buttons(0);
  bench.host.move(300, 190);
  runScript(bench);
}

// Ctrl+Z (or Ctrl+Y) of one tile step: a one-cell stroke (first argument 1) or a fill of the whole
// tile (256); the command alone (second argument 0) or a whole pass of the main loop that
// delivers the key (1). Compare with BM_PaintingMainLoopPass. A history of 1000 steps is made
// beforehand, and made again outside the timing when used up.
void undoOrRedo(benchmark::State& state, bool undo) {
  constexpr int kSteps = 1000;
  BenchEditor bench;
  const bool fill = state.range(0) == 256;
  const bool throughMainLoop = state.range(1) == 1;
  const auto makeSteps = [&] {
    for (int n = 0; n < kSteps; ++n) {
      if (fill) {
        bench.editor->state.leftColour = static_cast<std::int16_t>(1 + n % 2);
        bench.host.key("f");
        runScript(bench);
      } else {
        strokeStep(bench, n);
      }
    }
    if (undo) return;
    for (int n = 0; n < kSteps; ++n) undoStep(*bench.editor);
  };
  makeSteps();
  int left = kSteps;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      makeSteps();
      left = kSteps;
      state.ResumeTiming();
    }
    if (throughMainLoop) {
      bench.host.key(undo ? keys::CtrlZ : keys::CtrlY);
      mainLoopPass(*bench.editor);
    } else if (undo) {
      undoStep(*bench.editor);
    } else {
      redoStep(*bench.editor);
    }
    --left;
  }
}
void BM_Undo(benchmark::State& state) { undoOrRedo(state, true); }
void BM_Redo(benchmark::State& state) { undoOrRedo(state, false); }
BENCHMARK(BM_Undo)->ArgsProduct({{1, 256}, {0, 1}});
BENCHMARK(BM_Redo)->ArgsProduct({{1, 256}, {0, 1}});

// 10,000 steps of every size, none merged: strokes, fills, colour steps (the largest, as they keep
// the readout's pixels) and inversions. Reports what the histories count and what the heap grew by
// with the whole editor (both must stay under 16 MB), and how many steps are kept.
void BM_HistoryMemoryAfter10000Steps(benchmark::State& state) {
  for (auto _ : state) {
    const std::size_t heapBefore = heapInUse();
    BenchEditor bench;
    for (int n = 0; n < 10000; ++n) {
      switch (n % 4) {
        case 0: strokeStep(bench, n / 4); break;
        case 1: bench.host.key("f"); break;
        case 2: bench.host.key(n % 8 == 2 ? keys::PageUp : keys::End); break;  // Page Up, End by turns
        default: bench.host.key("i"); break;
      }
      runScript(bench);
    }
    const std::size_t heapAfter = heapInUse();
    state.counters["history_MB"] = static_cast<double>(bench.editor->undoHistory.bytes()) / (1 << 20);
    state.counters["heap_growth_MB"] = static_cast<double>(heapAfter - heapBefore) / (1 << 20);
    state.counters["steps_kept"] = static_cast<double>(bench.editor->undoHistory.steps());
  }
}
BENCHMARK(BM_HistoryMemoryAfter10000Steps)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- The set page ("A") on the largest set ----------------------------------------------------

// A started editor on a work file of 32,767 tiles, each a pattern of its own.
class LargestSetEditor : public BenchEditor {
 public:
  static constexpr int kTiles = kLargestSet;
  LargestSetEditor() {
    writeLargestSet(folder() / "default.tsf");
    editor->state.tileCount = kTiles;
  }
};

// One page of the set drawn as a page turn draws it: the page's 60 tiles read from the work file
// (the tile being edited from its record) and the whole page drawn. Each iteration turns to the
// next page, through the whole set and round again.
void BM_SetPageDraw(benchmark::State& state) {
  LargestSetEditor bench;
  SetPageView view;
  view.tiles = LargestSetEditor::kTiles;
  const EditorText text(*bench.editor);
  for (auto _ : state) {
    const std::vector<TileBuffer> tiles = tilesForPage(*bench.editor, view.firstOnPage(), kTilesOnSetPage);
    drawSetPage(text, bench.pc->screen, view, tiles);
    view.mark = (view.mark + kTilesOnSetPage) % view.tiles;
  }
  benchmark::DoNotOptimize(bench.pc->screen.pixels().data());
}
BENCHMARK(BM_SetPageDraw)->Unit(benchmark::kMicrosecond);

// "A" and Esc through the main loop: the page opened on the tile being edited (the editing screen
// kept aside, the page's tiles read and drawn, the frame shown) and the editing screen put back.
// The tile being edited is in the middle of the set.
void BM_SetPageOpenAndBack(benchmark::State& state) {
  LargestSetEditor bench;
  bench.editor->state.currentTile = LargestSetEditor::kTiles / 2;
  for (auto _ : state) {
    bench.host.key("A");
    bench.host.key(keys::Escape);
    runScript(bench);
  }
  if (bench.editor->state.currentTile != LargestSetEditor::kTiles / 2) state.SkipWithError("the page moved the tile");
}
BENCHMARK(BM_SetPageOpenAndBack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
