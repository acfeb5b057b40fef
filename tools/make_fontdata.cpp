// make_fontdata SOURCE OUTPUT: turns the glyph pictures of SOURCE (data/font6x8.txt) into the
// font file the editor reads (data/fontdata.dat).
#include <exception>
#include <iostream>

#include "font_source.h"
#include "tool_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_fontdata SOURCE OUTPUT\n";
    return 2;
  }
  try {
    using namespace tessoly::tools;
    const std::string text = renderFontData(parseFontSource(readFileText(argv[1])));
    writeFileBytes(argv[2], std::vector<std::uint8_t>(text.begin(), text.end()));
  } catch (const std::exception& error) {
    std::cerr << "make_fontdata: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
