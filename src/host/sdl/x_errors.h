#pragma once

namespace tessoly::sdl {

// Keeps an error answer of the X server from ending the program; to be called before SDL opens
// the display. Does nothing without a display named or without Xlib.
void handleXErrors();

// What to do when the connection to the X server is lost (the server ended, the session closed),
// before the program ends: Xlib ends it when this returns.
void onDisplayLost(void (*keepWork)());

}  // namespace tessoly::sdl
