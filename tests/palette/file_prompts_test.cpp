// The questions of the palette and export commands and where their answers echo.
#include <gtest/gtest.h>

#include <string>

#include "palette/key_screens.h"
#include "platform/keys.h"

namespace tessoly::testing {
namespace {

// One command's prompt: the key that starts it, the question with its colour and background, and
// the x at which the typed answer is echoed on the same line.
struct PromptCase {
  const char* name;
  std::string commandKey;
  const char* question;
  std::int16_t questionColour;
  TextBackground background;
  std::int16_t answerX;
  int keysAfter;  // the command's own key waits after the answer
};
// Lets gtest print the case name instead of the struct's raw bytes when an assertion fails.
void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

class FilePromptTest : public KeyScreensTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(FilePromptTest, AsksOnTheMessageLineAndEchoesTheAnswerBesideTheQuestion) {
  const PromptCase& c = GetParam();
  // The test's keys are queued by key() and type() before run() plays them, so the command's
  // answer and its later waits are all scripted in advance.
  start();
  key(c.commandKey);
  type("ab\r");
  for (int i = 0; i < c.keysAfter; ++i) key(" ");
  run();

  // The recorder keeps one screen per arriving key: the command key, "a", "b", Enter, then
  // keysAfter spaces, which gives 4 + keysAfter. Screens 1 to 3 are the prompt as "a", "b" and
  // Enter arrived, echoing "", "a" and "ab".
  ASSERT_EQ(screens().size(), 4u + c.keysAfter);
  EXPECT_TRUE(showsPrompt(screens()[1], c.question, c.questionColour, c.background, "", 31, c.answerX));
  EXPECT_TRUE(showsPrompt(screens()[2], c.question, c.questionColour, c.background, "a", 31, c.answerX));
  EXPECT_TRUE(showsPrompt(screens()[3], c.question, c.questionColour, c.background, "ab", 31, c.answerX));
}

// The answer is echoed in colour 31 for every command. The export question alone is drawn in
// colour 26 on a transparent background, and its answer begins at x 96.
INSTANTIATE_TEST_SUITE_P(
    Commands, FilePromptTest,
    ::testing::Values(PromptCase{"LoadPalette", "O", "Enter palette file:", 31, TextBackground::Opaque, 116, 1},
                      PromptCase{"SavePalette", "P", "Enter palette file name:", 31, TextBackground::Opaque, 146, 0},
                      PromptCase{"ExportPcx", keys::F1, "Enter file name:", 26, TextBackground::Transparent,
                                 96, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessoly::testing
