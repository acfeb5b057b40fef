// A PCX image of any content, read as from-pcx reads it. Reading fails only by ConvertError; an
// image read has its pixels, and a 256-colour one encoded again by the editor's PCX encoder reads
// back the same.
#include <cstdint>
#include <vector>

#include "convert/convert_errors.h"
#include "convert/pcx_image.h"
#include "formats/pcx.h"
#include "support/fuzz_check.h"

using namespace tessoly;
using namespace tessoly::convert;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  Picture image;
  try {
    readPcxHeader(bytes);
    image = decodePcx(bytes);
  } catch (const ConvertError&) {
    return 0;
  }
  const std::size_t pixels = std::size_t{image.width} * image.height;
  FUZZ_CHECK(image.pixels.size() == pixels * (image.indexed ? 1 : 3), "%zu bytes for %zu pixels", image.pixels.size(), pixels);
  if (!image.indexed) return 0;
  FUZZ_CHECK(image.palette.size() == 256, "a palette of %zu colours", image.palette.size());
  SixBitPalette palette{};
  for (int n = 0; n < 256; ++n) {
    palette[n] = {static_cast<std::uint8_t>(image.palette[n].red >> 2), static_cast<std::uint8_t>(image.palette[n].green >> 2),
                  static_cast<std::uint8_t>(image.palette[n].blue >> 2)};
  }
  const Picture again = decodePcx(encodePcx(static_cast<int>(image.width), static_cast<int>(image.height), image.pixels, palette));
  FUZZ_CHECK(again.pixels == image.pixels, "the pixels did not read back");
  for (int n = 0; n < 256; ++n) {
    const Colour8& colour = image.palette[n];
    const Colour8 stored{static_cast<std::uint8_t>(colour.red & 0xFC), static_cast<std::uint8_t>(colour.green & 0xFC),
                         static_cast<std::uint8_t>(colour.blue & 0xFC)};
    FUZZ_CHECK(again.palette[n] == stored, "colour %d did not read back", n);
  }
  return 0;
}
