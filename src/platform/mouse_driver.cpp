#include "platform/mouse_driver.h"

#include <algorithm>
#include <utility>

namespace tessoly {

void MouseDriver::reset() {
  x_ = y_ = buttons_ = 0;
  minX_ = minY_ = 0;
  maxX_ = 319;
  maxY_ = 199;
  onMove_ = nullptr;
}

void MouseDriver::setRange(int x1, int y1, int x2, int y2) {
  minX_ = std::min(x1, x2);
  maxX_ = std::max(x1, x2);
  minY_ = std::min(y1, y2);
  maxY_ = std::max(y1, y2);
  // The pointer never stays outside its range; pulling it in is a move like any other.
  const int x = std::clamp(x_, minX_, maxX_);
  const int y = std::clamp(y_, minY_, maxY_);
  if (x != x_ || y != y_) setPosition(x, y);
}

void MouseDriver::setPosition(int x, int y) {
  x_ = std::clamp(x, minX_, maxX_);
  y_ = std::clamp(y, minY_, maxY_);
  if (onMove_) onMove_();
}

void MouseDriver::hardwareMove(int x, int y) {
  if (!present_) return;
  const int newX = std::clamp(x, minX_, maxX_);
  const int newY = std::clamp(y, minY_, maxY_);
  if (newX == x_ && newY == y_) return;  // no movement, nothing to redraw
  setPosition(newX, newY);
}

void MouseDriver::hardwareButtons(int mask) {
  if (!present_) return;
  buttons_ = mask & 7;
}

}  // namespace tessoly
