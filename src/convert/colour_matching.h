#pragma once
// Palette indices for the pixels of an image that another program saved: paint programs reorder,
// merge and trim palettes, or save in RGB, so a pixel's index there says little; its colour is
// what the user sees, and that is what is looked up in the set's palette. A fully transparent
// pixel says nothing by its colour (pngquant leaves any colour under alpha 0): it is the colour
// index that stands for transparent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/sheet_layer.h"
#include "convert/text_palettes.h"

namespace tessoly::convert {

// Pixels whose colour several palette entries hold, and which the picture does not tell apart.
struct UndecidedColour {
  Colour8 colour;
  std::vector<std::uint8_t> entries;  // from the lowest
  std::uint8_t taken = 0;
};

// What a pixel of an image came to, besides its index.
enum PixelMatch : std::uint8_t { kMatched = 0, kNotInPalette = 1, kTransparentUnknown = 2 };

// An image as colour indices of the set's palette.
struct IndexedPixels {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> indices;    // row after row
  std::vector<std::uint8_t> unmatched;  // a PixelMatch; where the palette lacks the colour, the index is the nearest
  std::vector<std::uint8_t> undecided;  // 0, or 1 + the number of its entry in `undecidedColours`
  std::vector<UndecidedColour> undecidedColours;
};

// Each pixel's colour (its 8-bit values taken to 6 bits) as an index of `palette`:
// - a fully transparent pixel is `transparent` (kTransparentUnknown when that is not known);
// - an opaque colour that `transparent` shares with other entries is one of the others;
// - a colour that several entries share keeps the image's own index when that is one of them and
//   the image's palette also holds the colour more than once (so an indexed image whose indices
//   already agree stays as it is); else it takes the lowest, and the pixel is undecided;
// - a colour the palette does not hold, or an index past the image's own palette, takes the
//   nearest colour and is marked.
IndexedPixels indicesByColour(const Picture& image, const Palette& palette, std::optional<int> transparent = {});

// The indices of an indexed image as they stand.
IndexedPixels indicesAsTheyStand(const Picture& image);

// A pixel's colour for a message: "#FF0080 (255 0 128)", or "index 200, past the image's 16 colours".
std::string describePixelColour(const Picture& image, std::size_t pixel);
std::string describeColour(const Colour8& colour);

}  // namespace tessoly::convert
