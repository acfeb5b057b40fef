#pragma once
// The palette a tile set is shown in when none is named: alt.pal beside the set, as the editor
// started in the set's folder would load it; else the shipped palette, which is built in.
#include <optional>
#include <string>

#include "files/dos_files.h"

namespace tessoly::convert {

// alt.pal in the set's folder, named as the set is (the set's name with its last part replaced).
std::string paletteBesideSet(const std::string& setName);
// That name when it is a file; nothing otherwise.
std::optional<std::string> findPaletteBesideSet(const FileSystem& files, const std::string& setName);

}  // namespace tessoly::convert
