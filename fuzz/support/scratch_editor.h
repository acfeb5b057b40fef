#pragma once
// A headless editor in a scratch folder, for the fuzz targets that drive whole commands. The
// folder is made once a process and emptied before each input, so that an iteration costs no
// more than the commands it runs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "platform/pc.h"
#include "state/editor.h"

namespace tessoly::fuzzing {

// The process's scratch folder, holding copies of the shipped font and start-up palette. Removed
// when the process exits normally; a crash leaves it for a look.
const std::filesystem::path& scratchFolder();
// Removes everything in the scratch folder but the shipped data files.
void emptyScratchFolder();

std::vector<std::uint8_t> readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

// Every name in the scratch folder other than the shipped data files, sorted.
std::vector<std::string> scratchNames();

class ScratchEditor {
 public:
  // A fresh PC and editor on the emptied scratch folder; `started` runs the start-up.
  explicit ScratchEditor(bool started = true);

  // Queues input.
  void key(const std::string& key) { host.key(key); }
  void type(const std::string& text) { host.type(text); }
  // Runs the main loop until the script is used up while it is idle, or the program ended.
  // A command that waits for a key the script does not hold is a hang in a real window: abort.
  void run();

  std::filesystem::path file(const std::string& name) const { return scratchFolder() / name; }
  TileBuffer tile() const;

  HeadlessHost host;
  std::unique_ptr<Pc> pc;
  std::unique_ptr<Editor> editor;
  bool ended = false;
};

// A key that nothing binds to and no prompt reads here: given after a command for its message's
// key wait, it does nothing when the command shows no message.
inline const std::string kSpareKey = "D";

}  // namespace tessoly::fuzzing
