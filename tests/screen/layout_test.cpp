// The editing screen after start-up, the colour readout, the status line and the messages.
#include <gtest/gtest.h>

#include "app/editing_screen.h"
#include "palette/palette_editing.h"
#include "screen/font.h"
#include "screen/layout.h"
#include "screen/text_probe.h"
#include "support/editor_fixture.h"

namespace tessoly {
namespace {

using testing::litCellCount;
using testing::textStands;

class ScreenLayout : public testing::EditorTest {
 protected:
  // Started, with the cursor hidden so that it covers nothing the test reads.
  void startHidden() {
    start();
    pc->kit.mouseHide();
  }
  // The index goes to the write port first, then each component of the entry goes to the data port
  // in order.
  void setEntry(int index, VgaDac::Entry entry) {
    pc->dac.out(VgaDac::kWriteIndexPort, static_cast<std::uint8_t>(index));
    for (const std::uint8_t component : entry) pc->dac.out(VgaDac::kDataPort, component);
  }
};

TEST(NumberText, HasABlankOrAMinusBeforeTheDigits) {
  // Numbers that are not negative get a leading blank where a minus would stand.
  EXPECT_EQ(numberText(7), " 7");
  EXPECT_EQ(numberText(0), " 0");
  EXPECT_EQ(numberText(-12), "-12");
  EXPECT_EQ(numberText(32767), " 32767");
  EXPECT_EQ(numberText(-32768), "-32768");
}

TEST_F(ScreenLayout, GridLinesAndTileFrame) {
  startHidden();
  for (int a = 0; a <= 160; a += 10)
    for (int b = 0; b <= 160; ++b) {
      ASSERT_EQ(pixel(a, b), 15) << "vertical line x " << a << " at y " << b;
      ASSERT_EQ(pixel(b, a), 15) << "horizontal line y " << a << " at x " << b;
    }
  EXPECT_EQ(pixel(5, 5), 0) << "cells start in colour 0";
  EXPECT_EQ(pixel(161, 0), 0);
  EXPECT_EQ(pixel(0, 161), 0);
  for (int k = 0; k <= 17; ++k) {
    EXPECT_EQ(pixel(189 + k, 49), 15);
    EXPECT_EQ(pixel(189 + k, 66), 15);
    EXPECT_EQ(pixel(189, 49 + k), 15);
    EXPECT_EQ(pixel(206, 49 + k), 15);
  }
  EXPECT_EQ(pixel(190, 50), 0) << "the true-size tile starts in colour 0";
  EXPECT_EQ(pixel(188, 49), 0);
}

TEST_F(ScreenLayout, GridLinesStandEvenWhileTheGridIsHidden) {
  start();
  pc->kit.mouseHide();
  editor->state.gridHidden = true;
  editor->state.gridColour = 9;
  drawScreen(*editor);
  // x 80 is a vertical line, and y 80 is a horizontal one.
  EXPECT_EQ(pixel(80, 33), 9);
  EXPECT_EQ(pixel(33, 80), 9);
}

TEST_F(ScreenLayout, EverySwatchAndColour255Alone) {
  startHidden();
  for (int i = 0; i < 256; ++i) {
    // There are 17 swatches to a row. 255 = 15 * 17, so colour 255 starts row 15 alone, at (234,
    // 77).
    const int x = 234 + 5 * (i % 17), y = 2 + 5 * (i / 17);
    for (int dy = 0; dy < 5; ++dy)
      for (int dx = 0; dx < 5; ++dx) ASSERT_EQ(pixel(x + dx, y + dy), i) << "swatch " << i;
  }
  EXPECT_EQ(pixel(234, 77), 255);
  EXPECT_EQ(pixel(238, 81), 255);
  for (int x = 239; x <= 319; ++x) EXPECT_EQ(pixel(x, 79), 0) << "the rest of the last row, x " << x;
  EXPECT_EQ(pixel(319, 2), 0);
  EXPECT_EQ(pixel(233, 2), 0);
}

TEST_F(ScreenLayout, HintLabelsAndStatusLine) {
  startHidden();
  EXPECT_TRUE(textStands(*editor, "Type H for help.", 14, 0, 165, true));
  EXPECT_TRUE(textStands(*editor, "R", 32, 170, 111, false));
  EXPECT_TRUE(textStands(*editor, "G", 45, 170, 121, false));
  EXPECT_TRUE(textStands(*editor, "B", 63, 170, 131, false));
  EXPECT_TRUE(textStands(*editor, "# tiles = 1", 13, 0, 190, false));
  EXPECT_TRUE(textStands(*editor, "Current tile = 1", 13, 200, 190, false));
}

TEST_F(ScreenLayout, ReadoutShowsTheLeftColoursEntry) {
  startHidden();
  editor->state.leftColour = 300;  // entry 44: the low 8 bits choose it
  setEntry(44, {63, 0, 32});
  showColourReadout(*editor);
  // Each marker stands at x 180 plus its component: 63 gives 243, 0 gives 180, and 32 gives 212.
  const int markers[3] = {243, 180, 212};
  for (int k = 0; k < 3; ++k) {
    const int top = 112 + 10 * k;
    // A marker covers rows top to top + 6. The row above and the row below must stay 0.
    for (int y = top; y <= top + 6; ++y) EXPECT_EQ(pixel(markers[k], y), 13) << "marker " << k << " y " << y;
    EXPECT_EQ(pixel(markers[k], top - 1), 0);
    EXPECT_EQ(pixel(markers[k], top + 7), 0);
  }
  EXPECT_EQ(pixel(181, 115), 15) << "red gauge";
  EXPECT_EQ(pixel(242, 115), 15);
  EXPECT_EQ(pixel(244, 115), 0) << "gauges end at x 243";
  EXPECT_EQ(pixel(181, 125), 15);
  EXPECT_EQ(pixel(243, 135), 15);
  EXPECT_TRUE(textStands(*editor, " 63", 32, 245, 111, true));
  EXPECT_TRUE(textStands(*editor, " 0", 46, 245, 121, true));
  EXPECT_TRUE(textStands(*editor, " 32", 63, 245, 131, true));
}

TEST_F(ScreenLayout, ReadoutClearsTheOldMarkers) {
  startHidden();
  setEntry(0, {63, 63, 63});
  showColourReadout(*editor);
  setEntry(0, {0, 0, 0});
  showColourReadout(*editor);
  // After the red component drops to 0, the old marker at 243 must be gone, and a new one must
  // stand at 180.
  EXPECT_EQ(pixel(243, 112), 0);
  EXPECT_EQ(pixel(180, 112), 13);
  EXPECT_TRUE(textStands(*editor, " 0", 32, 245, 111, true));
}

TEST_F(ScreenLayout, StatusLineCountsTheCurrentTileFrom1AndClearsTheArea) {
  startHidden();
  // The status area, 0 to 319 and 175 to 199, is filled with 9 beforehand, so the test can tell
  // that showStatus clears it.
  pc->kit.drawFilledBox(1, 9, 0, 175, 319, 199);
  editor->state.tileCount = 12;
  // The index 11 is shown as 12, because tiles are counted from 1.
  editor->state.currentTile = 11;
  showStatus(*editor);
  EXPECT_TRUE(textStands(*editor, "# tiles = 12", 13, 0, 190, true));
  EXPECT_TRUE(textStands(*editor, "Current tile = 12", 13, 200, 190, true));
  EXPECT_EQ(pixel(319, 175), 0);
  EXPECT_EQ(pixel(0, 199), 0);
  EXPECT_EQ(pixel(0, 174), 0) << "above the area: the hint's row, untouched";
}

TEST_F(ScreenLayout, WackyStatusTextsShareOneColourRun) {
  startHidden();
  editor->state.wackyText = true;
  showStatus(*editor);
  // The first lit cell of each text, in drawing order.
  auto firstLit = [&](const std::string& text, int x) {
    for (std::size_t k = 0; k < text.size(); ++k)
      for (int r = 1; r <= 8; ++r)
        for (int q = 1; q <= 6; ++q)
          if (editor->font.cells[static_cast<unsigned char>(text[k])][r][q] == 1)
            return int{pixel(x + 6 * static_cast<int>(k) + q - 1, 190 + r)};
    return -1;
  };
  EXPECT_EQ(firstLit("# tiles = 1", 0), 13);
  // The second text starts where the first text's run stopped: 13 plus one step for each lit cell,
  // taken mod 169.
  const int run = (13 + litCellCount(*editor, "# tiles = 1")) % 169;
  EXPECT_EQ(firstLit("Current tile = 1", 200), run) << "the second text goes on where the first stopped";
}

TEST_F(ScreenLayout, TheHintIsNeverColour0WithRandomColours) {
  startHidden();
  // A seed whose first draw gives 0 out of 168.
  std::uint32_t seed = 0;
  // Finds the first seed whose first draw, scaled by 168, would pick 0. The generator is then
  // reseeded so that drawScreen gets that same draw.
  for (;; ++seed) {
    pc->random.seed(seed);
    if (pc->random.next() * 168 < 1) break;
  }
  editor->state.randomTextColours = true;
  pc->random.seed(seed);
  drawScreen(*editor);
  EXPECT_TRUE(textStands(*editor, "Type H for help.", 67, 0, 165, true));
}

TEST_F(ScreenLayout, MessageStaysUntilTheNextStatusAndTakesOneKey) {
  startHidden();
  host.key("G");
  host.key("T");
  // Both keys are queued before the message, so the message consumes the G, and the T is left for
  // the key table in run().
  showMessage(*editor, "File successfully saved. Press Any key.", 31);
  EXPECT_TRUE(textStands(*editor, "File successfully saved. Press Any key.", 31, 0, 180, false));
  EXPECT_TRUE(textStands(*editor, "# tiles = 1", 13, 0, 190, false));
  run();
  EXPECT_FALSE(editor->state.gridHidden) << "the message took the G";
  EXPECT_TRUE(editor->state.tilingOn) << "the next key reached the table";
}

TEST_F(ScreenLayout, ErrorTakesExactlyOneKeyAndIsWipedAfterIt) {
  startHidden();
  // Rows 176 to 189 are painted in 9 so that the wipe of row 185 can be seen.
  pc->kit.drawFilledBox(1, 9, 0, 176, 319, 189);  // a prompt's leftovers
  host.key("G");
  host.key("T");
  showError(*editor);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, 185), 0) << "x " << x;
  EXPECT_TRUE(textStands(*editor, "# tiles = 1", 13, 0, 190, false));
  run();
  EXPECT_FALSE(editor->state.gridHidden);
  EXPECT_TRUE(editor->state.tilingOn);
}

}  // namespace
}  // namespace tessoly
