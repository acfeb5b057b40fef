#include "host/sdl/x_errors.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace tessoly::sdl {

namespace {

// SDL wakes its own wait for events by sending an event to its window over a second connection to
// the X server. At the end of a run the window can be gone before that event arrives; the server
// answers BadWindow, and Xlib's default handler would end the program with status 1 after all its
// work is done. No error of a request is worth ending the editor for: it is told and left.
int reportXError(Display*, XErrorEvent* error) {
  const bool lateWakeUp = error->error_code == BadWindow && error->request_code == X_SendEvent;
  if (!lateWakeUp)
    std::fprintf(stderr, "tessoly: X error %d of request %d, ignored\n", error->error_code, error->request_code);
  return 0;
}

void (*keepWorkOnLoss)() = nullptr;

// Xlib calls this once the connection is gone and ends the program when it returns: the work is
// put away first, as at any other ending.
int displayLost(Display*) {
  std::fprintf(stderr, "tessoly: the connection to the display was lost\n");
  if (keepWorkOnLoss) keepWorkOnLoss();
  return 0;
}

}  // namespace

void onDisplayLost(void (*keepWork)()) { keepWorkOnLoss = keepWork; }

// Set before SDL opens the display: SDL keeps the handler it finds and hands errors on to it. SDL
// loads Xlib itself at run time, so the program does not link it: the handle taken here keeps the
// library, and so the handler, in place until the program ends.
void handleXErrors() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  static void* const xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return;
  using SetHandler = XErrorHandler (*)(XErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"))) set(reportXError);
  using SetIoHandler = XIOErrorHandler (*)(XIOErrorHandler);
  if (auto set = reinterpret_cast<SetIoHandler>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"))) set(displayLost);
}

}  // namespace tessoly::sdl

#else

namespace tessoly::sdl {
void handleXErrors() {}
void onDisplayLost(void (*)()) {}
}  // namespace tessoly::sdl

#endif
