/*
 * Reads PCX images in three steps. readLayout checks the 128-byte header and takes from it the
 * size, the encoding, the plane count and the row length. unpack expands the pixel data after the
 * header into the planes' rows. decodePcx interleaves those rows into per-pixel values. A
 * one-plane image must end in the 0x0C byte and a 768-byte palette, which is cut off before
 * unpacking, while a three-plane image's data runs to the end of the file. Each failed check
 * throws ConvertError with its reason.
 */
#include "convert/pcx_image.h"

#include <algorithm>
#include <string>

#include "convert/convert_errors.h"

namespace tessoly::convert {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteSize = 1 + 768;  // the byte 0x0C, then 256 colours
constexpr std::uint32_t kLargestSide = 4096;

// Little-endian 16-bit value: the bytes 0x10 0x00 give 16.
unsigned word(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return bytes[offset] | (unsigned{bytes[offset + 1]} << 8);
}

struct Layout {
  PcxHeader size;
  bool encoded = false;
  unsigned planes = 0;
  unsigned bytesPerLine = 0;
};

Layout readLayout(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) throw ConvertError("the file is empty");
  if (bytes[0] != 0x0A) throw ConvertError("not a PCX image (it does not begin with the byte 0x0A)");
  if (bytes.size() < kHeaderSize) throw ConvertError("the PCX image is cut short in its header");
  Layout layout;
  const unsigned xMin = word(bytes, 4), yMin = word(bytes, 6), xMax = word(bytes, 8), yMax = word(bytes, 10);
  if (xMax < xMin || yMax < yMin) throw ConvertError("the PCX image's size makes no sense");
  // The header's bounds are inclusive: xMin 0 and xMax 15 give a width of 16.
  layout.size = {xMax - xMin + 1, yMax - yMin + 1};
  if (layout.size.width > kLargestSide || layout.size.height > kLargestSide) {
    throw ConvertError("the PCX image is larger than " + std::to_string(kLargestSide) + " pixels a side");
  }
  // Encoding byte 1 means run-length encoded; any other value is read as plain data.
  layout.encoded = bytes[2] == 1;
  layout.planes = bytes[65];
  layout.bytesPerLine = word(bytes, 66);
  if (bytes[3] != 8 || (layout.planes != 1 && layout.planes != 3)) {
    throw ConvertError("the PCX image has " + std::to_string(bytes[3]) + " bits a pixel in " +
                       std::to_string(layout.planes) +
                       " planes; 8 bits in one plane (256 colours) or in three (RGB) are read");
  }
  // Rows may be padded past the width; decodePcx skips the padding bytes.
  if (layout.bytesPerLine < layout.size.width) throw ConvertError("the PCX image's rows are shorter than its width");
  return layout;
}

// The planes' rows, one after another, from the run-length encoded (or plain) data.
std::vector<std::uint8_t> unpack(const std::vector<std::uint8_t>& bytes, std::size_t end, const Layout& layout) {
  // For three planes, 80 bytes a line and 60 rows, total is 3 * 80 * 60 = 14400 bytes.
  const std::size_t total = std::size_t{layout.planes} * layout.bytesPerLine * layout.size.height;
  // A run of two bytes gives at most 63: data too short for the image is refused before memory
  // is taken for it.
  const std::size_t available = end > kHeaderSize ? end - kHeaderSize : 0;
  // Encoded data of 10 bytes can yield at most 10 / 2 * 63 + 63 = 378 bytes, so a bigger image is
  // refused before reserve is called.
  if (total > (layout.encoded ? available / 2 * 63 + 63 : available)) throw ConvertError("the PCX image is cut short");
  std::vector<std::uint8_t> data;
  data.reserve(total);
  std::size_t at = kHeaderSize;
  while (data.size() < total) {
    if (at >= end) throw ConvertError("the PCX image is cut short");
    std::uint8_t value = bytes[at++];
    std::size_t run = 1;
    // A byte of 0xC0 or more carries a count in its low 6 bits, and the next byte is the value:
    // 0xC3 0x07 gives three 7s. 0xC0 gives a run of zero, which consumes two bytes and adds
    // nothing.
    if (layout.encoded && value >= 0xC0) {
      run = value & 0x3F;
      if (at >= end) throw ConvertError("the PCX image is cut short");
      value = bytes[at++];
    }
    // A run may cross row ends. A run that passes the end of the image is clipped, so data never
    // holds more than total.
    data.insert(data.end(), std::min(run, total - data.size()), value);
  }
  return data;
}

}  // namespace

PcxHeader readPcxHeader(const std::vector<std::uint8_t>& bytes) { return readLayout(bytes).size; }

Picture decodePcx(const std::vector<std::uint8_t>& bytes) {
  const Layout layout = readLayout(bytes);
  Picture picture;
  picture.width = layout.size.width;
  picture.height = layout.size.height;
  picture.indexed = layout.planes == 1;
  std::size_t end = bytes.size();
  if (picture.indexed) {
    // The palette marker must sit exactly 769 bytes before the end of the file.
    if (bytes.size() < kHeaderSize + kPaletteSize || bytes[bytes.size() - kPaletteSize] != 0x0C) {
      throw ConvertError("the PCX image has no 256-colour palette at its end");
    }
    end = bytes.size() - kPaletteSize;
    for (std::size_t n = 0; n < 256; ++n) {
      const std::size_t at = end + 1 + 3 * n;
      picture.palette.push_back({bytes[at], bytes[at + 1], bytes[at + 2]});
    }
  }
  const std::vector<std::uint8_t> data = unpack(bytes, end, layout);
  const std::size_t line = layout.bytesPerLine;
  picture.pixels.reserve(std::size_t{picture.width} * picture.height * layout.planes);
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    // In data, each image row holds plane 0's line, then plane 1's, then plane 2's, each
    // bytesPerLine long. Reading x from every plane in turn makes an RGB pixel's three values
    // consecutive in pixels.
    const std::size_t row = std::size_t{y} * layout.planes * line;
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      for (unsigned plane = 0; plane < layout.planes; ++plane) picture.pixels.push_back(data[row + plane * line + x]);
    }
  }
  return picture;
}

}  // namespace tessoly::convert
