#include "convert/command_line.h"

#include <map>
#include <new>
#include <optional>
#include <set>

#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/help_texts.h"
#include "convert/thumbnail.h"
#include "convert/tileset_io.h"
#include "platform/errors.h"

namespace tessoly::convert {

namespace {

constexpr char kProgram[] = "tessoly-convert";
constexpr int kMaxColumns = 4096;

struct CommandLine {
  std::vector<std::string> positionals;
  std::map<std::string, std::string> options;
  std::set<std::string> flags;
  bool help = false;
};

// Splits a command's arguments into positionals, "--name value" or "--name=value" options and
// "--name" flags; "--" ends the options.
CommandLine split(const std::string& command, const std::vector<std::string>& arguments,
                  const std::set<std::string>& knownOptions, const std::set<std::string>& knownFlags) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.positionals.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (knownFlags.count(name) != 0) {
      if (equals != std::string::npos) throw UsageError(command + ": " + name + " takes no value");
      if (!line.flags.insert(name).second) throw UsageError(command + ": " + name + " is given twice");
      continue;
    }
    if (knownOptions.count(name) == 0) throw UsageError(command + ": unknown option " + name);
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      throw UsageError(command + ": " + name + " needs a value");
    }
    if (!line.options.emplace(name, value).second) throw UsageError(command + ": " + name + " is given twice");
  }
  return line;
}

void requirePositionals(const std::string& command, const CommandLine& line, const std::vector<std::string>& names) {
  if (line.positionals.size() < names.size()) {
    throw UsageError(command + ": " + names[line.positionals.size()] + " is missing");
  }
  if (line.positionals.size() > names.size()) {
    throw UsageError(command + ": one argument too many: " + line.positionals[names.size()]);
  }
}

std::optional<std::string> option(const CommandLine& line, const std::string& name) {
  const auto found = line.options.find(name);
  if (found == line.options.end()) return std::nullopt;
  return found->second;
}

// A whole number of min to max written in plain digits; nothing otherwise.
std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t min, std::int64_t max) {
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::int64_t value = std::stoll(text);
  if (value < min || value > max) return std::nullopt;
  return value;
}

// The option's value as a whole number of min to max; nothing when the option is not given.
std::optional<std::int64_t> numberOption(const std::string& command, const CommandLine& line, const std::string& name,
                                         std::int64_t min, std::int64_t max, const std::string& what) {
  const auto text = option(line, name);
  if (!text) return std::nullopt;
  const auto value = wholeNumber(*text, min, max);
  if (!value) throw UsageError(command + ": " + name + " takes " + what + " of " + std::to_string(min) + " to " + std::to_string(max));
  return value;
}

std::optional<std::string> fileOption(const std::string& command, const CommandLine& line, const std::string& name) {
  const auto file = option(line, name);
  if (file && file->empty()) throw UsageError(command + ": " + name + " needs a file name");
  return file;
}

std::optional<std::string> paletteOption(const std::string& command, const CommandLine& line) {
  return fileOption(command, line, "--palette");
}

bool flag(const CommandLine& line, const std::string& name) { return line.flags.count(name) != 0; }

PixelReading pixelReading(const std::string& command, const CommandLine& line) {
  if (flag(line, "--nearest") && flag(line, "--indices")) {
    throw UsageError(command + ": --nearest and --indices cannot go together");
  }
  if (flag(line, "--nearest")) return PixelReading::Nearest;
  return flag(line, "--indices") ? PixelReading::Indices : PixelReading::ByColour;
}

std::int64_t tileNumber(const std::string& command, const std::string& name, const std::string& text) {
  const auto tile = wholeNumber(text, 1, kMaxTiles);
  if (!tile) throw UsageError(command + ": " + name + " is a tile number of 1 to " + std::to_string(kMaxTiles) + ", not " + text);
  return *tile;
}

void runToPng(ConvertContext& context, const CommandLine& line) {
  requirePositionals("to-png", line, {"SET.tsf", "SHEET.png"});
  ToPngOptions options;
  options.set = line.positionals[0];
  options.sheet = line.positionals[1];
  options.palette = paletteOption("to-png", line);
  if (const auto columns = numberOption("to-png", line, "--columns", 1, kMaxColumns, "a number")) {
    options.columns = static_cast<int>(*columns);
  }
  if (const auto tiles = option(line, "--tiles")) {
    if (*tiles != "all" && *tiles != "count") throw UsageError("to-png: --tiles takes all or count");
    options.allRecords = *tiles == "all";
  }
  options.tsx = fileOption("to-png", line, "--tsx");
  if (const auto index = numberOption("to-png", line, "--transparent", 0, 255, "a colour index")) {
    options.transparent = static_cast<int>(*index);
  }
  options.force = flag(line, "--force");
  convertSetToPng(context, options);
}

void runFromPng(ConvertContext& context, const CommandLine& line) {
  requirePositionals("from-png", line, {"SHEET.png", "SET.tsf"});
  FromPngOptions options;
  options.sheet = line.positionals[0];
  options.set = line.positionals[1];
  options.palette = paletteOption("from-png", line);
  options.tiles = numberOption("from-png", line, "--tiles", 1, kMaxTiles, "a number");
  options.reading = pixelReading("from-png", line);
  if (options.reading == PixelReading::Indices && options.palette) {
    throw UsageError("from-png: --indices reads no palette, so --palette has nothing to do");
  }
  options.force = flag(line, "--force");
  convertPngToSet(context, options);
}

