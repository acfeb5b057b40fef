/*
 * Turns a picture of colour squares into a palette, and a palette into a picture. paletteColoursOf
 * finds the largest square size at which every square is a single colour, then reads one pixel
 * from each square and skips transparent ones. readPalettePicture refuses an oversized image by
 * its header before decoding it and narrows the colours to 6 bits. writePalettePicture draws each
 * entry as one pixel of a 16 x 16 indexed PNG.
 */
#include "convert/palette_picture.h"

#include <numeric>

#include "convert/convert_errors.h"
#include "convert/sheet_layer.h"

namespace tessoly::convert {

namespace {

// A pixel's colour together with its transparency; two pixels match only when both agree.
struct Rgba {
  Colour8 colour;
  bool transparent = false;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// An indexed picture's pixel goes through the picture's palette; other pictures hold 3 bytes a
// pixel, in the order red, green, blue.
Rgba pixelAt(const Picture& picture, std::size_t p) {
  if (picture.indexed) {
    const std::uint8_t index = picture.pixels[p];
    // An index past a short palette is refused rather than read beyond its end.
    if (index >= picture.palette.size()) {
      throw ConvertError("a pixel has colour index " + std::to_string(index) + ", past the picture's " +
                         std::to_string(picture.palette.size()) + " colours");
    }
    return {picture.palette[index], picture.transparentAt(p)};
  }
  return {{picture.pixels[3 * p], picture.pixels[3 * p + 1], picture.pixels[3 * p + 2]}, picture.transparentAt(p)};
}

bool squaresOfOneColour(const Picture& picture, std::uint32_t side) {
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      // This is the top-left pixel of the side x side square that holds (x, y): with a side of 4,
      // pixel (6, 9) is compared with (4, 8).
      const std::size_t corner = std::size_t{y - y % side} * picture.width + (x - x % side);
      if (!(pixelAt(picture, std::size_t{y} * picture.width + x) == pixelAt(picture, corner))) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<Colour8> paletteColoursOf(const Picture& picture) {
  if (picture.width == 0 || picture.height == 0) throw ConvertError("the picture has no pixels");
  // The search starts at the gcd of the two sides and counts down, trying only sizes that divide
  // it and so divide both sides. For a 32 x 48 picture the sizes tried are 16, 8, 4 and 2, then 1,
  // which always passes. Each try scans the whole picture.
  std::uint32_t side = std::gcd(picture.width, picture.height);
  while (side > 1 && (std::gcd(picture.width, picture.height) % side != 0 || !squaresOfOneColour(picture, side))) --side;
  std::vector<Colour8> colours;
  for (std::uint32_t y = 0; y < picture.height; y += side) {
    for (std::uint32_t x = 0; x < picture.width; x += side) {
      const Rgba square = pixelAt(picture, std::size_t{y} * picture.width + x);
      // Transparent squares, such as the rest of a last row, add no colour.
      if (square.transparent) continue;
      // The picture is refused on its 257th colour.
      if (colours.size() == 256) {
        throw ConvertError("more than 256 colours (one a square of " + std::to_string(side) + " x " +
                           std::to_string(side) + " pixels); a palette holds at most 256");
      }
      colours.push_back(square.colour);
    }
  }
  if (colours.empty()) throw ConvertError("the picture shows no colours (it is all transparent)");
  return colours;
}

Palette readPalettePicture(const std::vector<std::uint8_t>& bytes, std::string* note) {
  const PngHeader header = readPngHeader(bytes);
  // The product is taken in 64 bits so that large dimensions cannot overflow the check.
  if (std::uint64_t{header.width} * header.height > kMostPalettePicturePixels) {
    throw ConvertError("the picture is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                       " pixels, too large for a palette");
  }
  return toSixBitPalette(paletteColoursOf(decodePng(bytes)), note);
}

std::vector<std::uint8_t> writePalettePicture(const Palette& palette) {
  Picture picture;
  picture.width = 16;
  picture.height = 16;
  // One pixel for each palette entry, in entry order, with each entry widened from 6 to 8 bits.
  for (std::size_t n = 0; n < palette.size(); ++n) {
    picture.pixels.push_back(static_cast<std::uint8_t>(n));
    picture.palette.push_back({sixToEightBits(palette[n][0]), sixToEightBits(palette[n][1]), sixToEightBits(palette[n][2])});
  }
  return encodeIndexedPng(picture);
}

}  // namespace tessoly::convert
