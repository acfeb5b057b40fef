/*
 * Implements the kit's drawing calls on a Screen, and a mouse cursor painted into that same screen
 * memory. drawCursor saves the 16x24 pixels under the cursor into savedUnder_ at savedX_/savedY_,
 * and eraseCursor writes them back, so every redraw erases before it draws. mouseFound_,
 * mouseEntered_ and cursorShown_ gate each step: detectMouse comes before mouseEnter, and
 * mouseEnter before mouseShow. The drawing calls act only in mode kSet and pass colours through
 * low8. writePcxRegion reads a rectangle back and passes it to encodePcx with the DAC palette.
 */
#include "platform/graphics_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "formats/pcx.h"
#include "platform/draw_layer.h"
#include "files/errors.h"
#include "platform/kit_font.h"

namespace tessoly {

namespace {

constexpr int kCursorWidth = 16;
constexpr int kCursorHeight = 24;
// A cursor image byte with this value leaves the screen pixel under it unchanged.
constexpr unsigned char kTransparent = 255;
constexpr int kMaxKitStringCharacters = 160;

// Only the low byte is kept, so colour 0x1234 draws 0x34 and -1 draws 255.
std::uint8_t low8(std::int16_t colour) { return static_cast<std::uint8_t>(colour & 0xFF); }

// The kit's arrow: white with a black outline, its tip (the hot spot) at the top left.
std::string buildArrow() {
  static const char* const rows[] = {
      "O...........", "OO..........", "OWO.........", "OWWO........", "OWWWO.......",
      "OWWWWO......", "OWWWWWO.....", "OWWWWWWO....", "OWWWWWWWO...", "OWWWWWWWWO..",
      "OWWWWWWWWWO.", "OWWWWWOOOOOO", "OWWOWWO.....", "OWO.OWWO....", "OO..OWWO....",
      "O....OWWO...", ".....OWWO...", "......OWWO..", "......OWWO..", ".......OO...",
  };
  // The image starts fully transparent with its hot spot at (0, 0); the rows are 12 wide and 20
  // high, so columns 12-15 and rows 20-23 stay transparent.
  std::string image(kCursorImageSize, static_cast<char>(kTransparent));
  image[0] = 0;
  image[1] = 0;
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; row[x] != '\0'; ++x) {
      // Pixels follow the two hot spot bytes, so row 3, column 1 lands at 2 + 3 * 16 + 1 = 51; 'O'
      // gives colour 0, 'W' gives colour 15, and '.' stays transparent.
      if (row[x] == 'O') image[2 + y * kCursorWidth + x] = 0;
      if (row[x] == 'W') image[2 + y * kCursorWidth + x] = 15;
    }
    ++y;
  }
  return image;
}

}  // namespace

GraphicsKit::GraphicsKit(Screen& screen, VgaDac& dac, MouseDriver& mouse, FileSystem& files)
    : screen_(screen), dac_(dac), mouse_(mouse), files_(files), cursorImage_(arrowCursor()) {}

GraphicsKit::~GraphicsKit() {
  // The driver must never call into a kit that is gone.
  if (mouseEntered_) mouse_.setCallback(nullptr);
}

const std::string& GraphicsKit::arrowCursor() {
  static const std::string arrow = buildArrow();
  return arrow;
}

std::int16_t GraphicsKit::detectVideo() { return 1; }

std::int16_t GraphicsKit::detectMouse() {
  mouseFound_ = mouse_.present();
  return mouseFound_ ? 1 : 0;
}

std::int16_t GraphicsKit::setMode320x200() {
  // The mode switch clears the screen, cursor included: nothing is left to put back.
  cursorShown_ = false;
  // The call is qualified so that it reaches the free function from draw_layer, not this member of
  // the same name.
  tessoly::setMode320x200(screen_);
  return 1;
}

