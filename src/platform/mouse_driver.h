#pragma once
// The mouse driver: the pointer position within its range, the buttons held, and the callback
// that the graphics kit installs so that it can move the cursor whenever the pointer moves.
#include <cstdint>
#include <functional>

namespace tessoly {

class MouseDriver {
 public:
  // Whether a mouse (and so a driver) exists. The SDL host always has one; tests may turn it off.
  bool present() const { return present_; }
  void setPresent(bool present) { present_ = present; }

  // Driver calls, made by the graphics kit.
  void reset();  // pointer to (0, 0), no buttons, no callback, full screen range
  void setRange(int x1, int y1, int x2, int y2);
  void setPosition(int x, int y);  // clamped to the range; runs the callback
  void setCallback(std::function<void()> onMove) { onMove_ = std::move(onMove); }

  int x() const { return x_; }
  int y() const { return y_; }
  int buttons() const { return buttons_; }

  // Hardware events, delivered by the host: an absolute screen position and the button mask
  // (1 left, 2 right, 4 middle). Ignored while no mouse is present.
  void hardwareMove(int x, int y);
  void hardwareButtons(int mask);

 private:
  bool present_ = true;
  int x_ = 0, y_ = 0, buttons_ = 0;
  int minX_ = 0, minY_ = 0, maxX_ = 319, maxY_ = 199;
  std::function<void()> onMove_;
};

}  // namespace tessoly
