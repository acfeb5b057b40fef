/*
 * Creates a fresh, uniquely named folder under the system temporary directory for one test and
 * removes it, with everything in it, on destruction. It also reads and writes whole files in
 * binary mode. The constructor keeps drawing random names until a creation succeeds. The
 * destructor passes an error code to every call, so a failed cleanup never throws out of a test.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tessoly::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device device;
  for (;;) {
    path_ = fs::temp_directory_path() / ("tessoly-test-" + std::to_string(device()));
    // create_directory returns false when the name is already taken, so a collision just draws
    // another number; other filesystem errors throw from here.
    if (fs::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have taken the owner's rights away to provoke a failure.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Goes through readText, so a missing file gives an empty vector rather than an error.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
  const std::string text = readText(path);
  return {text.begin(), text.end()};
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A stream that could not be opened also fails the flush, so both an unopenable path and a short
  // write end in the exception.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace tessoly::testing
