#pragma once
// What the emulated PC needs of whatever realises it: an SDL window for users, a script for tests.
#include <chrono>

#include "platform/program_end.h"

namespace tessoly {

class Pc;

enum class WaitReason {
  Idle,     // the main loop found nothing to do
  Command,  // a command waits for a key (a prompt, a message, the help screen, the closing screen)
};

class Host {
 public:
  virtual ~Host() = default;
  // Moves pending host input into the PC: key strings into its keyboard, pointer moves and button
  // changes into its mouse driver. Throws QuitRequested when the host wants the program to end.
  virtual void pump(Pc& pc) = 0;
  // Blocks until host input is pending. The editor has no timers: nothing can change until input
  // comes, so an idle program costs nothing. May throw QuitRequested.
  virtual void wait(Pc& pc, WaitReason reason) = 0;
  // As wait, but for at most `timeout`: true when input may be pending, false when the time ran
  // out first. Only the live link asks for it, to write its files once a burst of changes is over;
  // a host without a clock just waits.
  virtual bool waitFor(Pc& pc, WaitReason reason, std::chrono::milliseconds timeout) {
    (void)timeout;
    wait(pc, reason);
    return true;
  }
  // Shows the current frame (screen or text screen, through the palette) if it changed.
  virtual void present(const Pc& pc) = 0;
  // The time since some fixed moment. Read only when input arrives (a press and its release tell a
  // long press from a tap), never polled. A host whose time is scripted (the tests) gives its own.
  virtual std::chrono::milliseconds now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }
};

}  // namespace tessoly
