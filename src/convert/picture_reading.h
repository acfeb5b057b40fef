#pragma once
// What from-png and from-pcx share: a picture's pixels taken to colour indices of the set's
// palette (or as they stand), the refusals that name the first pixel whose colour the palette
// lacks or the transparent pixels no index is known for, the notes on colours the picture could
// not tell apart, and how the report says which was done.
#include <optional>
#include <string>
#include <vector>

#include "convert/colour_matching.h"
#include "convert/commands.h"
#include "convert/sheet_layer.h"

namespace tessoly::convert {

struct ColourSource {
  PixelReading reading = PixelReading::ByColour;
  PaletteSource palette;            // the palette looked in, unless the indices are read as they stand
  std::optional<int> transparent;   // the index of fully transparent pixels
};

// The palette named, or the set's default one.
ColourSource colourSourceFor(ConvertContext& context, const std::string& set, const std::optional<std::string>& palette,
                             PixelReading reading);

// The files read: the picture, and the palette when one is (standard input left out).
std::vector<std::string> inputsOf(const std::string& picture, const ColourSource& source);

// The picture's pixels as colour indices; an indexed picture is required for reading the indices
// as they stand. Failures name the picture.
IndexedPixels readPixels(ConvertContext& context, const std::string& pictureName, const Picture& picture,
                         const ColourSource& source);

// Fails, naming the first pixel and its colour, when pixels of the first `tiles` places have a
// colour the palette lacks and the nearest is not asked for, or are transparent while no index
// is known for them (`howToSay` tells the options that say it); tells on `err` how many pixels
// had a colour that several entries share and which was taken. Returns the number of pixels that
// took the nearest colour.
std::int64_t checkColours(ConvertContext& context, const std::string& pictureName, const Picture& picture,
                          const IndexedPixels& pixels, std::int64_t tiles, const ColourSource& source,
                          const std::string& howToSay);

// " by the colours of alt.pal, 12 pixels took the nearest colour of alt.pal", or ", colour
// indices as they stand", for the report.
std::string readingReport(const ColourSource& source, std::int64_t moved);

}  // namespace tessoly::convert
