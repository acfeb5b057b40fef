/*
 * Tests the mouse driver on its own: a reset returns to a corner with the whole screen as range
 * and no callback, moves are clamped to the range and each one runs the callback, and without a
 * mouse the hardware events are ignored.
 */
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

namespace tessoly {
namespace {

TEST(MouseDriver, ResetGoesBackToTheCornerTheWholeScreenAndNoCallback) {
  MouseDriver mouse;
  int calls = 0;
  mouse.setCallback([&] { ++calls; });
  mouse.setRange(10, 10, 20, 20);
  mouse.hardwareMove(15, 15);
  mouse.hardwareButtons(2);
  const int callsBefore = calls;
  // The reset also drops the callback, so the move after it is not reported.
  mouse.reset();
  EXPECT_EQ(mouse.x(), 0);
  EXPECT_EQ(mouse.y(), 0);
  EXPECT_EQ(mouse.buttons(), 0);
  mouse.hardwareMove(300, 190);
  EXPECT_EQ(mouse.x(), 300) << "the range is the whole screen again";
  EXPECT_EQ(calls, callsBefore) << "no callback after a reset";
}

TEST(MouseDriver, ThePointerIsClampedToItsRangeAndEachMoveRunsTheCallback) {
  MouseDriver mouse;
  std::vector<std::pair<int, int>> seen;
  mouse.setCallback([&] { seen.push_back({mouse.x(), mouse.y()}); });
  mouse.setRange(100, 50, 10, 5);  // corners in either order; the pointer at (0, 0) is pulled in
  struct Case {
    int x, y, expectedX, expectedY;
  };
  // Each case is a move and where the clamp leaves it; (-3, 0) is pulled in to the low corner (10,
  // 5).
  const Case cases[] = {{50, 20, 50, 20}, {-3, 0, 10, 5}, {999, 999, 100, 50}, {10, 50, 10, 50}};
  for (const Case& c : cases) {
    mouse.hardwareMove(c.x, c.y);
    EXPECT_EQ(mouse.x(), c.expectedX);
    EXPECT_EQ(mouse.y(), c.expectedY);
  }
  // The first (10, 5) comes from setRange pulling in the pointer, so setRange runs the callback
  // too; each move then runs it once.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 5}, {50, 20}, {10, 5}, {100, 50}, {10, 50}}));
  mouse.setPosition(0, 0);
  // setPosition clamps like a move and also runs the callback.
  EXPECT_EQ(seen.back(), (std::pair<int, int>{10, 5}));
}

TEST(MouseDriver, HardwareEventsAreIgnoredWithoutAMouse) {
  MouseDriver mouse;
  int calls = 0;
  mouse.setCallback([&] { ++calls; });
  // Marks the mouse as absent, so the events below change nothing and run no callback.
  mouse.setPresent(false);
  mouse.hardwareMove(40, 40);
  mouse.hardwareButtons(1);
  EXPECT_EQ(mouse.x(), 0);
  EXPECT_EQ(mouse.buttons(), 0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tessoly
