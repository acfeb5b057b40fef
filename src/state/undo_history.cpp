/*
 * Keeps one Line of steps for each owner in a map. One clock, shared by all lines, stamps each
 * step when it is created and each time it is acted on, so undo and redo can choose across the
 * tile, palette and set lines by recency. bytes_ is a running estimate that every add and erase
 * updates; add and amend then trim the oldest steps while it is over the limit. lastMove_ holds
 * only the latest undo or redo, for cancelLast. add, amend, renumberTiles and forgetTiles clear
 * it.
 */
#include "state/undo_history.h"

#include <limits>
#include <utility>

namespace tessoly {

namespace {

// What an allocation costs beyond the bytes asked for, and what a history of its own costs.
constexpr std::size_t kAllocationOverhead = 16;
constexpr std::size_t kLineOverhead = 64;

}  // namespace

// Counts capacity, not size, so bytes reserved but unused in the snapshots count too.
std::size_t UndoHistory::bytesOf(const Step& step) {
  return sizeof(Step) + step.before.capacity() + step.after.capacity() + 2 * kAllocationOverhead;
}

UndoHistory::Line* UndoHistory::lineOf(HistoryOwner owner) {
  const auto found = lines_.find(owner);
  return found == lines_.end() ? nullptr : &found->second;
}

void UndoHistory::eraseSteps(Line& line, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) bytes_ -= bytesOf(line.steps[i]);
  line.steps.erase(line.steps.begin() + static_cast<std::ptrdiff_t>(from),
                   line.steps.begin() + static_cast<std::ptrdiff_t>(to));
}

std::uint64_t UndoHistory::add(HistoryOwner owner, UndoSnapshot before, UndoSnapshot after) {
  auto [place, isNew] = lines_.try_emplace(owner);
  Line& line = place->second;
  if (isNew) bytes_ += kLineOverhead;
  eraseSteps(line, line.done, line.steps.size());
  lastMove_.reset();
  // Braced initialisation runs left to right, so created and lastActed both get the incremented
  // clock.
  Step step{std::move(before), std::move(after), ++clock_, clock_};
  bytes_ += bytesOf(step);
  line.steps.push_back(std::move(step));
  line.done = line.steps.size();
  // The new step's created equals clock_, so trimming never removes it.
  dropOldestWhileOverLimit();
  return clock_;
}

bool UndoHistory::amend(HistoryOwner owner, std::uint64_t stamp, UndoSnapshot before, UndoSnapshot after) {
  lastMove_.reset();
  Line* line = lineOf(owner);
  // Refuses unless the clock is unchanged since `stamp`, meaning no add, undo or redo on any line
  // since then. For example, add returns 7 and a palette add moves the clock to 8, so amending
  // stamp 7 fails. The line must also have no taken-back steps.
  if (line == nullptr || clock_ != stamp || line->done == 0 || line->done != line->steps.size()) return false;
  Step& step = line->steps.back();
  if (step.created != stamp) return false;
  // Equal states mean the run changed nothing. The step goes, and a line left empty goes too,
  // along with its overhead.
  if (before == after) {
    eraseSteps(*line, line->steps.size() - 1, line->steps.size());
    line->done = line->steps.size();
    if (line->steps.empty()) {
      lines_.erase(owner);
      bytes_ -= kLineOverhead;
    }
    return true;
  }
  bytes_ -= bytesOf(step);
  step.before = std::move(before);
  step.after = std::move(after);
  bytes_ += bytesOf(step);
  dropOldestWhileOverLimit();
  return true;
}

std::optional<UndoHistory::Change> UndoHistory::undo(HistoryOwner tile) {
  Line* best = nullptr;
  HistoryOwner bestOwner = 0;
  for (HistoryOwner owner : {tile, kPaletteHistory, kSetHistory}) {
    Line* line = lineOf(owner);
    if (line == nullptr || line->done == 0) continue;
    // Compares the last done step of each line. The largest lastActed was acted on most recently:
    // a tile step at 5 against a palette step at 9 undoes the palette.
    if (best == nullptr || line->steps[line->done - 1].lastActed > best->steps[best->done - 1].lastActed) {
      best = line;
      bestOwner = owner;
    }
  }
  if (best == nullptr) return std::nullopt;
  Step& step = best->steps[--best->done];
  lastMove_ = LastMove{bestOwner, true, step.lastActed};
  // Restamping makes the step the latest acted on, so an immediate redo picks this same step.
  step.lastActed = ++clock_;
  return Change{bestOwner, &step.before, &step.after};
}

