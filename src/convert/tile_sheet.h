#pragma once
// Tile sheets read back into tiles: their shape, how many tiles they hold, the tiles cut out and
// the pixels whose colours did not match. How a sheet is laid out and records itself is the sheet
// layer's (sheets/sheet_layout.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/colour_matching.h"
#include "convert/sheet_layer.h"
#include "formats/tileset_record.h"

namespace tessoly::convert {

// Throws ConvertError unless a sheet of this size can become a tile set: width and height
// multiples of 16, and no more places than a set holds tiles (the last row may be padding).
void checkSheetShape(std::uint32_t width, std::uint32_t height);

struct TileCount {
  std::int64_t tiles = 0;
  std::int64_t blankPlacesLeft = 0;  // blank places at the end that a sheet without a record leaves out
};

// How many tiles to take from a sheet: the number it records, but never fewer than reach its last
// place that is not blank; without a record, every place up to the last that is not blank (at
// least one). A blank place is colour 0 throughout, or the transparent colour throughout.
TileCount tilesInSheet(const IndexedPixels& sheet, std::optional<std::int64_t> recorded,
                       std::optional<int> transparent = {});

// The first `count` places of the sheet as tiles of colour indices.
std::vector<TileBuffer> cutSheet(const IndexedPixels& sheet, std::int64_t count);

// The first pixel (in place order, then row by row) of the first `count` places whose colour the
// palette lacks, and how many such pixels there are.
struct UnmatchedPixels {
  std::int64_t count = 0;
  std::size_t pixel = 0;  // of the sheet, row after row
};
// `which` is kNotInPalette or kTransparentUnknown.
UnmatchedPixels unmatchedPixels(const IndexedPixels& sheet, std::int64_t count, PixelMatch which = kNotInPalette);

// For each of the sheet's undecided colours, how many pixels of its first `count` places have it.
std::vector<std::int64_t> undecidedPixelCounts(const IndexedPixels& sheet, std::int64_t count);

// Where a pixel of the sheet lies, for a message: "tile 3 (x 37, y 2 of the image)".
std::string placeOfPixel(std::uint32_t sheetWidth, std::size_t pixel);

}  // namespace tessoly::convert
