#include "sheets/zlib_stream.h"

#include <algorithm>

namespace tessoly::sheets {

namespace {

// The checksum that ends a zlib stream.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
  constexpr std::uint32_t kModulus = 65521;
  std::uint32_t low = 1, high = 0;
  for (const std::uint8_t byte : data) {
    low = (low + byte) % kModulus;
    high = (high + low) % kModulus;
  }
  return (high << 16) | low;
}

}  // namespace

std::vector<std::uint8_t> storedZlibStream(const std::vector<std::uint8_t>& data) {
  constexpr std::size_t kMostInBlock = 65535;
  std::vector<std::uint8_t> out{0x78, 0x01};  // deflate, 32 KB window, no dictionary; the check bits fit
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kMostInBlock, data.size() - at);
    const bool last = at + length == data.size();
    out.push_back(last ? 1 : 0);  // a stored block, and whether it is the last
    out.push_back(static_cast<std::uint8_t>(length & 0xFF));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
    out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < data.size());
  const std::uint32_t check = adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(check >> shift));
  return out;
}

}  // namespace tessoly::sheets
