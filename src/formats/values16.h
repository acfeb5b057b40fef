#pragma once
// The signed 16-bit little-endian values that every file of the editor is made of, in bytes held
// in memory.
#include <cstdint>
#include <vector>

namespace tessoly {

// The value whose low byte is at `at`; bytes past the end are 0, as a file reads past its end.
std::int16_t valueAt(const std::vector<std::uint8_t>& bytes, std::int64_t at);
// Adds the value's two bytes, low byte first.
void appendValue(std::vector<std::uint8_t>& bytes, std::int16_t value);

}  // namespace tessoly
