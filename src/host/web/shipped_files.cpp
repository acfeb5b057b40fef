#include "host/web/shipped_files.h"

namespace tessoly::web {

void copyMissingShippedFiles(FileSystem& folder) {
  FileSystem shipped(kShippedFolder);
  for (const char* name : {"fontdata.dat", "alt.pal"}) {
    if (!folder.exists(name)) folder.writeFileAtomically(name, shipped.readWholeFile(name));
  }
}

}  // namespace tessoly::web
