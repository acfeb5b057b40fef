// Changes to the whole set on a set of 32,767 tiles, on the headless host: a move and a delete
// near its start, each one rewrite of the 16 MB work file through the safe write (flushed to the
// disk), and the reading of one page of the set page's tiles.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/undo_commands.h"
#include "store/set_changes.h"
#include "store/store.h"

#include "bench_editor.h"

namespace {

using namespace tessoly;

constexpr int kTiles = kLargestSet;

// A started editor with a set of kTiles tiles loaded, each tile's values its own.
class LargeSet : public BenchEditor {
 public:
  LargeSet() {
    writeLargestSet(folder() / "large.tsf");
    Store(*editor).load("large.tsf");
  }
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
