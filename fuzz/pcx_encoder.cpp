// The PCX encoder on any small image and palette: a strict decoder here reads the file back and
// must find the same pixels and the palette scaled to 8 bits.
#include <cstdint>
#include <vector>

#include "formats/pcx.h"
#include "support/fuzz_check.h"

using namespace tessoly;

namespace {

using Bytes = std::vector<std::uint8_t>;

int wordAt(const Bytes& file, std::size_t at) { return file[at] | (file[at + 1] << 8); }

// Decodes a version 5, 8-bit, one-plane, run-length encoded PCX file with a 256-colour palette
// at its end. Runs never cross the end of a row.
void decode(const Bytes& file, int width, int height, Bytes& pixels, SixBitPalette& palette) {
  FUZZ_CHECK(file.size() >= 128 + 769, "file of %zu bytes", file.size());
  FUZZ_CHECK(file[0] == 0x0A && file[1] == 5 && file[2] == 1 && file[3] == 8, "header %02x %02x %02x %02x", file[0],
             file[1], file[2], file[3]);
  FUZZ_CHECK(wordAt(file, 4) == 0 && wordAt(file, 6) == 0, "the window starts at (0, 0)");
  FUZZ_CHECK(wordAt(file, 8) == width - 1 && wordAt(file, 10) == height - 1, "window %d x %d for %d x %d",
             wordAt(file, 8) + 1, wordAt(file, 10) + 1, width, height);
  FUZZ_CHECK(file[65] == 1, "%d planes", file[65]);
  const int bytesPerLine = wordAt(file, 66);
  FUZZ_CHECK(bytesPerLine >= width && bytesPerLine % 2 == 0 && bytesPerLine <= width + 1,
             "%d bytes a line for width %d", bytesPerLine, width);

  const std::size_t paletteStart = file.size() - 768;
  FUZZ_CHECK(file[paletteStart - 1] == 0x0C, "no palette marker before the last 768 bytes");
  std::size_t at = 128;
  pixels.assign(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    int x = 0;
    while (x < bytesPerLine) {
      FUZZ_CHECK(at < paletteStart - 1, "the image data runs into the palette at row %d", y);
      int run = 1;
      std::uint8_t value = file[at++];
      if (value >= 0xC0) {
        run = value - 0xC0;
        FUZZ_CHECK(run >= 1, "a run of 0 at row %d", y);
        FUZZ_CHECK(at < paletteStart - 1, "a run count without its value at row %d", y);
        value = file[at++];
      }
      FUZZ_CHECK(x + run <= bytesPerLine, "a run crosses the end of row %d", y);
      for (int i = 0; i < run; ++i, ++x) {
        if (x < width) pixels[static_cast<std::size_t>(y) * width + x] = value;
      }
    }
  }
  FUZZ_CHECK(at == paletteStart - 1, "%zu bytes between the image and the palette", paletteStart - 1 - at);
  for (int n = 0; n < 256; ++n)
    for (int c = 0; c < 3; ++c) {
      const std::uint8_t stored = file[paletteStart + 3 * n + c];
      FUZZ_CHECK(stored % 4 == 0, "palette byte %d.%d is %d, not a 6-bit value times 4", n, c, stored);
      palette[n][c] = static_cast<std::uint8_t>(stored / 4);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes give the size (up to 64 x 64: what the editor exports is 16 x 16, and
  // the run-length cases need no more); the rest fills the pixels, then the palette, repeating.
  const int width = 1 + data[0] % 64;
  const int height = 1 + data[1] % 64;
  const std::uint8_t* rest = data + 2;
  const std::size_t restSize = size - 2;
  auto byteAt = [&](std::size_t i) -> std::uint8_t { return restSize == 0 ? 0 : rest[i % restSize]; };

  Bytes pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = byteAt(i);
  SixBitPalette palette{};
  for (std::size_t n = 0; n < 256; ++n)
    for (std::size_t c = 0; c < 3; ++c) palette[n][c] = byteAt(pixels.size() + 3 * n + c);  // the encoder keeps 6 bits

  const Bytes file = encodePcx(width, height, pixels, palette);
  Bytes decodedPixels;
  SixBitPalette decodedPalette{};
  decode(file, width, height, decodedPixels, decodedPalette);
  FUZZ_CHECK(decodedPixels == pixels, "the pixels read back differ");
  for (int n = 0; n < 256; ++n)
    for (int c = 0; c < 3; ++c)
      FUZZ_CHECK(decodedPalette[n][c] == (palette[n][c] & 63), "palette %d.%d reads back %d, was %d", n, c,
                 decodedPalette[n][c], palette[n][c]);
  return 0;
}
