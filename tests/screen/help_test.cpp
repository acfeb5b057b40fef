// "H": the two pages of key help, turned with F1 and F2, left with Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palette/key_screens.h"
#include "platform/keys.h"
#include "tiles/editing_area.h"

namespace tessoly::testing {
namespace {

// Other covers any screen where neither page, or both pages, can be recognised.
enum class Shown { Editing, PageOne, PageTwo, Other };

class HelpTest : public KeyScreensTest {
 protected:
  void SetUp() override {
    KeyScreensTest::SetUp();
    // The editor is started before each test, so keys queued with key() reach it once run() is
    // called.
    start();
  }

  // Tells the pages apart by lines only one of them has: page 1's "Q: Quit" at (5, 170), page 2's
  // "F1: Next Page (page 2/2)" at (150, 180). Both are drawn in colour 106 on colour 5.
  static Shown shown(const Screen::Pixels& screen) {
    // A help page fills (319, 0) with 5. Otherwise, white at (189, 49), the tile frame's corner,
    // marks the editing screen.
    if (at(screen, 319, 0) != 5) return at(screen, 189, 49) == 15 ? Shown::Editing : Shown::Other;
    // Text drawn at y 170 lights rows 171 to 178, and text at y 180 lights rows 181 to 188.
    const bool quitLine = hasColour(screen, 5, 171, 60, 178, 106);
    const bool pageTwoLine = hasColour(screen, 150, 181, 300, 188, 106);
    if (quitLine && !pageTwoLine) return Shown::PageOne;
    if (pageTwoLine && !quitLine) return Shown::PageTwo;
    return Shown::Other;
  }

