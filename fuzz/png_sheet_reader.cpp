// A PNG tile sheet of any content, read as from-png reads it: the header and the sheet's shape
// first, then the pixels (indexed or RGB of any depth, with alpha), their colours looked up in a
// palette with a transparent index, the sheet's own record, the tiles counted and cut. Every
// refusal is a ConvertError; what is read holds together: an indexed sheet written again reads
// back the same, a transparent pixel is the transparent index, and any other pixel said to match
// has the palette's colour. The same bytes are also read as a palette picture.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "convert/colour_matching.h"
#include "convert/convert_errors.h"
#include "convert/palette_picture.h"
#include "convert/sheet_layer.h"
#include "convert/tile_sheet.h"
#include "sheets/png_chunks.h"
#include "sheets/png_writer.h"
#include "support/fuzz_check.h"

using namespace tessoly;
using namespace tessoly::convert;

namespace {

// Enough for every shape of sheet while an input stays quick under the sanitizers.
constexpr std::uint64_t kMostPixels = 1u << 20;

Palette fuzzPalette() {
  Palette palette{};
  for (int n = 0; n < 256; ++n) {
    palette[n] = {static_cast<std::uint8_t>(n % 64), static_cast<std::uint8_t>(n / 8), static_cast<std::uint8_t>(n % 16)};
  }
  return palette;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  try {
    std::string note;
    const Palette palette = readPalettePicture(bytes, &note);
    for (const auto& entry : palette) FUZZ_CHECK(entry[0] <= 63 && entry[1] <= 63 && entry[2] <= 63, "not 6 bits");
  } catch (const ConvertError&) {
  }
  // The web page's converter reads the header and texts in plain C++ (sheets/png_chunks.h): it
  // takes every header libpng takes, alike, and reads any bytes' texts without fault.
  std::optional<PngHeader> plainHeader;
  try {
    plainHeader = pngHeaderOf(bytes);
  } catch (const ConvertError&) {
  }
  for (const auto& [keyword, text] : pngTextsOf(bytes)) FUZZ_CHECK(keyword.size() + text.size() < size, "a text past the file");
  Picture sheet;
  try {
    const PngHeader header = readPngHeader(bytes);
    FUZZ_CHECK(plainHeader && plainHeader->width == header.width && plainHeader->height == header.height &&
                   plainHeader->colourType == header.colourType && plainHeader->bitDepth == header.bitDepth,
               "the plain header reading differs from libpng's");
    checkSheetShape(header.width, header.height);
    if (std::uint64_t{header.width} * header.height > kMostPixels) return 0;
    sheet = decodePng(bytes);
  } catch (const ConvertError&) {
    return 0;
  }
  const std::size_t pixels = std::size_t{sheet.width} * sheet.height;
  FUZZ_CHECK(sheet.pixels.size() == pixels * (sheet.indexed ? 1 : 3), "%zu bytes for %zu pixels", sheet.pixels.size(), pixels);

  FUZZ_CHECK(sheet.alpha.empty() || sheet.alpha.size() == pixels, "%zu alpha values", sheet.alpha.size());
  const SheetRecord record = readSheetRecord(sheet);
  FUZZ_CHECK(!record.transparent || (*record.transparent >= 0 && *record.transparent <= 255), "transparent %d",
             *record.transparent);
  constexpr int kTransparent = 7;
  const Palette palette = fuzzPalette();
  const IndexedPixels indices = indicesByColour(sheet, palette, kTransparent);
  for (std::size_t p = 0; p < pixels; ++p) {
    if (indices.unmatched[p] != 0) continue;
    if (sheet.transparentAt(p)) {
      FUZZ_CHECK(indices.indices[p] == kTransparent, "transparent pixel %zu took %d", p, indices.indices[p]);
      continue;
    }
    const Colour8 colour = sheet.indexed ? sheet.palette[sheet.pixels[p]]
                                         : Colour8{sheet.pixels[3 * p], sheet.pixels[3 * p + 1], sheet.pixels[3 * p + 2]};
    const auto& entry = palette[indices.indices[p]];
    FUZZ_CHECK(entry[0] == eightToSixBits(colour.red) && entry[1] == eightToSixBits(colour.green) &&
                   entry[2] == eightToSixBits(colour.blue),
               "pixel %zu matched entry %d, which holds another colour", p, indices.indices[p]);
  }
  const TileCount count = tilesInSheet(indices, record.tiles, kTransparent);
  std::int64_t undecided = 0;
  for (const std::int64_t n : undecidedPixelCounts(indices, count.tiles)) undecided += n;
  FUZZ_CHECK(undecided <= std::int64_t{count.tiles} * 256, "%lld undecided pixels", static_cast<long long>(undecided));
  const std::int64_t places = std::int64_t{sheet.width / 16} * (sheet.height / 16);
  FUZZ_CHECK(count.tiles >= 1 && count.tiles + count.blankPlacesLeft <= places, "%lld tiles and %lld left of %lld places",
             static_cast<long long>(count.tiles), static_cast<long long>(count.blankPlacesLeft),
             static_cast<long long>(places));
  FUZZ_CHECK(static_cast<std::int64_t>(cutSheet(indices, count.tiles).size()) == count.tiles, "cut the wrong number");

  if (sheet.indexed && !sheet.palette.empty()) {
    // Indices past a short palette are written as they are; libpng may refuse them, which is fine.
    try {
      const Picture again = decodePng(encodeIndexedPng(sheet));
      FUZZ_CHECK(again.pixels == sheet.pixels && again.palette == sheet.palette, "an indexed sheet did not read back");
      // The web page's plain writer gives what libpng reads back alike.
      const Picture plain = decodePng(encodePlainIndexedPng(sheet));
      FUZZ_CHECK(plain.pixels == sheet.pixels && plain.palette == sheet.palette, "a plain-written sheet did not read back");
    } catch (const ConvertError&) {
      FUZZ_CHECK(std::any_of(sheet.pixels.begin(), sheet.pixels.end(),
                             [&](std::uint8_t index) { return index >= sheet.palette.size(); }),
                 "a sheet read could not be written again");
    }
  }
  return 0;
}
