#pragma once
// The signed 16-bit little-endian values that every file of the editor is made of, in bytes held
// in memory.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessoly {

// The value whose low byte is at `at`; bytes past the end (or before the start) are 0, as a file
// reads past its end.
std::int16_t valueAt(const std::vector<std::uint8_t>& bytes, std::int64_t at) noexcept;
// Adds the value's two bytes, low byte first.
void appendValue(std::vector<std::uint8_t>& bytes, std::int16_t value);
// Puts the value's two bytes, low byte first, at `at` and `at + 1`, which lie inside `bytes`. Unlike
// appendValue it cannot fail: on the web page a loop of calls that may throw, made from a function
// that holds a vector, goes out of the module and back at each call.
void putValue(std::vector<std::uint8_t>& bytes, std::size_t at, std::int16_t value) noexcept;

}  // namespace tessoly
