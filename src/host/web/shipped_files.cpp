#include "host/web/shipped_files.h"

#include <string>

namespace tessoly::web {

void copyMissingShippedFiles(FileSystem& folder) {
  FileSystem shipped(kShippedFolder);
  for (const char* name : {"fontdata.dat", "alt.pal"}) {
    if (folder.exists(name)) continue;
    // Written whole beside the name, then renamed, but not flushed: a flush waits until the browser
    // has stored the folder, which a first start need not do before its first frame. The page stores
    // the copies at the next pause; one that never got there comes back at the next start.
    const auto bytes = shipped.readWholeFile(name);
    const std::string temporary = folder.temporaryNameBeside(name);
    {
      DosFile file(folder, temporary);
      file.writeBytes(bytes);
    }
    folder.replace(temporary, name);
  }
}

}  // namespace tessoly::web
