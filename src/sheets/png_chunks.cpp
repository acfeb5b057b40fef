/*
 * Reads a PNG's header and its tEXt chunks straight from the bytes, without decoding the image
 * data. pngHeaderOf wants the first chunk to be a 13-byte IHDR and takes its fields at fixed
 * offsets. pngTextsOf steps from chunk to chunk by each length field, from just past the
 * signature.
 */
#include "sheets/png_chunks.h"

#include <algorithm>
#include <cstring>

#include "sheets/sheet_error.h"

namespace tessoly::sheets {

namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr char kDamaged[] = "the PNG image is damaged, or uses something this converter does not read";

std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

}  // namespace

PngHeader pngHeaderOf(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) throw SheetError("the file is empty");
  if (!hasPngSignature(bytes)) throw SheetError("not a PNG image (it does not begin with the PNG signature)");
  // 29 bytes: the signature, the chunk's length and type, and the 13 header bytes; width is at 16,
  // height at 20, bit depth at 24 and colour type at 25.
  constexpr std::size_t kHeaderEnd = kSignatureSize + 8 + 13;
  if (bytes.size() < kHeaderEnd || bigEndian(bytes, 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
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

std::vector<std::pair<std::string, std::string>> pngTextsOf(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::pair<std::string, std::string>> texts;
  if (!hasPngSignature(bytes)) return texts;
  std::size_t at = kSignatureSize;
  // A chunk takes 12 bytes besides its data: length, type and checksum. A length that would run
  // past the bytes ends the walk first, so at never passes size and the subtraction cannot wrap.
  while (bytes.size() - at >= 12) {
    const std::size_t length = bigEndian(bytes, at);
    if (length > bytes.size() - at - 12) break;
    const auto type = bytes.begin() + static_cast<std::ptrdiff_t>(at + 4);
    if (std::equal(type, type + 4, "IEND")) break;
    if (std::equal(type, type + 4, "tEXt")) {
      const auto start = type + 4;
      const auto end = start + static_cast<std::ptrdiff_t>(length);
      const auto zero = std::find(start, end, 0);
      // A tEXt chunk with no zero byte has no keyword and is skipped.
      if (zero != end) texts.emplace_back(std::string(start, zero), std::string(zero + 1, end));
    }
    at += 12 + length;
  }
  return texts;
}

}  // namespace tessoly::sheets
