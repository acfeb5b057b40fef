// What a file manager waits for: the thumbnail of the largest set, 32,767 tiles (16 MB), at the
// sizes file managers ask for. Only the header and the tiles shown are read, so the set's size
// should not matter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "convert/command_line.h"

namespace {

namespace fs = std::filesystem;

// A folder with the largest set and a palette beside it; removed at the end.
class LargestSet {
 public:
  LargestSet() {
    std::random_device device;
    do {
      folder_ = fs::temp_directory_path() / ("tessoly-thumbnail-bench-" + std::to_string(device()));
    } while (!fs::create_directory(folder_));
    std::ofstream set(folder_ / "large.tsf", std::ios::binary);
    const std::int16_t count = 32767;
    set.put(static_cast<char>(count & 0xff)).put(static_cast<char>(count >> 8)).put(0);
    std::vector<char> record(512);
    for (std::size_t v = 0; v < 256; ++v) record[2 * v] = static_cast<char>(v);
    for (int k = 0; k < count; ++k) set.write(record.data(), static_cast<std::streamsize>(record.size()));
    std::ofstream palette(folder_ / "alt.pal", std::ios::binary);
    for (int n = 0; n < 768; ++n) palette.put(static_cast<char>(n % 64)).put(0);
  }
  ~LargestSet() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  LargestSet(const LargestSet&) = delete;
  LargestSet& operator=(const LargestSet&) = delete;
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

// One whole command as the thumbnailer runs it, in the process: the set's start read, the palette
// read, the picture scaled and written as a PNG beside it (atomically, flushed to the disk).
void BM_Thumbnail32767Tiles(benchmark::State& state) {
  static LargestSet set;
  tessoly::FileSystem files(set.folder());
  const std::vector<std::string> arguments{"thumbnail", "large.tsf", "thumb.png", std::to_string(state.range(0))};
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out, err;
    if (tessoly::convert::runConverter(arguments, files, in, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
}
BENCHMARK(BM_Thumbnail32767Tiles)->Arg(128)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
