#pragma once
// What a PNG says of itself outside its image data, read in plain C++ for the web page's
// converter, where the browser decodes the pixels (src/host/web/browser_png.cpp): the header and
// the plain text chunks (tEXt), which hold a sheet's record.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sheets/png_image.h"

namespace tessoly::sheets {

// Throws SheetError, in the words of the libpng reading, unless the bytes begin with the PNG
// signature and a header chunk of a size other than 0 x 0.
PngHeader pngHeaderOf(const std::vector<std::uint8_t>& bytes);

// Keyword and text of each tEXt chunk, in order, up to the image's end or the first chunk that
// runs past the bytes.
std::vector<std::pair<std::string, std::string>> pngTextsOf(const std::vector<std::uint8_t>& bytes);

}  // namespace tessoly::sheets
