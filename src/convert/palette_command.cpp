/*
 * Carries out the palette command. It checks the output name before anything is read, reads the
 * input and detects its format unless one is given, encodes the palette in the target format,
 * writes it and reports both formats.
 */
#include "convert/commands.h"
#include "convert/file_access.h"

namespace tessoly::convert {

void convertPalette(ConvertContext& context, const PaletteOptions& options) {
  // The standard stream has no name to check, and the input is passed only when it is a named
  // file.
  if (options.output != kStandardStream) {
    std::vector<std::string> inputs;
    if (options.input != kStandardStream) inputs.push_back(options.input);
    checkOutput(context.files, options.output, kindOf(options.to), options.anyName, inputs);
  }
  const PaletteRead read = readPaletteBytes(options.input, readInput(context, options.input), options.from);
  tellNote(context, options.input, read.note);
  const std::vector<std::uint8_t> bytes = encodePalette(read.palette, options.to, options.output);
  // This step gets the encoded bytes before anything is written, together with options.force.
  refuseToLoseContent(context, options.output, bytes, "other colours than " + options.input + "'s", options.force);
  writeOutput(context, options.output, bytes);
  report(context) << options.output << ": " << paletteFormatName(options.to) << " palette from " << options.input
                  << " (" << paletteFormatName(read.format) << ")\n";
}

}  // namespace tessoly::convert
