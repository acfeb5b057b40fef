#pragma once
// Indexed-colour PNG images in memory, through libpng: one byte a pixel (colour indices) and a
// palette of 8-bit colours, plus the text chunks a tile sheet carries.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tessoly::convert {

struct PngColour {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const PngColour&, const PngColour&) = default;
};

struct IndexedPng {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;  // width x height colour indices, row after row
  std::vector<PngColour> palette;    // 1 to 256 colours
  std::vector<std::pair<std::string, std::string>> texts;  // keyword, text
};

// What the header of a PNG says, read without decoding the image.
struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int colourType = 0;  // PNG colour type: 0 grey, 2 RGB, 3 indexed, 4 grey + alpha, 6 RGBA
  int bitDepth = 0;
};

// Both throw ConvertError with libpng's reason when the bytes are not a readable PNG.
PngHeader readPngHeader(const std::vector<std::uint8_t>& bytes);
// An indexed image (colour type 3) of any bit depth, expanded to one byte a pixel; refuses
// every other colour type.
IndexedPng decodeIndexedPng(const std::vector<std::uint8_t>& bytes);

// An 8-bit indexed PNG of the image.
std::vector<std::uint8_t> encodeIndexedPng(const IndexedPng& image);

// "RGB", "grey", ... for messages.
std::string pngColourTypeName(int colourType);

}  // namespace tessoly::convert
