#include "convert/tile_sheet.h"

#include <algorithm>
#include <string>

#include "convert/convert_errors.h"
#include "convert/tileset_io.h"

namespace tessoly::convert {

namespace {

std::size_t pixelIndex(std::uint32_t width, std::int64_t place, int u, int v) {
  const std::int64_t columns = width / kTileSide;
  const std::int64_t x = (place % columns) * kTileSide + u;
  const std::int64_t y = (place / columns) * kTileSide + v;
  return static_cast<std::size_t>(y * width + x);
}

std::int64_t placesOf(std::uint32_t width, std::uint32_t height) {
  return std::int64_t{width / kTileSide} * (height / kTileSide);
}

bool isBlank(const IndexedPixels& sheet, std::int64_t place) {
  for (int v = 0; v < kTileSide; ++v) {
    for (int u = 0; u < kTileSide; ++u) {
      const std::size_t p = pixelIndex(sheet.width, place, u, v);
      if (sheet.indices[p] != 0 || sheet.unmatched[p] != 0) return false;
    }
  }
  return true;
}

}  // namespace

int defaultColumns(std::int64_t tiles) {
  return static_cast<int>(std::clamp<std::int64_t>(tiles, 1, kDefaultColumns));
}

Picture layOutSheet(const std::vector<TileBuffer>& tiles, int columns) {
  const auto count = static_cast<std::int64_t>(tiles.size());
  const std::int64_t rows = (count + columns - 1) / columns;
  Picture sheet;
  sheet.width = static_cast<std::uint32_t>(columns * kTileSide);
  sheet.height = static_cast<std::uint32_t>(rows * kTileSide);
  sheet.pixels.assign(std::size_t{sheet.width} * sheet.height, 0);
  for (std::int64_t place = 0; place < count; ++place) {
    for (int v = 0; v < kTileSide; ++v) {
      for (int u = 0; u < kTileSide; ++u) {
        sheet.pixels[pixelIndex(sheet.width, place, u, v)] = static_cast<std::uint8_t>(tiles[place][16 * v + u] & 0xFF);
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

std::optional<std::int64_t> recordedTileCount(const Picture& sheet) {
  for (const auto& [keyword, text] : sheet.texts) {
    if (keyword != kTileCountKeyword) continue;
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const std::int64_t count = std::stoll(text);
    if (count >= 1 && count <= placesOf(sheet.width, sheet.height)) return count;
  }
  return std::nullopt;
}

TileCount tilesInSheet(const IndexedPixels& sheet, std::optional<std::int64_t> recorded) {
  const std::int64_t places = placesOf(sheet.width, sheet.height);
  const std::int64_t least = recorded.value_or(1);
  // A place after the recorded ones that someone has drawn into is a tile all the same.
  std::int64_t tiles = places;
  while (tiles > least && isBlank(sheet, tiles - 1)) --tiles;
  return {tiles, recorded ? 0 : places - tiles};
}

std::vector<TileBuffer> cutSheet(const IndexedPixels& sheet, std::int64_t count) {
  std::vector<TileBuffer> tiles(static_cast<std::size_t>(count));
  for (std::int64_t place = 0; place < count; ++place) {
    for (int v = 0; v < kTileSide; ++v) {
      for (int u = 0; u < kTileSide; ++u) tiles[place][16 * v + u] = sheet.indices[pixelIndex(sheet.width, place, u, v)];
    }
  }
  return tiles;
}

UnmatchedPixels unmatchedPixels(const IndexedPixels& sheet, std::int64_t count) {
  UnmatchedPixels found;
  for (std::int64_t place = 0; place < count; ++place) {
    for (int v = 0; v < kTileSide; ++v) {
      for (int u = 0; u < kTileSide; ++u) {
        const std::size_t p = pixelIndex(sheet.width, place, u, v);
        if (sheet.unmatched[p] == 0) continue;
        if (found.count++ == 0) found.pixel = p;
      }
    }
  }
  return found;
}

std::string placeOfPixel(std::uint32_t sheetWidth, std::size_t pixel) {
  const std::size_t x = pixel % sheetWidth;
  const std::size_t y = pixel / sheetWidth;
  const std::size_t place = (y / kTileSide) * (sheetWidth / kTileSide) + x / kTileSide;
  return "tile " + std::to_string(place + 1) + " (x " + std::to_string(x) + ", y " + std::to_string(y) +
         " of the image)";
}

}  // namespace tessoly::convert
