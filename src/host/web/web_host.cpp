#include "host/web/web_host.h"

#include <algorithm>

#include "host/common/frame_pixels.h"
#include "host/web/page_bridge.h"
#include "platform/program_end.h"

namespace tessoly::web {

WebHost::WebHost() {
  const FrameSize largest = frameSize(DisplayMode::Text);
  pixels_.reset(new std::uint32_t[static_cast<std::size_t>(largest.width) * largest.height]);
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
      case PageInput::Kind::Move: {
        const int oldX = pc.mouse.x(), oldY = pc.mouse.y();
        pc.mouse.hardwareMove(std::clamp(input.x, 0, kScreenWidth - 1), std::clamp(input.y, 0, kScreenHeight - 1));
        if (pc.mouse.x() != oldX || pc.mouse.y() != oldY) return;
        break;
      }
      case PageInput::Kind::Buttons:
        pc.mouse.hardwareButtons(input.buttons & 7);
        return;
      case PageInput::Kind::Pointer:
        if (input.finger != fingerPoints_) shown_->forget();
        fingerPoints_ = input.finger;
        break;
      case PageInput::Kind::Quit:
        throw QuitRequested{};
    }
  }
}

void WebHost::wait(Pc&, WaitReason) {
  if (inputPending()) return;
  sleepUntilInput();
}

void WebHost::present(const Pc& pc) {
  // The closing screen of a page that goes away would only hold up the page that comes next.
  if (pageLeaving()) return;
  if (!shown_->differsFrom(pc)) return;
  const FrameSize size = frameSize(pc.displayMode);
  // A finger covers the place it points at: the arrow drawn there would only hide the picture.
  if (fingerPoints_ && pc.displayMode == DisplayMode::Graphics)
    renderScreen(pc, pc.kit.screenWithoutCursor(), pixels_.get(), size.width, PixelOrder::Abgr);
  else
    renderFrame(pc, pixels_.get(), size.width, PixelOrder::Abgr);
  showFrame(pixels_.get(), size.width, size.height);
  shown_->remember(pc);
  ++presents_;
}

}  // namespace tessoly::web
