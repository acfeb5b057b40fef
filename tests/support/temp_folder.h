#pragma once
// A fresh temporary folder for one test, and whole-file access: shared by every test program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessoly::testing {

// A fresh temporary folder, removed again when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The names of the entries in the folder, sorted: for checking that nothing was left behind.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path path_;
};

// A whole file's bytes (its text), none for a file that is not there (a moved set leaves an empty
// placeholder or nothing, which tests take alike), and a file made of these bytes, which throws
// when it cannot be written.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
std::string readText(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tessoly::testing
