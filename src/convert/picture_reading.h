#pragma once
// What from-png and from-pcx share: a picture's pixels taken to colour indices of the set's
// palette (or as they stand), and the refusal that names the first pixel whose colour the
// palette lacks.
#include <string>

#include "convert/colour_matching.h"
#include "convert/commands.h"
#include "convert/picture.h"

namespace tessoly::convert {

// The picture's pixels as colour indices, read as the options say. By colour, the palette is
// `paletteName`'s; an indexed picture is required for reading the indices as they stand.
IndexedPixels readPixels(ConvertContext& context, const Picture& picture, PixelReading reading,
                         const std::string& paletteName);

// Fails, naming the first pixel and its colour, when pixels of the first `tiles` places have a
// colour the palette lacks and the options do not ask for the nearest; otherwise returns their
// number (0 when the indices were read as they stand).
std::int64_t checkColours(const std::string& pictureName, const Picture& picture, const IndexedPixels& pixels,
                          std::int64_t tiles, PixelReading reading, const std::string& paletteName);

// ", 12 pixels took the nearest colour of alt.pal" or nothing, for the report.
std::string movedPixelsReport(std::int64_t moved, const std::string& paletteName);

}  // namespace tessoly::convert
