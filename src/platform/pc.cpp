#include "platform/pc.h"

#include <utility>

namespace tessoly {

Pc::Pc(Host& host, std::filesystem::path folder)
    : files(std::move(folder)), kit(screen, dac, mouse, files), host_(host) {}

std::string Pc::pollKey() {
  host_.pump(*this);
  return keyboard.take();
}

std::string Pc::waitKey() {
  for (;;) {
    std::string key = pollKey();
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
