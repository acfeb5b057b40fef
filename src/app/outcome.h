#pragma once
// How the program ended, in the form the window, the web page and the tests show it.
#include <string>
#include <vector>

#include "state/editor.h"

namespace tessoly {

struct Outcome {
  int exitStatus = 0;
  // The closing screen's lines for a terminal, trailing blanks removed; empty when an error ended
  // the program.
  std::vector<std::string> closingText;
  // "tessoly: fontdata.dat: File not found" for the error that ended the program, and a line for a
  // failed hand-back of the loaded set; empty when nothing failed.
  std::vector<std::string> errorText;
};

// Runs the editor to its end, however it comes, and says how it ended:
// - the closing screen's key: its status and the closing lines;
// - a quit request from the host (window closed, SIGINT, SIGTERM): the loaded set handed back, the
//   closing screen shown without a key, status 0 and the closing lines;
// - an error that ends the program: the loaded set handed back, status 1 and the error.
// A failed hand-back never hides the end: its error is added to errorText.
// `setToOpen`, when not empty, is loaded at start (see runEditor).
Outcome runProgram(Editor& editor, const std::string& setToOpen = {});

}  // namespace tessoly
