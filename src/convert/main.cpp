// tessoly-convert: Tessoly's tile sets, palettes and tiles to and from PNG tile sheets, GIMP,
// JASC and .hex palettes and PCX images.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "convert/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Past the file size limit (ulimit -f) a write fails with its message instead of ending the
  // program, and the old file stays as it was.
  std::signal(SIGXFSZ, SIG_IGN);
  tessoly::FileSystem files(".");
  const int status = tessoly::convert::runConverter(arguments, files, std::cin, std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? status : (status == 0 ? 1 : status);
}
