#include "convert/commands.h"

namespace tessoly::convert {

void convertPalette(ConvertContext& context, const PaletteOptions& options) {
  PaletteFormat from = PaletteFormat::Tessoly;
  const Palette palette = readPaletteFile(context.files, options.input, options.from, &from);
  writePaletteFile(context.files, options.output, palette, options.to);
  context.out << options.output << ": " << paletteFormatName(options.to) << " palette from " << options.input << " ("
              << paletteFormatName(from) << ")\n";
}

}  // namespace tessoly::convert
