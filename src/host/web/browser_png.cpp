// PNG reading in the web page's converter, which has no libpng: the browser decodes the image (the
// page does it before it runs the converter, web/sheets.js) and hands its pixels over as red, green, blue and
// alpha; the header and the text chunks, which the browser does not give, are read here.
#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "sheets/png_image.h"
#include "sheets/sheet_error.h"

// clang-format off
// Copies the page's decoded pixels of the PNG of `size` bytes into `out` when the page decoded
// that image at `width` x `height`; returns whether it did.
EM_JS(int, tessoly_browser_decoded_png, (int size, int width, int height, void* out), {
  const decoded = Module.decodedPng;
  if (!decoded || decoded.size !== size || decoded.width !== width || decoded.height !== height) return 0;
  HEAPU8.set(decoded.rgba, out);
  return 1;
});
// clang-format on

namespace tessoly::sheets {

namespace {

constexpr char kDamaged[] = "the PNG image is damaged, or uses something this converter does not read";

std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

void requirePng(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) throw SheetError("the file is empty");
  if (!hasPngSignature(bytes)) throw SheetError("not a PNG image (it does not begin with the PNG signature)");
}

// Each chunk's type and where its data lies, while the chunks fit the file.
template <typename Visit>
void walkChunks(const std::vector<std::uint8_t>& bytes, Visit visit) {
  std::size_t at = 8;
  while (bytes.size() - at >= 12) {
    const std::size_t length = bigEndian(bytes, at);
    if (length > bytes.size() - at - 12) throw SheetError("the PNG image is cut short");
    const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
    visit(type, at + 8, length);
    if (type == "IEND") return;
    at += 12 + length;
  }
}

}  // namespace

PngHeader readPngHeader(const std::vector<std::uint8_t>& bytes) {
  requirePng(bytes);
  if (bytes.size() < 8 + 8 + 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0 || bigEndian(bytes, 8) != 13) {
    throw SheetError(kDamaged);
  }
  PngHeader header;
  header.width = bigEndian(bytes, 16);
  header.height = bigEndian(bytes, 20);
  header.bitDepth = bytes[24];
  header.colourType = bytes[25];
  if (header.width == 0 || header.height == 0) throw SheetError(kDamaged);
  return header;
}

// A picture of red, green and blue with its alpha apart, as libpng's reading gives any PNG that
// is not indexed; the browser gives an indexed one so too, which the colour matching takes alike.
Picture decodePng(const std::vector<std::uint8_t>& bytes) {
  const PngHeader header = readPngHeader(bytes);
  Picture image;
  image.indexed = false;
  image.width = header.width;
  image.height = header.height;
  walkChunks(bytes, [&](const std::string& type, std::size_t at, std::size_t length) {
    if (type != "tEXt") return;
    const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = start + static_cast<std::ptrdiff_t>(length);
    const auto zero = std::find(start, end, 0);
    if (zero == end) return;
    image.texts.emplace_back(std::string(start, zero), std::string(zero + 1, end));
  });
  const std::size_t count = std::size_t{image.width} * image.height;
  std::vector<std::uint8_t> rgba(4 * count);
  if (!tessoly_browser_decoded_png(static_cast<int>(bytes.size()), static_cast<int>(image.width),
                                   static_cast<int>(image.height), rgba.data())) {
    throw SheetError(kDamaged);
  }
  image.pixels.resize(3 * count);
  bool opaque = true;
  for (std::size_t p = 0; p < count; ++p) {
    for (std::size_t c = 0; c < 3; ++c) image.pixels[3 * p + c] = rgba[4 * p + c];
    opaque = opaque && rgba[4 * p + 3] == 0xFF;
  }
  if (!opaque) {
    image.alpha.resize(count);
    for (std::size_t p = 0; p < count; ++p) image.alpha[p] = rgba[4 * p + 3];
  }
  return image;
}

}  // namespace tessoly::sheets
