#pragma once
// The 320x200 screen memory of the VGA graphics mode: one byte a pixel, a colour index.
#include <array>
#include <cstdint>

namespace tessoly {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

class Screen {
 public:
  using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

  static bool inside(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

  // Pixels outside the screen read as 0 and are not written.
  std::uint8_t get(int x, int y) const { return inside(x, y) ? pixels_[y * kScreenWidth + x] : 0; }
  void set(int x, int y, std::uint8_t colour) {
    if (inside(x, y)) pixels_[y * kScreenWidth + x] = colour;
  }
  void clear(std::uint8_t colour = 0) { pixels_.fill(colour); }

  const Pixels& pixels() const { return pixels_; }
  Pixels& pixels() { return pixels_; }

 private:
  Pixels pixels_{};
};

}  // namespace tessoly
