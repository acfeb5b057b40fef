// The work file's two ends: the clearing at start-up and the hand-back of a loaded set, and the
// backups of work that has no name to go back to.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "store/navigation.h"
#include "store/tileset_files.h"
#include "store/tileset_format.h"

namespace tessoly {

namespace {

constexpr char kHandBackName[] = "./default.tsf";
// Beside the work file while a set is loaded: the set's name, for the next start after a kill.
constexpr char kLoadedNameFile[] = ".\\default.nam";
constexpr char kBackupPrefix[] = "default-";
constexpr char kBackupSuffix[] = ".bak";
constexpr long kBackupsKept = 5;
constexpr std::size_t kScanChunk = 64 * 1024;

// The number of a backup's file name, 0 when the name is none of the backups'.
long backupNumber(const std::string& fileName) {
  const std::string prefix = kBackupPrefix, suffix = kBackupSuffix;
  if (fileName.size() <= prefix.size() + suffix.size() || fileName.compare(0, prefix.size(), prefix) != 0 ||
      fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return 0;
  return std::strtol(digits.c_str(), nullptr, 10);
}

std::vector<long> backupNumbers(const FileSystem& files) {
  std::vector<long> numbers;
  std::error_code error;
  for (std::filesystem::directory_iterator it(files.folder(), error), end; !error && it != end; it.increment(error)) {
    const long number = backupNumber(it->path().filename().string());
    if (number > 0) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string backupName(long number) { return kBackupPrefix + std::to_string(number) + kBackupSuffix; }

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
// without one (a kill, or tiles never saved) may hold tiles its count leaves out. The count is
// raised to cover every tile drawn, so that none is hidden when the file is loaded.
void countEveryDrawnTile(FileSystem& files, std::int64_t drawn) {
  drawn = std::min<std::int64_t>(drawn, std::numeric_limits<std::int16_t>::max());
  DosFile work(files, kWorkFileName);
  if (work.readInt16() >= drawn) return;
  work.seek(0);
  work.writeInt16(static_cast<std::int16_t>(drawn));
  work.flush();
}

}  // namespace

bool isWorkFile(const FileSystem& files, const std::string& name) {
  return files.sameFile(name, kWorkFileName) || files.sameFile(name, kLoadedNameFile);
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
  countEveryDrawnTile(files, drawn);
  const std::vector<long> numbers = backupNumbers(files);
  const long newest = numbers.empty() ? 1 : numbers.back() + 1;
  // rename() never replaces: a file of that name that appeared meanwhile stays.
  files.rename(kWorkFileName, backupName(newest));
  for (long number : numbers) {
    if (number > newest - kBackupsKept) break;
    try {
      files.remove(backupName(number));
    } catch (const DosError&) {
      // An old backup that stays is no loss.
    }
  }
  return backupName(newest);
}

void handBackWorkFile(Editor& editor) {
  EditorState& state = editor.state;
  if (!state.tilesetLoaded) return;
  FileSystem& files = editor.pc.files;
  if (!files.exists(kHandBackName)) {
    // Nothing is out to give back; whatever the name holds stays untouched.
    state.tilesetLoaded = false;
    return;
  }

  // The header gets the count of the set as it is now, so that tiles added during the run count.
  // The hand-back happens whole or not at all: when the header cannot be written, nothing is
  // renamed, the set stays loaded, and a later hand-back (or the next start-up) keeps it.
  {
    DosFile work(files, kHandBackName);
    work.seek(0);
    work.writeInt16(state.tileCount);
    // On the disk before the rename, which may replace a copy the user saved under that name.
    work.flush();
  }

  // One atomic rename puts the set under its name, over the empty placeholder or whatever was
  // saved there since the load. At every instant the set has a name: the work file's until the
  // rename, the loaded name after it. Deleting the placeholder first, then renaming, would leave a
  // moment in which the loaded name is gone, and a failed rename there would leave it gone.
  files.replace(kHandBackName, state.loadedTilesetName);
  state.tilesetLoaded = false;
  forgetLoadedName(files);
}

void storeTileBeforeHandBack(Editor& editor) {
  // A work file deleted during the run is not made again with only this tile in it: the hand-back
  // would put that in place of the set.
  if (editor.pc.files.exists(kWorkFileName)) storeTileOnScreen(editor);
}

void putAwayWork(Editor& editor) {
  storeTileBeforeHandBack(editor);
  handBackWorkFile(editor);
}

void clearWorkFile(Editor& editor) {
  FileSystem& files = editor.pc.files;
  // Every whole-file write (a save, a palette, an export) refuses the files of the run's work.
  files.reserve({kWorkFileName, kLoadedNameFile});
  const std::optional<std::string> loaded = rememberedName(files);
  std::int64_t length = 0;
  {
    // Opening creates a missing work file empty, and an empty one stays as it is.
    DosFile work(files, kWorkFileName);
    length = work.length();
  }
  if (length > 0) {
    // What a run that could not hand back left behind (a killed process, a power cut).
    if (loaded && isPlaceholder(files, *loaded)) {
      countEveryDrawnTile(files, drawnTiles(files));
      files.replace(kWorkFileName, *loaded);
      editor.startUpNote = "Recovered " + shownName(*loaded) + ".  Press any key.";
    } else if (const std::optional<std::string> backup = keepDrawnWorkAsBackup(files)) {
      editor.startUpNote = "Unsaved tiles kept in " + *backup + ".  Press any key.";
    } else {
      files.remove(kWorkFileName);
    }
  }
  // Only once the work file is safe: a failure before this leaves the note for the next start.
  if (files.exists(kLoadedNameFile)) files.remove(kLoadedNameFile);
}

}  // namespace tessoly
