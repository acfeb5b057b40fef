#include "formats/pcx.h"

namespace tessoly {

namespace {

void putWord(std::vector<std::uint8_t>& out, std::size_t offset, int value) {
  out[offset] = static_cast<std::uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

void encodePcxRow(const std::uint8_t* row, int count, std::vector<std::uint8_t>& out) {
  int i = 0;
  while (i < count) {
    const std::uint8_t value = row[i];
    int run = 1;
    while (i + run < count && run < 63 && row[i + run] == value) ++run;
    // A lone byte with both top bits set would read as a run count, so it gets a count of 1.
    if (run > 1 || value >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 + run));
    out.push_back(value);
    i += run;
  }
}

std::vector<std::uint8_t> encodePcx(int width, int height, const std::vector<std::uint8_t>& pixels,
                                    const SixBitPalette& palette) {
  const int bytesPerLine = width + (width & 1);  // rows are stored in an even number of bytes
  std::vector<std::uint8_t> out(128, 0);
  out[0] = 0x0A;  // ZSoft
  out[1] = 5;     // version 3.0 with a 256-colour palette
  out[2] = 1;     // run-length encoding
  out[3] = 8;     // bits per pixel
  putWord(out, 8, width - 1);
  putWord(out, 10, height - 1);
  putWord(out, 12, 320);
  putWord(out, 14, 200);
  out[65] = 1;  // planes
  putWord(out, 66, bytesPerLine);
  putWord(out, 68, 1);  // colour palette

  std::vector<std::uint8_t> row(static_cast<std::size_t>(bytesPerLine), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) row[x] = pixels[static_cast<std::size_t>(y) * width + x];
    encodePcxRow(row.data(), bytesPerLine, out);
  }

  out.push_back(0x0C);
  for (const auto& entry : palette) {
    for (std::uint8_t component : entry) out.push_back(sixBitsTimesFour(component));
  }
  return out;
}

}  // namespace tessoly
