#pragma once
// The live link's writer: puts a sheet and tileset on the disk through the file layer's safe
// write, away from the main loop, so that the editor takes input again while the disk catches up.
// One pair at most waits for it; a newer pair takes the place of one not yet started.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/dos_files.h"
#include "files/errors.h"

namespace tessoly {

// Whether this build can write on a thread of its own: the web page has no threads.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kLiveWriterHasThread = false;
#else
inline constexpr bool kLiveWriterHasThread = true;
#endif

// A sheet and its tileset for the writer, the sheet first.
struct LiveWrite {
  struct File {
    std::string name;            // as the user knows it, for a failure's message
    std::filesystem::path path;  // absolute, resolved on the main loop's thread
    std::vector<std::uint8_t> bytes;
    bool changed = false;  // unchanged files are not written again
  };
  File sheet, tileset;
};

class LiveWriter {
 public:
  enum class Mode { Inline, OwnThread };
  explicit LiveWriter(Mode mode) : mode_(kLiveWriterHasThread ? mode : Mode::Inline) {}
  // Writes what is still waiting, then ends the thread.
  ~LiveWriter() { stop(); }
  LiveWriter(const LiveWriter&) = delete;
  LiveWriter& operator=(const LiveWriter&) = delete;

  // Hands a pair over and returns its number (1, 2, ...). Inline, it is written before this returns.
  std::uint64_t hand(LiveWrite write);
  // Waits until every pair handed over is written or has failed.
  void settle();
  // Writes what is pending, then ends the thread (a later hand starts it again).
  void stop();
  // Drops the pair waiting, if any: the link has given up on its files.
  void discardPending();
  // Writes what was handed before, then keeps the writer from starting a pair until the next
  // settle or stop, so that pairs handed meanwhile wait and replace each other: for tests.
  void hold();
  // The number of the last pair whose writing ended, 0 before any.
  std::uint64_t lastEnded();
  // The failure of a write since the last call, if any.
  std::optional<DosError> takeFailure();
  // The file layer the writer uses, its own: tests arm its faults while nothing is in flight.
  FileSystem& files() { return files_; }

 private:
  struct Job {
    std::uint64_t number = 0;
    LiveWrite write;
  };
  void run();
  // Writes a pair, without the lock; the failure, if any.
  std::optional<DosError> put(const LiveWrite& write);
  // Notes that a pair's writing ended; the lock is held.
  void ended(std::uint64_t number, std::optional<DosError> failure);

  Mode mode_;
  // Not shared with the main loop's FileSystem, whose fault seam and counters only that thread
  // touches; the paths are absolute, so the working folder plays no part either.
  FileSystem files_{"/"};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  bool held_ = false;
  std::uint64_t handed_ = 0;
  std::uint64_t ended_ = 0;
  std::optional<DosError> failure_;
  std::thread thread_;  // started at the first hand-off, never in a build without threads
};

}  // namespace tessoly
