#pragma once
// How a program on the emulated PC ends. Neither derives from std::exception, so that a command
// catching file errors can never swallow the end of the program by accident.
namespace tessoly {

// The host asks the program to end: the window was closed, or a signal that ends programs came.
struct QuitRequested {};

// The program has finished normally (the closing screen's key was pressed).
struct ProgramEnded {
  int status = 0;
};

}  // namespace tessoly
