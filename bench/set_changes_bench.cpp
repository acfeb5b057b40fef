// Changes to the whole set on a set of 32,767 tiles, on the headless host: a move and a delete
// near its start, each one rewrite of the 16 MB work file through the safe write (flushed to the
// disk), and the reading of one page of the set page's tiles.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/run_editor.h"
#include "app/undo_commands.h"
#include "host/headless/headless_host.h"
#include "platform/pc.h"
#include "state/editor.h"
#include "store/set_changes.h"
#include "store/store.h"

#include "bench_folder.h"

namespace {

using namespace tessoly;

constexpr int kTiles = 32767;

// A started editor with a set of kTiles tiles loaded, each tile's values its own.
class LargeSet {
 public:
  LargeSet() {
    {
      std::ofstream set(folder_.path() / "large.tsf", std::ios::binary | std::ios::trunc);
      const char header[3] = {static_cast<char>(kTiles & 0xFF), static_cast<char>(kTiles >> 8), 0};
      set.write(header, 3);
      for (std::int64_t value = 0; value < std::int64_t{kTiles} * 256; ++value) {
        const char bytes[2] = {static_cast<char>(value * 7 + value / 256), 0};
        set.write(bytes, 2);
      }
    }
    pc = std::make_unique<Pc>(host, folder_.path());
    editor = std::make_unique<Editor>(*pc);
    openEditor(*editor);
    Store(*editor).load("large.tsf");
  }

 private:
  BenchFolder folder_{"tessoly-set-bench-"};

 public:
  HeadlessHost host;
  std::unique_ptr<Pc> pc;
  std::unique_ptr<Editor> editor;
};

// Tile 2 moved to place 1 and back, one change an iteration: the set read, rearranged in memory and
// written whole.
void BM_MoveNearStart32767(benchmark::State& state) {
  LargeSet bench;
  bool back = false;
  for (auto _ : state) {
    if (!changeSet(*bench.editor, {SetChangeKind::Move, back ? 0 : 1, back ? 1 : 0})) state.SkipWithError("refused");
    back = !back;
  }
}
BENCHMARK(BM_MoveNearStart32767)->Unit(benchmark::kMillisecond);

// Tile 2 deleted; its undo (the same rewrite the other way) is not timed.
void BM_DeleteNearStart32767(benchmark::State& state) {
  LargeSet bench;
  for (auto _ : state) {
    if (!changeSet(*bench.editor, {SetChangeKind::Delete, 1, 0})) state.SkipWithError("refused");
    state.PauseTiming();
    undoStep(*bench.editor);
    state.ResumeTiming();
  }
  if (tilesInSet(*bench.editor) != kTiles) state.SkipWithError("the undo did not bring the tile back");
}
BENCHMARK(BM_DeleteNearStart32767)->Unit(benchmark::kMillisecond);

// The tiles of one page of the set page (COUNT tiles) from the middle of the set.
void BM_TilesForPage32767(benchmark::State& state) {
  LargeSet bench;
  const auto count = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(tilesForPage(*bench.editor, kTiles / 2, count));
}
BENCHMARK(BM_TilesForPage32767)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
