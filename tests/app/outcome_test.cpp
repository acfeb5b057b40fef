// How each way of ending the program becomes its exit status and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/outcome.h"
#include "app/run_editor.h"
#include "files/errors.h"
#include "support/editor_fixture.h"

namespace tessoly {
namespace {

// Copies each closing line and erases its trailing spaces. For a line of spaces only,
// find_last_not_of gives npos, and npos + 1 wraps to 0, so the line becomes empty. The outcome's
// closing text is compared against these trimmed lines.
std::vector<std::string> trimmedClosingLines() {
  std::vector<std::string> lines;
  for (std::string line : closingLines()) lines.push_back(line.erase(line.find_last_not_of(' ') + 1));
  return lines;
}

using Folder = std::filesystem::path;

// One way of ending the program. arrange queues host input before runProgram; closingText true
// expects the trimmed closing lines, false expects none.
struct EndCase {
  const char* name;
  std::function<void(HeadlessHost&)> arrange;  // the script
  int exitStatus;
  bool closingText;
  std::vector<std::string> errorText;
};
// Makes gtest print a case by its name rather than by its bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class Ending : public testing::EditorTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Ending, GivesItsStatusAndTexts) {
  GetParam().arrange(host);
  const Outcome outcome = runProgram(*editor);
  EXPECT_EQ(outcome.exitStatus, GetParam().exitStatus);
  EXPECT_EQ(outcome.closingText, GetParam().closingText ? trimmedClosingLines() : std::vector<std::string>{});
  EXPECT_EQ(outcome.errorText, GetParam().errorText);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, Ending,
    ::testing::Values(
        EndCase{"QuitKey",
                [](HeadlessHost& host) {
                  host.key("q");
                  host.key(" ");
                },
                0, true, {}},
        EndCase{"QuitRequest", [](HeadlessHost& host) { host.quit(); }, 0, true, {}},
        EndCase{"QuitRequestInAPrompt",
                [](HeadlessHost& host) {
                  // "S" opens a prompt and "half" is typed but never confirmed, so the quit
                  // request arrives while the prompt is still reading.
                  host.key("S");
                  host.type("half");
                  host.quit();
                },
                0, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A way of spoiling fontdata.dat in the test folder, and the error text the start-up must then
// give.
struct FontCase {
  const char* name;
  std::function<void(const Folder&)> arrange;
  const char* error;
};
void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class FontFile : public testing::EditorTest, public ::testing::WithParamInterface<FontCase> {};

// The start-up fails naming the font file as the program opened it, and the program ends with
// status 1 and that error alone.
TEST_P(FontFile, EndsTheProgramNamingTheFile) {
  GetParam().arrange(folder->path());
  // startUp must throw a DosError; reaching FAIL means it returned normally.
  try {
    startUp(*editor);
    FAIL() << "no error";
  } catch (const DosError& error) {
    EXPECT_STREQ(error.what(), GetParam().error);
    // The name keeps the ".\\" prefix the program opened it with; only endErrorText drops it.
    EXPECT_EQ(error.fileName(), ".\\fontdata.dat");
  }

  // The next run of the program, once this one has let go of the folder.
  editor.reset();
  pc = std::make_unique<Pc>(host, folder->path());
  editor = std::make_unique<Editor>(*pc);
  const Outcome outcome = runProgram(*editor);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.closingText, std::vector<std::string>{});
  EXPECT_EQ(outcome.errorText, std::vector<std::string>{std::string("tessoly: fontdata.dat: ") + GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(
    Files, FontFile,
    ::testing::Values(
        FontCase{"Missing", [](const Folder& folder) { std::filesystem::remove(folder / "fontdata.dat"); },
                 "File not found"},
        FontCase{"ThreeValues",
                 [](const Folder& folder) {
                   // Only three values are present, so reading further gives "Input past end of
                   // file".
                   const std::string text = "1,0,1\r\n";
                   testing::writeBytes(folder / "fontdata.dat", {text.begin(), text.end()});
                 },
                 "Input past end of file"},
        FontCase{"Cut", [](const Folder& folder) { std::filesystem::resize_file(folder / "fontdata.dat", 10); },
                 "Input past end of file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A leading "./" or ".\\" is stripped from the name. An empty name leaves out the file part
// altogether, giving "tessoly: Out of memory".
TEST(EndErrorText, NamesTheFileAsTheUserKnowsIt) {
  EXPECT_EQ(endErrorText(".\\fontdata.dat", "File not found"), "tessoly: fontdata.dat: File not found");
  EXPECT_EQ(endErrorText("./alt.pal", "Disk full"), "tessoly: alt.pal: Disk full");
  EXPECT_EQ(endErrorText("", "Out of memory"), "tessoly: Out of memory");
}

}  // namespace
}  // namespace tessoly
