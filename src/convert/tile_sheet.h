#pragma once
// Tile sheets: tiles side by side in a grid of 16x16 places, left to right, top to bottom. A sheet
// made here records how many tiles it holds, so that the empty places that complete its last row
// do not come back as tiles.
#include <cstdint>
#include <optional>
#include <vector>

#include "convert/indexed_png.h"
#include "formats/tileset_record.h"

namespace tessoly::convert {

constexpr int kTileSide = 16;
constexpr int kDefaultColumns = 16;
// The PNG text chunk holding the number of tiles of a sheet.
inline constexpr char kTileCountKeyword[] = "Tessoly tiles";

// kDefaultColumns, or fewer for a set of fewer tiles.
int defaultColumns(std::int64_t tiles);

// The tiles in `columns` columns, places past the last tile in colour 0; each value gives its low
// 8 bits, the colour the editor draws. Width, height and pixels of the result are set.
IndexedPng layOutSheet(const std::vector<TileBuffer>& tiles, int columns);

// Throws ConvertError unless a sheet of this size can become a tile set: width and height
// multiples of 16, and no more places than a set holds tiles (the last row may be padding).
void checkSheetShape(std::uint32_t width, std::uint32_t height);

// How many tiles to take from a sheet: every place, or the number the sheet records when it has
// one, but never fewer than reach its last place that holds a colour other than 0.
std::int64_t tilesInSheet(const IndexedPng& sheet);

// The first `count` places of the sheet as tiles of colour indices.
std::vector<TileBuffer> cutSheet(const IndexedPng& sheet, std::int64_t count);

}  // namespace tessoly::convert
