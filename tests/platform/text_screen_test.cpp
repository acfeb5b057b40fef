/*
 * Tests the 80x25 text screen: clearing resets every cell, the colours and the write position, and
 * writeLine fills rows with the current colours, wraps lines longer than a row and scrolls up past
 * the last row.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

namespace tessoly {
namespace {

// rowText always returns all 80 columns, so expected text is padded with spaces to match.
std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST(TextScreen, ClearingLeavesGreyBlanksOnBlackAndWritingStartsAtTheTop) {
  TextScreen text;
  text.setColour(14, 1);
  text.writeLine("old");
  text.clear();
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const auto& cell = text.cell(column, row);
      ASSERT_EQ(cell.character, ' ');
      ASSERT_EQ(cell.foreground, 7);
      ASSERT_EQ(cell.background, 0);
    }
  }
  text.writeLine("new");
  EXPECT_EQ(text.rowText(0), padded("new"));
  EXPECT_EQ(text.cell(0, 0).foreground, 7) << "the mode switch resets the colours";
}

TEST(TextScreen, LinesTakeTheCurrentColoursAndFollowOneAnother) {
  TextScreen text;
  text.clear();
  text.setColour(14, 1);
  text.writeLine("Thanks");
  text.writeLine("");
  text.setColour(15, 4);
  text.writeLine("bye");
  EXPECT_EQ(text.rowText(0), padded("Thanks"));
  EXPECT_EQ(text.rowText(1), padded(""));
  EXPECT_EQ(text.rowText(2), padded("bye"));
  EXPECT_EQ(text.cell(5, 0).foreground, 14);
  EXPECT_EQ(text.cell(5, 0).background, 1);
  EXPECT_EQ(text.cell(6, 0).background, 0) << "only written cells take the colours";
  EXPECT_EQ(text.cell(0, 2).foreground, 15);
  EXPECT_EQ(text.cell(0, 2).background, 4);
}

TEST(TextScreen, AFullRowLeavesNoEmptyRowAndLongerLinesWrap) {
  TextScreen text;
  text.clear();
  text.setColour(14, 1);
  const std::string full(80, 'a');
  text.writeLine(full);
  // An 80-character line fills row 0 with no blank row after it, and 85 characters wrap 5 onto row
  // 2.
  text.writeLine(std::string(85, 'b'));
  text.writeLine("c");
  EXPECT_EQ(text.rowText(0), full);
  EXPECT_EQ(text.rowText(1), std::string(80, 'b'));
  EXPECT_EQ(text.rowText(2), padded("bbbbb"));
  EXPECT_EQ(text.rowText(3), padded("c"));
}

TEST(TextScreen, WritingPastTheLastRowScrollsUp) {
  TextScreen text;
  text.clear();
  // Each line moves the write position to the next row, and the screen scrolls when that would
  // pass row 24; so 26 lines scroll twice, leaving L2 on top and the last row blank.
  for (int line = 0; line < 26; ++line) text.writeLine("L" + std::to_string(line));
  EXPECT_EQ(text.rowText(0), padded("L2"));
  EXPECT_EQ(text.rowText(23), padded("L25"));
  EXPECT_EQ(text.rowText(24), padded(""));
}

}  // namespace
}  // namespace tessoly
