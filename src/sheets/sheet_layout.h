#pragma once
// Tile sheets: tiles side by side in a grid of 16x16 places, left to right, top to bottom. A sheet
// made here records how many tiles it holds, so that the empty places that complete its last row
// do not come back as tiles; paint programs may drop that record, so a sheet without one gives
// no blank places at its end either.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/tileset_record.h"
#include "sheets/picture.h"

namespace tessoly::sheets {

constexpr int kTileSide = 16;
constexpr int kDefaultColumns = 16;
// The longest side of a sheet that every engine and paint program reads (Godot's limit).
constexpr int kMostSheetPixels = 16384;
// The PNG text chunk holding the number of tiles of a sheet.
inline constexpr char kTileCountKeyword[] = "Tessoly tiles";
// The sheet's record in a PNG comment, which GIMP, ImageMagick and pngquant keep when they save
// the sheet again (they drop other text): "Tessoly tile sheet: 7 tiles, colour 5 transparent".
inline constexpr char kCommentKeyword[] = "Comment";
inline constexpr char kCommentStart[] = "Tessoly tile sheet: ";

// kDefaultColumns, fewer for a set of fewer tiles, more when the sheet would otherwise be more
// than kMostSheetPixels high.
int defaultColumns(std::int64_t tiles);

// Pixel (u, v) of place `place` in a sheet `width` pixels wide, row after row.
std::size_t pixelOfPlace(std::uint32_t width, std::int64_t place, int u, int v);
// How many 16x16 places a sheet of this size has.
std::int64_t placesOf(std::uint32_t width, std::uint32_t height);

// The tiles in `columns` columns, places past the last tile in colour 0; each value gives its low
// 8 bits, the colour the editor draws. Width, height and pixels of the result are set.
Picture layOutSheet(const std::vector<TileBuffer>& tiles, int columns);

// What a sheet records of itself: its number of tiles and its transparent colour index.
struct SheetRecord {
  std::optional<std::int64_t> tiles;
  std::optional<int> transparent;
};
// The record as PNG text chunks, for a sheet that Tessoly writes.
std::vector<std::pair<std::string, std::string>> sheetRecordTexts(const SheetRecord& record);
// The record the sheet's text chunks hold: a number of tiles of 1 to its places, a colour index
// of 0 to 255; anything else is not taken.
SheetRecord readSheetRecord(const Picture& sheet);
// The number of tiles the sheet records, when it is a plain number of 1 to its places.
std::optional<std::int64_t> recordedTileCount(const Picture& sheet);

}  // namespace tessoly::sheets