std::optional<UndoHistory::Change> UndoHistory::redo(HistoryOwner tile) {
  Line* best = nullptr;
  HistoryOwner bestOwner = 0;
  for (HistoryOwner owner : {tile, kPaletteHistory, kSetHistory}) {
    Line* line = lineOf(owner);
    if (line == nullptr || line->done == line->steps.size()) continue;
    // The candidate here is each line's first taken-back step, steps[done].
    if (best == nullptr || line->steps[line->done].lastActed > best->steps[best->done].lastActed) {
      best = line;
      bestOwner = owner;
    }
  }
  if (best == nullptr) return std::nullopt;
  Step& step = best->steps[best->done++];
  lastMove_ = LastMove{bestOwner, false, step.lastActed};
  step.lastActed = ++clock_;
  return Change{bestOwner, &step.after, &step.before};
}

void UndoHistory::cancelLast() {
  if (!lastMove_) return;
  Line* line = lineOf(lastMove_->owner);
  if (line != nullptr) {
    // Moves done back the opposite way and restores the old stamp. The clock itself is not wound
    // back.
    Step& step = line->steps[lastMove_->wasUndo ? line->done++ : --line->done];
    step.lastActed = lastMove_->lastActed;
  }
  lastMove_.reset();
}

void UndoHistory::renumberTiles(const std::function<HistoryOwner(HistoryOwner tile)>& newNumber) {
  std::map<HistoryOwner, Line> renumbered;
  for (auto& [owner, line] : lines_)
    renumbered.emplace(owner >= 0 ? newNumber(owner) : owner, std::move(line));
  lines_ = std::move(renumbered);
  lastMove_.reset();
}

void UndoHistory::moveHistory(HistoryOwner from, HistoryOwner to) {
  const auto found = lines_.find(from);
  // Does nothing when `from` has no line or `to` already has one.
  if (found == lines_.end() || lines_.count(to) != 0) return;
  lines_.emplace(to, std::move(found->second));
  lines_.erase(found);
}

void UndoHistory::forgetTiles() {
  lastMove_.reset();
  for (auto it = lines_.begin(); it != lines_.end();) {
    // Only the palette line survives. Put-aside lines are negative but not the palette's, so they
    // go too.
    if (it->first == kPaletteHistory) {
      ++it;
      continue;
    }
    eraseSteps(it->second, 0, it->second.steps.size());
    bytes_ -= kLineOverhead;
    it = lines_.erase(it);
  }
}

std::size_t UndoHistory::steps() const {
  std::size_t count = 0;
  for (const auto& [owner, line] : lines_) count += line.steps.size();
  return count;
}

// The oldest step of a history is its first: a step is only ever added at the end. When that
// step is taken back, the steps after it can no longer be done again without it, and go with it.
// The newest step always stays.
void UndoHistory::dropOldestWhileOverLimit() {
  while (bytes_ > byteLimit_) {
    auto oldest = lines_.end();
    std::uint64_t oldestCreated = std::numeric_limits<std::uint64_t>::max();
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
      // front() assumes no empty line is kept. Each add pushes a step, and the erasing paths shown
      // remove a line once it is empty.
      const std::uint64_t created = it->second.steps.front().created;
      if (created < oldestCreated) {
        oldest = it;
        oldestCreated = created;
      }
    }
    // When the oldest step was created at the current clock, it is the step just added, and the
    // loop stops even above the limit.
    if (oldest == lines_.end() || oldestCreated == clock_) return;
    Line& line = oldest->second;
    // With nothing done, every step is a redo that needs the first, so all go. Otherwise the first
    // goes and done drops by one: 3 done of 5 becomes 2 done of 4.
    if (line.done == 0) {
      eraseSteps(line, 0, line.steps.size());
    } else {
      eraseSteps(line, 0, 1);
      --line.done;
    }
    if (line.steps.empty()) {
      lines_.erase(oldest);
      bytes_ -= kLineOverhead;
    }
  }
}

}  // namespace tessoly
