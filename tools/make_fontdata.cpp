// make_fontdata SOURCE OUTPUT: turns the glyph pictures of SOURCE (data/font6x8.txt) into the
// font file the editor reads (data/fontdata.dat).
// make_fontdata --kit SOURCE OUTPUT: turns the kit font's pictures (data/kitfont8x14.txt) into the
// rows compiled into the graphics kit (src/platform/kit_font_rows.inc).
#include <exception>
#include <iostream>
#include <string>

#include "font_source.h"
#include "tool_files.h"

int main(int argc, char** argv) {
  const bool kit = argc == 4 && std::string(argv[1]) == "--kit";
  if (argc != 3 && !kit) {
    std::cerr << "usage: make_fontdata [--kit] SOURCE OUTPUT\n";
    return 2;
  }
  try {
    using namespace tessoly::tools;
    const char* source = argv[kit ? 2 : 1];
    const char* output = argv[kit ? 3 : 2];
    const std::string text = kit ? renderGlyphRows(parseFontSource(readFileText(source), kKitFont), kKitFont)
                                 : renderFontData(parseFontSource(readFileText(source), kEditorFont));
    writeFileBytes(output, std::vector<std::uint8_t>(text.begin(), text.end()));
  } catch (const std::exception& error) {
    std::cerr << "make_fontdata: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
