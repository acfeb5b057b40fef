#pragma once
// Whole-file reads and writes for the data tools, in binary so line ends stay as they are.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessoly::tools {

// Throws std::runtime_error naming the file when it cannot be read or written.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);
std::string readFileText(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tessoly::tools
