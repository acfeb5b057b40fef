#pragma once
// A picture read from or written to another program's file (PNG, PCX): an indexed picture keeps
// its colour indices (one byte a pixel) and its palette; any other is 8-bit red, green and blue.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tessoly::sheets {

struct Colour8 {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Colour8&, const Colour8&) = default;
};

struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool indexed = true;
  std::vector<std::uint8_t> pixels;  // row after row: a colour index a pixel, or red, green, blue
  std::vector<Colour8> palette;      // of an indexed picture: 1 to 256 colours
  std::vector<std::uint8_t> paletteAlpha;  // alpha of palette entries 0 on; the others are opaque
  std::vector<std::uint8_t> alpha;  // of a picture that is not indexed: a value a pixel; empty when all are opaque
  std::vector<std::pair<std::string, std::string>> texts;  // keyword, text (PNG text chunks)

  // Whether the pixel is fully transparent: alpha 0, by its own alpha or its palette entry's.
  bool transparentAt(std::size_t pixel) const {
    if (!indexed) return !alpha.empty() && alpha[pixel] == 0;
    const std::uint8_t index = pixels[pixel];
    return index < paletteAlpha.size() && paletteAlpha[index] == 0;
  }
};

}  // namespace tessoly::sheets
