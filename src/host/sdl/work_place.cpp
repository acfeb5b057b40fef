/*
 * Chooses the folder the editor works in and supplies it with the shipped font and palette.
 * chooseWorkPlace uses a named folder as it is, splits a named set into its folder and file name,
 * or falls back to userWorkFolder, which asks the injected Environment for HOME and
 * XDG_CONFIG_HOME and reads user-dirs.dirs. runningProgram and shippedDataFolder find the data
 * relative to the executable, and copyMissingShippedFiles then fills in each shipped name the work
 * folder lacks.
 */
#include "host/sdl/work_place.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#ifndef TESSOLY_SHIPPED_DATA_FROM_PROGRAM
// Taken from the program's own folder and normalised: /usr/bin/tessoly gives
// /usr/bin/../share/tessoly, that is /usr/share/tessoly.
#define TESSOLY_SHIPPED_DATA_FROM_PROGRAM "../share/tessoly"
#endif

namespace tessoly::sdl {

namespace {

namespace fs = std::filesystem;

constexpr const char* kShippedNames[] = {"fontdata.dat", "alt.pal"};

bool isFolder(const fs::path& path) {
  std::error_code error;
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  return fs::is_directory(path, error);
}

// The documents folder from user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/Documents" or with an
// absolute path, as xdg-user-dirs writes it. Nothing when it is not there.
std::optional<fs::path> documentsFolder(const Environment& environment, const fs::path& home) {
  const std::optional<std::string> configHome = environment("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored as if unset.
  const fs::path config =
      configHome && !configHome->empty() && fs::path(*configHome).is_absolute() ? fs::path(*configHome) : home / ".config";
  // A file that cannot be opened makes the first getline fail, so the result stays empty.
  std::ifstream dirs(config / "user-dirs.dirs");
  std::string line;
  std::optional<fs::path> found;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  // Every matching line overwrites the previous find, so the last one wins.
  while (std::getline(dirs, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      // "$HOME/Documents" leaves "/Documents", whose relative part "Documents" is joined to the
      // home folder; values neither under $HOME nor absolute are skipped.
      found = home / fs::path(value.substr(5)).relative_path();
    } else if (fs::path(value).is_absolute()) {
      found = fs::path(value);
    }
  }
  return found;
}

}  // namespace

Environment processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

fs::path userWorkFolder(const Environment& environment) {
  const std::optional<std::string> home = environment("HOME");
  // An empty HOME counts as unset.
  if (!home || home->empty()) throw WorkPlaceError("HOME is not set, so there is no folder of yours to work in; name one");
  const fs::path homeFolder(*home);
  // With no documents folder found, HOME=/home/u gives /home/u/Tessoly.
  return documentsFolder(environment, homeFolder).value_or(homeFolder) / "Tessoly";
}

WorkPlace chooseWorkPlace(const std::optional<std::string>& place, const Environment& environment) {
  if (!place) return {userWorkFolder(environment), {}};
  const fs::path path(*place);
  if (isFolder(path)) return {path, {}};
  // A bare "a.set" lives in "."; "sets/a.set" gives folder "sets" and set "a.set"; a path ending
  // in a separator has no filename and fails.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!path.has_filename() || !isFolder(folder)) throw WorkPlaceError(folder.string() + ": no such folder");
  return {folder, path.filename().string()};
}

fs::path runningProgram() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  // An unreadable link yields the empty path, which shippedDataFolder answers with nothing.
  return error ? fs::path() : program;
}

std::optional<fs::path> shippedDataFolder(const fs::path& program) {
  if (program.empty()) return std::nullopt;
  const fs::path folder = (program.parent_path() / TESSOLY_SHIPPED_DATA_FROM_PROGRAM).lexically_normal();
  // Both names must be regular files there; one missing rejects the folder.
  for (const char* name : kShippedNames) {
    std::error_code error;
    if (!fs::is_regular_file(folder / name, error)) return std::nullopt;
  }
  return folder;
}

void copyMissingShippedFiles(FileSystem& shipped, FileSystem& folder) {
  for (const char* name : kShippedNames) {
    // Anything of that name is the user's, a link that leads nowhere included.
    std::error_code error;
    if (fs::exists(fs::symlink_status(folder.hostPath(name), error))) continue;
    folder.writeFileAtomically(name, shipped.readWholeFile(name));
  }
}

}  // namespace tessoly::sdl
