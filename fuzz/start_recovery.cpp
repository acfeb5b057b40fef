// The next start after a killed run, with a side record (default.cur) of any content beside the
// work file of a loaded set. Whatever the record holds, the start puts the set back under its name
// with every record but the noted tile's as it was, leaves an empty work file of its own and no
// record, and keeps a palette only as a backup.
#include <cstdint>
#include <string>
#include <vector>

#include "app/run_editor.h"
#include "support/fuzz_check.h"
#include "support/scratch_editor.h"

using namespace tessoly;
using namespace tessoly::fuzzing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Three records of different values, count 3.
Bytes workFile() {
  Bytes bytes = {3, 0, 0};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 256; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(k * 50 + i));
      bytes.push_back(static_cast<std::uint8_t>(i % 3));
    }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScratchEditor session(false);  // an emptied folder, and an editor not started yet
  const Bytes work = workFile();
  writeFile(scratchFolder() / "default.tsf", work.data(), work.size());
  writeFile(scratchFolder() / "default.nam", reinterpret_cast<const std::uint8_t*>("set.tsf"), 7);
  writeFile(scratchFolder() / "set.tsf", nullptr, 0);
  writeFile(scratchFolder() / "default.cur", data, size);

  startUp(*session.editor);  // the start, which recovers what it finds

  const Bytes set = readFile(session.file("set.tsf"));
  FUZZ_CHECK(set.size() >= work.size(), "the set came back with %zu bytes of %zu", set.size(), work.size());
  std::size_t differing = 0;
  for (int k = 0; k < 3; ++k) {
    const std::size_t at = 3 + 512 * static_cast<std::size_t>(k);
    differing += Bytes(set.begin() + at, set.begin() + at + 512) != Bytes(work.begin() + at, work.begin() + at + 512);
  }
  FUZZ_CHECK(differing <= 1, "%zu records changed; only the noted tile's may", differing);
  FUZZ_CHECK(readFile(session.file("default.tsf")).empty(), "the run does not start with an empty work file");
  for (const std::string& name : scratchNames()) {
    FUZZ_CHECK(name == "set.tsf" || name == "default.tsf" || name == "default-1.pal",
               "the start left %s", name.c_str());
  }
  return 0;
}
