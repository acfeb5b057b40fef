#include "host/web/web_host.h"

#include <algorithm>

#include "host/headless/frame_pixels.h"
#include "host/web/page_bridge.h"

namespace tessoly::web {

namespace {

bool sameCell(const TextScreen::Cell& a, const TextScreen::Cell& b) {
  return a.character == b.character && a.foreground == b.foreground && a.background == b.background;
}

// 0xFFRRGGBB as the canvas wants it in memory: bytes R, G, B, A, which is 0xAABBGGRR.
constexpr std::uint32_t canvasOrder(std::uint32_t argb) {
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

}  // namespace

WebHost::WebHost() {
  const FrameSize largest = frameSize(DisplayMode::Text);
  pixels_.resize(static_cast<std::size_t>(largest.width) * largest.height);
}

void WebHost::pump(Pc& pc) {
  for (;;) {
    const PageInput input = takeInput();
    switch (input.kind) {
      case PageInput::Kind::None:
        return;
      case PageInput::Kind::Key:
        pc.keyboard.push(input.key);
        break;
      case PageInput::Kind::Move:
        pc.mouse.hardwareMove(std::clamp(input.x, 0, kScreenWidth - 1), std::clamp(input.y, 0, kScreenHeight - 1));
        break;
      case PageInput::Kind::Buttons:
        pc.mouse.hardwareButtons(input.buttons & 7);
        return;
    }
  }
}

void WebHost::wait(Pc&, WaitReason) {
  if (inputPending()) return;
  if (beforeSleep_) beforeSleep_();
  sleepUntilInput();
}

bool WebHost::frameChanged(const Pc& pc) const {
  const ShownFrame& s = *shown_;
  if (!s.valid || s.mode != pc.displayMode) return true;
  if (pc.displayMode == DisplayMode::Graphics)
    return s.screen != pc.screen.pixels() || s.palette != pc.dac.entries();
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      if (!sameCell(s.text[row * TextScreen::kColumns + column], pc.textScreen.cell(column, row))) return true;
    }
  }
  return false;
}

void WebHost::remember(const Pc& pc) {
  ShownFrame& s = *shown_;
  s.valid = true;
  s.mode = pc.displayMode;
  if (pc.displayMode == DisplayMode::Graphics) {
    s.screen = pc.screen.pixels();
    s.palette = pc.dac.entries();
  } else {
    for (int row = 0; row < TextScreen::kRows; ++row)
      for (int column = 0; column < TextScreen::kColumns; ++column)
        s.text[row * TextScreen::kColumns + column] = pc.textScreen.cell(column, row);
  }
}

void WebHost::present(const Pc& pc) {
  if (!frameChanged(pc)) return;
  const FrameSize size = frameSize(pc.displayMode);
  renderFrame(pc, pixels_.data(), size.width);
  const std::size_t count = static_cast<std::size_t>(size.width) * size.height;
  for (std::size_t i = 0; i < count; ++i) pixels_[i] = canvasOrder(pixels_[i]);
  showFrame(pixels_.data(), size.width, size.height);
  remember(pc);
  ++presents_;
}

}  // namespace tessoly::web
