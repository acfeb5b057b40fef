#include "convert/picture_reading.h"

#include "convert/convert_errors.h"
#include "convert/tile_sheet.h"

namespace tessoly::convert {

ColourSource colourSourceFor(ConvertContext& context, const std::string& set, const std::optional<std::string>& palette,
                             PixelReading reading) {
  if (reading == PixelReading::Indices) return {reading, {}};
  return {reading, paletteNameForSet(context, set, palette)};
}

std::vector<std::string> inputsOf(const std::string& picture, const ColourSource& source) {
  if (source.paletteName.empty()) return {picture};
  return {picture, source.paletteName};
}

IndexedPixels readPixels(ConvertContext& context, const std::string& pictureName, const Picture& picture,
                         const ColourSource& source) {
  if (source.reading != PixelReading::Indices) return indicesByColour(picture, readPaletteFor(context, source.paletteName));
  if (!picture.indexed) {
    throw ConvertError(pictureName + ": the image has no colour indices to keep (it is not indexed colour); without "
                       "--indices its colours are looked up in the palette");
  }
  return indicesAsTheyStand(picture);
}

std::int64_t checkColours(const std::string& pictureName, const Picture& picture, const IndexedPixels& pixels,
                          std::int64_t tiles, const ColourSource& source) {
  if (source.reading == PixelReading::Indices) return 0;
  const UnmatchedPixels unmatched = unmatchedPixels(pixels, tiles);
  if (unmatched.count > 0 && source.reading != PixelReading::Nearest) {
    throw ConvertError(pictureName + ": " + placeOfPixel(pixels.width, unmatched.pixel) + " is " +
                       describePixelColour(picture, unmatched.pixel) + ", a colour " + source.paletteName +
                       " does not hold; " + std::to_string(unmatched.count) +
                       (unmatched.count == 1 ? " pixel differs" : " pixels differ") +
                       " from its colours (--nearest takes the nearest colour, --palette names another palette)");
  }
  return unmatched.count;
}

std::string readingReport(const ColourSource& source, std::int64_t moved) {
  if (source.reading == PixelReading::Indices) return ", colour indices as they stand";
  std::string report = " by the colours of " + source.paletteName;
  if (moved > 0) {
    report += ", " + std::to_string(moved) + (moved == 1 ? " pixel took" : " pixels took") + " the nearest colour of " +
              source.paletteName;
  }
  return report;
}

}  // namespace tessoly::convert
