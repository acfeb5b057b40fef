#pragma once
// What from-png and from-pcx share: a picture's pixels taken to colour indices of the set's
// palette (or as they stand), the refusal that names the first pixel whose colour the palette
// lacks, and how the report says which was done.
#include <optional>
#include <string>
#include <vector>

#include "convert/colour_matching.h"
#include "convert/commands.h"
#include "convert/picture.h"

namespace tessoly::convert {

struct ColourSource {
  PixelReading reading = PixelReading::ByColour;
  std::string paletteName;  // the palette looked in; empty when the indices are read as they stand
};

// The palette named, or the set's default one; none when the indices are read as they stand.
ColourSource colourSourceFor(ConvertContext& context, const std::string& set, const std::optional<std::string>& palette,
                             PixelReading reading);

// The files read: the picture, and the palette when one is.
std::vector<std::string> inputsOf(const std::string& picture, const ColourSource& source);

// The picture's pixels as colour indices; an indexed picture is required for reading the indices
// as they stand. Failures name the picture.
IndexedPixels readPixels(ConvertContext& context, const std::string& pictureName, const Picture& picture,
                         const ColourSource& source);

// Fails, naming the first pixel and its colour, when pixels of the first `tiles` places have a
// colour the palette lacks and the nearest is not asked for; otherwise returns their number.
std::int64_t checkColours(const std::string& pictureName, const Picture& picture, const IndexedPixels& pixels,
                          std::int64_t tiles, const ColourSource& source);

// " by the colours of alt.pal, 12 pixels took the nearest colour of alt.pal", or ", colour
// indices as they stand", for the report.
std::string readingReport(const ColourSource& source, std::int64_t moved);

}  // namespace tessoly::convert
