#include "live/live_writer.h"

#include <exception>

namespace tessoly {

std::uint64_t LiveWriter::hand(LiveWrite write) {
  std::unique_lock lock(mutex_);
  const std::uint64_t number = ++handed_;
  if (mode_ == Mode::Inline) {
    lock.unlock();
    std::optional<DosError> failure = put(write);
    lock.lock();
    ended(number, std::move(failure));
    return number;
  }
  // The pair it replaces was never started: what it would have changed, this one changes.
  if (pending_) {
    write.sheet.changed = write.sheet.changed || pending_->write.sheet.changed;
    write.tileset.changed = write.tileset.changed || pending_->write.tileset.changed;
  }
  pending_ = Job{number, std::move(write)};
#if !defined(__EMSCRIPTEN__)
  if (!thread_.joinable()) {
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
  }
#endif
  changed_.notify_all();
  return number;
}

void LiveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // What is pending is written even when the link stops: the files end current.
    changed_.wait(lock, [this] { return (pending_ && !held_) || stopping_; });
    if (!pending_) return;
    const Job job = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    lock.unlock();
    std::optional<DosError> failure = put(job.write);
    lock.lock();
    busy_ = false;
    ended(job.number, std::move(failure));
    changed_.notify_all();
  }
}

std::optional<DosError> LiveWriter::put(const LiveWrite& write) {
  for (const LiveWrite::File* file : {&write.sheet, &write.tileset}) {
    if (!file->changed) continue;
    try {
      files_.writeFileAtomically(file->path.string(), file->bytes);
    } catch (const DosError& error) {
      return DosError(error.what(), file->name);
    } catch (const std::exception&) {
      return DosError(dosMessageForErrno(EIO, false), file->name);
    }
  }
  return std::nullopt;
}

void LiveWriter::ended(std::uint64_t number, std::optional<DosError> failure) {
  ended_ = number;
  if (!failure) return;
  if (!failure_) failure_ = std::move(failure);
  // The link gives up on its files once it hears of this: a pair after it is not written.
  pending_.reset();
}

void LiveWriter::settle() {
  std::unique_lock lock(mutex_);
  held_ = false;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !pending_ && !busy_; });
}

void LiveWriter::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    held_ = false;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  stopping_ = false;
}

void LiveWriter::discardPending() {
  std::lock_guard lock(mutex_);
  pending_.reset();
  changed_.notify_all();
}

void LiveWriter::hold() {
  // A pair handed before the hold is written first: a write in flight would otherwise land on
  // whatever a test puts on the disk while the writer is held.
  settle();
  std::lock_guard lock(mutex_);
  held_ = true;
}

std::uint64_t LiveWriter::lastEnded() {
  std::lock_guard lock(mutex_);
  return ended_;
}

std::optional<DosError> LiveWriter::takeFailure() {
  std::lock_guard lock(mutex_);
  std::optional<DosError> failure = std::move(failure_);
  failure_.reset();
  return failure;
}

}  // namespace tessoly
