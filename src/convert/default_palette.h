#pragma once
// The palette a tile set is shown in when none is named: alt.pal beside the set, as the editor
// started in the set's folder would load it, else the alt.pal that ships with Tessoly.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace tessoly::convert {

// Where the running program lies, for finding the shipped data beside it.
std::filesystem::path locateProgram(const char* argv0);

// The places searched, in order: beside the set, then data/ and ../data/ from the program's
// folder, then the installed data folder (share/tessoly beside bin/), then the data folder of the
// source tree the program was built from.
std::vector<std::string> defaultPaletteCandidates(const std::string& setName,
                                                  const std::filesystem::path& programPath);
// The first candidate that is a file; nothing when none is.
std::optional<std::string> findDefaultPalette(const FileSystem& files, const std::string& setName,
                                              const std::filesystem::path& programPath);

}  // namespace tessoly::convert
