// What the live link costs: one rewrite of the sheet and tileset after a change (the time the main
// loop is held until it hands the files to the link's writer, and the time until the writer has
// them on the disk), and one look that finds nothing changed, for sets of 256 to 32,767 tiles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/run_editor.h"
#include "host/headless/headless_host.h"
#include "live/live_link.h"
#include "platform/pc.h"
#include "state/editor.h"

#include "bench_folder.h"

namespace {

using namespace tessoly;
namespace fs = std::filesystem;

// A started editor in a fresh folder with a set of `tiles` tiles loaded and the link following it.
class LinkedEditor {
 public:
  explicit LinkedEditor(int tiles) {
    {
      std::ofstream set(folder_.path() / "big.tsf", std::ios::binary);
      set.put(static_cast<char>(tiles & 0xFF)).put(static_cast<char>(tiles >> 8)).put(0);
      for (int t = 0; t < tiles; ++t)
        for (int i = 0; i < 256; ++i) set.put(static_cast<char>((t * 7 + i) % 251 + 1)).put(0);
    }
    pc = std::make_unique<Pc>(link, folder_.path());
    editor = std::make_unique<Editor>(*pc);
    link.follow(*editor);
    openEditor(*editor, "big.tsf");
    link.update();
  }

  // A cell of the tile being edited changed, as a stroke changes it: its record and its pixel.
  void paintPixel(int colour) {
    editor->store.tile[16 * 5 + 3] = static_cast<std::int16_t>(colour);
    pc->screen.set(kTileX + 3, kTileY + 5, static_cast<std::uint8_t>(colour));
  }


 private:
  BenchFolder folder_{"tessoly-live-bench-"};

 public:
  HeadlessHost host;
  LiveLink link{host, {}};
  std::unique_ptr<Pc> pc;
  std::unique_ptr<Editor> editor;
};

// After a change, what holds the main loop: the set read as the hand-back would leave it, compared
// with what the files hold, laid out, encoded as PNG, the tileset made, both handed to the writer.
// The writer's work is waited for outside the timing.
void BM_LiveHandOff(benchmark::State& state) {
  LinkedEditor linked(static_cast<int>(state.range(0)));
  int colour = 1;
  for (auto _ : state) {
    linked.paintPixel(colour = colour % 200 + 1);
    linked.link.update();
    state.PauseTiming();
    linked.link.settle();
    state.ResumeTiming();
  }
  if (linked.link.off()) state.SkipWithError("the link gave up");
}
BENCHMARK(BM_LiveHandOff)->Arg(256)->Arg(1024)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

// After a change, until the files are on the disk: the hand-off, then the writer's safe write of
// what changed, flushed to the disk. The counter `writer` is the writer's time after the hand-off.
void BM_LiveRewriteOnDisk(benchmark::State& state) {
  LinkedEditor linked(static_cast<int>(state.range(0)));
  int colour = 1;
  std::chrono::steady_clock::duration writer{};
  for (auto _ : state) {
    linked.paintPixel(colour = colour % 200 + 1);
    linked.link.update();
    const auto handed = std::chrono::steady_clock::now();
    linked.link.settle();
    writer += std::chrono::steady_clock::now() - handed;
  }
  state.counters["writer"] = benchmark::Counter(
      std::chrono::duration<double, std::milli>(writer).count() / static_cast<double>(state.iterations()));
  if (linked.link.off()) state.SkipWithError("the link gave up");
}
BENCHMARK(BM_LiveRewriteOnDisk)->Arg(256)->Arg(1024)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

// After input that changed nothing (a pointer move): the set read and found as the files hold it.
void BM_LiveLookUnchanged(benchmark::State& state) {
  LinkedEditor linked(static_cast<int>(state.range(0)));
  for (auto _ : state) linked.link.update();
}
BENCHMARK(BM_LiveLookUnchanged)->Arg(256)->Arg(1024)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
