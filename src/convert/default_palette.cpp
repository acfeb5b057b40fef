#include "convert/default_palette.h"

#include <filesystem>
#include <system_error>

namespace tessoly::convert {

std::string paletteBesideSet(const std::string& setName) {
  const std::size_t slash = setName.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : setName.substr(0, slash + 1)) + "alt.pal";
}

std::optional<std::string> findPaletteBesideSet(const FileSystem& files, const std::string& setName) {
  const std::string beside = paletteBesideSet(setName);
  std::error_code error;
  if (std::filesystem::is_regular_file(files.hostPath(beside), error)) return beside;
  return std::nullopt;
}

}  // namespace tessoly::convert
