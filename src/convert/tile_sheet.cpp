/*
 * Reads a tile sheet of indexed pixels back into tiles. It checks the sheet's size, decides how
 * many places count as tiles by trimming blank places from the end, copies those places into tile
 * buffers, and counts the unmatched and undecided pixels for messages. Every walk goes place by
 * place and, within a place, row by row through pixelOfPlace. placeOfPixel turns a sheet pixel
 * back into a place for a message.
 */
#include "convert/tile_sheet.h"

#include <algorithm>
#include <string>

#include "convert/convert_errors.h"
#include "convert/tileset_io.h"

namespace tessoly::convert {

namespace {

// A place of one colour throughout: colour 0, or the transparent one (a map renderer draws an
// empty cell so).
bool isBlank(const IndexedPixels& sheet, std::int64_t place, std::optional<int> transparent) {
  // The first pixel sets the colour the whole place must keep, and it must be 0 or the transparent
  // colour, if one is given.
  const std::uint8_t first = sheet.indices[pixelOfPlace(sheet.width, place, 0, 0)];
  if (first != 0 && (!transparent || first != *transparent)) return false;
  for (int v = 0; v < kTileSide; ++v) {
    for (int u = 0; u < kTileSide; ++u) {
      const std::size_t p = pixelOfPlace(sheet.width, place, u, v);
      // A pixel whose colour did not match the palette keeps the place from being blank, even when
      // its index equals the first one.
      if (sheet.indices[p] != first || sheet.unmatched[p] != 0) return false;
    }
  }
  return true;
}

}  // namespace

void checkSheetShape(std::uint32_t width, std::uint32_t height) {
  if (width % kTileSide != 0 || height % kTileSide != 0 || width == 0 || height == 0) {
    throw ConvertError("the image is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; a tile sheet's width and height must be multiples of 16");
  }
  const std::int64_t columns = width / kTileSide;
  const std::int64_t places = columns * (height / kTileSide);
  // The last row may be partly padding, so only the places up to the first one of the last row
  // must fit. With 10 columns and 32776 places, 32776 - 9 = 32767 passes.
  if (places - (columns - 1) > kMaxTiles) {
    throw ConvertError("the image has room for " + std::to_string(places) + " tiles; a tile set holds at most " +
                       std::to_string(kMaxTiles));
  }
}

TileCount tilesInSheet(const IndexedPixels& sheet, std::optional<std::int64_t> recorded, std::optional<int> transparent) {
  const std::int64_t places = placesOf(sheet.width, sheet.height);
  const std::int64_t least = recorded.value_or(1);
  // A place after the recorded ones that someone has drawn into is a tile all the same.
  std::int64_t tiles = places;
  while (tiles > least && isBlank(sheet, tiles - 1, transparent)) --tiles;
  // With no record, the trimmed places are reported. For example, 12 places whose last 3 are blank
  // give 9 tiles and 3 left. With a record of 5 and place 8 drawn into, the result is 8 tiles and
  // 0 left.
  return {tiles, recorded ? 0 : places - tiles};
}

std::vector<TileBuffer> cutSheet(const IndexedPixels& sheet, std::int64_t count) {
  std::vector<TileBuffer> tiles(static_cast<std::size_t>(count));
  for (std::int64_t place = 0; place < count; ++place) {
    for (int v = 0; v < kTileSide; ++v) {
      // A tile holds its 16 x 16 values row after row, so pixel (u, v) goes to index 16 * v + u.
      for (int u = 0; u < kTileSide; ++u) tiles[place][16 * v + u] = sheet.indices[pixelOfPlace(sheet.width, place, u, v)];
    }
  }
  return tiles;
}

UnmatchedPixels unmatchedPixels(const IndexedPixels& sheet, std::int64_t count, PixelMatch which) {
  UnmatchedPixels found;
  for (std::int64_t place = 0; place < count; ++place) {
    for (int v = 0; v < kTileSide; ++v) {
      for (int u = 0; u < kTileSide; ++u) {
        const std::size_t p = pixelOfPlace(sheet.width, place, u, v);
        if (sheet.unmatched[p] != which) continue;
        // The post-increment means the pixel is kept only for the first match, while every match
        // is still counted.
        if (found.count++ == 0) found.pixel = p;
      }
    }
  }
  return found;
}

std::vector<std::int64_t> undecidedPixelCounts(const IndexedPixels& sheet, std::int64_t count) {
  std::vector<std::int64_t> counts(sheet.undecidedColours.size(), 0);
  if (counts.empty()) return counts;
  for (std::int64_t place = 0; place < count; ++place) {
    for (int v = 0; v < kTileSide; ++v) {
      for (int u = 0; u < kTileSide; ++u) {
        const std::uint8_t group = sheet.undecided[pixelOfPlace(sheet.width, place, u, v)];
        // Group 0 marks a decided pixel. Groups from 1 up index the undecided colours from 0.
        if (group != 0) ++counts[group - 1];
      }
    }
  }
  return counts;
}

std::string placeOfPixel(std::uint32_t sheetWidth, std::size_t pixel) {
  const std::size_t x = pixel % sheetWidth;
  const std::size_t y = pixel / sheetWidth;
  // For a sheet 160 pixels wide, pixel 357 is x 37, y 2. That lies in row 0 of places, column 37 /
  // 16 = 2, so place 2 is printed as "tile 3".
  const std::size_t place = (y / kTileSide) * (sheetWidth / kTileSide) + x / kTileSide;
  return "tile " + std::to_string(place + 1) + " (x " + std::to_string(x) + ", y " + std::to_string(y) +
         " of the image)";
}

}  // namespace tessoly::convert