void runFromPcx(ConvertContext& context, const CommandLine& line) {
  requirePositionals("from-pcx", line, {"TILE.pcx", "SET.tsf", "N"});
  FromPcxOptions options;
  options.pcx = line.positionals[0];
  options.set = line.positionals[1];
  options.tile = tileNumber("from-pcx", "N", line.positionals[2]);
  options.palette = paletteOption("from-pcx", line);
  options.reading = pixelReading("from-pcx", line);
  if (options.reading == PixelReading::Indices && options.palette) {
    throw UsageError("from-pcx: --indices reads no palette, so --palette has nothing to do");
  }
  options.force = flag(line, "--force");
  importTilePcx(context, options);
}

std::optional<PaletteFormat> formatOption(const CommandLine& line, const std::string& name) {
  const auto word = option(line, name);
  if (!word) return std::nullopt;
  const auto format = paletteFormatNamed(*word);
  if (!format) throw UsageError("palette: " + name + " takes tessoly, gpl or jasc");
  return format;
}

void runPalette(ConvertContext& context, const CommandLine& line) {
  requirePositionals("palette", line, {"IN", "OUT"});
  PaletteOptions options;
  options.input = line.positionals[0];
  options.output = line.positionals[1];
  options.from = formatOption(line, "--from");
  const auto to = formatOption(line, "--to");
  const auto byName = paletteFormatForOutput(options.output);
  if (!to && !byName) {
    throw UsageError("palette: the format of " + options.output + " is not told by its name (.pal or .gpl): give --to");
  }
  options.to = to ? *to : *byName;
  options.force = flag(line, "--force");
  convertPalette(context, options);
}

void runPcx(ConvertContext& context, const CommandLine& line) {
  requirePositionals("pcx", line, {"SET.tsf", "N", "OUT.pcx"});
  const auto tile = wholeNumber(line.positionals[1], 1, 999999999999);
  if (!tile) throw UsageError("pcx: N is a tile number from 1, not " + line.positionals[1]);
  exportTilePcx(context,
                {line.positionals[0], *tile, line.positionals[2], paletteOption("pcx", line), flag(line, "--force")});
}

void runInfo(ConvertContext& context, const CommandLine& line) {
  requirePositionals("info", line, {"SET.tsf"});
  describeTileSet(context, line.positionals[0]);
}

void runThumbnail(ConvertContext& context, const CommandLine& line) {
  requirePositionals("thumbnail", line, {"SET.tsf", "OUT.png", "SIZE"});
  const auto size = wholeNumber(line.positionals[2], 1, kLargestThumbnail);
  if (!size) {
    throw UsageError("thumbnail: SIZE is a number of pixels of 1 to " + std::to_string(kLargestThumbnail) + ", not " +
                     line.positionals[2]);
  }
  makeThumbnail(context, {line.positionals[0], line.positionals[1], static_cast<int>(*size)});
}

struct Command {
  void (*run)(ConvertContext&, const CommandLine&);
  std::set<std::string> options;
  std::set<std::string> flags;
};

const std::map<std::string, Command>& commands() {
  static const std::map<std::string, Command> table = {
      {"to-png", {runToPng, {"--palette", "--columns", "--tiles", "--tsx", "--transparent"}, {"--force"}}},
      {"from-png", {runFromPng, {"--palette", "--tiles"}, {"--nearest", "--indices", "--force"}}},
      {"palette", {runPalette, {"--from", "--to"}, {"--force"}}},
      {"pcx", {runPcx, {"--palette"}, {"--force"}}},
      {"from-pcx", {runFromPcx, {"--palette"}, {"--nearest", "--indices", "--force"}}},
      {"info", {runInfo, {}, {}}},
      {"thumbnail", {runThumbnail, {}, {}}},
  };
  return table;
}

int dispatch(const std::vector<std::string>& arguments, ConvertContext& context) {
  if (arguments.empty()) throw UsageError("a command is missing (tessoly-convert --help lists them)");
  const std::string& word = arguments[0];
  if (word == "--help" || word == "-h" || word == "help") {
    const std::string* help = arguments.size() > 1 ? commandHelp(arguments[1]) : nullptr;
    context.out << (help != nullptr ? *help : programHelp());
    return kExitDone;
  }
  const auto found = commands().find(word);
  if (found == commands().end()) throw UsageError("unknown command " + word + " (tessoly-convert --help lists them)");
  const CommandLine line = split(word, arguments, found->second.options, found->second.flags);
  if (line.help) {
    context.out << *commandHelp(word);
    return kExitDone;
  }
  found->second.run(context, line);
  return kExitDone;
}

}  // namespace

int runConverter(const std::vector<std::string>& arguments, FileSystem& files, const std::filesystem::path& programPath,
                 std::ostream& out, std::ostream& err) {
  ConvertContext context{files, programPath, out, err};
  try {
    return dispatch(arguments, context);
  } catch (const UsageError& error) {
    err << kProgram << ": " << error.what();
    if (!arguments.empty() && commands().count(arguments[0]) != 0) {
      err << " (" << kProgram << " " << arguments[0] << " --help shows its usage)";
    }
    err << "\n";
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    err << kProgram << ": not enough memory\n";
    return kExitFailed;
  } catch (const std::exception& error) {  // ConvertError, DosError and the library's own
    err << kProgram << ": " << error.what() << "\n";
    return kExitFailed;
  }
}

}  // namespace tessoly::convert
