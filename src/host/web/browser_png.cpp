// PNG reading in the web page's converter, which has no libpng: the browser decodes the image (the
// page does it before it runs the converter, web/sheets.js) and hands its pixels over as red,
// green, blue and alpha; the header and the text chunks, which the browser does not give, come
// from png_chunks.h.
#include <emscripten.h>

#include "sheets/png_chunks.h"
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

PngHeader readPngHeader(const std::vector<std::uint8_t>& bytes) { return pngHeaderOf(bytes); }

// A picture of red, green and blue with its alpha apart, as libpng's reading gives any PNG that
// is not indexed; the browser gives an indexed one so too, which the colour matching takes alike.
Picture decodePng(const std::vector<std::uint8_t>& bytes) {
  const PngHeader header = pngHeaderOf(bytes);
  Picture image;
  image.indexed = false;
  image.width = header.width;
  image.height = header.height;
  image.texts = pngTextsOf(bytes);
  const std::size_t count = std::size_t{image.width} * image.height;
  std::vector<std::uint8_t> rgba(4 * count);
  if (!tessoly_browser_decoded_png(static_cast<int>(bytes.size()), static_cast<int>(image.width),
                                   static_cast<int>(image.height), rgba.data())) {
    throw SheetError("the PNG image is damaged, or uses something this converter does not read");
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
