/*
 * Runs the built converter as a separate process in a fresh temporary folder and checks how it
 * answers on the command line: help text, usage errors, failures on files, and writes that are cut
 * short by a file size limit. The fixture's SetUp writes a two-tile set and a palette before each
 * test, and the argument tables refer to these two files by name. Each test goes through
 * runProgram and compares the exit status, standard output and standard error exactly. Help exits
 * with 0, usage errors with 2 and failures with 1. Most tests then list the folder to show that a
 * run that fails writes no stray file.
 */
#include <gtest/gtest.h>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;
namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
 protected:
  // set.tsf holds a count of 2 and the tiles patternTile(1) and patternTile(2). alt.pal holds
  // rampPalette. These are the only inputs the tables below name.
  void SetUp() override {
    writeBytes(folder / "set.tsf", tilesetBytes(2, {patternTile(1), patternTile(2)}));
    writeBytes(folder / "alt.pal", paletteFileOf(rampPalette()));
  }
  TempFolder folder;
};

TEST_F(CommandLine, HelpForTheProgramAndEachCommand) {
  // The lists cover the program's help in three spellings, --help or -h after each command, "help
  // COMMAND", and --help placed after a positional argument.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"-h"}, {"help"}, {"to-png", "--help"}, {"from-png", "-h"},
        {"palette", "--help"}, {"pcx", "--help"}, {"from-pcx", "--help"}, {"info", "--help"}, {"help", "pcx"}, {"to-png", "a", "--help"}}) {
    // The trace label is the first and last argument, for example "help pcx" or "to-png --help".
    SCOPED_TRACE(arguments[0] + " " + arguments.back());
    const RunResult result = runProgram(folder.path(), arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // Works out which name the usage line must give. {"help","pcx"} gives "pcx". "--help", "-h"
    // and a bare "help" give "COMMAND". Any other list gives its first word, so
    // {"to-png","a","--help"} gives "to-png".
    const std::string command = arguments[0] == "help" && arguments.size() > 1 ? arguments[1]
                                : arguments[0][0] == '-' || arguments[0] == "help" ? "COMMAND"
                                                                                   : arguments[0];
    // rfind with a start position of 0 only matches at the very start, so this is a prefix test on
    // the first line of the output.
    EXPECT_EQ(result.out.rfind("Usage: tessoly-convert " + command, 0), 0u) << result.out;
  }
  // The palette help states how values are scaled.
  const std::string palette = runProgram(folder.path(), {"palette", "--help"}).out;
  // Both scaling phrasings must appear word for word in the help text.
  EXPECT_NE(palette.find("v * 4 + v / 16"), std::string::npos);
  EXPECT_NE(palette.find("v / 4 (rounded down)"), std::string::npos);
}

