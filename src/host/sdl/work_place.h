#pragma once
// The folder the editor works in, chosen from the place named on the command line, and the data
// an installed Tessoly ships beside its program.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "files/dos_files.h"

namespace tessoly::sdl {

// Why no folder could be chosen or prepared, in words for the terminal.
struct WorkPlaceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct WorkPlace {
  std::filesystem::path folder;
  std::string setToOpen;  // a name inside `folder`, loaded once the editing screen is up; empty for none
};

// Reads an environment variable; nothing when it is not set. Tests give their own.
using Environment = std::function<std::optional<std::string>(const char* name)>;
Environment processEnvironment();

// "Tessoly" in the user's documents folder as `xdg-user-dir DOCUMENTS` names it: XDG_DOCUMENTS_DIR
// of user-dirs.dirs (in XDG_CONFIG_HOME, else ~/.config), else the home folder itself.
std::filesystem::path userWorkFolder(const Environment& environment);

// A folder is worked in; a set (existing or not) is opened in its own folder; nothing means the
// user's folder. Fails when the folder named, or the set's folder, is not a folder.
WorkPlace chooseWorkPlace(const std::optional<std::string>& place, const Environment& environment);

// The running program's own file, for finding its shipped data; empty when it cannot be told.
std::filesystem::path runningProgram();
// The folder of the font and palette an installed Tessoly ships (share/tessoly beside bin/), or
// nothing when the program runs from elsewhere (a build folder: ./run.sh copies them itself).
std::optional<std::filesystem::path> shippedDataFolder(const std::filesystem::path& program);
// Copies fontdata.dat and alt.pal from `shipped` into `folder` where `folder` has no file of that
// name, each completely or not at all.
void copyMissingShippedFiles(FileSystem& shipped, FileSystem& folder);

}  // namespace tessoly::sdl
