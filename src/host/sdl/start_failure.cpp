#include "host/sdl/start_failure.h"

#include <SDL.h>

#include <iostream>

namespace tessoly::sdl {

void sayStartFailure(const std::string& text, bool inMessageBox) {
  std::cerr << text << '\n';
  // Without a display the box cannot show either; standard error has said it.
  if (inMessageBox) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tessoly", text.c_str(), nullptr);
}

}  // namespace tessoly::sdl
