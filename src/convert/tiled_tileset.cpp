/*
 * Writes a Tiled tileset (TSX) that describes a sheet of 16 x 16 tiles, and finds the path to the
 * sheet image as written from the tileset's folder.
 */
#include "convert/tiled_tileset.h"

#include <system_error>

namespace tessoly::convert {

namespace {

// Escapes the characters that would end or break a double-quoted XML attribute, since the name and
// image path go into one.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string formatTiledTileset(const TiledTileset& tileset) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tileset version=\"1.8\" name=\"" +
         escaped(tileset.name) + "\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"" + std::to_string(tileset.tiles) +
         "\" columns=\"" + std::to_string(tileset.columns) + "\">\n <image source=\"" + escaped(tileset.image) +
         "\" width=\"" + std::to_string(tileset.imageWidth) + "\" height=\"" + std::to_string(tileset.imageHeight) +
         "\"/>\n</tileset>\n";
}

std::string relativeImagePath(const std::filesystem::path& sheet, const std::filesystem::path& tileset) {
  std::error_code error;
  // Errors from absolute() are left aside; the paths stay as given.
  const std::filesystem::path from = std::filesystem::absolute(tileset, error).parent_path().lexically_normal();
  const std::filesystem::path to = std::filesystem::absolute(sheet, error).lexically_normal();
  const std::filesystem::path relative = to.lexically_relative(from);
  // lexically_relative gives an empty path when no relative route exists, for example across
  // roots, and then the absolute sheet path is used. generic_string writes forward slashes.
  return (relative.empty() ? to : relative).generic_string();
}

}  // namespace tessoly::convert
