// A GIMP or JASC palette of any content. Reading fails only by ConvertError; a palette read holds
// 6-bit values, and written again in either format it reads back the same.
#include <cstdint>
#include <string>

#include "convert/convert_errors.h"
#include "convert/text_palettes.h"
#include "support/fuzz_check.h"

using namespace tessoly;
using namespace tessoly::convert;

namespace {

void checkPalette(const Palette& palette) {
  for (int n = 0; n < 256; ++n)
    for (int c = 0; c < 3; ++c) FUZZ_CHECK(palette[n][c] <= 63, "entry %d component %d is %d", n, c, palette[n][c]);
  FUZZ_CHECK(parseGimpPalette(formatGimpPalette(palette, "fuzz")) == palette, "a GIMP palette did not read back");
  FUZZ_CHECK(parseJascPalette(formatJascPalette(palette)) == palette, "a JASC palette did not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The same text as either format, and with each format's first line put before it, so that the
  // fuzzer reaches the colour lines of both.
  for (const std::string& candidate : {text, "GIMP Palette\n" + text, "JASC-PAL\n0100\n" + text}) {
    std::string note;
    try {
      checkPalette(parseGimpPalette(candidate, &note));
    } catch (const ConvertError&) {
    }
    try {
      checkPalette(parseJascPalette(candidate, &note));
    } catch (const ConvertError&) {
    }
  }
  return 0;
}
