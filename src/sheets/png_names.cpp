// What every build knows of PNG without a codec: its signature, and its colour types' names.
#include <cstring>

#include "sheets/png_image.h"

namespace tessoly::sheets {

bool hasPngSignature(const std::vector<std::uint8_t>& bytes) {
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

std::string pngColourTypeName(int colourType) {
  switch (colourType) {
    case 0:
      return "greyscale";
    case 2:
      return "RGB colour";
    case 3:
      return "indexed colour";
    case 4:
      return "greyscale with alpha";
    case 6:
      return "RGB colour with alpha";
    default:
      return "of colour type " + std::to_string(colourType);
  }
}

}  // namespace tessoly::sheets
