// How each way of ending the program becomes its exit status and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/outcome.h"
#include "app/run_editor.h"
#include "support/editor_fixture.h"

namespace tessoly {
namespace {

std::vector<std::string> trimmedClosingLines() {
  std::vector<std::string> lines;
  for (std::string line : closingLines()) lines.push_back(line.erase(line.find_last_not_of(' ') + 1));
  return lines;
}

using Folder = std::filesystem::path;

struct EndCase {
  const char* name;
  std::function<void(HeadlessHost&, const Folder&)> arrange;  // the script, and the folder's files
  int exitStatus;
  bool closingText;
  std::vector<std::string> errorText;
};

class Ending : public testing::EditorTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Ending, GivesItsStatusAndTexts) {
  GetParam().arrange(host, folder->path());
  const Outcome outcome = runProgram(*editor);
  EXPECT_EQ(outcome.exitStatus, GetParam().exitStatus);
  EXPECT_EQ(outcome.closingText, GetParam().closingText ? trimmedClosingLines() : std::vector<std::string>{});
  EXPECT_EQ(outcome.errorText, GetParam().errorText);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, Ending,
    ::testing::Values(
        EndCase{"QuitKey",
                [](HeadlessHost& host, const Folder&) {
                  host.key("q");
                  host.key(" ");
                },
                0, true, {}},
        EndCase{"QuitRequest", [](HeadlessHost& host, const Folder&) { host.quit(); }, 0, true, {}},
        EndCase{"QuitRequestInAPrompt",
                [](HeadlessHost& host, const Folder&) {
                  host.key("S");
                  host.type("half");
                  host.quit();
                },
                0, true, {}},
        EndCase{"MissingFont",
                [](HeadlessHost&, const Folder& folder) { std::filesystem::remove(folder / "fontdata.dat"); }, 1,
                false, {"tessoly: fontdata.dat: File not found"}},
        EndCase{"ShortFont",
                [](HeadlessHost&, const Folder& folder) {
                  std::filesystem::resize_file(folder / "fontdata.dat", 10);
                },
                1, false, {"tessoly: fontdata.dat: Input past end of file"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndErrorText, NamesTheFileAsTheUserKnowsIt) {
  EXPECT_EQ(endErrorText(".\\fontdata.dat", "File not found"), "tessoly: fontdata.dat: File not found");
  EXPECT_EQ(endErrorText("./alt.pal", "Disk full"), "tessoly: alt.pal: Disk full");
  EXPECT_EQ(endErrorText("", "Out of memory"), "tessoly: Out of memory");
}

}  // namespace
}  // namespace tessoly
