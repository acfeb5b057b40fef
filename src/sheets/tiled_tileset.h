#pragma once
// A Tiled tileset (.tsx) for a tile sheet, so that a map editor takes the sheet's 16x16 tiles
// without the user setting them up by hand.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tessoly::sheets {

struct TiledTileset {
  std::string name;
  std::int64_t tiles = 0;
  int columns = 0;
  std::string image;  // the sheet, relative to the tileset's folder, with "/" between folders
  std::uint32_t imageWidth = 0;
  std::uint32_t imageHeight = 0;
  std::optional<int> transparent;  // kept as the tileset's property "tessoly-transparent"
};

std::string formatTiledTileset(const TiledTileset& tileset);

// What from-png takes from a tileset (as to-png wrote it, or Tiled saved it again): its number of
// tiles and the transparent colour index, each when it is there and a plain number in range.
struct TilesetRecord {
  std::optional<std::int64_t> tiles;
  std::optional<int> transparent;
};
TilesetRecord readTiledTilesetRecord(const std::string& text);

// The sheet's path as seen from the tileset's folder, both given as host paths.
std::string relativeImagePath(const std::filesystem::path& sheet, const std::filesystem::path& tileset);

}  // namespace tessoly::sheets
