#include "platform/pc.h"

#include <utility>

namespace tessoly {

Pc::Pc(Host& host, std::filesystem::path folder)
    : files(std::move(folder)), kit(screen, dac, mouse, files), host_(host) {}

KeyString Pc::pollKey() {
  host_.pump(*this);
  return keyboard.take();
}

KeyString Pc::waitKey() {
  for (;;) {
    KeyString key = pollKey();
    if (!key.empty()) return key;
    waitForInput();
  }
}

void Pc::waitForInput() {
  present();
  host_.wait(*this, WaitReason::Command);
}

void Pc::idle() {
  if (!keyboard.empty()) return;
  present();
  host_.wait(*this, WaitReason::Idle);
}

void Pc::present() { host_.present(*this); }

void Pc::setTextMode() {
  displayMode = DisplayMode::Text;
  textScreen.clear();
}

}  // namespace tessoly
