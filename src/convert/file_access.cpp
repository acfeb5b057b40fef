#include "convert/file_access.h"

#include <filesystem>
#include <system_error>

#include "convert/convert_errors.h"

namespace tessoly::convert {

void withFileName(const std::string& name, const std::function<void()>& work) {
  try {
    work();
  } catch (const DosError& error) {
    throw ConvertError(name + ": " + error.what());
  }
}

void requireExistingFile(const FileSystem& files, const std::string& name) {
  withFileName(name, [&] {
    const std::filesystem::path path = files.hostPath(name);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
      const std::filesystem::path parent = path.parent_path();
      const bool folderMissing = !parent.empty() && !std::filesystem::is_directory(parent, error);
      throw DosError(folderMissing ? "Path not found" : "File not found", name);
    }
    if (error) throw DosError(dosMessageForErrno(error.value(), false), name);
    if (status.type() == std::filesystem::file_type::directory) throw ConvertError(name + ": is a folder, not a file");
  });
}

std::vector<std::uint8_t> readInputFile(FileSystem& files, const std::string& name) {
  requireExistingFile(files, name);
  std::vector<std::uint8_t> bytes;
  withFileName(name, [&] { bytes = files.readWholeFile(name); });
  return bytes;
}

void writeOutputFile(FileSystem& files, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  withFileName(name, [&] { files.writeFileAtomically(name, bytes); });
}

void writeOutputThrough(FileSystem& files, const std::string& name, const std::function<void(DosFile&)>& write) {
  withFileName(name, [&] { files.writeFileThrough(name, write); });
}

}  // namespace tessoly::convert
