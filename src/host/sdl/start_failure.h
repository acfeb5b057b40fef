#pragma once
// Why the program could not start, said before any window opens.
#include <string>

namespace tessoly::sdl {

// Writes the text on standard error, and with inMessageBox shows it in a message box too, which
// waits until it is closed: a launch from the desktop has no terminal to show standard error.
void sayStartFailure(const std::string& text, bool inMessageBox);

}  // namespace tessoly::sdl
