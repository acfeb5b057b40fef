// Every output of the converter is refused when the user may not write it, even where the folder's
// permission would let a rename replace it. Run as an ordinary user: root may write anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "convert/convert_test_support.h"
#include "support/as_nobody.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;
namespace fs = std::filesystem;

struct OutputCase {
  const char* label;
  std::vector<std::string> arguments;  // the last one is the output
};

class ReadOnlyOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ReadOnlyOutput, IsRefusedWithPermissionDeniedAndKept) {
  const OutputCase& c = GetParam();
  TempFolder folder;
  writeBytes(folder / "in.tsf", tilesetBytes(1, {patternTile(1)}));
  writeBytes(folder / "in.pal", paletteFileOf(rampPalette()));
  PngRecipe png;
  png.samples.assign(256, 3);
  writePng(folder / "in.png", png);
  const std::string output = c.arguments.back();
  // The output starts as bytes 1, 2, 3, so any overwrite, even a partial one, shows in the final
  // comparison.
  const Bytes old{1, 2, 3};
  writeBytes(folder / output, old);

  // The output then loses every write bit, while the folder gets full owner permission and search
  // for others. A file could be created or renamed in the folder, but the output itself is not
  // writable.
  for (const auto& entry : fs::directory_iterator(folder.path()))
    testing::giveToNobody(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
  testing::giveToNobody(folder / output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  testing::giveToNobody(folder.path(), fs::perms::owner_all | fs::perms::others_exec);

  // Root passes permission checks, so as root the program runs as nobody with its groups cleared.
  // Otherwise it runs as the current user.
  const std::string prefix = ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups" : "";
  std::string command = "cd '" + folder.path().string() + "' && " + prefix + " '" + TESSOLY_CONVERT_PROGRAM + "'";
  for (const std::string& argument : c.arguments) command += " '" + argument + "'";
  // Standard error joins the pipe, so the refusal text is captured.
  command += " 2>&1";
  std::string printed;
  // If popen fails, printed stays empty and the Permission denied check below fails.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) printed += buffer;
    const int status = ::pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1) << printed;
  }
  EXPECT_NE(printed.find("Permission denied"), std::string::npos) << printed;
  EXPECT_EQ(readBytes(folder / output), old);
  std::vector<std::string> names = folder.names();
  // The expected list is the three inputs and the output. A file left from a write attempt would
  // lengthen it.
  EXPECT_EQ(names, (std::vector<std::string>{"in.pal", "in.png", "in.tsf", output})) << "no scratch file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ReadOnlyOutput,
    ::testing::Values(OutputCase{"Palette", {"--force", "palette", "in.pal", "out.gpl"}},
                      OutputCase{"ToPng", {"to-png", "in.tsf", "out.png"}},
                      OutputCase{"FromPng", {"--force", "from-png", "in.png", "out.tsf"}},
                      OutputCase{"Pcx", {"pcx", "in.tsf", "1", "out.pcx"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tessoly::convert
