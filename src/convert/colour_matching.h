#pragma once
// Palette indices for the pixels of an image that another program saved: paint programs reorder,
// merge and trim palettes, or save in RGB, so a pixel's index there says little; its colour is
// what the user sees, and that is what is looked up in the set's palette.
#include <cstdint>
#include <string>
#include <vector>

#include "convert/picture.h"
#include "convert/text_palettes.h"

namespace tessoly::convert {

// An image as colour indices of the set's palette.
struct IndexedPixels {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> indices;    // row after row
  std::vector<std::uint8_t> unmatched;  // 1 where the palette holds no colour of the pixel; its index is then the nearest
};

// Each pixel's colour (its 8-bit values taken to 6 bits) as an index of `palette`. A colour that
// several entries share keeps the image's own index when that is one of them (so an indexed image
// whose indices already agree stays as it is), else takes the lowest. A colour the palette does
// not hold, or an index past the image's own palette, takes the nearest colour and is marked.
IndexedPixels indicesByColour(const Picture& image, const Palette& palette);

// The indices of an indexed image as they stand.
IndexedPixels indicesAsTheyStand(const Picture& image);

// A pixel's colour for a message: "#FF0080 (255 0 128)", or "index 200, past the image's 16 colours".
std::string describePixelColour(const Picture& image, std::size_t pixel);

}  // namespace tessoly::convert
