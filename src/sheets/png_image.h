#pragma once
// PNG images in memory: an indexed image keeps its colour indices and palette; any other (grey or
// RGB, with or without alpha, of any bit depth) is read as 8-bit red, green and blue with its
// alpha apart. Text chunks come along both ways; palette alpha (tRNS) too. The desktop programs
// read and write through libpng (png_image.cpp); the web page has the browser decode
// (src/host/web/browser_png.cpp) and writes with the plain writer (png_writer.h).
#include <cstdint>
#include <string>
#include <vector>

#include "sheets/picture.h"

namespace tessoly::sheets {

// What the header of a PNG says, read without decoding the image.
struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int colourType = 0;  // PNG colour type: 0 grey, 2 RGB, 3 indexed, 4 grey + alpha, 6 RGBA
  int bitDepth = 0;
};

bool hasPngSignature(const std::vector<std::uint8_t>& bytes);

// Both throw SheetError saying in plain words why the bytes are not a readable PNG.
PngHeader readPngHeader(const std::vector<std::uint8_t>& bytes);
Picture decodePng(const std::vector<std::uint8_t>& bytes);

// An 8-bit indexed PNG of an indexed image.
std::vector<std::uint8_t> encodeIndexedPng(const Picture& image);

// "RGB colour", "greyscale", ... for messages.
std::string pngColourTypeName(int colourType);

}  // namespace tessoly::sheets
