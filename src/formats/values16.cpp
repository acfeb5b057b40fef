#include "formats/values16.h"

namespace tessoly {

namespace {

std::uint8_t byteAt(const std::vector<std::uint8_t>& bytes, std::int64_t at) {
  return at >= 0 && at < static_cast<std::int64_t>(bytes.size()) ? bytes[static_cast<std::size_t>(at)] : 0;
}

}  // namespace

std::int16_t valueAt(const std::vector<std::uint8_t>& bytes, std::int64_t at) noexcept {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(byteAt(bytes, at) | (byteAt(bytes, at + 1) << 8)));
}

void appendValue(std::vector<std::uint8_t>& bytes, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
}

void putValue(std::vector<std::uint8_t>& bytes, std::size_t at, std::int16_t value) noexcept {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[at] = static_cast<std::uint8_t>(bits & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace tessoly
