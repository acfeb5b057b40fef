/*
 * Writes a Tiled tileset as XML text and reads its tile count and transparent index back by plain
 * string search, with no XML parser. formatTiledTileset builds the whole document in one
 * expression. It escapes the name and image path, and adds the transparent property only when one
 * is set. readTiledTilesetRecord finds the first "<tileset" tag and the property by its name, and
 * passes each value through plainNumber, so only digit strings in range are kept.
 * relativeImagePath gives the image path that the tileset's image tag holds.
 */
#include "sheets/tiled_tileset.h"

#include <system_error>

namespace tessoly::sheets {

namespace {

// Replaces the characters that would end or break a double-quoted attribute. Apostrophes pass
// through as they are, since every attribute written here is in double quotes.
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

constexpr char kTransparentProperty[] = "tessoly-transparent";

std::string properties(const TiledTileset& tileset) {
  // With no transparent index there is no properties block at all, not an empty one.
  if (!tileset.transparent) return {};
  return " <properties>\n  <property name=\"" + std::string(kTransparentProperty) + "\" type=\"int\" value=\"" +
         std::to_string(*tileset.transparent) + "\"/>\n </properties>\n";
}

// The value of attribute `name` in the tag that begins at `tag`; nothing when the tag lacks it.
std::optional<std::string> attribute(const std::string& text, std::size_t tag, const std::string& name) {
  // The pattern counts only when it starts before the tag's closing '>'. Its leading space keeps a
  // name such as "tilecount" from matching at the end of a longer attribute name.
  const std::size_t end = text.find('>', tag);
  const std::string pattern = " " + name + "=\"";
  const std::size_t at = text.find(pattern, tag);
  if (at == std::string::npos || (end != std::string::npos && at > end)) return std::nullopt;
  const std::size_t start = at + pattern.size();
  const std::size_t close = text.find('"', start);
  if (close == std::string::npos) return std::nullopt;
  return text.substr(start, close - start);
}

std::optional<std::int64_t> plainNumber(const std::optional<std::string>& text, std::int64_t max) {
  // Nine digits at most keeps std::stoll far inside int64 range, so it cannot throw. For example,
  // "0255" passes as 255, while "-1", "+5" and "" are refused.
  if (!text || text->empty() || text->size() > 9 || text->find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::int64_t value = std::stoll(*text);
  return value <= max ? std::optional(value) : std::nullopt;
}

}  // namespace

TilesetRecord readTiledTilesetRecord(const std::string& text) {
  TilesetRecord record;
  const std::size_t tileset = text.find("<tileset");
  if (tileset == std::string::npos) return record;
  // Caps the count at 32767, and the next line drops 0, so only 1 to 32767 is kept.
  const auto tiles = plainNumber(attribute(text, tileset, "tilecount"), 32767);
  if (tiles && *tiles > 0) record.tiles = tiles;
  const std::size_t property = text.find("name=\"" + std::string(kTransparentProperty) + "\"", tileset);
  if (property != std::string::npos) {
    // The search starts at the tileset tag, and rfind goes back to the '<' of the tag that holds
    // the name. The value is therefore read from that same property tag, e.g. value="5" gives 5.
    const std::size_t tag = text.rfind('<', property);
    if (const auto index = plainNumber(attribute(text, tag, "value"), 255)) record.transparent = static_cast<int>(*index);
  }
  return record;
}

std::string formatTiledTileset(const TiledTileset& tileset) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tileset version=\"1.8\" name=\"" +
         escaped(tileset.name) + "\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"" + std::to_string(tileset.tiles) +
         "\" columns=\"" + std::to_string(tileset.columns) + "\">\n" + properties(tileset) + " <image source=\"" +
         escaped(tileset.image) +
         "\" width=\"" + std::to_string(tileset.imageWidth) + "\" height=\"" + std::to_string(tileset.imageHeight) +
         "\"/>\n</tileset>\n";
}

std::string relativeImagePath(const std::filesystem::path& sheet, const std::filesystem::path& tileset) {
  std::error_code error;
  // Errors are not checked. A failed std::filesystem::absolute gives an empty path, which the
  // lexical steps then carry on with.
  const std::filesystem::path from = std::filesystem::absolute(tileset, error).parent_path().lexically_normal();
  const std::filesystem::path to = std::filesystem::absolute(sheet, error).lexically_normal();
  const std::filesystem::path relative = to.lexically_relative(from);
  // lexically_relative is empty when no relative path exists (for example, different roots), so
  // the absolute sheet path is used instead.
  return (relative.empty() ? to : relative).generic_string();
}

}  // namespace tessoly::sheets
