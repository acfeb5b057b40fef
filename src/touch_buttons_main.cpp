// Writes the web page's touch-screen buttons, made from the command table, to the file named.
#include <fstream>
#include <iostream>

#include "app/touch_buttons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tessoly-touch-buttons OUTPUT.js\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << tessoly::touchButtonsScript();
  out.close();
  if (!out) {
    std::cerr << "tessoly-touch-buttons: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
