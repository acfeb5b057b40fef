#include "host/web/shipped_files.h"

#include <filesystem>
#include <system_error>

#include "platform/errors.h"

namespace tessoly::web {

// A plain copy, not the atomic write with its flush: the flush would wait for the browser's store
// before the first frame. The copy is whole at once in the folder in memory, and the page keeps it
// in the browser, in one transaction, as soon as the program first waits for input; a refusal then
// shows in the file bar like that of any other keep, and the next start copies the file again.
void copyMissingShippedFiles(FileSystem& folder) {
  for (const char* name : {"fontdata.dat", "alt.pal"}) {
    if (folder.exists(name)) continue;
    std::error_code error;
    std::filesystem::copy_file(std::filesystem::path(kShippedFolder) / name, folder.hostPath(name), error);
    if (error) throw DosError(dosMessageForErrno(error.value(), false), name);
  }
}

}  // namespace tessoly::web
