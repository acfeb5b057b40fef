// Indexed PNG images written chunk by chunk in plain C++, for the web page, which has no libpng: the
// palette, its alpha (tRNS) and the texts as libpng writes them, the image data in stored deflate
// blocks (formats/plain_png.h).
#include <limits>

#include "formats/plain_png.h"
#include "sheets/png_writer.h"
#include "sheets/sheet_error.h"

namespace tessoly::sheets {

namespace {

constexpr int kIndexedColourType = 3;

// A chunk as every chunk is written, its data within what a chunk holds.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
  if (data.size() > 0x7FFFFFFFu) throw SheetError("cannot make the PNG image: it is too large");
  appendPngChunk(out, type, data);
}

std::vector<std::uint8_t> header(const Picture& image) {
  std::vector<std::uint8_t> data;
  appendBigEndian32(data, image.width);
  appendBigEndian32(data, image.height);
  // 8 bits a pixel, indexed; deflate, adaptive filtering, no interlace.
  data.insert(data.end(), {8, kIndexedColourType, 0, 0, 0});
  return data;
}

// A text chunk holds a keyword of 1 to 79 Latin-1 characters, a zero byte and the text.
std::vector<std::uint8_t> textChunk(const std::string& keyword, const std::string& text) {
  if (keyword.empty() || keyword.size() > 79 || keyword.find('\0') != std::string::npos) {
    throw SheetError("cannot make the PNG image: a text chunk's keyword is 1 to 79 characters");
  }
  std::vector<std::uint8_t> data(keyword.begin(), keyword.end());
  data.push_back(0);
  data.insert(data.end(), text.begin(), text.end());
  return data;
}

// Every row after a filter byte of 0 (none), the filter libpng also chooses for indexed images.
std::vector<std::uint8_t> filteredRows(const Picture& image) {
  std::vector<std::uint8_t> rows;
  rows.reserve((std::size_t{image.width} + 1) * image.height);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    rows.push_back(0);
    const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(std::size_t{y} * image.width);
    rows.insert(rows.end(), row, row + image.width);
  }
  return rows;
}

}  // namespace

std::vector<std::uint8_t> encodePlainIndexedPng(const Picture& image) {
  if (!image.indexed) throw SheetError("only indexed images are written");
  if (image.palette.empty() || image.palette.size() > 256) throw SheetError("a PNG palette holds 1 to 256 colours");
  if (image.paletteAlpha.size() > image.palette.size()) throw SheetError("more alpha values than colours");
  if (image.pixels.size() != std::size_t{image.width} * image.height) throw SheetError("the pixels do not fill the image");
  constexpr std::uint32_t kMostSide = std::numeric_limits<std::int32_t>::max();
  if (image.width == 0 || image.height == 0 || image.width > kMostSide || image.height > kMostSide) {
    throw SheetError("cannot make the PNG image: a PNG image is 1 to 2147483647 pixels a side");
  }
  std::vector<std::uint8_t> out(std::begin(kPngSignature), std::end(kPngSignature));
  putChunk(out, "IHDR", header(image));
  std::vector<std::uint8_t> palette;
  for (const Colour8& colour : image.palette) palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
  putChunk(out, "PLTE", palette);
  if (!image.paletteAlpha.empty()) putChunk(out, "tRNS", image.paletteAlpha);
  for (const auto& [keyword, text] : image.texts) putChunk(out, "tEXt", textChunk(keyword, text));
  putChunk(out, "IDAT", storedZlibStream(filteredRows(image)));
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace tessoly::sheets
