#include "convert/editor_files.h"

#include <filesystem>
#include <system_error>

#include "convert/convert_errors.h"
#include "store/store_files.h"
#include "files/atomic_write.h"

namespace tessoly::convert {

namespace {

// The name of `stored` in the folder that holds `path`, as the converter's files would name it.
std::string inFolderOf(const std::filesystem::path& path, const char* stored) {
  const std::string fileName = std::string(stored).substr(2);  // without the ".\" of the editor's own name
  return (path.parent_path() / fileName).string();
}

}  // namespace

void refuseEditorsFile(const FileSystem& files, const std::string& name, Use use) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(followLinks(files.hostPath(name)), error);
  if (error) return;
  const bool editorRuns = folderLockedElsewhere(path.parent_path());
  if (use == Use::Writing || editorRuns) {
    for (const char* stored : kStoreFiles) {
      if (files.sameFile(name, inFolderOf(path, stored)))
        throw ConvertError(name + ": is a file the Tessoly editor keeps its work in; only the editor writes it");
    }
  }
  if (!editorRuns) return;
  const std::string note = inFolderOf(path, kLoadedNameFile);
  if (!std::filesystem::is_regular_file(note, error)) return;
  FileSystem folderFiles(path.parent_path());
  std::string loaded;
  try {
    const auto bytes = folderFiles.readWholeFile(note);
    loaded.assign(bytes.begin(), bytes.end());
  } catch (const DosError&) {
    return;
  }
  if (!loaded.empty() && folderFiles.sameFile(loaded, path.string()))
    throw ConvertError(name + ": is open in Tessoly, which holds its tiles until it quits; quit Tessoly first");
}

}  // namespace tessoly::convert
