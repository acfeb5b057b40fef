#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/default_palette.h"

namespace tessoly::convert {

Palette paletteForSet(ConvertContext& context, const std::string& set, const std::optional<std::string>& named,
                      std::string& usedName) {
  if (named) {
    usedName = *named;
  } else if (auto found = findDefaultPalette(context.files, set, context.programPath)) {
    usedName = *found;
  } else {
    throw ConvertError("no alt.pal beside " + set + " nor among Tessoly's shipped data; name one with --palette");
  }
  return readPaletteFile(context.files, usedName);
}

}  // namespace tessoly::convert
