#include "convert/default_palette.h"

#include <system_error>

#ifndef TESSOLY_SHIPPED_DATA_FROM_PROGRAM
#define TESSOLY_SHIPPED_DATA_FROM_PROGRAM "../share/tessoly"
#endif

namespace tessoly::convert {

namespace {

constexpr char kPaletteName[] = "alt.pal";

// The source file's own path, which the compiler gives; it leads to the source tree only when
// absolute.
std::filesystem::path sourceTreeData() {
  const std::filesystem::path source(__FILE__);
  if (!source.is_absolute()) return {};
  return source.parent_path().parent_path().parent_path() / "data";
}

}  // namespace

std::filesystem::path locateProgram(const char* argv0) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return path;
  if (argv0 == nullptr) return {};
  path = std::filesystem::absolute(argv0, error);
  return error ? std::filesystem::path() : path;
}

std::vector<std::string> defaultPaletteCandidates(const std::string& setName,
                                                  const std::filesystem::path& programPath) {
  std::vector<std::string> candidates;
  // Beside the set: the set's name with its last part replaced, so that it is taken from the same
  // folder as the set.
  std::string beside = setName;
  const std::size_t slash = beside.find_last_of("/\\");
  beside = (slash == std::string::npos ? std::string() : beside.substr(0, slash + 1)) + kPaletteName;
  candidates.push_back(beside);
  if (!programPath.empty()) {
    const std::filesystem::path folder = programPath.parent_path();
    candidates.push_back((folder / "data" / kPaletteName).lexically_normal().string());
    candidates.push_back((folder / ".." / "data" / kPaletteName).lexically_normal().string());
    // An installed converter's: the data folder beside its bin folder.
    candidates.push_back((folder / TESSOLY_SHIPPED_DATA_FROM_PROGRAM / kPaletteName).lexically_normal().string());
  }
  const std::filesystem::path sources = sourceTreeData();
  if (!sources.empty()) candidates.push_back((sources / kPaletteName).string());
  return candidates;
}

std::optional<std::string> findDefaultPalette(const FileSystem& files, const std::string& setName,
                                              const std::filesystem::path& programPath) {
  for (const std::string& candidate : defaultPaletteCandidates(setName, programPath)) {
    std::error_code error;
    if (std::filesystem::is_regular_file(files.hostPath(candidate), error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace tessoly::convert
