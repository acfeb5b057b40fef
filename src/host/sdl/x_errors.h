#pragma once

namespace tessoly::sdl {

// Keeps an error answer of the X server from ending the program; to be called before SDL opens
// the display. Does nothing without a display named or without Xlib.
void handleXErrors();

}  // namespace tessoly::sdl
