// The line prompt: its echo in the kit's 8x14 font and its editing keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/kit_font.h"
#include "screen/prompt.h"
#include "support/editor_fixture.h"

namespace tessoly {
namespace {

constexpr int kBackground = 7;

class Prompt : public testing::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    start();
    pc->kit.mouseHide();
    // The prompt band, 0 to 319 and 170 to 195, is filled with 7, so any pixel the echo does not
    // touch reads as 7.
    pc->kit.drawFilledBox(1, kBackground, 0, 170, 319, 195);
  }

  std::string ask(const std::vector<std::string>& keys, int x = 98) {
    for (const std::string& k : keys) host.key(k);
    // The prompt draws in colour 31 at y 180. The echo block is checked from y 176 down.
    return promptLine(editor->pc, 31, static_cast<std::int16_t>(x), 180);
  }

  // The echo block of `text` at (x, 176): glyph pixels in 31, the rest of the block in 0.
  ::testing::AssertionResult echoStands(const std::string& text, int x) const {
    for (std::size_t k = 0; k < text.size(); ++k)
      for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 8; ++column) {
          // Bit 0x80 of a glyph row is its leftmost column.
          const bool ink = kitGlyphRow(static_cast<unsigned char>(text[k]), row) & (0x80 >> column);
          const int px = x + 8 * static_cast<int>(k) + column, py = 176 + row;
          if (pixel(px, py) != (ink ? 31 : 0))
            return ::testing::AssertionFailure() << "echo of \"" << text << "\": pixel (" << px << "," << py
                                                 << ") is " << int{pixel(px, py)};
        }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(Prompt, EnterAtOnceGivesAnEmptyAnswerAndDrawsNothing) {
  EXPECT_EQ(ask({"\r"}), "");
  for (int y = 170; y <= 195; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, y), kBackground);
}

TEST_F(Prompt, EchoBlockGeometry) {
  EXPECT_EQ(ask({"a", "\r"}), "a");
  EXPECT_TRUE(echoStands("a", 98));
  EXPECT_EQ(pixel(97, 176), kBackground);
  EXPECT_EQ(pixel(106, 176), kBackground);
  EXPECT_EQ(pixel(98, 175), kBackground);
  EXPECT_EQ(pixel(98, 190), kBackground);
}

TEST_F(Prompt, BackspaceBlanksOneCellMoreThanTheAnswer) {
  EXPECT_EQ(ask({"a", "b", "\b", "c", "\r"}), "ac");
  EXPECT_TRUE(echoStands("ac", 98));
  // After "ab", a backspace, then "c", the cells at 98, 106 and 114 are expected to be "a", "c"
  // and a blank. That blank covers x 114 to 121.
  EXPECT_TRUE(echoStands(" ", 114)) << "the third cell was blanked: 24 pixels from x";
  EXPECT_EQ(pixel(122, 180), kBackground) << "and no further";
}

TEST_F(Prompt, BackspaceOnAnEmptyAnswerDoesNothing) {
  EXPECT_EQ(ask({"\b", "\b", "x", "\r"}), "x");
  // Here 106 is the second cell, which an empty-answer backspace must not blank.
  EXPECT_EQ(pixel(106, 180), kBackground);
}

TEST_F(Prompt, IgnoresExtendedKeysAndControlCodes) {
  // Extended keys, control codes and bytes above 127 are all expected to leave the answer
  // unchanged.
  EXPECT_EQ(ask({keys::Up, keys::F1, "\x1b", "\t", "\x01", "\xe9", "\xff", "x", "\r"}), "x");
}

TEST_F(Prompt, KeepsCaseAndAccepts127) {
  EXPECT_EQ(ask({"M", "i", "X", "~", " ", "\x7f", "\r"}), "MiX~ \x7f");
}

TEST_F(Prompt, LongAnswersAreKeptBeyondTheScreenEdge) {
  // Here 50 characters of 8 pixels are 400 wide from x 0, well past 319, yet every character must
  // come back.
  std::vector<std::string> keys(50, "w");
  keys.push_back("\r");
  EXPECT_EQ(ask(keys, 0), std::string(50, 'w'));
  EXPECT_NE(pixel(319, 180), kBackground);
}

struct NumberCase {
  const char* answer;
  std::int16_t value;
};

class AnswerNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(AnswerNumber, ReadsTheNumberTheAnswerBeginsWith) {
  EXPECT_EQ(answerNumber(GetParam().answer), GetParam().value) << "answer \"" << GetParam().answer << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswerNumber,
    ::testing::Values(
        NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{"-", 0}, NumberCase{".", 0}, NumberCase{"--5", 0},
        NumberCase{"12", 12}, NumberCase{" 1 2", 12}, NumberCase{"\t4\n2", 42}, NumberCase{"+7x", 7},
        NumberCase{"-3", -3}, NumberCase{"12abc34", 12}, NumberCase{"5-", 5},
        // halves go to the even neighbour
        NumberCase{"2.5", 2}, NumberCase{"3.5", 4}, NumberCase{"-2.5", -2}, NumberCase{"-3.5", -4},
        NumberCase{"0.5", 0}, NumberCase{"1.51", 2}, NumberCase{".7", 1}, NumberCase{"2.49", 2},
        // exponents
        NumberCase{"1E3", 1000}, NumberCase{"1e3", 1000}, NumberCase{"1D2", 100}, NumberCase{"1d+2", 100},
        NumberCase{"15e-1", 2}, NumberCase{"1 E 2", 100}, NumberCase{"2E", 2}, NumberCase{"1.5e1", 15},
        // hexadecimal and octal
        NumberCase{"&H1F", 31}, NumberCase{"&h1f", 31}, NumberCase{"&H1G", 1}, NumberCase{"&17", 15},
        NumberCase{"&O17", 15}, NumberCase{"&o17", 15}, NumberCase{"&18", 1}, NumberCase{"&", 0},
        NumberCase{"&H", 0},
        // out of range: the nearest end
        NumberCase{"32767", 32767}, NumberCase{"-32768", -32768}, NumberCase{"32767.5", 32767},
        NumberCase{"-32768.5", -32768}, NumberCase{"99999", 32767}, NumberCase{"-99999", -32768},
        NumberCase{"&HFFFF", 32767}, NumberCase{"-1e30", -32768}, NumberCase{"1e999", 32767},
        NumberCase{"-1e999", -32768}, NumberCase{"1e-999", 0}, NumberCase{"1e99999999999999999999", 32767},
        NumberCase{"0e99999999999999999999", 0}));

TEST(AnswerNumberLimits, HugeDigitRunsClampWithoutTrouble) {
  // Runs of 400 digits overflow any fixed-width integer, so only clamping gives the int16 ends.
  EXPECT_EQ(answerNumber(std::string(400, '9')), 32767);
  EXPECT_EQ(answerNumber("-" + std::string(400, '9')), -32768);
  EXPECT_EQ(answerNumber("&H" + std::string(400, 'F')), 32767);
  EXPECT_EQ(answerNumber("&" + std::string(400, '7')), 32767);
  EXPECT_EQ(answerNumber("0." + std::string(400, '0') + "1"), 0);
}

TEST(AnswerValue, KeepsTheFraction) {
  // Unlike answerNumber, the value is neither rounded nor clamped, and D also marks an exponent.
  EXPECT_DOUBLE_EQ(answerValue("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(answerValue("-1.25D1"), -12.5);
  EXPECT_DOUBLE_EQ(answerValue("&H10"), 16.0);
}

}  // namespace
}  // namespace tessoly
