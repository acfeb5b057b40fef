// The web page writes PNG images with the plain writer; the desktop programs with libpng
// (png_image.cpp), whose bytes the live link recognises in sheets written before.
#include "sheets/png_image.h"
#include "sheets/png_writer.h"

namespace tessoly::sheets {

std::vector<std::uint8_t> encodeIndexedPng(const Picture& image) { return encodePlainIndexedPng(image); }

}  // namespace tessoly::sheets
