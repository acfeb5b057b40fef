#include "convert/commands.h"
#include "convert/file_access.h"

namespace tessoly::convert {

void convertPalette(ConvertContext& context, const PaletteOptions& options) {
  checkOutput(context.files, options.output, kindOf(options.to), options.force, {options.input});
  const PaletteRead read = readPaletteFile(context.files, options.input, options.from);
  tellNote(context, options.input, read.note);
  writePaletteFile(context.files, options.output, read.palette, options.to);
  context.out << options.output << ": " << paletteFormatName(options.to) << " palette from " << options.input << " ("
              << paletteFormatName(read.format) << ")\n";
}

}  // namespace tessoly::convert
