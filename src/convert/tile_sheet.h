#pragma once
// Tile sheets: tiles side by side in a grid of 16x16 places, left to right, top to bottom. A sheet
// made here records how many tiles it holds, so that the empty places that complete its last row
// do not come back as tiles; paint programs may drop that record, so a sheet without one gives
// no blank places at its end either.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/colour_matching.h"
#include "convert/picture.h"
#include "formats/tileset_record.h"

namespace tessoly::convert {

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

// The tiles in `columns` columns, places past the last tile in colour 0; each value gives its low
// 8 bits, the colour the editor draws. Width, height and pixels of the result are set.
Picture layOutSheet(const std::vector<TileBuffer>& tiles, int columns);

// Throws ConvertError unless a sheet of this size can become a tile set: width and height
// multiples of 16, and no more places than a set holds tiles (the last row may be padding).
void checkSheetShape(std::uint32_t width, std::uint32_t height);

// What a sheet records of itself: its number of tiles and its transparent colour index.
struct SheetRecord {
  std::optional<std::int64_t> tiles;
  std::optional<int> transparent;
};
// The record as PNG text chunks, for a sheet that to-png writes.
std::vector<std::pair<std::string, std::string>> sheetRecordTexts(const SheetRecord& record);
// The record the sheet's text chunks hold: a number of tiles of 1 to its places, a colour index
// of 0 to 255; anything else is not taken.
SheetRecord readSheetRecord(const Picture& sheet);
// The number of tiles the sheet records, when it is a plain number of 1 to its places.
std::optional<std::int64_t> recordedTileCount(const Picture& sheet);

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
