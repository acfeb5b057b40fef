// What the editor costs on the headless host, without a window: a pass of the main loop while
// idle and while painting, the two big redraws, and a save of a 62-tile set.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/editing_screen.h"
#include "app/run_editor.h"
#include "host/headless/headless_host.h"
#include "platform/pc.h"
#include "state/editor.h"
#include "store/tileset_files.h"
#include "store/tileset_format.h"
#include "tiles/editing_area.h"

namespace {

using namespace tessoly;
namespace fs = std::filesystem;

// A started editor in a fresh folder holding the shipped font and palette; the folder goes with it.
class BenchEditor {
 public:
  BenchEditor() {
    std::random_device device;
    do {
      folder_ = fs::temp_directory_path() / ("tessoly-bench-" + std::to_string(device()));
    } while (!fs::create_directory(folder_));
    for (const char* name : {"fontdata.dat", "alt.pal"}) fs::copy_file(fs::path(TESSOLY_DATA_DIR) / name, folder_ / name);
    pc = std::make_unique<Pc>(host, folder_);
    editor = std::make_unique<Editor>(*pc);
    // What runEditor does before its loop.
    startUp(*editor);
    drawScreen(*editor);
    pc->kit.mouseShow();
  }
  ~BenchEditor() {
    editor.reset();
    pc.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  BenchEditor(const BenchEditor&) = delete;
  BenchEditor& operator=(const BenchEditor&) = delete;

  const fs::path& folder() const { return folder_; }

  HeadlessHost host;
  std::unique_ptr<Pc> pc;
  std::unique_ptr<Editor> editor;

 private:
  fs::path folder_;
};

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

}  // namespace

BENCHMARK_MAIN();
