/*
 * Shared steps for turning a picture into a set's colour indices. colourSourceFor fixes the
 * reading mode and palette, and inputsOf lists the files to pass to output checks. readPixels maps
 * the pixels by colour, or keeps an indexed picture's indices. checkColours refuses unmatched
 * pixels and transparent pixels with no known index, and notes colours that several entries share.
 * readingReport then words what was done. The ColourSource built first is handed to each later
 * step.
 */
#include "convert/picture_reading.h"

#include "convert/convert_errors.h"
#include "convert/tile_sheet.h"

namespace tessoly::convert {

namespace {

// "0 or 16", "0, 7 or 16".
std::string entryList(const std::vector<std::uint8_t>& entries) {
  // {0, 7, 16} gives "0, 7 or 16", {5} gives "5" and an empty list gives an empty string.
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += i + 1 == entries.size() ? " or " : ", ";
    text += std::to_string(entries[i]);
  }
  return text;
}

}  // namespace

ColourSource colourSourceFor(ConvertContext& context, const std::string& set, const std::optional<std::string>& palette,
                             PixelReading reading) {
  // Reading indices as they stand uses no palette, so none is looked up; readingReport and
  // checkColours test the mode before touching the palette.
  if (reading == PixelReading::Indices) return {reading, {}, {}};
  return {reading, paletteForSet(context, set, palette), {}};
}

std::vector<std::string> inputsOf(const std::string& picture, const ColourSource& source) {
  std::vector<std::string> inputs;
  // An empty name (the shipped palette) and standard input are no files, so both are left out.
  // This holds for the picture name too.
  for (const std::string& name : {picture, source.palette.file}) {
    if (!name.empty() && name != kStandardStream) inputs.push_back(name);
  }
  return inputs;
}

IndexedPixels readPixels(ConvertContext& context, const std::string& pictureName, const Picture& picture,
                         const ColourSource& source) {
  if (source.reading != PixelReading::Indices) {
    // Colours the palette lacks are not refused here; checkColours judges them once it knows how
    // many tiles count.
    return indicesByColour(picture, readPaletteFor(context, source.palette), source.transparent);
  }
  if (!picture.indexed) {
    throw ConvertError(pictureName + ": the image has no colour indices to keep (it is not indexed colour); without "
                       "--indices its colours are looked up in the palette");
  }
  return indicesAsTheyStand(picture);
}

std::int64_t checkColours(ConvertContext& context, const std::string& pictureName, const Picture& picture,
                          const IndexedPixels& pixels, std::int64_t tiles, const ColourSource& source,
                          const std::string& howToSay) {
  // When indices are kept as they stand, nothing can be unmatched, so no pixel moved.
  if (source.reading == PixelReading::Indices) return 0;
  const std::string paletteName = source.palette.label();
  const UnmatchedPixels unmatched = unmatchedPixels(pixels, tiles);
  // Under Nearest, unmatched pixels are allowed and their count is returned as moved. Any other
  // mode names the first one and stops.
  if (unmatched.count > 0 && source.reading != PixelReading::Nearest) {
    throw ConvertError(pictureName + ": " + placeOfPixel(pixels.width, unmatched.pixel) + " is " +
                       describePixelColour(picture, unmatched.pixel) + ", a colour " + paletteName +
                       " does not hold; " + std::to_string(unmatched.count) +
                       (unmatched.count == 1 ? " pixel differs" : " pixels differ") +
                       " from its colours (--nearest takes the nearest colour, --palette names another palette)");
  }
  // Transparent pixels with no known index are refused even under Nearest.
  const UnmatchedPixels transparent = unmatchedPixels(pixels, tiles, kTransparentUnknown);
  if (transparent.count > 0) {
    throw ConvertError(pictureName + ": " + std::to_string(transparent.count) +
                       (transparent.count == 1 ? " pixel is" : " pixels are") +
                       " transparent (the first in " + placeOfPixel(pixels.width, transparent.pixel) +
                       "), and nothing says which colour index stands for transparent (" + howToSay + ")");
  }
  // Counts are per entry of undecidedColours. An entry with a count of zero gives no note.
  const std::vector<std::int64_t> undecided = undecidedPixelCounts(pixels, tiles);
  for (std::size_t n = 0; n < undecided.size(); ++n) {
    if (undecided[n] == 0) continue;
    const UndecidedColour& colour = pixels.undecidedColours[n];
    tellNote(context, pictureName,
             std::to_string(undecided[n]) + (undecided[n] == 1 ? " pixel" : " pixels") + " of colour " +
                 describeColour(colour.colour) + " could have been colour " + entryList(colour.entries) + " of " +
                 paletteName + ", which hold the same colour; " + (undecided[n] == 1 ? "it took " : "they took ") +
                 std::to_string(colour.taken));
  }
  // This is nonzero only under Nearest, since the other modes have thrown already.
  return unmatched.count;
}

std::string readingReport(const ColourSource& source, std::int64_t moved) {
  if (source.reading == PixelReading::Indices) return ", colour indices as they stand";
  const std::string paletteName = source.palette.label();
  std::string report = " by the colours of " + paletteName;
  // A source of alt.pal with moved 12 gives " by the colours of alt.pal, 12 pixels took the
  // nearest colour of alt.pal".
  if (moved > 0) {
    report += ", " + std::to_string(moved) + (moved == 1 ? " pixel took" : " pixels took") + " the nearest colour of " +
              paletteName;
  }
  // A transparent index of 0 appends ", colour 0 for transparent".
  if (source.transparent) report += ", colour " + std::to_string(*source.transparent) + " for transparent";
  return report;
}

}  // namespace tessoly::convert
