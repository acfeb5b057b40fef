#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/default_palette.h"

namespace tessoly::convert {

std::string paletteNameForSet(ConvertContext& context, const std::string& set, const std::optional<std::string>& named) {
  if (named) return *named;
  if (auto found = findDefaultPalette(context.files, set, context.programPath)) return *found;
  throw ConvertError("no alt.pal beside " + set + " nor among Tessoly's shipped data; name one with --palette");
}

void tellNote(ConvertContext& context, const std::string& name, const std::string& note) {
  if (!note.empty()) context.err << "tessoly-convert: note: " << name << ": " << note << "\n";
}

Palette readPaletteFor(ConvertContext& context, const std::string& name) {
  const PaletteRead read = readPaletteFile(context.files, name);
  tellNote(context, name, read.note);
  return read.palette;
}

}  // namespace tessoly::convert
