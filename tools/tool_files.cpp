/*
 * Reads whole files as bytes or text and writes whole byte buffers, all in binary mode. A failed
 * stream raises std::runtime_error naming the path, and text reading goes through the byte reader.
 */
#include "tool_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tessoly::tools {

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readFileText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = readFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void writeFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // Truncation drops any longer old contents. The stream is checked only after the write, so a
  // failed open and a failed write both throw.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace tessoly::tools
