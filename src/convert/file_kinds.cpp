#include "convert/file_kinds.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "convert/convert_errors.h"

namespace tessoly::convert {

namespace {

// Whether the bytes from `offset` on begin with `prefix`.
bool beginsWith(const std::vector<std::uint8_t>& bytes, const std::string& prefix, std::size_t offset = 0) {
  return bytes.size() >= offset + prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

}  // namespace

std::string lowerExtension(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return extension;
}

const char* fileKindDescription(FileKind kind) {
  switch (kind) {
    case FileKind::TileSet:
      return "a tile set";
    case FileKind::Png:
      return "a PNG image";
    case FileKind::Pcx:
      return "a PCX image";
    case FileKind::TessolyPalette:
      return "a Tessoly palette";
    case FileKind::GimpPalette:
      return "a GIMP palette";
    case FileKind::JascPalette:
      return "a JASC palette";
    case FileKind::HexPalette:
      return "a .hex palette";
    case FileKind::TiledXml:
      return "a Tiled tileset or map (XML)";
    case FileKind::OtherImage:
      return "an image (GIF, JPEG or BMP)";
    case FileKind::Unknown:
      break;
  }
  return "a file of unknown kind";
}

FileKind sniffFileKind(const std::vector<std::uint8_t>& start) {
  if (beginsWith(start, "\x89PNG\r\n\x1a\n")) return FileKind::Png;
  // ZSoft's maker byte, a version of 0 to 5 and run-length encoding 0 or 1.
  if (start.size() >= 4 && start[0] == 0x0A && start[1] <= 5 && start[2] <= 1 && start[3] >= 1 && start[3] <= 8) {
    return FileKind::Pcx;
  }
  const std::size_t text = beginsWith(start, "\xEF\xBB\xBF") ? 3 : 0;  // after a UTF-8 byte order mark
  if (beginsWith(start, "GIMP Palette", text)) return FileKind::GimpPalette;
  if (beginsWith(start, "JASC-PAL", text)) return FileKind::JascPalette;
  if (beginsWith(start, "<?xml", text) || beginsWith(start, "<tileset", text) || beginsWith(start, "<map", text)) {
    return FileKind::TiledXml;
  }
  if (beginsWith(start, "GIF8") || beginsWith(start, "\xFF\xD8\xFF") || beginsWith(start, "BM")) {
    return FileKind::OtherImage;
  }
  return FileKind::Unknown;
}

void requireKind(const std::string& name, const std::vector<std::uint8_t>& start, FileKind expected) {
  // An empty set is a set of no tiles, which the commands explain themselves.
  if (start.empty() && expected != FileKind::TileSet) throw ConvertError(name + ": the file is empty");
  const FileKind found = sniffFileKind(start);
  const bool withoutSignature =
      expected == FileKind::TileSet || expected == FileKind::TessolyPalette || expected == FileKind::HexPalette;
  if (found == expected || (found == FileKind::Unknown && withoutSignature)) return;
  if (found == FileKind::Unknown) throw ConvertError(name + ": is not " + std::string(fileKindDescription(expected)));
  throw ConvertError(name + ": is " + fileKindDescription(found) + ", not " + fileKindDescription(expected));
}

std::optional<std::string> kindTheExtensionSays(const std::string& name, FileKind written) {
  struct Meaning {
    std::set<FileKind> kinds;
    const char* description;
  };
  static const std::map<std::string, Meaning> meanings = {
      {".tsf", {{FileKind::TileSet}, "a tile set"}},
      {".png", {{FileKind::Png}, "a PNG image"}},
      {".pcx", {{FileKind::Pcx}, "a PCX image"}},
      {".pal", {{FileKind::TessolyPalette, FileKind::JascPalette}, "a Tessoly or JASC palette"}},
      {".gpl", {{FileKind::GimpPalette}, "a GIMP palette"}},
      {".hex", {{FileKind::HexPalette}, "a .hex palette"}},
      {".tsx", {{FileKind::TiledXml}, "a Tiled tileset"}},
      {".tmx", {{}, "a Tiled map"}},
      {".gif", {{}, "a GIF image"}},
      {".jpg", {{}, "a JPEG image"}},
      {".jpeg", {{}, "a JPEG image"}},
      {".bmp", {{}, "a BMP image"}},
  };
  const auto found = meanings.find(lowerExtension(name));
  if (found == meanings.end() || found->second.kinds.count(written) != 0) return std::nullopt;
  return std::string(found->second.description);
}

}  // namespace tessoly::convert
