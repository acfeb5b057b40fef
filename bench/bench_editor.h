#pragma once
// A started editor on the headless host in a fresh folder holding the shipped font and palette
// (the folder goes with it), and the largest set a benchmark works on.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/run_editor.h"
#include "host/headless/headless_host.h"
#include "platform/pc.h"
#include "state/editor.h"

#include "bench_folder.h"

namespace tessoly {

class BenchEditor {
 public:
  BenchEditor() {
    pc = std::make_unique<Pc>(host, folder_.path());
    editor = std::make_unique<Editor>(*pc);
    openEditor(*editor);
  }

  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  BenchFolder folder_{"tessoly-bench-"};

 public:
  HeadlessHost host;
  std::unique_ptr<Pc> pc;
  std::unique_ptr<Editor> editor;
};

// The most tiles a set holds.
constexpr int kLargestSet = 32767;

// Writes a set of kLargestSet tiles at `path`, each a pattern of its own.
inline void writeLargestSet(const std::filesystem::path& path) {
  std::ofstream set(path, std::ios::binary | std::ios::trunc);
  const char header[3] = {static_cast<char>(kLargestSet & 0xFF), static_cast<char>(kLargestSet >> 8), 0};
  set.write(header, 3);
  std::string record(2 * 256, '\0');
  for (int tile = 0; tile < kLargestSet; ++tile) {
    for (int i = 0; i < 256; ++i) record[2 * static_cast<std::size_t>(i)] = static_cast<char>(tile * 31 + i * 7);
    set.write(record.data(), static_cast<std::streamsize>(record.size()));
  }
}

}  // namespace tessoly
