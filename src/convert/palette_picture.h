#pragma once
// A palette shown as a picture, as palette sites and paint programs export one: one pixel a
// colour, or one square a colour, left to right and top to bottom. Fully transparent squares
// (the rest of a last row) are no colours.
#include <cstdint>
#include <string>
#include <vector>

#include "convert/sheet_layer.h"
#include "convert/text_palettes.h"

namespace tessoly::convert {

// The most pixels a palette picture may have; a larger one is refused before it is decoded.
constexpr std::uint64_t kMostPalettePicturePixels = 4096 * 4096;

// The colours of the picture's squares: the largest square size that divides the picture into
// squares of one colour each. Throws ConvertError when there are more than 256 or none.
std::vector<Colour8> paletteColoursOf(const Picture& picture);

// The palette a PNG file shows, with the note toSixBitPalette gives. Throws ConvertError.
Palette readPalettePicture(const std::vector<std::uint8_t>& bytes, std::string* note);

// A 16 x 16 indexed PNG, pixel n in colour n.
std::vector<std::uint8_t> writePalettePicture(const Palette& palette);

}  // namespace tessoly::convert