void GraphicsKit::mouseEnter() {
  if (!mouseFound_) return;
  // This puts back the pixels under a cursor left shown by an earlier mouseEnter before the driver
  // is reset and the arrow replaces the image.
  mouseHide();
  mouse_.reset();
  mouse_.setRange(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  cursorImage_ = arrowCursor();
  // From here on, pointer moves redraw the cursor, but only while cursorShown_ is set.
  mouse_.setCallback([this] { moveCursor(); });
  mouseEntered_ = true;
  mouse_.setPosition(159, 99);
}

void GraphicsKit::mouseExit() {
  if (!mouseEntered_) return;
  mouseHide();
  mouse_.setCallback(nullptr);
  mouseEntered_ = false;
}

void GraphicsKit::mouseShow() {
  if (!mouseEntered_ || cursorShown_) return;
  drawCursor();
  cursorShown_ = true;
}

void GraphicsKit::mouseHide() {
  if (!mouseEntered_ || !cursorShown_) return;
  eraseCursor();
  cursorShown_ = false;
}

void GraphicsKit::mouseStatus(std::int16_t& x, std::int16_t& y, std::int16_t& buttons) const {
  if (!mouseEntered_) {
    x = y = buttons = 0;
    return;
  }
  x = static_cast<std::int16_t>(mouse_.x());
  y = static_cast<std::int16_t>(mouse_.y());
  buttons = static_cast<std::int16_t>(mouse_.buttons());
}

std::int16_t GraphicsKit::setMouseCursor(const std::string& image) {
  // The size is 386 = 2 hot spot bytes + 16 * 24 pixels; the hot spot bytes are read unsigned and
  // must be below 16 and 24.
  if (image.size() != kCursorImageSize) return 0;
  if (static_cast<unsigned char>(image[0]) >= kCursorWidth) return 0;
  if (static_cast<unsigned char>(image[1]) >= kCursorHeight) return 0;
  const bool shown = cursorShown_;
  // The cursor is erased from the old saved area before the image changes, then redrawn so that
  // the new hot spot moves where it sits.
  if (shown) eraseCursor();
  cursorImage_ = image;
  if (shown) drawCursor();
  return 1;
}

void GraphicsKit::restoreDefaultCursor() { setMouseCursor(arrowCursor()); }

void GraphicsKit::drawCursor() {
  // The top left corner is the pointer minus the hot spot: pointer (100, 50) with hot spot (3, 4)
  // gives (97, 46), which may lie partly off the screen.
  savedX_ = mouse_.x() - static_cast<unsigned char>(cursorImage_[0]);
  savedY_ = mouse_.y() - static_cast<unsigned char>(cursorImage_[1]);
  for (int row = 0; row < kCursorHeight; ++row) {
    for (int column = 0; column < kCursorWidth; ++column) {
      savedUnder_[row * kCursorWidth + column] = screen_.get(savedX_ + column, savedY_ + row);
    }
  }
  // Saving finishes before any drawing, so savedUnder_ never holds the cursor's own pixels.
  for (int row = 0; row < kCursorHeight; ++row) {
    for (int column = 0; column < kCursorWidth; ++column) {
      const auto pixel = static_cast<unsigned char>(cursorImage_[2 + row * kCursorWidth + column]);
      if (pixel != kTransparent) screen_.set(savedX_ + column, savedY_ + row, pixel);
    }
  }
}

Screen::Pixels GraphicsKit::screenWithoutCursor() const {
  Screen::Pixels pixels = screen_.pixels();
  if (!cursorShown_) return pixels;
  // The saved pixels are patched into the copy, skipping any whose places fall off the screen.
  for (int row = 0; row < kCursorHeight; ++row) {
    for (int column = 0; column < kCursorWidth; ++column) {
      const int x = savedX_ + column, y = savedY_ + row;
      if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
        pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = savedUnder_[row * kCursorWidth + column];
    }
  }
  return pixels;
}

void GraphicsKit::eraseCursor() {
  for (int row = 0; row < kCursorHeight; ++row) {
    for (int column = 0; column < kCursorWidth; ++column) {
      screen_.set(savedX_ + column, savedY_ + row, savedUnder_[row * kCursorWidth + column]);
    }
  }
}

void GraphicsKit::moveCursor() {
  if (!cursorShown_) return;
  // Erasing must come first; drawing first would save the old cursor as background and leave a
  // trail.
  eraseCursor();
  drawCursor();
}

void GraphicsKit::drawPoint(std::int16_t mode, std::int16_t colour, std::int16_t x, std::int16_t y) {
  if (mode != kSet) return;
  screen_.set(x, y, low8(colour));
}

std::int16_t GraphicsKit::readPoint(std::int16_t x, std::int16_t y) const { return screen_.get(x, y); }

void GraphicsKit::drawLine(std::int16_t mode, std::int16_t colour, std::int16_t x1, std::int16_t y1,
                           std::int16_t x2, std::int16_t y2) {
  if (mode != kSet) return;
  const std::uint8_t c = low8(colour);
  int x = x1, y = y1;
  // Integer stepping uses one error term, with dy kept negative: (0,0) to (3,1) gives dx 3 and dy
  // -1, and sets (0,0), (1,0), (2,1), (3,1).
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    screen_.set(x, y, c);
    if (x == x2 && y == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

void GraphicsKit::drawBox(std::int16_t mode, std::int16_t colour, std::int16_t x1, std::int16_t y1,
                          std::int16_t x2, std::int16_t y2) {
  if (mode != kSet) return;
  // The outline is four one-pixel-wide bars; the corners are drawn twice, which changes nothing.
  drawFilledBox(mode, colour, x1, y1, x2, y1);
  drawFilledBox(mode, colour, x1, y2, x2, y2);
  drawFilledBox(mode, colour, x1, y1, x1, y2);
  drawFilledBox(mode, colour, x2, y1, x2, y2);
}

void GraphicsKit::drawFilledBox(std::int16_t mode, std::int16_t colour, std::int16_t x1, std::int16_t y1,
                                std::int16_t x2, std::int16_t y2) {
  if (mode != kSet) return;
  fillRectangle(screen_, x1, y1, x2, y2, low8(colour));
}

void GraphicsKit::drawFilledCircle(std::int16_t mode, std::int16_t colour, std::int16_t xc, std::int16_t yc,
                                   std::int16_t radius) {
  if (mode != kSet || radius < 0) return;
  const std::uint8_t c = low8(colour);
  // The pixels with dx*dx + dy*dy <= r*r + r: a round disc without single-pixel nubs at the poles.
  const std::int64_t r = radius;
  // With radius 2 the limit is 6, so rows dy 0 and ±1 span x ±2 and rows ±2 span ±1, giving three
  // pixels at each pole. Because |dy| <= radius, room is never negative.
  const std::int64_t limit = r * r + r;
  const int top = std::max<int>(yc - radius, 0);
  const int bottom = std::min<int>(yc + radius, kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    const std::int64_t dy = y - yc;
    const std::int64_t room = limit - dy * dy;
    // The double square root can be off by one, so the two loops settle half at the largest value
    // with half * half <= room.
    auto half = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)));
    while (half * half > room) --half;
    while ((half + 1) * (half + 1) <= room) ++half;
    const int left = static_cast<int>(std::max<std::int64_t>(xc - half, 0));
    const int right = static_cast<int>(std::min<std::int64_t>(xc + half, kScreenWidth - 1));
    for (int x = left; x <= right; ++x) screen_.set(x, y, c);
  }
}

