#include "host/web/shipped_files.h"

namespace tessoly::web {

// A plain write, not the atomic write with its flush: the flush would wait for the browser's store
// before the first frame. The folder is in memory, so the file is whole before anything else runs
// (a failed write takes its remains away), and the page keeps it in the browser, in one
// transaction, as soon as the program first waits for input; a refusal then shows in the file bar
// like that of any other keep, and the next start copies the file again.
void copyMissingShippedFiles(FileSystem& folder) {
  FileSystem shipped(kShippedFolder);
  for (const char* name : {"fontdata.dat", "alt.pal"}) {
    if (folder.exists(name)) continue;
    const std::vector<std::uint8_t> bytes = shipped.readWholeFile(name);
    try {
      DosFile file(folder, name);
      file.writeBytes(bytes);
    } catch (const DosError&) {
      if (folder.exists(name)) folder.remove(name);
      throw;
    }
  }
}

}  // namespace tessoly::web
