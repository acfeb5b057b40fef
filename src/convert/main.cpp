// tessoly-convert: Tessoly's tile sets, palettes and tiles to and from PNG tile sheets, GIMP and
// JASC palettes and PCX images.
#include <iostream>
#include <string>
#include <vector>

#include "convert/command_line.h"
#include "convert/default_palette.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  tessoly::FileSystem files(".");
  const int status = tessoly::convert::runConverter(arguments, files, tessoly::convert::locateProgram(argv[0]),
                                                    std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? status : (status == 0 ? 1 : status);
}
