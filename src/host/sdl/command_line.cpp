#include "host/sdl/command_line.h"

namespace tessoly::sdl {

namespace {

// Splits "--name=value" into its parts; a plain "--name" takes the next argument as its value.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value,
               bool& missing) {
  const std::string& arg = args[i];
  missing = false;
  if (arg == name) {
    if (i + 1 >= args.size()) {
      missing = true;
      return true;
    }
    value = args[++i];
    return true;
  }
  if (arg.rfind(name + "=", 0) == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

CommandLine usageError(std::string error) {
  CommandLine result;
  result.action = CommandLine::Action::UsageError;
  result.error = std::move(error);
  return result;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    bool missing = false;
    // A name that begins with "-" follows "--"; one place at most.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (result.place) return usageError("unexpected argument " + arg + " (one set or folder at most)");
      if (arg.empty()) return usageError("an empty name is no set or folder");
      result.place = arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      result.action = CommandLine::Action::Help;
      return result;
    }
    if (arg == "--version") {
      result.action = CommandLine::Action::Version;
      return result;
    }
    if (arg == "--fullscreen") {
      result.options.fullscreen = true;
    } else if (arg == "--message-box") {
      result.messageBox = true;
    } else if (arg == "--live") {
      result.live = true;
    } else if (takeValue(args, i, "--live-transparent", value, missing)) {
      if (missing || value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(value) > 255)
        return usageError("--live-transparent needs a colour index from 0 to 255");
      result.live = true;
      result.liveTransparent = std::stoi(value);
    } else if (takeValue(args, i, "--scale", value, missing)) {
      if (missing || value.size() != 1 || value[0] < '1' || value[0] > '8')
        return usageError("--scale needs a whole number from 1 to 8");
      result.options.scale = value[0] - '0';
    } else if (takeValue(args, i, "--renderer", value, missing)) {
      if (value == "software")
        result.options.renderer = RendererKind::Software;
      else if (value == "accelerated")
        result.options.renderer = RendererKind::Accelerated;
      else
        return usageError("--renderer takes software or accelerated");
    } else {
      return usageError((arg.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + arg);
    }
  }
  return result;
}

std::string shortUsage() {
  return "usage: tessoly [--scale N] [--fullscreen] [--renderer software|accelerated] [--help] [--version]\n"
         "               [--live [--live-transparent N]] [--message-box] [SET.tsf | FOLDER]\n";
}

std::string usageText() {
  return shortUsage() +
         "\n"
         "Tessoly, an editor for 16x16 tiles in 256 colours. It works on the files of one folder:\n"
         "  SET.tsf          the set's folder, with the set loaded as \"L\" loads it\n"
         "  FOLDER           that folder\n"
         "  (nothing)        Tessoly in your documents folder (xdg-user-dir DOCUMENTS), made when missing\n"
         "The folder needs fontdata.dat and alt.pal; an installed Tessoly copies its own there when\n"
         "they are missing.\n"
         "\n"
         "  --scale N        open the window at N times 320x200 (1 to 8, default 3)\n"
         "  --fullscreen     start in full screen (Alt+Enter or F11 switches)\n"
         "  --renderer R     software (default, cheapest without a GPU) or accelerated\n"
         "  --live           keep SET.png and SET.tsx (a Tiled tileset) beside the set, rewritten\n"
         "                   within a fraction of a second after each change; unnamed.png and\n"
         "                   unnamed.tsx for a set without a name\n"
         "  --live-transparent N\n"
         "                   --live, with colour N transparent in the sheet and the tileset\n"
         "  --message-box    also say in a message box why Tessoly could not start (another\n"
         "                   Tessoly open in the folder, a folder it cannot enter); the desktop's\n"
         "                   menu and file manager start it so\n"
         "  --help           show this text\n"
         "  --version        show the version\n";
}

}  // namespace tessoly::sdl
