// What the live link costs: one rewrite of the sheet and tileset after a change, and one look
// that finds nothing changed, for sets of 256 to 32,767 tiles.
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
#include "live/live_link.h"
#include "platform/pc.h"
#include "state/editor.h"
#include "store/tileset_files.h"

namespace {

using namespace tessoly;
namespace fs = std::filesystem;

// A started editor in a fresh folder with a set of `tiles` tiles loaded and the link following it.
class LinkedEditor {
 public:
  explicit LinkedEditor(int tiles) {
    std::random_device device;
    do {
      folder_ = fs::temp_directory_path() / ("tessoly-live-bench-" + std::to_string(device()));
    } while (!fs::create_directory(folder_));
    for (const char* name : {"fontdata.dat", "alt.pal"}) fs::copy_file(fs::path(TESSOLY_DATA_DIR) / name, folder_ / name);
    {
      std::ofstream set(folder_ / "big.tsf", std::ios::binary);
      set.put(static_cast<char>(tiles & 0xFF)).put(static_cast<char>(tiles >> 8)).put(0);
      for (int t = 0; t < tiles; ++t)
        for (int i = 0; i < 256; ++i) set.put(static_cast<char>((t * 7 + i) % 251 + 1)).put(0);
    }
    pc = std::make_unique<Pc>(link, folder_);
    editor = std::make_unique<Editor>(*pc);
    link.follow(*editor);
    startUp(*editor);
    drawScreen(*editor);
    pc->kit.mouseShow();
    loadTilesetNamed(*editor, "big.tsf");
    link.update();
  }
  ~LinkedEditor() {
    editor.reset();
    pc.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  LinkedEditor(const LinkedEditor&) = delete;
  LinkedEditor& operator=(const LinkedEditor&) = delete;

  // A pixel of the tile on the screen changed, as a stroke changes it.
  void paintPixel(int colour) { pc->screen.set(kTileX + 3, kTileY + 5, static_cast<std::uint8_t>(colour)); }

  HeadlessHost host;
  LiveLink link{host, {}};
  std::unique_ptr<Pc> pc;
  std::unique_ptr<Editor> editor;

 private:
  fs::path folder_;
};

// After a change: the set read as the hand-back would leave it, laid out, encoded as PNG, the
// tileset made, both written beside the set and flushed to the disk.
void BM_LiveRewrite(benchmark::State& state) {
  LinkedEditor linked(static_cast<int>(state.range(0)));
  int colour = 1;
  for (auto _ : state) {
    linked.paintPixel(colour = colour % 200 + 1);
    linked.link.update();
  }
  if (linked.link.off()) state.SkipWithError("the link gave up");
}
BENCHMARK(BM_LiveRewrite)->Arg(256)->Arg(1024)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

// After input that changed nothing (a pointer move): the set read and found as the files hold it.
void BM_LiveLookUnchanged(benchmark::State& state) {
  LinkedEditor linked(static_cast<int>(state.range(0)));
  for (auto _ : state) linked.link.update();
}
BENCHMARK(BM_LiveLookUnchanged)->Arg(256)->Arg(1024)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
