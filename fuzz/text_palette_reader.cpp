// A GIMP, JASC or .hex palette of any content, and a Tiled tileset's record (its tile count and
// transparent index). Reading a palette fails only by ConvertError; a palette read holds 6-bit
// values, and written again in any of the formats it reads back the same. A tileset's record is
// in range or not there.
#include <cstdint>
#include <string>

#include "convert/convert_errors.h"
#include "convert/text_palettes.h"
#include "convert/sheet_layer.h"
#include "support/fuzz_check.h"

using namespace tessoly;
using namespace tessoly::convert;

namespace {

void checkPalette(const Palette& palette) {
  for (int n = 0; n < 256; ++n)
    for (int c = 0; c < 3; ++c) FUZZ_CHECK(palette[n][c] <= 63, "entry %d component %d is %d", n, c, palette[n][c]);
  FUZZ_CHECK(parseGimpPalette(formatGimpPalette(palette, "fuzz")) == palette, "a GIMP palette did not read back");
  FUZZ_CHECK(parseJascPalette(formatJascPalette(palette)) == palette, "a JASC palette did not read back");
  FUZZ_CHECK(parseHexPalette(formatHexPalette(palette)) == palette, "a .hex palette did not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The same text as either format, and with each format's first line put before it, so that the
  // fuzzer reaches the colour lines of both.
  for (const std::string& candidate : {text, "GIMP Palette\n" + text, "JASC-PAL\n0100\n" + text}) {
    std::string note;
    try {
      checkPalette(parseHexPalette(candidate, &note));
    } catch (const ConvertError&) {
    }
    try {
      checkPalette(parseGimpPalette(candidate, &note));
    } catch (const ConvertError&) {
    }
    try {
      checkPalette(parseJascPalette(candidate, &note));
    } catch (const ConvertError&) {
    }
  }
  for (const std::string& candidate : {text, "<tileset tilecount=\"" + text, "<tileset><property name=\"tessoly-transparent\" " + text}) {
    const TilesetRecord record = readTiledTilesetRecord(candidate);
    FUZZ_CHECK(!record.tiles || (*record.tiles >= 1 && *record.tiles <= 32767), "tile count %lld",
               static_cast<long long>(*record.tiles));
    FUZZ_CHECK(!record.transparent || (*record.transparent >= 0 && *record.transparent <= 255), "transparent %d",
               *record.transparent);
  }
  return 0;
}
