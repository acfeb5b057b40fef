#pragma once
// What --help shows, for the program and for each command.
#include <string>

namespace tessoly::convert {

inline constexpr char kVersionText[] = "tessoly-convert 1.0";

const std::string& programHelp();
// The help of a command, or nullptr for a word that names none.
const std::string* commandHelp(const std::string& command);

}  // namespace tessoly::convert
