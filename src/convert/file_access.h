#pragma once
// File access for the converter over the editor's own file class: inputs that must exist, and
// outputs that are written completely beside their name and only then renamed over it, so that a
// failure never leaves a partial file behind.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "convert/file_kinds.h"
#include "files/dos_files.h"
#include "files/errors.h"

namespace tessoly::convert {

// Runs `work`, turning a file error into a ConvertError that names the file: "NAME: File not found".
void withFileName(const std::string& name, const std::function<void()>& work);

// Fails unless `name` is an existing file that may be read; a missing one is never created.
void requireExistingFile(FileSystem& files, const std::string& name);

// Up to `count` bytes from the start of an existing file: enough to tell its kind.
std::vector<std::uint8_t> readInputStart(FileSystem& files, const std::string& name, std::size_t count = 16);

// Fails unless `name` may be written as a file of kind `written`: it is no folder, it is none of
// the command's `inputs` (compared as files, so that another name or a hard link of an input
// counts too), and its extension names no other kind unless `anyName`. Nothing is written.
void checkOutput(const FileSystem& files, const std::string& name, FileKind written, bool anyName,
                 const std::vector<std::string>& inputs);

// The whole content of an existing file.
std::vector<std::uint8_t> readInputFile(FileSystem& files, const std::string& name);

// Replaces `name` by the bytes, completely or not at all.
void writeOutputFile(FileSystem& files, const std::string& name, const std::vector<std::uint8_t>& bytes);

// Replaces `name` by what `write` puts into a fresh file, completely or not at all: `write` fills
// a temporary file beside `name`, which then takes its place; on any failure the temporary file
// is removed and `name` stays as it was.
void writeOutputThrough(FileSystem& files, const std::string& name, const std::function<void(DosFile&)>& write);

}  // namespace tessoly::convert
