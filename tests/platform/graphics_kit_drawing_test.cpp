/*
 * Checks GraphicsKit's drawing calls by comparing the changed screen pixels against sets of
 * expected points. Each call takes a mode first, then a colour and int16_t coordinates; only mode
 * 1 draws, colours keep their low eight bits, and shapes are clipped at the screen edges rather
 * than wrapped or clamped. Kit strings paint whole eight-by-fourteen cells in ink and paper,
 * following the bits of kitGlyphRow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>

#include "platform/graphics_kit.h"
#include "platform/kit_font.h"

namespace tessoly {
namespace {

using Point = std::pair<int, int>;

class KitDrawingTest : public ::testing::Test {
 protected:
  Screen screen;
  VgaDac dac;
  MouseDriver mouse;
  FileSystem files;
  // kit is declared last so the screen, DAC, mouse and files it is built from exist first.
  GraphicsKit kit{screen, dac, mouse, files};

  // Every pixel that differs from `background`.
  std::set<Point> changed(std::uint8_t background = 0) const {
    std::set<Point> points;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (screen.get(x, y) != background) points.insert({x, y});
      }
    }
    return points;
  }
};

std::set<Point> rectangle(int x1, int y1, int x2, int y2) {
  // Corners are inclusive; with x1 > x2 or y1 > y2 the set is empty.
  std::set<Point> points;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) points.insert({x, y});
  }
  return points;
}

TEST_F(KitDrawingTest, FilledBoxesTakeTheirCornersInEitherOrderAndAreClipped) {
  struct Case {
    int x1, y1, x2, y2;
    std::set<Point> expected;
  };
  // Corners come in all four orders; the extreme int16_t values must clip to one full row without
  // overflowing.
  const Case cases[] = {
      {10, 20, 13, 22, rectangle(10, 20, 13, 22)},
      {13, 22, 10, 20, rectangle(10, 20, 13, 22)},
      {13, 20, 10, 22, rectangle(10, 20, 13, 22)},
      {10, 22, 13, 20, rectangle(10, 20, 13, 22)},
      {5, 5, 5, 5, {{5, 5}}},
      {-5, -3, 2, 1, rectangle(0, 0, 2, 1)},  // a wrap-around would show at the right edge
      {317, 198, 330, 250, rectangle(317, 198, 319, 199)},
      {-32768, 100, 32767, 100, rectangle(0, 100, 319, 100)},
      {320, 0, 400, 10, {}},
  };
  for (const Case& c : cases) {
    screen.clear();
    // Mode 1 and colour 9; changed() with its default background finds every pixel drawn.
    kit.drawFilledBox(1, 9, static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                      static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2));
    EXPECT_EQ(changed(), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST_F(KitDrawingTest, BoxesAreOutlinesWhateverTheCornerOrder) {
  // A 5 by 5 square minus its 3 by 3 interior: the 16 pixels of the frame.
  const std::set<Point> outline = [] {
    std::set<Point> all = rectangle(10, 20, 14, 24);
    for (const Point& p : rectangle(11, 21, 13, 23)) all.erase(p);
    return all;
  }();
  kit.drawBox(1, 9, 10, 20, 14, 24);
  EXPECT_EQ(changed(), outline);
  screen.clear();
  kit.drawBox(1, 9, 14, 24, 10, 20);
  EXPECT_EQ(changed(), outline);
  screen.clear();
  kit.drawBox(1, 9, -1, -1, 320, 200);  // only its parts on the screen, none of which exists here
  // Clamping the edges onto columns 0 and 319 and rows 0 and 199 instead would have drawn the
  // screen's border.
  EXPECT_TRUE(changed().empty());
}

TEST_F(KitDrawingTest, LinesJoinTheirEndsWithOnePixelPerStep) {
  struct Case {
    int x1, y1, x2, y2;
    std::set<Point> expected;
  };
  // Horizontal, vertical and diagonal lines in both directions, one clipped at the left edge, and
  // a single point.
  const Case cases[] = {
      {3, 4, 7, 4, rectangle(3, 4, 7, 4)},
      {7, 4, 3, 4, rectangle(3, 4, 7, 4)},
      {5, 9, 5, 2, rectangle(5, 2, 5, 9)},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {-2, 1, 1, 1, rectangle(0, 1, 1, 1)},
      {6, 6, 6, 6, {{6, 6}}},
  };
  for (const Case& c : cases) {
    screen.clear();
    kit.drawLine(1, 9, static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                 static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2));
    EXPECT_EQ(changed(), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST_F(KitDrawingTest, SlopedLinesHaveOnePixelPerStepCloseToTheIdealLine) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{0, 0, 4, 2}, {10, 0, 14, 30}, {100, 50, 20, 47}, {5, 199, 0, 100}, {0, 0, 319, 199}};
  for (const Case& c : cases) {
    screen.clear();
    kit.drawLine(1, 9, static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                 static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2));
    const auto points = changed();
    const bool steep = std::abs(c.y2 - c.y1) > std::abs(c.x2 - c.x1);
    // One pixel per step along the longer axis: {0, 0, 4, 2} is shallow with 4 steps, so 5 pixels.
    const int steps = steep ? std::abs(c.y2 - c.y1) : std::abs(c.x2 - c.x1);
    EXPECT_EQ(points.size(), static_cast<std::size_t>(steps + 1)) << c.x1 << "," << c.y1;
    EXPECT_TRUE(points.count({c.x1, c.y1}) && points.count({c.x2, c.y2}));
    for (const auto& [x, y] : points) {
      // Distance along the minor axis from the ideal line, in pixels.
      const double off = steep ? x - (c.x1 + double(c.x2 - c.x1) * (y - c.y1) / (c.y2 - c.y1))
                               : y - (c.y1 + double(c.y2 - c.y1) * (x - c.x1) / (c.x2 - c.x1));
      EXPECT_LE(std::abs(off), 0.5) << x << "," << y;
    }
  }
}

TEST_F(KitDrawingTest, AFilledCircleIsARoundSymmetricDisc) {
  // Radius 4 at (170, 90): (173, 93), at a distance of about 4.24, is inside, while (166, 86) at
  // about 5.66 and (175, 90) at 5 are outside.
  kit.drawFilledCircle(1, 9, 170, 90, 4);
  const auto disc = changed();
  for (const Point& p : std::set<Point>{{170, 90}, {166, 90}, {174, 90}, {170, 86}, {170, 94}, {173, 93}}) {
    EXPECT_TRUE(disc.count(p)) << p.first << "," << p.second;
  }
  for (const Point& p : std::set<Point>{{166, 86}, {174, 94}, {175, 90}, {170, 95}}) {
    EXPECT_FALSE(disc.count(p)) << p.first << "," << p.second;
  }
  for (const auto& [x, y] : disc) {
    // 340 - x and 180 - y mirror a pixel across the centre's column and row.
    EXPECT_TRUE(disc.count({340 - x, y}) && disc.count({x, 180 - y})) << "not symmetric at " << x << "," << y;
    // The neighbour one step toward the centre column must also be drawn, so each row is a solid
    // run.
    EXPECT_TRUE(disc.count({x + (x < 170 ? 1 : x > 170 ? -1 : 0), y})) << "a row with a gap at " << x << "," << y;
  }

  screen.clear();
  kit.drawFilledCircle(1, 9, 50, 50, 0);
  // Radius 0 draws just the centre.
  EXPECT_EQ(changed(), (std::set<Point>{{50, 50}}));

  screen.clear();
  kit.drawFilledCircle(1, 9, 0, 0, 2);
  // Part of this disc lies at negative coordinates; it must be clipped, not wrapped to the far
  // edges.
  for (const auto& [x, y] : changed()) EXPECT_TRUE(x <= 2 && y <= 2) << "wrapped to " << x << "," << y;
}

TEST_F(KitDrawingTest, ColoursUseTheirLowEightBits) {
  struct Case {
    int colour;
    int drawn;
  };
  // 263 and 7 share their low byte, -1 and 0x7FFF both end in 0xFF, and -256 ends in 0x00.
  const Case cases[] = {{7, 7}, {256 + 7, 7}, {-1, 255}, {-256, 0}, {0x7FFF, 255}};
  for (const Case& c : cases) {
    const auto colour = static_cast<std::int16_t>(c.colour);
    kit.drawPoint(1, colour, 1, 1);
    kit.drawLine(1, colour, 2, 1, 3, 1);
    kit.drawBox(1, colour, 4, 1, 5, 1);
    kit.drawFilledBox(1, colour, 6, 1, 7, 1);
    kit.drawFilledCircle(1, colour, 8, 1, 0);
    kit.drawPoint(1, colour, 9, 1);
    // With ink and paper both set to colour, the blank's cell covers x 10 to 17 in row 1 whatever
    // the glyph.
    kit.drawKitString(1, colour, colour, " ", 10, 0);
    for (int x = 1; x <= 17; ++x) EXPECT_EQ(kit.readPoint(static_cast<std::int16_t>(x), 1), c.drawn) << x;
    // fillScreen truncates its colour the same way.
    kit.fillScreen(colour);
    EXPECT_EQ(screen.get(319, 199), c.drawn);
  }
}

TEST_F(KitDrawingTest, EveryModeButOneDrawsNothing) {
  const std::function<void(GraphicsKit&, std::int16_t)> operations[] = {
      [](GraphicsKit& k, std::int16_t mode) { k.drawPoint(mode, 9, 1, 1); },
      [](GraphicsKit& k, std::int16_t mode) { k.drawLine(mode, 9, 0, 0, 30, 30); },
      [](GraphicsKit& k, std::int16_t mode) { k.drawBox(mode, 9, 0, 0, 30, 30); },
      [](GraphicsKit& k, std::int16_t mode) { k.drawFilledBox(mode, 9, 0, 0, 30, 30); },
      [](GraphicsKit& k, std::int16_t mode) { k.drawFilledCircle(mode, 9, 20, 20, 5); },
      [](GraphicsKit& k, std::int16_t mode) { k.drawKitString(mode, 9, 8, "AB", 0, 0); },
  };
  for (std::int16_t mode : {0, 2, -1}) {
    // Modes 0, 2 and -1 are run for every operation before anything is checked.
    for (const auto& operation : operations) operation(kit, mode);
  }
  EXPECT_TRUE(changed().empty());
  for (const auto& operation : operations) {
    screen.clear();
    operation(kit, 1);
    EXPECT_FALSE(changed().empty());
  }
}

TEST_F(KitDrawingTest, ReadPointGivesTheScreenAndZeroOffIt) {
  kit.fillScreen(33);
  kit.drawPoint(1, 44, 319, 199);
  EXPECT_EQ(kit.readPoint(319, 199), 44);
  EXPECT_EQ(kit.readPoint(0, 0), 33);
  // Points off the screen read as 0 even though the screen is filled with 33.
  EXPECT_EQ(kit.readPoint(320, 0), 0);
  EXPECT_EQ(kit.readPoint(-1, 5), 0);
}

TEST_F(KitDrawingTest, SettingTheModeClearsTheScreen) {
  kit.fillScreen(12);
  EXPECT_EQ(kit.setMode320x200(), 1);
  EXPECT_TRUE(changed().empty());
}

TEST_F(KitDrawingTest, AKitStringIsAPaintedBlockOfEightByFourteenCells) {
  kit.fillScreen(77);
  const std::string text = "A b";
  // Arguments are mode, ink 31, paper 0, text, then x 98 and y 176; each character takes an
  // 8-pixel-wide cell.
  kit.drawKitString(1, 31, 0, text, 98, 176);
  for (int y = 170; y < 195; ++y) {
    for (int x = 90; x < 130; ++x) {
      const bool inBlock = x >= 98 && x < 98 + 8 * 3 && y >= 176 && y < 190;
      if (!inBlock) {
        EXPECT_EQ(screen.get(x, y), 77) << x << "," << y;
        continue;
      }
      const auto code = static_cast<unsigned char>(text[(x - 98) / 8]);
      // Bit 7 of a glyph row is the cell's leftmost pixel: column c tests 0x80 >> c.
      const bool ink = kitGlyphRow(code, y - 176) & (0x80 >> ((x - 98) % 8));
      EXPECT_EQ(screen.get(x, y), ink ? 31 : 0) << x << "," << y;
    }
  }
}

TEST_F(KitDrawingTest, AKitStringOfBlanksErasesAnEarlierOne) {
  kit.drawKitString(1, 31, 0, "abc", 10, 10);
  kit.drawKitString(1, 31, 0, "    ", 10, 10);
  // The blank cells repaint the first string's area with paper 0, so the space glyph has no ink.
  EXPECT_TRUE(changed().empty());
}

TEST_F(KitDrawingTest, AnEmptyKitStringDrawsNothing) {
  kit.fillScreen(5);
  kit.drawKitString(1, 31, 0, "", 10, 10);
  EXPECT_TRUE(changed(5).empty());
}

TEST_F(KitDrawingTest, AKitStringIsClippedAndLosesItsCharactersFromThe161stOn) {
  kit.fillScreen(5);
  kit.drawKitString(1, 31, 0, "AB", 316, 190);
  // At (316, 190) only 4 columns and 10 rows are on the screen; ink and paper both differ from 5,
  // so the whole visible part changes.
  EXPECT_EQ(changed(5), rectangle(316, 190, 319, 199)) << "clipped, not wrapped onto the next rows";

  kit.fillScreen(5);
  // 161 characters: the 160th ends at x 7, the 161st would cover x 8 to 15.
  kit.drawKitString(1, 31, 0, std::string(161, ' '), -8 * 159, 0);
  EXPECT_EQ(changed(5), rectangle(0, 0, 7, 13));
}

}  // namespace
}  // namespace tessoly
