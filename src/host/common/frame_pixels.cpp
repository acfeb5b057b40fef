#include "host/common/frame_pixels.h"

#include <array>

#include "platform/kit_font.h"

namespace tessoly {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// The 16 colours of the colour text mode, brown included.
constexpr std::array<std::uint32_t, 16> kTextColours = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

// The colour 0xFFRRGGBB as a pixel in `order`: the order is set in the few colours, not in every pixel.
constexpr std::uint32_t inOrder(std::uint32_t argb, PixelOrder order) {
  if (order == PixelOrder::Argb) return argb;
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

void renderText(const Pc& pc, std::uint32_t* pixels, int pitch, PixelOrder order) {
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const TextScreen::Cell& cell = pc.textScreen.cell(column, row);
      const std::uint32_t ink = inOrder(textColour(cell.foreground), order);
      const std::uint32_t paper = inOrder(textColour(cell.background & 7), order);  // no bright backgrounds
      for (int r = 0; r < kCellHeight; ++r) {
        const std::uint8_t bits = textGlyphRow(cell.character, r);
        std::uint32_t* out = pixels + (row * kCellHeight + r) * pitch + column * kCellWidth;
        for (int c = 0; c < kCellWidth; ++c) out[c] = (bits & (0x80 >> c)) ? ink : paper;
      }
    }
  }
}

}  // namespace

FrameSize frameSize(DisplayMode mode) {
  if (mode == DisplayMode::Text) return {TextScreen::kColumns * kCellWidth, TextScreen::kRows * kCellHeight};
  return {kScreenWidth, kScreenHeight};
}

std::uint32_t textColour(int index) { return kTextColours[index & 15]; }

void renderScreen(const Pc& pc, const Screen::Pixels& screen, std::uint32_t* pixels, int pitch, PixelOrder order) {
  std::array<std::uint32_t, 256> colours;
  for (int i = 0; i < 256; ++i) {
    const VgaDac::Entry& e = pc.dac.entry(i);
    colours[i] = inOrder(0xFF000000u | (std::uint32_t{sixToEightBits(e[0])} << 16) |
                             (std::uint32_t{sixToEightBits(e[1])} << 8) | sixToEightBits(e[2]),
                         order);
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* in = screen.data() + y * kScreenWidth;
    std::uint32_t* out = pixels + y * pitch;
    for (int x = 0; x < kScreenWidth; ++x) out[x] = colours[in[x]];
  }
}

void renderFrame(const Pc& pc, std::uint32_t* pixels, int pitch, PixelOrder order) {
  if (pc.displayMode == DisplayMode::Text)
    renderText(pc, pixels, pitch, order);
  else
    renderScreen(pc, pc.screen.pixels(), pixels, pitch, order);
}

namespace {

bool sameCell(const TextScreen::Cell& a, const TextScreen::Cell& b) {
  return a.character == b.character && a.foreground == b.foreground && a.background == b.background;
}

}  // namespace

bool ShownFrame::differsFrom(const Pc& pc) const {
  if (!valid_ || mode_ != pc.displayMode) return true;
  if (pc.displayMode == DisplayMode::Graphics) return screen_ != pc.screen.pixels() || palette_ != pc.dac.entries();
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      if (!sameCell(text_[row * TextScreen::kColumns + column], pc.textScreen.cell(column, row))) return true;
    }
  }
  return false;
}

void ShownFrame::remember(const Pc& pc) {
  valid_ = true;
  mode_ = pc.displayMode;
  if (pc.displayMode == DisplayMode::Graphics) {
    screen_ = pc.screen.pixels();
    palette_ = pc.dac.entries();
  } else {
    for (int row = 0; row < TextScreen::kRows; ++row)
      for (int column = 0; column < TextScreen::kColumns; ++column)
        text_[row * TextScreen::kColumns + column] = pc.textScreen.cell(column, row);
  }
}

}  // namespace tessoly
