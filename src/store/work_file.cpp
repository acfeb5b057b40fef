// The work file's two ends: the clearing at start-up and the hand-back of a loaded set, and the
// backups of work that has no name to go back to.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "palette/palette_files.h"
#include "store/navigation.h"
#include "store/side_record.h"
#include "store/tileset_files.h"
#include "store/store_files.h"
#include "store/tileset_format.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

constexpr char kHandBackName[] = "./default.tsf";
constexpr char kBackupPrefix[] = "default-";
constexpr char kBackupSuffix[] = ".bak";
constexpr char kPaletteBackupSuffix[] = ".pal";
constexpr long kBackupsKept = 20;
constexpr std::size_t kScanChunk = 64 * 1024;

// The number of a backup's file name, 0 when the name is none of the backups'.
long backupNumber(const std::string& fileName, const std::string& suffix = kBackupSuffix) {
  const std::string prefix = kBackupPrefix;
  if (fileName.size() <= prefix.size() + suffix.size() || fileName.compare(0, prefix.size(), prefix) != 0 ||
      fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return 0;
  return std::strtol(digits.c_str(), nullptr, 10);
}

std::vector<long> backupNumbers(const FileSystem& files, const std::string& suffix = kBackupSuffix) {
  std::vector<long> numbers;
  std::error_code error;
  for (std::filesystem::directory_iterator it(files.folder(), error), end; !error && it != end; it.increment(error)) {
    const long number = backupNumber(it->path().filename().string(), suffix);
    if (number > 0) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string backupName(long number, const std::string& suffix = kBackupSuffix) {
  return kBackupPrefix + std::to_string(number) + suffix;
}

// Removes the backups older than the newest kBackupsKept; one that stays is no loss.
void removeOldBackups(FileSystem& files, const std::vector<long>& numbers, long newest, const std::string& suffix) {
  for (long number : numbers) {
    if (number > newest - kBackupsKept) break;
    try {
      files.remove(backupName(number, suffix));
    } catch (const DosError&) {
    }
  }
}

bool isLink(FileSystem& files, const std::string& name) { return files.resolvedName(name) != name; }

std::optional<std::string> rememberedName(FileSystem& files) {
  if (!files.exists(kLoadedNameFile)) return std::nullopt;
  const std::vector<std::uint8_t> bytes = files.readWholeFile(kLoadedNameFile);
  if (bytes.empty()) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

// A loaded name still holds the empty file that keeps its place until the hand-back.
bool isPlaceholder(FileSystem& files, const std::string& name) {
  if (!files.exists(name)) return false;
  DosFile file(files, name, DosFile::Access::ReadOnly);
  return file.length() == 0;
}

// A name as the user typed it, without the ".\" that the current folder adds nothing to.
std::string shownName(const std::string& name) {
  if (name.rfind(".\\", 0) == 0 || name.rfind("./", 0) == 0) return name.substr(2);
  return name;
}

// The tiles up to the last record that holds anything: the count in the header says nothing
// about what was drawn; only the records do.
std::int64_t drawnTiles(FileSystem& files) {
  DosFile work(files, kWorkFileName, DosFile::Access::ReadOnly);
  const std::int64_t length = work.length();
  std::int64_t lastDrawn = -1;  // the offset of the last byte that is not 0
  for (std::int64_t at = kFirstRecordOffset; at < length;) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(length - at, kScanChunk));
    work.seek(at);
    const std::vector<std::uint8_t> bytes = work.readBytes(count);
    for (std::size_t i = bytes.size(); i-- > 0;) {
      if (bytes[i] != 0) {
        lastDrawn = at + static_cast<std::int64_t>(i);
        break;
      }
    }
    at += static_cast<std::int64_t>(count);
  }
  return lastDrawn < 0 ? 0 : (lastDrawn - kFirstRecordOffset) / kTileRecordSize + 1;
}

// The header gets its count only at a save or a hand-back, so work left behind by a run that ended
// without one (a kill, or tiles never saved) may hold tiles its count leaves out. A backup's count
// is raised to cover every tile drawn, a recovered set's to the count the user last saw, so that
// none is hidden when the file is loaded. A count already as high stays as it is.
void raiseCount(FileSystem& files, const std::string& name, std::int64_t count) {
  count = std::min<std::int64_t>(count, std::numeric_limits<std::int16_t>::max());
  DosFile set(files, name);
  if (set.readInt16() >= count) return;
  set.seek(0);
  set.writeInt16(static_cast<std::int16_t>(count));
  set.flush();
}

// Writes the palette as a new palette backup, default-N.pal with N one above the newest, and
// removes the old ones as for tile backups. Returns its name.
std::string keepPaletteAsBackup(FileSystem& files, const PaletteTable& palette) {
  const std::vector<long> numbers = backupNumbers(files, kPaletteBackupSuffix);
  const long newest = numbers.empty() ? 1 : numbers.back() + 1;
  const std::string name = backupName(newest, kPaletteBackupSuffix);
  files.writeFileThrough(name, [&palette](DosFile& file) { writePaletteTable(file, palette); });
  removeOldBackups(files, numbers, newest, kPaletteBackupSuffix);
  return name;
}

// Whether the file last saved as holds the work file's set whole: its count and every record.
bool workIsSavedAs(FileSystem& files, const std::string& savedAs, std::int16_t count) {
  if (savedAs.empty() || count < 0 || !files.exists(savedAs) || !files.exists(kWorkFileName)) return false;
  if (drawnTiles(files) > count) return false;
  DosFile saved(files, savedAs, DosFile::Access::ReadOnly);
  DosFile work(files, kWorkFileName, DosFile::Access::ReadOnly);
  if (saved.readInt16() != count) return false;
  for (std::int64_t k = 0; k < count; ++k) {
    saved.seek(recordOffset(k));
    work.seek(recordOffset(k));
    if (saved.readBytes(kTileRecordSize) != work.readBytes(kTileRecordSize)) return false;
  }
  return true;
}

}  // namespace

void reserveStoreNames(Editor& editor) {
  std::vector<std::string> names(std::begin(kStoreFiles), std::end(kStoreFiles));
  if (editor.store.tilesetLoaded) names.push_back(editor.store.loadedTilesetName);
  editor.pc.files.reserve(std::move(names));
}

bool isWorkFile(const FileSystem& files, const std::string& name) {
  for (const char* stored : kStoreFiles)
    if (files.sameFile(name, stored)) return true;
  return false;
}

void rememberLoadedName(FileSystem& files, const std::string& name) {
  files.writeFileAtomically(kLoadedNameFile, std::vector<std::uint8_t>(name.begin(), name.end()),
                            FileSystem::Reserved::Allow);
}

void forgetLoadedName(FileSystem& files) {
  try {
    if (files.exists(kLoadedNameFile)) files.remove(kLoadedNameFile);
  } catch (const DosError&) {
    // A note left over names a set that is no placeholder any more: the next start ignores it.
  }
}

std::optional<std::string> keepDrawnWorkAsBackup(FileSystem& files) {
  if (!files.exists(kWorkFileName)) return std::nullopt;
  const std::int64_t drawn = drawnTiles(files);
  if (drawn == 0) return std::nullopt;
  const std::vector<long> numbers = backupNumbers(files);
  const long newest = numbers.empty() ? 1 : numbers.back() + 1;
  if (isLink(files, kWorkFileName)) {
    // A work file that is a link is kept by its content: the file it reaches is the user's.
    files.writeFileAtomically(backupName(newest), files.readWholeFile(kWorkFileName));
    raiseCount(files, backupName(newest), drawn);
    files.remove(kWorkFileName);
  } else {
    raiseCount(files, kWorkFileName, drawn);
    // rename() never replaces: a file of that name that appeared meanwhile stays.
    files.rename(kWorkFileName, backupName(newest));
  }
  removeOldBackups(files, numbers, newest, kBackupSuffix);
  return backupName(newest);
}

void handBackWorkFile(Editor& editor) {
  EditorState& state = editor.state;
  StoreState& store = editor.store;
  if (!store.tilesetLoaded) return;
  FileSystem& files = editor.pc.files;
  if (!files.exists(kHandBackName)) {
    // Nothing is out to give back; whatever the name holds stays untouched.
    store.tilesetLoaded = false;
    reserveStoreNames(editor);
    return;
  }

  // The header gets the count of the set as it is now when tiles were added, so that they count;
  // otherwise it stays as loaded. The hand-back happens whole or not at all: when the header
  // cannot be written, nothing is renamed, the set stays loaded, and a later hand-back (or the
  // next start-up) keeps it.
  {
    DosFile work(files, kHandBackName);
    if (work.readInt16() < state.tileCount) {  // a 1-byte file counts that byte
      work.seek(0);
      work.writeInt16(state.tileCount);
    }
    // On the disk before the rename, which may replace a copy the user saved under that name.
    work.flush();
  }

  // One atomic rename puts the set under its name, over the empty placeholder or whatever was
  // saved there since the load. At every instant the set has a name: the work file's until the
  // rename, the loaded name after it. Deleting the placeholder first, then renaming, would leave a
  // moment in which the loaded name is gone, and a failed rename there would leave it gone.
  files.replace(kHandBackName, store.loadedTilesetName);
  store.tilesetLoaded = false;
  reserveStoreNames(editor);
  forgetLoadedName(files);
}

void storeTileBeforeHandBack(Editor& editor) {
  // A loaded set's work file deleted during the run is not made again with only this tile in it:
  // the hand-back would put that in place of the set. An unnamed set's tile is stored anyway.
  if (!editor.store.tilesetLoaded || editor.pc.files.exists(kWorkFileName)) storeTileOnScreen(editor);
}

namespace {

// What the hand-back would do to the work file now: the length it would have, the count it would
// write when tiles were added, and the tile on the screen it would store (as a move stores it) at
// byte tileAt. Nothing when no set is out to hand back. Changes no file.
struct HandBackChanges {
  std::int64_t length = 0;
  std::optional<std::int16_t> count;
  std::int64_t tileAt = 0;
  std::optional<TileBuffer> tile;
};

std::optional<HandBackChanges> handBackChanges(Editor& editor) {
  FileSystem& files = editor.pc.files;
  if (!editor.store.tilesetLoaded || !files.holdsFolder() || !files.exists(kHandBackName)) return std::nullopt;
  DosFile work(files, kHandBackName, DosFile::Access::ReadOnly);
  HandBackChanges changes;
  changes.length = work.length();
  // Once "Q" has put the work away, the closing screen covers the tile: an ending stores none.
  if (!editor.store.workPutAway) {
    const TileBuffer tile = tileBeingEdited(editor);
    changes.tileAt = recordOffset(editor.state.currentTile);
    work.seek(changes.tileAt);
    if (!looksAlike(readRecordValues(work), tile)) {
      changes.tile = tile;
      changes.length = std::max(changes.length, changes.tileAt + kTileRecordSize);
    }
  }
  work.seek(0);
  if (work.readInt16() < editor.state.tileCount) {
    changes.count = editor.state.tileCount;
    changes.length = std::max<std::int64_t>(changes.length, 2);
  }
  return changes;
}

}  // namespace

bool streamLoadedSetAsHandedBack(Editor& editor, const std::function<void(const std::uint8_t*, std::size_t)>& take) {
  const std::optional<HandBackChanges> changes = handBackChanges(editor);
  if (!changes) return false;
  // The changes as bytes at their offsets: the tile's values and the count, low byte first.
  std::vector<std::pair<std::int64_t, std::uint8_t>> patches;
  const auto put = [&patches](std::int64_t at, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    patches.emplace_back(at, static_cast<std::uint8_t>(bits & 0xFF));
    patches.emplace_back(at + 1, static_cast<std::uint8_t>(bits >> 8));
  };
  if (changes->count) put(0, *changes->count);
  if (changes->tile)
    for (std::size_t i = 0; i < changes->tile->size(); ++i)
      put(changes->tileAt + 2 * static_cast<std::int64_t>(i), (*changes->tile)[i]);

  constexpr std::int64_t kChunk = std::int64_t{64} << 10;
  DosFile work(editor.pc.files, kHandBackName, DosFile::Access::ReadOnly);
  for (std::int64_t at = 0; at < changes->length; at += kChunk) {
    // What a write past the end leaves between is 0, as the read gives it.
    std::vector<std::uint8_t> bytes = work.readBytes(static_cast<std::size_t>(std::min(kChunk, changes->length - at)));
    const std::int64_t end = at + static_cast<std::int64_t>(bytes.size());
    for (const auto& [offset, byte] : patches)
      if (offset >= at && offset < end) bytes[static_cast<std::size_t>(offset - at)] = byte;
    take(bytes.data(), bytes.size());
  }
  return true;
}

std::vector<std::uint8_t> loadedSetAsHandedBack(Editor& editor) {
  std::vector<std::uint8_t> bytes;
  streamLoadedSetAsHandedBack(editor, [&bytes](const std::uint8_t* chunk, std::size_t size) {
    bytes.insert(bytes.end(), chunk, chunk + size);
  });
  return bytes;
}

bool unnamedWorkIsSaved(Editor& editor) {
  return !editor.store.tilesetLoaded && workIsSavedAs(editor.pc.files, editor.store.savedAs, editor.state.tileCount);
}

void putAwayWork(Editor& editor) {
  // Only the editor that holds the folder touches its work: a second one changes nothing.
  FileSystem& files = editor.pc.files;
  if (!files.holdsFolder()) return;
  // After "Q" put the work away, the closing screen covers the tile: only a hand-back that failed
  // then is left to do.
  if (editor.store.workPutAway) {
    handBackWorkFile(editor);
    return;
  }
  storeTileBeforeHandBack(editor);
  // A palette of the user's own stays in the side record, which the next start keeps as a backup.
  forgetSideRecordTile(editor);
  if (editor.store.tilesetLoaded) {
    handBackWorkFile(editor);
  } else if (unnamedWorkIsSaved(editor)) {
    // Saved and not changed since: nothing to keep a backup of at the next start.
    files.remove(kWorkFileName);
  }
}

void clearWorkFile(Editor& editor) {
  FileSystem& files = editor.pc.files;
  reserveStoreNames(editor);
  const std::optional<std::string> loaded = rememberedName(files);
  const std::optional<SideRecord> side = readSideRecord(files);
  const bool leftOver = files.exists(kWorkFileName);
  std::int64_t length = 0;
  {
    // Opening creates a missing work file empty, and an empty one stays as it is.
    DosFile work(files, kWorkFileName);
    length = work.length();
    // The tile that was on the screen when the last run was killed goes into its record.
    if (leftOver && side && side->tile) {
      work.seek(recordOffset(side->tileNumber));
      if (!looksAlike(readRecordValues(work), *side->tile)) {
        work.seek(recordOffset(side->tileNumber));
        writeRecordValues(work, *side->tile);
        work.flush();
        length = work.length();
      }
    }
  }
  if (length > 0) {
    // What a run that could not hand back left behind (a killed process, a power cut).
    // The loaded name holds its placeholder, or nothing when the kill came between the load's
    // rename and the placeholder.
    if (loaded && (!files.exists(*loaded) || isPlaceholder(files, *loaded))) {
      // The header changes only when the user added tiles, which the side record's count says.
      if (side && side->tile) raiseCount(files, kWorkFileName, side->tileCount);
      files.replace(kWorkFileName, *loaded);
      editor.store.startUpNotes.push_back("Recovered " + shownName(*loaded) + ".  Press any key.");
    } else if (const std::optional<std::string> backup = keepDrawnWorkAsBackup(files)) {
      editor.store.startUpNotes.push_back("Unsaved tiles kept in " + *backup + ".  Press any key.");
    } else {
      files.remove(kWorkFileName);
    }
  }
  if (side && side->palette)
    editor.store.startUpNotes.push_back("Palette kept in " + keepPaletteAsBackup(files, *side->palette) +
                                  ".  Press any key.");
  // Only once the work is safe: a failure before this leaves the notes for the next start.
  if (files.exists(kSideRecordName)) files.remove(kSideRecordName);
  if (files.exists(kLoadedNameFile)) files.remove(kLoadedNameFile);
  // Every run has a work file from its start, so that every ending can store the tile on the screen.
  DosFile work(files, kWorkFileName);
}

}  // namespace tessoly
