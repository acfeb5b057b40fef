#pragma once
// PCX images as paint programs save them back: 8 bits a pixel in one plane with a 256-colour
// palette at the end (as the editor's F1 export writes them), or 8 bits in three planes (red,
// green, blue); run-length encoded or not.
#include <cstdint>
#include <vector>

#include "convert/sheet_layer.h"

namespace tessoly::convert {

struct PcxHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Both throw ConvertError saying why the bytes are not a PCX image this converter reads.
PcxHeader readPcxHeader(const std::vector<std::uint8_t>& bytes);
// An indexed picture (its palette of 8-bit values as the file stores them) or an RGB one.
Picture decodePcx(const std::vector<std::uint8_t>& bytes);

}  // namespace tessoly::convert
