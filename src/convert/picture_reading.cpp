#include "convert/picture_reading.h"

#include "convert/convert_errors.h"
#include "convert/tile_sheet.h"

namespace tessoly::convert {

IndexedPixels readPixels(ConvertContext& context, const Picture& picture, PixelReading reading,
                         const std::string& paletteName) {
  if (reading != PixelReading::Indices) return indicesByColour(picture, readPaletteFor(context, paletteName));
  if (!picture.indexed) {
    throw ConvertError("the image has no colour indices to keep (it is not indexed colour); without --indices its "
                       "colours are looked up in the palette");
  }
  return indicesAsTheyStand(picture);
}

std::int64_t checkColours(const std::string& pictureName, const Picture& picture, const IndexedPixels& pixels,
                          std::int64_t tiles, PixelReading reading, const std::string& paletteName) {
  if (reading == PixelReading::Indices) return 0;
  const UnmatchedPixels unmatched = unmatchedPixels(pixels, tiles);
  if (unmatched.count > 0 && reading != PixelReading::Nearest) {
    throw ConvertError(pictureName + ": " + placeOfPixel(pixels.width, unmatched.pixel) + " is " +
                       describePixelColour(picture, unmatched.pixel) + ", a colour " + paletteName + " does not hold; " +
                       std::to_string(unmatched.count) + (unmatched.count == 1 ? " pixel differs" : " pixels differ") +
                       " from its colours (--nearest takes the nearest colour, --palette names another palette)");
  }
  return unmatched.count;
}

std::string movedPixelsReport(std::int64_t moved, const std::string& paletteName) {
  if (moved == 0) return {};
  return ", " + std::to_string(moved) + (moved == 1 ? " pixel took" : " pixels took") + " the nearest colour of " +
         paletteName;
}

}  // namespace tessoly::convert
