#include "live/live_link.h"

#include <algorithm>

#include "files/errors.h"
#include "platform/pc.h"
#include "screen/layout.h"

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
  if (editor.store.workPutAway || editor.pc.displayMode != DisplayMode::Graphics) return;
  const LiveNames names = liveNamesOf(editor);
  // Another set, or the same one loaded again (after a refusal, perhaps, once the file is moved).
  if (!started_ || names != names_ || editor.store.setsLoaded != setsLoaded_) {
    catchUpWithSetFile();
    moveTo(names);
  }
  if (off_) return;
  FileSystem& files = editor.pc.files;
  try {
    SetAsShown set = setAsShown(editor);
    if (shown_ && *shown_ == set) return;
    if (set.tiles.empty()) return;  // a set of no tiles has no sheet
    if (!names.set.empty() && (files.sameFile(names.sheet, names.set) || files.sameFile(names.tileset, names.set))) {
      giveUp("Live link off: " + names.set + " is the set itself.");
      return;
    }
    const LiveFiles now = liveFiles(set, names, files, options_.transparent);
    const bool sheetThere = files.exists(names.sheet);
    const bool tilesetThere = files.exists(names.tileset);
    const std::vector<std::uint8_t> oldSheet = sheetThere ? files.readWholeFile(names.sheet) : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t> oldTileset =
        tilesetThere ? files.readWholeFile(names.tileset) : std::vector<std::uint8_t>{};
    // A file may be replaced when it is missing, holds what the link would write, holds what the
    // link last wrote, or (before the link first wrote it) is exactly as Tessoly writes one.
    const bool first = written_.sheet.empty();
    const auto mayReplace = [first](bool there, const std::vector<std::uint8_t>& old, const std::vector<std::uint8_t>& made,
                                    const std::vector<std::uint8_t>& written, const auto& tessolys) {
      return !there || old == made || (!first && old == written) || (first && tessolys());
    };
    if (!mayReplace(sheetThere, oldSheet, now.sheet, written_.sheet, [&] { return isTessolySheet(oldSheet); })) {
      giveUp("Live link off: " + names.sheet + " was not made by Tessoly.");
      return;
    }
    if (!mayReplace(tilesetThere, oldTileset, now.tileset, written_.tileset,
                    [&] { return sheetThere && isTessolyTileset(oldTileset, oldSheet, names, files); })) {
      giveUp("Live link off: " + names.tileset + " was not made by Tessoly.");
      return;
    }
    // The sheet first: a tileset never names a sheet that is not there.
    if (oldSheet != now.sheet) files.writeFileAtomically(names.sheet, now.sheet);
    if (oldTileset != now.tileset) files.writeFileAtomically(names.tileset, now.tileset);
    written_ = now;
    shown_ = std::move(set);
  } catch (const DosError& error) {
    giveUp("Live link off: " + error.fileName() + ": " + error.what());
  }
}

void LiveLink::catchUpWithSetFile() {
  if (!editor_ || !followsLoadedSet_ || off_ || written_.sheet.empty()) return;
  FileSystem& files = editor_->pc.files;
  try {
    if (editor_->store.tilesetLoaded && files.sameFile(editor_->store.loadedTilesetName, names_.set)) return;  // still out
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
  followsLoadedSet_ = editor_->store.tilesetLoaded;
  setsLoaded_ = editor_->store.setsLoaded;
  off_ = false;
  shown_.reset();
  written_ = {};
}

void LiveLink::giveUp(const std::string& message) {
  off_ = true;
  // Said as every message is: it stays until a key, then the status line comes back.
  showMessage(*editor_, message, 15);
  showStatus(*editor_);
}

}  // namespace tessoly