TEST_F(CommandLine, UsageErrorsExitWith2AndOneLine) {
  // Each case pairs its arguments with the message that should follow "tessoly-convert: ". The
  // hint about --help is added at the check below, not here.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "a command is missing (tessoly-convert --help lists them)"},
      {{"--quiet", "--columns", "2"}, "a command is missing (tessoly-convert --help lists them)"},
      {{"to-gif", "a", "b"}, "unknown command to-gif (tessoly-convert --help lists them)"},
      {{"to-png", "set.tsf"}, "to-png: SHEET.png is missing"},
      {{"to-png", "set.tsf", "a.png", "b.png"}, "to-png: one argument too many: b.png"},
      {{"to-png", "set.tsf", "a.png", "--scale", "2"}, "to-png: unknown option --scale"},
      {{"to-png", "set.tsf", "a.png", "--columns"}, "to-png: --columns needs a value"},
      {{"to-png", "set.tsf", "a.png", "--columns", "0"}, "to-png: --columns takes a number of 1 to 4096"},
      {{"to-png", "set.tsf", "a.png", "--columns", "x"}, "to-png: --columns takes a number of 1 to 4096"},
      {{"to-png", "set.tsf", "a.png", "--tiles", "some"}, "to-png: --tiles takes all or count"},
      {{"to-png", "set.tsf", "a.png", "--palette", "a.pal", "--palette=b.pal"}, "to-png: --palette is given twice"},
      {{"from-png", "a.png"}, "from-png: SET.tsf is missing"},
      {{"palette", "alt.pal", "out.txt"}, "palette: the format of out.txt is not told by its name (.pal, .gpl, .hex or .png): give --to"},
      {{"palette", "alt.pal", "out.gpl", "--from", "act"}, "palette: --from takes tessoly, gpl, jasc, hex or png"},
      {{"pcx", "set.tsf", "0", "a.pcx"}, "pcx: N is a tile number from 1, not 0"},
      {{"pcx", "set.tsf", "two", "a.pcx"}, "pcx: N is a tile number from 1, not two"},
      {{"info"}, "info: SET.tsf is missing"},
      {{"to-png", "set.tsf", "a.png", "--transparent", "256"}, "to-png: --transparent takes a colour index of 0 to 255"},
      {{"to-png", "set.tsf", "a.png", "--tsx="}, "to-png: --tsx needs a file name"},
      {{"from-png", "a.png", "b.tsf", "--force=yes"}, "from-png: --force takes no value"},
      {{"to-png", "set.tsf", "a.png", "--force"},
       "to-png: --force writes over a set or palette of other content, which to-png does not write; --any-name writes "
       "an output whose name is for another kind of file"},
      {{"to-png", "-", "a.png"},
       "to-png: SET.tsf is a tile set file; standard input and output (-) take pictures and palettes only"},
      {{"to-png", "set.tsf", "-", "--tsx", "a.tsx"},
       "to-png: --tsx names the sheet by its file, so neither can be standard output (-)"},
      {{"from-png", "-", "b.tsf", "--palette", "-"}, "from-png: standard input (-) can be read only once"},
      {{"from-png", "a.png", "b.tsf", "--tiles", "32768"}, "from-png: --tiles takes a number of 1 to 32767"},
      {{"from-png", "a.png", "b.tsf", "--nearest", "--indices"}, "from-png: --nearest and --indices cannot go together"},
      {{"from-png", "a.png", "b.tsf", "--indices", "--palette", "a.pal"},
       "from-png: --indices reads no palette, so --palette has nothing to do"},
      {{"from-png", "a.png", "b.tsf", "--nearest", "--nearest"}, "from-png: --nearest is given twice"},
      {{"from-pcx", "a.pcx", "set.tsf"}, "from-pcx: N is missing"},
      {{"from-pcx", "a.pcx", "set.tsf", "32768"}, "from-pcx: N is a tile number of 1 to 32767, not 32768"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(message);
    const RunResult result = runProgram(folder.path(), arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // The hint is expected only when the first argument is a real command. An empty list, the
    // unknown to-gif, and a list that starts with an option get no hint. For example,
    // {"to-png","set.tsf"} must end in " (tessoly-convert to-png --help shows its usage)".
    const bool known = !arguments.empty() && arguments[0] != "to-gif" && arguments[0][0] != '-';
    EXPECT_EQ(result.err, "tessoly-convert: " + message +
                              (known ? " (tessoly-convert " + arguments[0] + " --help shows its usage)" : "") + "\n");
  }
  // No usage error may create a file, so only the two files from SetUp remain.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"alt.pal", "set.tsf"}));
}

TEST_F(CommandLine, FailuresExitWith1AndNameTheFile) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"to-png", "none.tsf", "a.png"}, "none.tsf: File not found"},
      {{"to-png", "set.tsf", "no/such/folder/a.png"}, "no/such/folder/a.png: Path not found"},
      {{"from-png", "none.png", "a.tsf"}, "none.png: File not found"},
      {{"palette", "none.pal", "a.gpl"}, "none.pal: File not found"},
      {{"pcx", "folder", "1", "a.pcx"}, "folder: is a folder, not a file"},
  };
  // The subdirectory makes "pcx folder ..." reach the case of a folder given as input.
  // no/such/folder is never created, so that path still fails as not found.
  fs::create_directory(folder / "folder");
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(message);
    const RunResult result = runProgram(folder.path(), arguments);
    EXPECT_EQ(result.status, 1);
    // Unlike usage errors, failures carry no --help hint. The message begins with the path that
    // failed.
    EXPECT_EQ(result.err, "tessoly-convert: " + message + "\n");
  }
  // The listing may differ from SetUp's only by the subdirectory made above.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"alt.pal", "folder", "set.tsf"}));
}

// A write that fails halfway (the file size limit of the process is 512 bytes) leaves neither a
// partial output nor a temporary file, and an existing output stays as it was.
TEST_F(CommandLine, WriteThatFailsHalfwayLeavesNoPartialFile) {
  // ulimit -f caps the size of the files the program writes. The trap ignores SIGXFSZ, so a write
  // past the cap fails with an error and the program can report it and exit with 1; without the
  // trap, the signal would kill the process. The prefix ends in "&&" because runProgram appends "
  // exec PROGRAM ..." right after it.
  const std::string limit = "ulimit -f 1 && trap '' XFSZ &&";
  // An indexed 48 x 48 picture with no samples given, so every pixel is index 0. It is the input
  // for the from-png case.
  PngRecipe sheet;
  sheet.width = 48;
  sheet.height = 48;
  writePng(folder / "sheet.png", sheet);
  // The existing ramp.gpl must keep its ten 'x' bytes after the failed write over it.
  writeBytes(folder / "ramp.gpl", Bytes(10, 'x'));  // an existing output, to be kept
  // jasc.pal is made before any limit applies. It serves as the input of the jasc-to-binary
  // palette case.
  ASSERT_EQ(runProgram(folder.path(), {"palette", "alt.pal", "jasc.pal", "--to", "jasc"}).status, 0);
  // The snapshot is taken after setup, so any leftover partial or temporary file from a limited
  // run changes the listing.
  const auto before = folder.names();
  const std::vector<std::vector<std::string>> commands = {
      {"to-png", "set.tsf", "sheet-out.png"},  // written in one piece
      {"from-png", "sheet.png", "set-out.tsf", "--indices"},  // written value by value through the editor's file code
      {"palette", "jasc.pal", "binary.pal"},
      {"palette", "alt.pal", "ramp.gpl"},
  };
  for (const auto& arguments : commands) {
    SCOPED_TRACE(arguments[0] + " " + arguments[2]);
    // Only this run gets the size limit.
    const RunResult result = runProgram(folder.path(), arguments, limit);
    EXPECT_EQ(result.status, 1);
    // In all four commands arguments[2] is the output path, and the error must start by naming it.
    EXPECT_EQ(result.err.rfind("tessoly-convert: " + arguments[2] + ": ", 0), 0u) << result.err;
    EXPECT_EQ(folder.names(), before);
  }
  EXPECT_EQ(readBytes(folder / "ramp.gpl"), Bytes(10, 'x'));
}

}  // namespace
}  // namespace tessoly::convert
