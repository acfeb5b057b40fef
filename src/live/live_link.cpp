#include "live/live_link.h"

#include <algorithm>
#include <filesystem>

#include "files/errors.h"
#include "platform/pc.h"
#include "screen/layout.h"
#include "store/store.h"

namespace tessoly {

void LiveLink::wait(Pc& pc, WaitReason reason) {
  if (reason != WaitReason::Idle || !editor_) {
    host_.wait(pc, reason);
    return;
  }
  // Every idle wait follows input, and input may have changed the set: a look is due, soon but
  // not sooner than the eye needs; a large set's only once its changes pause.
  const auto now = clock_();
  if (editor_->state.tileCount > kLargeSetTiles) {
    dueAt_ = now + kLargeSetPause;
  } else if (!dueAt_) {
    dueAt_ = lastUpdate_ ? std::max(now, *lastUpdate_ + kShortestLag) : now;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*dueAt_ - now);
  if (left.count() > 0 && host_.waitFor(pc, reason, left)) return;  // input came: the loop takes it
  update();
  // Nothing changes now until input comes; a refusal's message may have redrawn the status line.
  pc.present();
  host_.wait(pc, reason);
}

void LiveLink::update() {
  dueAt_.reset();
  lastUpdate_ = clock_();
  if (!editor_) return;
  Editor& editor = *editor_;
  // Once the work is put away (the closing screen) there is no set on the screen to follow.
  if (Store(editor).workPutAway() || editor.pc.displayMode != DisplayMode::Graphics) return;
  const LiveNames names = liveNamesOf(editor);
  // Another set, or the same one loaded again (after a refusal, perhaps, once the file is moved).
  if (!started_ || names != names_ || Store(editor).setsLoaded() != setsLoaded_) {
    catchUpWithSetFile();
    moveTo(names);
  }
  if (off_ || reportWriteFailure()) return;
  FileSystem& files = editor.pc.files;
  try {
    SetAsShown set = setAsShown(editor);
    if (shown_ && *shown_ == set) return;
    if (set.tiles.empty()) return;  // a set of no tiles has no sheet
    if (!names.set.empty() && (files.sameFile(names.sheet, names.set) || files.sameFile(names.tileset, names.set))) {
      giveUp("Live link off: " + names.set + " is the set itself.");
      return;
    }
    // The writer has a file layer of its own, which knows nothing of the editor's reserved names.
    for (const std::string& name : {names.sheet, names.tileset})
      if (files.isReserved(name)) throw DosError("Permission denied", name);
    const LiveFiles now = liveFiles(set, names, files, options_.transparent);
    // Asked before the files are read: they hold this pair of the writer's or a later one.
    const std::uint64_t ended = writer_.lastEnded();
    std::erase_if(maybeOnDisk_, [ended](const Handed& handed) { return handed.number < ended; });
    const bool sheetThere = files.exists(names.sheet);
    const bool tilesetThere = files.exists(names.tileset);
    const std::vector<std::uint8_t> oldSheet = sheetThere ? files.readWholeFile(names.sheet) : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t> oldTileset =
        tilesetThere ? files.readWholeFile(names.tileset) : std::vector<std::uint8_t>{};
    // A file may be replaced when it is missing, holds what the link would write, holds what the
    // link handed over (and the writer may have put there), or (before the link first handed it
    // over) is exactly as Tessoly writes one.
    const bool first = maybeOnDisk_.empty();
    const auto handedOver = [this](std::vector<std::uint8_t> LiveFiles::*file, const std::vector<std::uint8_t>& old) {
      return !old.empty() && std::any_of(maybeOnDisk_.begin(), maybeOnDisk_.end(),
                                         [&](const Handed& handed) { return handed.files.*file == old; });
    };
    const auto mayReplace = [first](bool there, const std::vector<std::uint8_t>& old, const std::vector<std::uint8_t>& made,
                                    bool handed, const auto& tessolys) {
      return !there || old == made || handed || (first && tessolys());
    };
    if (!mayReplace(sheetThere, oldSheet, now.sheet, handedOver(&LiveFiles::sheet, oldSheet),
                    [&] { return isTessolySheet(oldSheet); })) {
      giveUp("Live link off: " + names.sheet + " was not made by Tessoly.");
      return;
    }
    if (!mayReplace(tilesetThere, oldTileset, now.tileset, handedOver(&LiveFiles::tileset, oldTileset),
                    [&] { return sheetThere && isTessolyTileset(oldTileset, oldSheet, names, files); })) {
      giveUp("Live link off: " + names.tileset + " was not made by Tessoly.");
      return;
    }
    if (first) maybeOnDisk_.push_back({ended, {oldSheet, oldTileset}});
    // A file is written again only when it changes: from what the disk holds at first, then from
    // what was last handed over (the writer merges a pair it never started into the next).
    const std::vector<std::uint8_t>& sheetBefore = first ? oldSheet : written_.sheet;
    const std::vector<std::uint8_t>& tilesetBefore = first ? oldTileset : written_.tileset;
    // The paths are made absolute here: the writer's thread does not depend on the working folder.
    LiveWrite write{{names.sheet, std::filesystem::absolute(files.hostPath(names.sheet)), now.sheet, sheetBefore != now.sheet},
                    {names.tileset, std::filesystem::absolute(files.hostPath(names.tileset)), now.tileset,
                     tilesetBefore != now.tileset}};
    maybeOnDisk_.push_back({writer_.hand(std::move(write)), now});
    written_ = now;
    shown_ = std::move(set);
    reportWriteFailure();  // written inline, a failure is known at once
  } catch (const DosError& error) {
    giveUp("Live link off: " + error.fileName() + ": " + error.what());
  } catch (const std::filesystem::filesystem_error& error) {
    giveUp("Live link off: " + names.sheet + ": " + dosMessageForErrno(error.code().value(), false));
  }
}

bool LiveLink::reportWriteFailure() {
  const std::optional<DosError> failure = writer_.takeFailure();
  if (!failure) return false;
  giveUp("Live link off: " + failure->fileName() + ": " + failure->what());
  return true;
}

void LiveLink::catchUpWithSetFile() {
  // A write in flight finishes first, so that the files are read as the writer left them.
  writer_.settle();
  if (!editor_ || !followsLoadedSet_ || off_ || written_.sheet.empty()) return;
  FileSystem& files = editor_->pc.files;
  try {
    const std::optional<std::string> out = Store(*editor_).loadedSetName();
    if (out && files.sameFile(*out, names_.set)) return;  // still out
    if (!files.exists(names_.set)) return;
    SetAsShown set = setInFile(*editor_, names_.set);
    if (set.tiles.empty() || (shown_ && *shown_ == set)) return;
    const LiveFiles now = liveFiles(set, names_, files, options_.transparent);
    const auto stillOurs = [&files](const std::string& name, const std::vector<std::uint8_t>& written) {
      return files.exists(name) && files.readWholeFile(name) == written;
    };
    if (!stillOurs(names_.sheet, written_.sheet) || !stillOurs(names_.tileset, written_.tileset)) return;
    if (now.sheet != written_.sheet) files.writeFileAtomically(names_.sheet, now.sheet);
    if (now.tileset != written_.tileset) files.writeFileAtomically(names_.tileset, now.tileset);
    written_ = now;
    shown_ = std::move(set);
  } catch (const DosError&) {
    // The next start that links the set writes its files again.
  }
}

void LiveLink::moveTo(const LiveNames& names) {
  names_ = names;
  started_ = true;
  followsLoadedSet_ = Store(*editor_).loadedSetName().has_value();
  setsLoaded_ = Store(*editor_).setsLoaded();
  off_ = false;
  shown_.reset();
  written_ = {};
  // The writer has settled (at the catch-up): a failure of the last set's files is not this set's.
  writer_.takeFailure();
  maybeOnDisk_.clear();
}

void LiveLink::giveUp(const std::string& message) {
  off_ = true;
  // A pair handed over before a file was found changed would write over it still.
  writer_.discardPending();
  // Said as every message is: it stays until a key, then the status line comes back.
  showMessage(*editor_, message, 15);
  showStatus(*editor_);
}

}  // namespace tessoly
