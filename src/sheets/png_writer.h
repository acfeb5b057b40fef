#pragma once
// An 8-bit indexed PNG of an indexed image, written in plain C++ for the web page, which has no
// libpng: the same chunks as the desktop programs' libpng writing (encodeIndexedPng) in the same
// order, but the image data in stored deflate blocks, uncompressed. Refuses what that refuses.
#include <cstdint>
#include <vector>

#include "sheets/picture.h"

namespace tessoly::sheets {

std::vector<std::uint8_t> encodePlainIndexedPng(const Picture& image);

}  // namespace tessoly::sheets