void GraphicsKit::fillScreen(std::int16_t colour) { screen_.clear(low8(colour)); }

void GraphicsKit::drawKitString(std::int16_t mode, std::int16_t foreground, std::int16_t background,
                                const std::string& text, std::int16_t x, std::int16_t y) {
  if (mode != kSet) return;
  const std::uint8_t ink = low8(foreground);
  const std::uint8_t paper = low8(background);
  // Text is cut to 160 characters; each one is 8 pixels wide and 14 high, placed at x + 8 * i.
  const int count = std::min<int>(static_cast<int>(text.size()), kMaxKitStringCharacters);
  for (int i = 0; i < count; ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    const int left = x + 8 * i;
    for (int row = 0; row < 14; ++row) {
      const std::uint8_t bits = kitGlyphRow(code, row);
      for (int column = 0; column < 8; ++column) {
        // Bit 7 of each font row is the leftmost column, and both set and clear bits are written.
        screen_.set(left + column, y + row, (bits & (0x80 >> column)) ? ink : paper);
      }
    }
  }
}

std::int16_t GraphicsKit::writePcxRegion(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                         const std::string& name) {
  // The strict x1 < x2 and y1 < y2 tests reject reversed or one-pixel-thin rectangles.
  if (!(0 <= x1 && x1 < x2 && x2 < kScreenWidth && 0 <= y1 && y1 < y2 && y2 < kScreenHeight)) return -1;
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = y1; y <= y2; ++y) {
    // This reads in row-major order, straight from screen memory, so a shown cursor is read too.
    for (int x = x1; x <= x2; ++x) pixels.push_back(screen_.get(x, y));
  }
  try {
    files_.writeFileAtomically(name, encodePcx(width, height, pixels, dac_.entries()));
  } catch (const DosError&) {
    return 0;
  }
  return 1;
}

}  // namespace tessoly