  // The first and last screen columns that a text's lit cells reach when drawn at x with size 1.
  int firstInkColumn(const std::string& text, int x) const {
    // Characters are scanned left to right, then columns, so the first lit cell found is the
    // leftmost. The result is -1 when nothing in the text is lit.
    for (std::size_t i = 0; i < text.size(); ++i)
      for (int col = 1; col <= 6; ++col)
        for (int row = 1; row <= 8; ++row)
          if (editor->font.cells[static_cast<unsigned char>(text[i])][row][col] != 0)
            return x + 6 * static_cast<int>(i) + col - 1;
    return -1;
  }
  int lastInkColumn(const std::string& text, int x) const {
    // The i-- > 0 test walks the text backwards without the unsigned index wrapping below 0.
    for (std::size_t i = text.size(); i-- > 0;)
      for (int col = 6; col >= 1; --col)
        for (int row = 1; row <= 8; ++row)
          if (editor->font.cells[static_cast<unsigned char>(text[i])][row][col] != 0)
            return x + 6 * static_cast<int>(i) + col - 1;
    return -1;
  }
};

TEST_F(HelpTest, F1AndF2TurnThePagesBothWaysAndOtherKeysDoNothing) {
  const std::vector<std::string> pressed = {"H", keys::F2, keys::F1, keys::F1, "Q", "H", "h", keys::Up, "\r", "G",
                                       keys::F3, keys::F2, "\x1b", "G"};
  // What the screen shows when each key arrives.
  const std::vector<Shown> expected = {Shown::Editing, Shown::PageOne, Shown::PageTwo, Shown::PageOne,
                                       Shown::PageTwo, Shown::PageTwo, Shown::PageTwo, Shown::PageTwo,
                                       Shown::PageTwo, Shown::PageTwo, Shown::PageTwo, Shown::PageTwo,
                                       Shown::PageOne, Shown::Editing};
  for (const std::string& k : pressed) key(k);
  run();

  EXPECT_FALSE(ended) << "Q does not quit while the help is shown";
  ASSERT_EQ(screens().size(), pressed.size());
  for (std::size_t i = 0; i < pressed.size(); ++i) EXPECT_EQ(shown(screens()[i]), expected[i]) << "at key " << i;
  EXPECT_TRUE(editor->state.gridHidden) << "the G after Esc reached the key table; none before it did";
}

TEST_F(HelpTest, TheTitleIsCentredOnBothPages) {
  // 39 characters of 6 pixels centre at (320 - 234) / 2 = 43, the x passed below.
  const std::string title = "Tessoly ver 1.0 key help - tile editing";
  ASSERT_EQ(title.size(), 39u);
  for (const std::string& k : std::vector<std::string>{"H", keys::F1, keys::F1, "\x1b"}) key(k);
  run();
  ASSERT_EQ(screens().size(), 4u);

  // Screens 1 and 2 are those seen when the two F1s arrive: page one, then page two.
  for (std::size_t i : {1u, 2u}) {
    const Screen::Pixels& page = screens()[i];
    int first = kScreenWidth, last = -1;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (at(page, x, y) == 14) {
          EXPECT_GE(y, 6) << "title rows are 6 to 13";
          EXPECT_LE(y, 13) << "title rows are 6 to 13";
          first = std::min(first, x);
          last = std::max(last, x);
        }
    EXPECT_EQ(first, firstInkColumn(title, 43)) << "page " << i;
    EXPECT_EQ(last, lastInkColumn(title, 43)) << "page " << i;
  }
  EXPECT_NE(shown(screens()[1]), shown(screens()[2])) << "both pages were looked at";
}

TEST_F(HelpTest, EscBringsBackTheTileAndGridWithTheGridShownAndTilingOff) {
  TileBuffer t{};
  // (i * 37) % 250 + 1 runs from 1 to 250. No cell is 0, so a cleared cell cannot pass for tile
  // data.
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::int16_t>(1 + (i * 37) % 250);
  setTile(t);
  moveMouse(300, 190);  // the cursor stays away from the editing area
  press("T");
  press("G");
  ASSERT_TRUE(editor->state.tilingOn);
  ASSERT_TRUE(editor->state.gridHidden);
  ASSERT_NE(pixel(174, 34), 0) << "a tiling copy is shown";

  key("H");
  key(keys::F1);
  key("\x1b");
  run();

  EXPECT_FALSE(editor->state.tilingOn);
  EXPECT_FALSE(editor->state.gridHidden);
  EXPECT_EQ(tile(), t);
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      // Cell (u, v) fills the pixels from (10u + 1, 10v + 1) to (10u + 9, 10v + 9), between the
      // grid lines.
      EXPECT_EQ(pixel(10 * u + 1, 10 * v + 1), t[16 * v + u]) << "cell " << u << "," << v;
      EXPECT_EQ(pixel(10 * u + 9, 10 * v + 9), t[16 * v + u]) << "cell " << u << "," << v;
    }
  for (int i = 0; i <= 160; i += 10) {
    EXPECT_EQ(pixel(i, 5), editor->state.gridColour) << "grid line x " << i;
    EXPECT_EQ(pixel(5, i), editor->state.gridColour) << "grid line y " << i;
  }
  // The tiling copies are gone; the tile's frame is there.
  const auto onFrame = [](int x, int y) {
    // The frame is the square from (189, 49) to (206, 66). Copy pixels on it are skipped because
    // they are expected to hold 15, not 0.
    return ((x == 189 || x == 206) && y >= 49 && y <= 66) || ((y == 49 || y == 66) && x >= 189 && x <= 206);
  };
  for (const auto& [copyX, copyY] : kTilingCopies)
    for (int y = copyY; y < copyY + 16; ++y)
      for (int x = copyX; x < copyX + 16; ++x)
        if (!onFrame(x, y)) {
          EXPECT_EQ(pixel(x, y), 0) << "copy pixel " << x << "," << y;
        }
  EXPECT_EQ(pixel(189, 49), 15);
  EXPECT_EQ(pixel(206, 66), 15);
}

}  // namespace
}  // namespace tessoly::testing
