// make_palette OUTPUT: writes the editor's start-up palette (data/alt.pal).
#include <exception>
#include <iostream>

#include "palette_design.h"
#include "tool_files.h"

// Any argument count other than one output path is a usage error, which exits with status 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_palette OUTPUT\n";
    return 2;
  }
  try {
    using namespace tessoly::tools;
    // Builds the palette, encodes it to 1536 bytes and writes it; a throw from any of these steps
    // exits with status 1.
    writeFileBytes(argv[1], encodePaletteFile(startupPalette()));
  } catch (const std::exception& error) {
    std::cerr << "make_palette: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
