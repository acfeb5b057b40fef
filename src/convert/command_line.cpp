/*
 * Runs the converter's command line and turns failures into exit codes and messages. runConverter
 * calls dispatch, which does several things in order: it answers --version, moves the command word
 * to the front, answers help, and finds the command in the table. It then splits the arguments
 * against that command's own options and flags, sets quiet, and calls the command's run function.
 * Each run function checks its positionals and options, fills that command's options struct, and
 * hands it to the conversion. A UsageError gets the usage exit code and a pointer to the command's
 * help; any other exception gets the failure exit code.
 */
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
#include "files/errors.h"

namespace tessoly::convert {

namespace {

constexpr char kProgram[] = "tessoly-convert";
// The upper bound of to-png's --columns.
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
  // Starts at index 1 because commandFirst has put the command word at index 0. A lone "-" is
  // shorter than 2 characters, so it stays a positional and can name standard input or output.
  // Anything else starting with '-', a negative number included, is taken as an option.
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
    // For example, "--columns=8" gives name "--columns" and value "8"; without '=' the name is the
    // whole argument.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    // Commands that have no --force get an explanation instead of a bare "unknown option".
    if (name == "--force" && knownFlags.count(name) == 0) {
      throw UsageError(command + ": --force writes over a set or palette of other content, which " + command +
                       " does not write; --any-name writes an output whose name is for another kind of file");
    }
    if (knownFlags.count(name) != 0) {
      if (equals != std::string::npos) throw UsageError(command + ": " + name + " takes no value");
      // insert reports false for a flag already present, so repeating a flag is an error.
      if (!line.flags.insert(name).second) throw UsageError(command + ": " + name + " is given twice");
      continue;
    }
    if (knownOptions.count(name) == 0) throw UsageError(command + ": unknown option " + name);
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken as the value even when it starts with '-', so "--palette -"
      // reads the palette from standard input.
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
    // For example, to-png given only one positional reports "SHEET.png is missing".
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
  // Only digits are accepted: no sign, spaces or '+'. Leading zeros are allowed. Twelve digits at
  // most stay below the int64 limit, so stoll cannot overflow.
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
  // An empty value such as "--tsx=" is rejected rather than taken as a file name.
  if (file && file->empty()) throw UsageError(command + ": " + name + " needs a file name");
  return file;
}

std::optional<std::string> paletteOption(const std::string& command, const CommandLine& line) {
  return fileOption(command, line, "--palette");
}

bool flag(const CommandLine& line, const std::string& name) { return line.flags.count(name) != 0; }

// A tile set is read and written in place, never through standard input or output.
void requireSetFile(const std::string& command, const std::string& name, const std::string& set) {
  if (set == kStandardStream) {
    throw UsageError(command + ": " + name + " is a tile set file; standard input and output (-) take pictures and "
                     "palettes only");
  }
}

// The picture and the palette cannot both be standard input.
void requireOneStandardInput(const std::string& command, const std::string& picture,
                             const std::optional<std::string>& palette) {
  // An absent palette never equals kStandardStream, so only two "-" names fail.
  if (picture == kStandardStream && palette == kStandardStream) {
    throw UsageError(command + ": standard input (-) can be read only once");
  }
}

std::optional<int> transparentOption(const std::string& command, const CommandLine& line) {
  const auto index = numberOption(command, line, "--transparent", 0, 255, "a colour index");
  if (!index) return std::nullopt;
  return static_cast<int>(*index);
}

PixelReading pixelReading(const std::string& command, const CommandLine& line) {
  // The two flags pick exclusive readings; with neither, pixels are read by colour.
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
  // "all" sets allRecords; "count" leaves it false.
  if (const auto tiles = option(line, "--tiles")) {
    if (*tiles != "all" && *tiles != "count") throw UsageError("to-png: --tiles takes all or count");
    options.allRecords = *tiles == "all";
  }
  options.tsx = fileOption("to-png", line, "--tsx");
  // A --tsx file refers to the sheet by name, so neither the sheet nor the tsx may be standard
  // output.
  if (options.tsx && (*options.tsx == kStandardStream || options.sheet == kStandardStream)) {
    throw UsageError("to-png: --tsx names the sheet by its file, so neither can be standard output (-)");
  }
  requireSetFile("to-png", "SET.tsf", options.set);
  options.transparent = transparentOption("to-png", line);
  options.wrapValues = flag(line, "--wrap-values");
  options.anyName = flag(line, "--any-name");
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
  requireSetFile("from-png", "SET.tsf", options.set);
  // The sheet, palette and tsx can each be standard input, so each pair is checked. An absent
  // palette goes in as an empty name through value_or.
  requireOneStandardInput("from-png", options.sheet, options.palette);
  options.transparent = transparentOption("from-png", line);
  options.tsx = fileOption("from-png", line, "--tsx");
  requireOneStandardInput("from-png", options.sheet, options.tsx);
  requireOneStandardInput("from-png", options.palette.value_or(""), options.tsx);
  options.force = flag(line, "--force");
  options.anyName = flag(line, "--any-name");
  convertPngToSet(context, options);
}

void runFromPcx(ConvertContext& context, const CommandLine& line) {
  requirePositionals("from-pcx", line, {"TILE.pcx", "SET.tsf", "N"});
  FromPcxOptions options;
  options.pcx = line.positionals[0];
  options.set = line.positionals[1];
  // The tile number is the third positional here, checked against kMaxTiles.
  options.tile = tileNumber("from-pcx", "N", line.positionals[2]);
  options.palette = paletteOption("from-pcx", line);
  options.reading = pixelReading("from-pcx", line);
  if (options.reading == PixelReading::Indices && options.palette) {
    throw UsageError("from-pcx: --indices reads no palette, so --palette has nothing to do");
  }
  requireSetFile("from-pcx", "SET.tsf", options.set);
  requireOneStandardInput("from-pcx", options.pcx, options.palette);
  options.transparent = transparentOption("from-pcx", line);
  options.anyName = flag(line, "--any-name");
  importTilePcx(context, options);
}

std::optional<PaletteFormat> formatOption(const CommandLine& line, const std::string& name) {
  const auto word = option(line, name);
  if (!word) return std::nullopt;
  const auto format = paletteFormatNamed(*word);
  if (!format) throw UsageError("palette: " + name + " takes tessoly, gpl, jasc, hex or png");
  return format;
}

void runPalette(ConvertContext& context, const CommandLine& line) {
  requirePositionals("palette", line, {"IN", "OUT"});
  PaletteOptions options;
  options.input = line.positionals[0];
  options.output = line.positionals[1];
  options.from = formatOption(line, "--from");
  const auto to = formatOption(line, "--to");
  // The output's file name is consulted even when --to is given, but --to wins over it.
  const auto byName = paletteFormatForOutput(options.output);
  if (!to && !byName) {
    throw UsageError("palette: the format of " + options.output +
                     " is not told by its name (.pal, .gpl, .hex or .png): give --to");
  }
  options.to = to ? *to : *byName;
  options.force = flag(line, "--force");
  options.anyName = flag(line, "--any-name");
  convertPalette(context, options);
}

void runPcx(ConvertContext& context, const CommandLine& line) {
  requirePositionals("pcx", line, {"SET.tsf", "N", "OUT.pcx"});
  // pcx accepts any tile number of up to 12 digits from 1, not just up to kMaxTiles.
  const auto tile = wholeNumber(line.positionals[1], 1, 999999999999);
  if (!tile) throw UsageError("pcx: N is a tile number from 1, not " + line.positionals[1]);
  requireSetFile("pcx", "SET.tsf", line.positionals[0]);
  exportTilePcx(context,
                {line.positionals[0], *tile, line.positionals[2], paletteOption("pcx", line), flag(line, "--any-name")});
}

void runInfo(ConvertContext& context, const CommandLine& line) {
  requirePositionals("info", line, {"SET.tsf"});
  requireSetFile("info", "SET.tsf", line.positionals[0]);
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

// One table row: the function that runs the command, and the names that split accepts as valued
// options and as flags.
struct Command {
  void (*run)(ConvertContext&, const CommandLine&);
  std::set<std::string> options;
  std::set<std::string> flags;
};

const std::map<std::string, Command>& commands() {
  // Built once, on the first call. --help and -h are not listed because split and dispatch handle
  // them. info and thumbnail list nothing, so any option given to them, --quiet included, is
  // unknown.
  static const std::map<std::string, Command> table = {
      {"to-png",
       {runToPng, {"--palette", "--columns", "--tiles", "--tsx", "--transparent"}, {"--wrap-values", "--any-name", "--quiet"}}},
      {"from-png",
       {runFromPng,
        {"--palette", "--tiles", "--transparent", "--tsx"},
        {"--nearest", "--indices", "--force", "--any-name", "--quiet"}}},
      {"palette", {runPalette, {"--from", "--to"}, {"--force", "--any-name", "--quiet"}}},
      {"pcx", {runPcx, {"--palette"}, {"--any-name", "--quiet"}}},
      {"from-pcx", {runFromPcx, {"--palette", "--transparent"}, {"--nearest", "--indices", "--any-name", "--quiet"}}},
      {"info", {runInfo, {}, {}}},
      {"thumbnail", {runThumbnail, {}, {}}},
  };
  return table;
}

// Every option that takes a value, of any command.
std::set<std::string> optionsWithValues() {
  // The union over all commands, so commandFirst can skip option values before it knows which
  // command is meant.
  std::set<std::string> names;
  for (const auto& [word, command] : commands()) names.insert(command.options.begin(), command.options.end());
  return names;
}

// The arguments with the command word first, so that options may come before it as after it.
std::vector<std::string> commandFirst(const std::vector<std::string>& arguments) {
  // For example, "--palette p.pal to-png a.tsf b.png" becomes "to-png --palette p.pal a.tsf
  // b.png". A "--" before any word leaves the arguments as given, and dispatch then reports the
  // command as missing. An option written as "--palette=x" is not in the set and so is skipped
  // alone.
  const std::set<std::string> withValues = optionsWithValues();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") return arguments;
    if (argument.size() < 2 || argument[0] != '-') {
      std::vector<std::string> ordered{argument};
      ordered.insert(ordered.end(), arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(i));
      ordered.insert(ordered.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
      return ordered;
    }
    if (withValues.count(argument) != 0) ++i;  // its value, which may look like a command word
  }
  return arguments;
}

bool asksForVersion(const std::vector<std::string>& arguments) {
  // Scans every argument before "--", command word and option values included, so "--version"
  // anywhere there wins over everything else.
  for (const std::string& argument : arguments) {
    if (argument == "--") return false;
    if (argument == "--version") return true;
  }
  return false;
}

int dispatch(const std::vector<std::string>& given, ConvertContext& context) {
  if (asksForVersion(given)) {
    context.out << kVersionText << "\n";
    return kExitDone;
  }
  const std::vector<std::string> arguments = commandFirst(given);
  if (arguments.empty()) throw UsageError("a command is missing (tessoly-convert --help lists them)");
  const std::string& word = arguments[0];
  if (word == "--help" || word == "-h" || word == "help") {
    // "help to-png" shows that command's help. A word that commandHelp does not return text for
    // falls back to the program's help.
    const std::string* help = arguments.size() > 1 ? commandHelp(arguments[1]) : nullptr;
    context.out << (help != nullptr ? *help : programHelp());
    return kExitDone;
  }
  // A first argument that still starts with '-' means commandFirst found no command word: every
  // argument was an option.
  if (word.size() > 1 && word[0] == '-') throw UsageError("a command is missing (tessoly-convert --help lists them)");
  const auto found = commands().find(word);
  if (found == commands().end()) throw UsageError("unknown command " + word + " (tessoly-convert --help lists them)");
  const CommandLine line = split(word, arguments, found->second.options, found->second.flags);
  if (line.help) {
    // word was found in the table above, so it is a known command here.
    context.out << *commandHelp(word);
    return kExitDone;
  }
  // Set before run, so the command's output already sees it.
  context.quiet = flag(line, "--quiet");
  found->second.run(context, line);
  return kExitDone;
}

}  // namespace

int runConverter(const std::vector<std::string>& arguments, FileSystem& files, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  ConvertContext context{files, in, out, err};
  // UsageError is caught first so it gets the usage exit and the help hint. bad_alloc derives from
  // std::exception, so it has to come before that catch to get its own message.
  try {
    return dispatch(arguments, context);
  } catch (const UsageError& error) {
    // No newline yet, so the help hint can follow on the same line.
    err << kProgram << ": " << error.what();
    // Finds the command word again from the raw arguments; the hint names it only when it is a
    // known command.
    const std::vector<std::string> ordered = commandFirst(arguments);
    if (!ordered.empty() && commands().count(ordered[0]) != 0) {
      err << " (" << kProgram << " " << ordered[0] << " --help shows its usage)";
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
