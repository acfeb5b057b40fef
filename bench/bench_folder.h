#pragma once
// A fresh folder for a benchmark's editor, holding the shipped font and palette; it goes, with all
// it holds, when the object does. Declared before the editor that works in it, it outlives it.
#include <filesystem>
#include <random>
#include <string>

namespace tessoly {

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& prefix) {
    std::random_device device;
    do {
      path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(device()));
    } while (!std::filesystem::create_directory(path_));
    for (const char* name : {"fontdata.dat", "alt.pal"})
      std::filesystem::copy_file(std::filesystem::path(TESSOLY_DATA_DIR) / name, path_ / name);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tessoly
