#include "convert/tile_sheet.h"

#include <algorithm>
#include <string>

#include "convert/convert_errors.h"
#include "convert/tileset_io.h"

namespace tessoly::convert {

namespace {

std::size_t pixelIndex(const IndexedPng& sheet, std::int64_t place, int u, int v) {
  const std::int64_t columns = sheet.width / kTileSide;
  const std::int64_t x = (place % columns) * kTileSide + u;
  const std::int64_t y = (place / columns) * kTileSide + v;
  return static_cast<std::size_t>(y * sheet.width + x);
}

std::int64_t placesOf(const IndexedPng& sheet) {
  return std::int64_t{sheet.width / kTileSide} * (sheet.height / kTileSide);
}

// The number recorded in the sheet's text chunk, when it is a plain number of 1 to `places`.
std::optional<std::int64_t> recordedTileCount(const IndexedPng& sheet, std::int64_t places) {
  for (const auto& [keyword, text] : sheet.texts) {
    if (keyword != kTileCountKeyword) continue;
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const std::int64_t count = std::stoll(text);
    if (count >= 1 && count <= places) return count;
  }
  return std::nullopt;
}

}  // namespace

int defaultColumns(std::int64_t tiles) {
  return static_cast<int>(std::clamp<std::int64_t>(tiles, 1, kDefaultColumns));
}

IndexedPng layOutSheet(const std::vector<TileBuffer>& tiles, int columns) {
  const auto count = static_cast<std::int64_t>(tiles.size());
  const std::int64_t rows = (count + columns - 1) / columns;
  IndexedPng sheet;
  sheet.width = static_cast<std::uint32_t>(columns * kTileSide);
  sheet.height = static_cast<std::uint32_t>(rows * kTileSide);
  sheet.pixels.assign(std::size_t{sheet.width} * sheet.height, 0);
  for (std::int64_t place = 0; place < count; ++place) {
    for (int v = 0; v < kTileSide; ++v) {
      for (int u = 0; u < kTileSide; ++u) {
        sheet.pixels[pixelIndex(sheet, place, u, v)] = static_cast<std::uint8_t>(tiles[place][16 * v + u] & 0xFF);
      }
    }
  }
  return sheet;
}

void checkSheetShape(std::uint32_t width, std::uint32_t height) {
  if (width % kTileSide != 0 || height % kTileSide != 0 || width == 0 || height == 0) {
    throw ConvertError("the image is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; a tile sheet's width and height must be multiples of 16");
  }
  const std::int64_t columns = width / kTileSide;
  const std::int64_t places = columns * (height / kTileSide);
  if (places - (columns - 1) > kMaxTiles) {
    throw ConvertError("the image has room for " + std::to_string(places) + " tiles; a tile set holds at most " +
                       std::to_string(kMaxTiles));
  }
}

std::int64_t tilesInSheet(const IndexedPng& sheet) {
  const std::int64_t places = placesOf(sheet);
  const std::optional<std::int64_t> recorded = recordedTileCount(sheet, places);
  if (!recorded) return places;
  // A place after the recorded ones that someone has drawn into is a tile all the same.
  for (std::int64_t place = places - 1; place >= *recorded; --place) {
    for (int v = 0; v < kTileSide; ++v) {
      for (int u = 0; u < kTileSide; ++u) {
        if (sheet.pixels[pixelIndex(sheet, place, u, v)] != 0) return place + 1;
      }
    }
  }
  return *recorded;
}

std::vector<TileBuffer> cutSheet(const IndexedPng& sheet, std::int64_t count) {
  std::vector<TileBuffer> tiles(static_cast<std::size_t>(count));
  for (std::int64_t place = 0; place < count; ++place) {
    for (int v = 0; v < kTileSide; ++v) {
      for (int u = 0; u < kTileSide; ++u) tiles[place][16 * v + u] = sheet.pixels[pixelIndex(sheet, place, u, v)];
    }
  }
  return tiles;
}

}  // namespace tessoly::convert
