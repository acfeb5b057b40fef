#include "convert/file_access.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "convert/convert_errors.h"
#include "convert/editor_files.h"

namespace tessoly::convert {

void withFileName(const std::string& name, const std::function<void()>& work) {
  try {
    work();
  } catch (const DosError& error) {
    throw ConvertError(name + ": " + error.what());
  }
}

void requireExistingFile(FileSystem& files, const std::string& name) {
  std::error_code error;
  if (std::filesystem::is_directory(files.hostPath(name), error)) throw ConvertError(name + ": is a folder, not a file");
  refuseEditorsFile(files, name, Use::Reading);
  // Opening it says what is wrong ("File not found", "Path not found", ...) as the editor says it.
  withFileName(name, [&] { DosFile probe(files, name, DosFile::Access::ReadOnly); });
}

std::vector<std::uint8_t> readInputStart(FileSystem& files, const std::string& name, std::size_t count) {
  requireExistingFile(files, name);
  std::vector<std::uint8_t> bytes;
  withFileName(name, [&] {
    DosFile file(files, name, DosFile::Access::ReadOnly);
    bytes = file.readBytes(static_cast<std::size_t>(std::min<std::int64_t>(file.length(), static_cast<std::int64_t>(count))));
  });
  return bytes;
}

void checkOutput(const FileSystem& files, const std::string& name, FileKind written, bool anyName,
                 const std::vector<std::string>& inputs) {
  const std::filesystem::path path = files.hostPath(name);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw ConvertError(name + ": is a folder; give the name of a file to write");
  }
  refuseEditorsFile(files, name, Use::Writing);
  for (const std::string& input : inputs) {
    if (std::filesystem::equivalent(path, files.hostPath(input), error)) {
      throw ConvertError(name + ": is also the input " + input + "; give the output another name");
    }
  }
  if (anyName) return;
  if (const auto said = kindTheExtensionSays(name, written)) {
    throw ConvertError(name + ": the name is for " + *said + ", but this writes " + fileKindDescription(written) +
                       " (--any-name writes it all the same)");
  }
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
