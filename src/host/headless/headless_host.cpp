#include "host/headless/headless_host.h"

#include "platform/pc.h"
#include "platform/program_end.h"

namespace tessoly {

void HeadlessHost::type(const std::string& text) {
  for (char c : text) key(std::string(1, c));
}

void HeadlessHost::pump(Pc& pc) {
  // One event a pump, so that each key and each mouse change meets its own poll.
  if (script_.empty()) return;
  Event event = std::move(script_.front());
  script_.pop_front();
  switch (event.kind) {
    case Event::Kind::Key:
      pc.keyboard.push(std::move(event.key));
      break;
    case Event::Kind::Move:
      pc.mouse.hardwareMove(event.x, event.y);
      break;
    case Event::Kind::Buttons:
      pc.mouse.hardwareButtons(event.buttons);
      break;
    case Event::Kind::Tick:
      break;
    case Event::Kind::Time:
      clock_ += event.time;
      break;
    case Event::Kind::Quit:
      throw QuitRequested{};
  }
}

void HeadlessHost::wait(Pc&, WaitReason reason) {
  if (script_.empty()) throw ScriptExhausted{reason == WaitReason::Idle};
}

bool HeadlessHost::waitFor(Pc&, WaitReason, std::chrono::milliseconds) { return !script_.empty(); }

void HeadlessHost::present(const Pc&) { ++presents_; }

}  // namespace tessoly
