#pragma once
// The frame that a host shows: the graphics screen through the palette, or the 80x25 text screen
// drawn with the 8x16 cell font in the 16 text colours. Shared by the window and the PNG writer.
#include <array>
#include <cstdint>

#include "platform/pc.h"

namespace tessoly {

struct FrameSize {
  int width = 0;
  int height = 0;
};

// 320x200 for the graphics screen, 640x400 (80x25 cells of 8x16) for the text screen.
FrameSize frameSize(DisplayMode mode);

// The colour of a text attribute (0 to 15) as 0xFFRRGGBB.
std::uint32_t textColour(int index);

// How a host wants a pixel's channels in its 32-bit word: 0xAARRGGBB (the window's texture, the PNG
// writer), or 0xAABBGGRR for a canvas, whose bytes in memory are R, G, B, A.
enum class PixelOrder { Argb, Abgr };

// Writes the frame, frameSize(pc.displayMode) pixels in `order`, rows `pitch` pixels apart.
void renderFrame(const Pc& pc, std::uint32_t* pixels, int pitch, PixelOrder order = PixelOrder::Argb);
// The same for the graphics screen `screen`, drawn through the PC's palette.
void renderScreen(const Pc& pc, const Screen::Pixels& screen, std::uint32_t* pixels, int pitch,
                  PixelOrder order = PixelOrder::Argb);

// The frame a host showed last, so that it can skip a present that would show the same picture.
class ShownFrame {
 public:
  // True when the PC's display differs from the frame remembered (or none was remembered yet).
  bool differsFrom(const Pc& pc) const;
  void remember(const Pc& pc);
  // The next comparison finds a difference whatever the PC shows.
  void forget() { valid_ = false; }

 private:
  bool valid_ = false;
  DisplayMode mode_ = DisplayMode::Graphics;
  Screen::Pixels screen_{};
  VgaDac::Entries palette_{};
  std::array<TextScreen::Cell, TextScreen::kColumns * TextScreen::kRows> text_{};
};

}  // namespace tessoly
