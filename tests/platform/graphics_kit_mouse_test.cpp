/*
 * Tests the graphics kit's software mouse cursor against a fake screen, palette, mouse driver and
 * file system. The fixture sets 320x200 mode, fills the screen with one colour, detects the mouse
 * and enters mouse handling, so each fixture test starts with a hidden pointer in the middle of a
 * plain screen. Tests move the pointer and press buttons through the driver's hardware calls,
 * which reach the kit through the driver, then check the drawn cursor with readPoint or the raw
 * screen pixels. Cursor images are strings holding a two-byte hot spot followed by rows of 16
 * pixels, where 255 is transparent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics_kit.h"

namespace tessoly {
namespace {

// No cursor or point drawn in these tests uses this colour, so any other value left on the screen
// after a hide is a leftover.
constexpr std::uint8_t kBackground = 77;

// A cursor image with the given hot spot, transparent but for the listed pixels.
std::string cursorImage(int hotX, int hotY, std::initializer_list<std::tuple<int, int, int>> pixels) {
  // Every pixel starts at 255 so only the listed ones are drawn; the length is the one
  // setMouseCursor accepts, as the refused too-short and too-long cases below show.
  std::string image(kCursorImageSize, static_cast<char>(255));
  image[0] = static_cast<char>(hotX);
  image[1] = static_cast<char>(hotY);
  // Pixel (column, row) sits at byte 2 + row * 16 + column, so for example (2, 3) lands at byte
  // 52.
  for (const auto& [column, row, colour] : pixels) image[2 + row * 16 + column] = static_cast<char>(colour);
  return image;
}

class KitMouseTest : public ::testing::Test {
 protected:
  Screen screen;
  VgaDac dac;
  MouseDriver mouse;
  FileSystem files;
  GraphicsKit kit{screen, dac, mouse, files};

  void SetUp() override {
    kit.setMode320x200();
    kit.fillScreen(kBackground);
    kit.detectMouse();
    kit.mouseEnter();
  }

  // True only when no cursor pixel or leftover remains anywhere on the screen.
  bool screenIsBackground() const {
    for (std::uint8_t pixel : screen.pixels()) {
      if (pixel != kBackground) return false;
    }
    return true;
  }
  // Index 0 gives x, 1 gives y and 2 gives the buttons; the -1 presets would show through if
  // mouseStatus left a slot unwritten.
  std::int16_t status(int which) const {
    std::int16_t values[3] = {-1, -1, -1};
    kit.mouseStatus(values[0], values[1], values[2]);
    return values[which];
  }
  // A cursor with its hot spot in the middle of a solid 3x3 square of colour 40.
  const std::string square = cursorImage(1, 1,
                                         {{0, 0, 40}, {1, 0, 40}, {2, 0, 40}, {0, 1, 40}, {1, 1, 40},
                                          {2, 1, 40}, {0, 2, 40}, {1, 2, 40}, {2, 2, 40}});
};

// After mouseEnter the pointer sits at (159, 99), the middle of 320x200 rounded down, with no
// buttons, and the cursor is not yet drawn.
TEST_F(KitMouseTest, EnteringPutsTheHiddenPointerInTheMiddle) {
  EXPECT_EQ(status(0), 159);
  EXPECT_EQ(status(1), 99);
  EXPECT_EQ(status(2), 0);
  EXPECT_FALSE(kit.cursorShown());
  EXPECT_TRUE(screenIsBackground());
}

TEST_F(KitMouseTest, ThePointerStaysOnTheScreenAndReportsItsButtons) {
  // Moves past the screen are clamped to it: x 400 becomes 319 and y -5 becomes 0.
  mouse.hardwareMove(400, -5);
  mouse.hardwareButtons(3);
  EXPECT_EQ(status(0), 319);
  EXPECT_EQ(status(1), 0);
  EXPECT_EQ(status(2), 3);
  // The other two edges: x -1 becomes 0 and y 250 becomes 199.
  mouse.hardwareMove(-1, 250);
  EXPECT_EQ(status(0), 0);
  EXPECT_EQ(status(1), 199);
}

TEST_F(KitMouseTest, ThePointerIsTheArrowsTipAndAReadUnderTheShownCursorGivesTheCursor) {
  const std::string& arrow = GraphicsKit::arrowCursor();
  ASSERT_EQ(arrow.size(), kCursorImageSize);
  EXPECT_EQ(arrow[0], 0);
  EXPECT_EQ(arrow[1], 0);
  // Byte 2 is image pixel (0, 0), which the hot spot (0, 0) places exactly on the pointer.
  const auto tip = static_cast<std::uint8_t>(arrow[2]);
  EXPECT_NE(tip, 255) << "the tip itself is drawn";
  for (char pixel : arrow.substr(2)) {
    const auto colour = static_cast<std::uint8_t>(pixel);
    // The arrow uses only black 0, white 15 and the transparent 255.
    EXPECT_TRUE(colour == 0 || colour == 15 || colour == 255);
  }
  kit.mouseShow();
  // While the cursor is shown, readPoint returns what is on the screen with the cursor included.
  EXPECT_EQ(kit.readPoint(159, 99), tip);
  EXPECT_EQ(kit.readPoint(158, 99), kBackground) << "nothing left of the tip";
  EXPECT_EQ(kit.readPoint(159, 98), kBackground) << "nothing above the tip";
  kit.mouseHide();
  EXPECT_TRUE(screenIsBackground());
}

TEST_F(KitMouseTest, APixelDrawnWhileTheCursorIsHiddenSurvivesAShowAndAMove) {
  kit.drawPoint(1, 9, 160, 100);
  kit.mouseShow();
  // Pixel 9 at (160, 100) is one right of and one below the pointer, inside the arrow.
  EXPECT_NE(kit.readPoint(160, 100), 9) << "the arrow covers the pixel";
  mouse.hardwareMove(10, 10);
  // Moving the cursor puts back the background saved when it was shown, and that background
  // already held the pixel.
  EXPECT_EQ(kit.readPoint(160, 100), 9);
  kit.mouseHide();
  EXPECT_EQ(kit.readPoint(160, 100), 9);
}

TEST_F(KitMouseTest, APixelDrawnUnderTheShownCursorIsLostWhenItMoves) {
  kit.mouseShow();
  // Drawn after the show, so the pixel goes onto the cursor, not into its saved background.
  kit.drawPoint(1, 9, 160, 100);
  EXPECT_EQ(kit.readPoint(160, 100), 9);
  mouse.hardwareMove(10, 10);
  // The move restores the background saved before the draw, so the 9 is gone.
  EXPECT_EQ(kit.readPoint(160, 100), kBackground);
}

TEST_F(KitMouseTest, MovingTheShownCursorRedrawsItAtItsNewPlace) {
  // setMouseCursor returns 1 when it accepts an image.
  ASSERT_EQ(kit.setMouseCursor(square), 1);
  kit.mouseShow();
  mouse.hardwareMove(50, 60);
  // With hot spot (1, 1) the square around pointer (50, 60) covers (49..51, 59..61).
  EXPECT_EQ(kit.readPoint(49, 59), 40);
  EXPECT_EQ(kit.readPoint(51, 61), 40);
  // The arrow's old place at the middle has been restored.
  EXPECT_EQ(kit.readPoint(158, 98), kBackground);
  kit.mouseHide();
  EXPECT_TRUE(screenIsBackground());
}

TEST_F(KitMouseTest, ShowAndHideDoNotNest) {
  // Hides on a cursor that is already hidden are ignored, so one show still draws it.
  kit.mouseHide();
  kit.mouseHide();
  kit.mouseShow();
  EXPECT_TRUE(kit.cursorShown());
  EXPECT_FALSE(screenIsBackground());

  kit.mouseShow();  // a second show must not save the cursor as the background
  kit.mouseHide();
  EXPECT_FALSE(kit.cursorShown());
  EXPECT_TRUE(screenIsBackground());
}

TEST_F(KitMouseTest, TheHotSpotSitsOnThePointer) {
  // With hot spot (2, 3) at pointer (100, 100), image (0, 0) lands at (98, 97) and image (15, 23)
  // at (113, 120).
  ASSERT_EQ(kit.setMouseCursor(cursorImage(2, 3, {{2, 3, 95}, {0, 0, 96}, {15, 23, 97}})), 1);
  mouse.hardwareMove(100, 100);
  kit.mouseShow();
  EXPECT_EQ(kit.readPoint(100, 100), 95);
  EXPECT_EQ(kit.readPoint(98, 97), 96);
  EXPECT_EQ(kit.readPoint(113, 120), 97);
  EXPECT_EQ(kit.readPoint(99, 100), kBackground) << "transparent pixels show the screen";
}

TEST_F(KitMouseTest, TheCursorIsClippedAtTheEdgesAndPutsEverythingBack) {
  ASSERT_EQ(kit.setMouseCursor(cursorImage(15, 23, {{0, 0, 50}, {15, 23, 51}, {0, 23, 52}, {15, 0, 53}})), 1);
  // Fills the screen with a varied pattern (pixel index * 31 mod 251), so any pixel that is
  // restored wrongly shows up.
  for (int screenPixel = 0; screenPixel < kScreenWidth * kScreenHeight; ++screenPixel) {
    screen.pixels()[screenPixel] = static_cast<std::uint8_t>(screenPixel * 31 % 251);
  }
  const Screen::Pixels before = screen.pixels();
  kit.mouseShow();
  // At (0, 0) the hot spot (15, 23) is the image's bottom-right corner, so only that pixel is on
  // screen and the rest is clipped.
  mouse.hardwareMove(0, 0);
  EXPECT_EQ(kit.readPoint(0, 0), 51);
  mouse.hardwareMove(319, 199);
  EXPECT_EQ(kit.readPoint(319, 199), 51);
  // At (319, 199) image (0, 0) lands at (304, 176), while corners 52 and 53 fall past the bottom
  // or right edge.
  EXPECT_EQ(kit.readPoint(304, 176), 50);
  kit.mouseHide();
  EXPECT_TRUE(screen.pixels() == before);
}

// A host that shows no cursor sees the screen as a hide would leave it, at the edges too, while
// screen memory keeps the cursor.
TEST_F(KitMouseTest, TheScreenWithoutTheCursorIsWhatAHideLeaves) {
  for (int screenPixel = 0; screenPixel < kScreenWidth * kScreenHeight; ++screenPixel) {
    screen.pixels()[screenPixel] = static_cast<std::uint8_t>(screenPixel * 31 % 251);
  }
  const Screen::Pixels before = screen.pixels();
  // Before any show, the screen without the cursor is the screen itself.
  EXPECT_TRUE(kit.screenWithoutCursor() == before);
  kit.mouseShow();
  // The middle and both corners, so clipping at the edges is covered as well.
  for (const auto& [x, y] : {std::pair{159, 99}, std::pair{0, 0}, std::pair{319, 199}}) {
    mouse.hardwareMove(x, y);
    EXPECT_FALSE(screen.pixels() == before) << x << "," << y;
    EXPECT_TRUE(kit.screenWithoutCursor() == before) << x << "," << y;
  }
}

TEST_F(KitMouseTest, ABadCursorImageIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    std::string image;
  };
  // Each case is wrong in one way only: a length other than the accepted one, or a hot spot at x
  // 16 or more or at y 24 or more.
  const Case cases[] = {
      {"too short", square.substr(0, 385)},
      {"too long", square + '\0'},
      {"empty", ""},
      {"hot spot x 16", cursorImage(16, 0, {{0, 0, 40}})},
      {"hot spot x 255", cursorImage(255, 0, {{0, 0, 40}})},
      {"hot spot y 24", cursorImage(0, 24, {{0, 0, 40}})},
  };
  kit.mouseShow();
  const Screen::Pixels shown = screen.pixels();
  for (const Case& c : cases) {
    // A refused image returns 0 and must not redraw the shown cursor.
    EXPECT_EQ(kit.setMouseCursor(c.image), 0) << c.what;
    EXPECT_TRUE(screen.pixels() == shown) << c.what;
  }
  mouse.hardwareMove(30, 30);
  // The arrow's hot spot is (0, 0), so its byte 2 is drawn on the pointer.
  EXPECT_EQ(kit.readPoint(30, 30), static_cast<std::uint8_t>(GraphicsKit::arrowCursor()[2])) << "still the arrow";
}

TEST_F(KitMouseTest, ANewImageReplacesTheShownCursorAtOnce) {
  kit.mouseShow();
  ASSERT_EQ(kit.setMouseCursor(square), 1);
  // The square with hot spot (1, 1) at (159, 99) covers (158, 98), so the new image is drawn at
  // once.
  EXPECT_EQ(kit.readPoint(158, 98), 40);
  EXPECT_EQ(kit.readPoint(162, 104), kBackground) << "no trace of the arrow";
  // Brings back the arrow at once, removing the square from (158, 98).
  kit.restoreDefaultCursor();
  EXPECT_EQ(kit.readPoint(158, 98), kBackground);
  EXPECT_EQ(kit.readPoint(159, 99), static_cast<std::uint8_t>(GraphicsKit::arrowCursor()[2]));
  kit.mouseHide();
  EXPECT_TRUE(screenIsBackground());
}

TEST_F(KitMouseTest, AfterMouseExitMovesNoLongerDrawAndTheStatusIsZero) {
  kit.mouseShow();
  // mouseExit removes the shown cursor; after it, moves and shows draw nothing and the status
  // reads zero.
  kit.mouseExit();
  EXPECT_TRUE(screenIsBackground());
  mouse.hardwareMove(20, 20);
  kit.mouseShow();
  EXPECT_TRUE(screenIsBackground());
  EXPECT_EQ(status(0), 0);
  EXPECT_EQ(status(1), 0);
}

TEST(KitWithoutMouse, StatusIsZeroAndTheCursorCallsDoNothing) {
  // Runs once with no mouse, where detectMouse returns 0, and once with a mouse present but never
  // detected; the cursor calls must do nothing in both runs.
  for (bool present : {false, true}) {
    Screen screen;
    VgaDac dac;
    MouseDriver mouse;
    FileSystem files;
    GraphicsKit kit{screen, dac, mouse, files};
    mouse.setPresent(present);
    if (!present) {
      EXPECT_EQ(kit.detectMouse(), 0);
    }  // with a mouse present but never detected, mouseEnter must not start it either
    kit.fillScreen(kBackground);
    kit.mouseEnter();
    mouse.hardwareMove(30, 40);
    mouse.hardwareButtons(1);
    kit.mouseShow();
    kit.setMouseCursor(GraphicsKit::arrowCursor());
    kit.restoreDefaultCursor();
    // Preset to -1 so the zeros below prove that mouseStatus wrote every value.
    std::int16_t x = -1, y = -1, buttons = -1;
    kit.mouseStatus(x, y, buttons);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(buttons, 0);
    EXPECT_FALSE(kit.cursorShown());
    for (std::uint8_t pixel : screen.pixels()) ASSERT_EQ(pixel, kBackground);
  }
}

TEST(KitLifetime, AGoneKitIsNoLongerCalledByTheDriver) {
  Screen screen;
  VgaDac dac;
  MouseDriver mouse;
  FileSystem files;
  {
    GraphicsKit kit{screen, dac, mouse, files};
    kit.detectMouse();
    kit.mouseEnter();
    kit.mouseShow();
  }
  // The kit was destroyed with its cursor shown; this snapshot must survive a later move.
  const Screen::Pixels before = screen.pixels();
  mouse.hardwareMove(5, 5);  // would call into the destroyed kit
  EXPECT_TRUE(screen.pixels() == before);
}

}  // namespace
}  // namespace tessoly
