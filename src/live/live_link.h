#pragma once
// The live link (tessoly --live): a PNG tile sheet and a Tiled tileset beside the set being
// edited, rewritten shortly after each change, so that a map editor shows the tiles as they are
// painted. It stands between the PC and its host: at the main loop's idle wait it waits for the
// rest of a burst of input only as long as the files may lag, then makes them when the set
// differs from what they hold and hands them to its writer, which puts them on the disk while the
// editor takes input again. Inside a command it never writes.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "live/live_files.h"
#include "live/live_writer.h"
#include "platform/host.h"
#include "state/editor.h"

namespace tessoly {

struct LiveOptions {
  std::optional<int> transparent;  // the colour index the sheet and tileset make transparent
  // Where the files are put on the disk: on the writer's own thread (where the build has threads),
  // or inline at the idle wait.
  LiveWriter::Mode writing = LiveWriter::Mode::OwnThread;
};

class LiveLink : public Host {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // Writes no more often than this while changes come.
  static constexpr std::chrono::milliseconds kShortestLag{100};
  // A set of more tiles than this is written only once its changes pause for kLargeSetPause.
  static constexpr std::int16_t kLargeSetTiles = 1024;
  static constexpr std::chrono::milliseconds kLargeSetPause{500};

  LiveLink(Host& host, LiveOptions options, Clock clock = std::chrono::steady_clock::now)
      : host_(host), options_(options), clock_(std::move(clock)), writer_(options.writing) {}
  // The editor whose set the link keeps; until it is given, the link only passes calls on.
  void follow(Editor& editor) { editor_ = &editor; }

  void pump(Pc& pc) override { host_.pump(pc); }
  void wait(Pc& pc, WaitReason reason) override;
  bool waitFor(Pc& pc, WaitReason reason, std::chrono::milliseconds timeout) override {
    return host_.waitFor(pc, reason, timeout);
  }
  void present(const Pc& pc) override { host_.present(pc); }

  // Brings the files up to date with the set now (handing them to the writer), or refuses and
  // says so on the message line, as it says that the writer failed.
  void update();
  // At the end of the program: what the writer holds is written, and a loaded set's files catch
  // up with the set as it went back under its name (the last changes may have come faster than
  // the link writes). The writer's thread ends.
  void finish() {
    catchUpWithSetFile();
    writer_.stop();
  }
  // Waits until the files handed to the writer are on the disk, or it failed.
  void settle() { writer_.settle(); }
  // For tests: the file layer the writer uses (its faults are armed after settle), and a hold on
  // the writer until the next settle or the end, so that pairs handed over wait.
  FileSystem& writerFiles() { return writer_.files(); }
  void holdWriter() { writer_.hold(); }
  // The files the link keeps now, and whether it has given up on them.
  const LiveNames& names() const { return names_; }
  bool off() const { return off_; }

 private:
  void moveTo(const LiveNames& names);
  // The files of the loaded set the link followed, written from that set's file once it went back
  // under its name, when they still hold what the link last wrote. Silent: the set itself is safe.
  void catchUpWithSetFile();
  void giveUp(const std::string& message);
  // Says on the message line that the writer failed and gives up; false when it did not.
  bool reportWriteFailure();

  Host& host_;
  LiveOptions options_;
  Clock clock_;
  Editor* editor_ = nullptr;
  std::optional<std::chrono::steady_clock::time_point> dueAt_;
  std::optional<std::chrono::steady_clock::time_point> lastUpdate_;
  LiveNames names_;
  bool started_ = false;
  bool followsLoadedSet_ = false;
  int setsLoaded_ = 0;  // the editor's count of loads when the link took the set up
  bool off_ = false;
  std::optional<SetAsShown> shown_;  // what the files hold, as the link last wrote or found them
  LiveFiles written_;                // the bytes the link last handed over, empty before the first
  // What the files may hold while the writer catches up: the pair found before the first hand-off
  // and each pair handed over since the last one the writer finished, by the writer's numbers.
  struct Handed {
    std::uint64_t number;
    LiveFiles files;
  };
  std::vector<Handed> maybeOnDisk_;
  LiveWriter writer_;  // last: it is stopped (and its thread joined) before the rest goes
};

}  // namespace tessoly
