#pragma once
// The program's command line: the window's options and at most one place to work: a tile set to
// open or a folder.
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/sdl_host.h"

namespace tessoly::sdl {

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError } action = Action::Run;
  SdlOptions options;
  std::optional<std::string> place;  // the set or folder named, as given
  bool live = false;                  // keep a tile sheet and Tiled tileset beside the set
  std::optional<int> liveTransparent;  // the colour index they make transparent
  // A start that fails before the window opens is also said in a message box: a launch from the
  // desktop shows no terminal.
  bool messageBox = false;
  std::string error;  // what was wrong, for UsageError
};

// Reads the arguments after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The full usage for --help, and the short one printed after a usage error.
std::string usageText();
std::string shortUsage();
constexpr const char* kVersionText = "tessoly 1.0";

}  // namespace tessoly::sdl
