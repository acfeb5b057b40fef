// The converter beside a running editor: the set the editor has loaded lives in its work file, and
// its name holds an empty placeholder until the editor quits. The converter refuses that name and
// the editor's own files, saying why, and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "convert/convert_test_support.h"
#include "files/dos_files.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;

struct BesideCase {
  const char* name;
  std::vector<std::string> arguments;
  bool editorRuns;
  const char* says;  // in the refusal; nullptr: the command works
};
void PrintTo(const BesideCase& c, std::ostream* out) { *out << c.name; }

class BesideTheEditor : public ::testing::TestWithParam<BesideCase> {};

// The folder as an editor that loaded castle.tsf leaves it while it runs; the editor's lock is
// held by this process when the case says the editor runs.
TEST_P(BesideTheEditor, RefusesTheOpenSetAndTheEditorsFiles) {
  const BesideCase& c = GetParam();
  TempFolder folder;
  const Bytes set = tilesetBytes(2, {patternTile(1), patternTile(2)});
  writeBytes(folder / "castle.tsf", {});
  writeBytes(folder / "default.tsf", set);
  writeBytes(folder / "default.nam", Bytes{'c', 'a', 's', 't', 'l', 'e', '.', 't', 's', 'f'});
  writeBytes(folder / "other.tsf", set);
  std::filesystem::create_directory(folder / "sub");
  writeBytes(folder / "alt.pal", paletteFileOf(greyPalette()));
  writePng(folder / "sheet.png", PngRecipe{});
  FileSystem editorFiles(folder.path());
  if (c.editorRuns) editorFiles.lockFolder();

  const RunResult result = runProgram(folder.path(), c.arguments);
  if (c.says) {
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(readBytes(folder / "castle.tsf"), Bytes{});
    EXPECT_EQ(readBytes(folder / "default.tsf"), set);
  } else {
    EXPECT_EQ(result.status, 0) << result.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BesideTheEditor,
    ::testing::Values(
        BesideCase{"InfoOnTheOpenSet", {"info", "castle.tsf"}, true, "open in Tessoly"},
        BesideCase{"InfoThroughAnotherSpelling", {"info", "sub/../castle.tsf"}, true, "open in Tessoly"},
        BesideCase{"ImportIntoTheOpenSet", {"from-png", "sheet.png", "castle.tsf", "--force"}, true, "open in Tessoly"},
        BesideCase{"SheetOfTheOpenSet", {"to-png", "castle.tsf", "castle.png"}, true, "open in Tessoly"},
        BesideCase{"ReadTheWorkFile", {"info", "default.tsf"}, true, "keeps its work in"},
        BesideCase{"WriteTheWorkFile", {"from-png", "sheet.png", "./default.tsf", "--force"}, false, "keeps its work in"},
        BesideCase{"WriteTheNote", {"palette", "alt.pal", "sub/../default.nam", "--to", "tessoly", "--any-name"}, false,
                   "keeps its work in"},
        BesideCase{"WriteTheSideRecord", {"from-png", "sheet.png", "default.cur", "--any-name"}, false,
                   "keeps its work in"},
        // Without an editor in the folder the placeholder is an ordinary empty file, and the work
        // file left by the last run may be looked at.
        BesideCase{"InfoWithoutAnEditor", {"info", "default.tsf"}, false, nullptr},
        BesideCase{"OtherSetsBesideTheEditor", {"info", "other.tsf"}, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessoly::convert
