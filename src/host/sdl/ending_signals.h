#pragma once
// While an EndingSignals lives, every signal that would end the program (SIGINT, SIGTERM, the
// terminal closing, Ctrl+\, the user's own signals, timers, a broken pipe, the CPU limit, a power
// failure) becomes an SDL_QUIT event, so that the program ends the way closing its window ends it
// and puts the work away first. A signal that was ignored when the program started (as `nohup`
// ignores the terminal closing) stays ignored.
//
// SDL's own handlers (which the host turns off) only set a flag that SDL reads when it next pumps
// events: a signal that came just after that pump, while SDL_WaitEvent was about to block, waited
// for the next X event. Here the handler wakes a thread of ours, and that thread pushes the event,
// which wakes a waiting SDL_WaitEvent at any moment and whichever thread the signal interrupted.
#include <thread>

namespace tessoly::sdl {

class EndingSignals {
 public:
  EndingSignals();
  ~EndingSignals();  // puts the handlers that were there before back
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

 private:
  std::thread watcher_;
};

}  // namespace tessoly::sdl
