/*
 * Places tiles on an indexed sheet in rows of a given number of columns, and writes and reads the
 * sheet's record of tile count and transparent colour as PNG texts. pixelOfPlace maps a tile's
 * place and a pixel within the tile to an index in the sheet's pixels, on the grid that placesOf
 * counts. readSheetRecord takes the tile count keyword first, then lets each comment that begins
 * with the record's start replace either field.
 */
#include "sheets/sheet_layout.h"

#include <algorithm>

namespace tessoly::sheets {

// Places run left to right, then down, and columns is the number of whole tiles that fit across
// the width. With four columns, place 5 is column 1, row 1.
std::size_t pixelOfPlace(std::uint32_t width, std::int64_t place, int u, int v) {
  const std::int64_t columns = width / kTileSide;
  const std::int64_t x = (place % columns) * kTileSide + u;
  const std::int64_t y = (place / columns) * kTileSide + v;
  return static_cast<std::size_t>(y * width + x);
}

std::int64_t placesOf(std::uint32_t width, std::uint32_t height) {
  return std::int64_t{width / kTileSide} * (height / kTileSide);
}

int defaultColumns(std::int64_t tiles) {
  constexpr std::int64_t kMostRows = kMostSheetPixels / kTileSide;
  // The columns go past kDefaultColumns only when the rows needed would pass kMostSheetPixels. The
  // clamp puts a small set on one row, and 0 tiles give 1 column.
  const std::int64_t columns = std::max<std::int64_t>(kDefaultColumns, (tiles + kMostRows - 1) / kMostRows);
  return static_cast<int>(std::clamp<std::int64_t>(tiles, 1, columns));
}

Picture layOutSheet(const std::vector<TileBuffer>& tiles, int columns) {
  const auto count = static_cast<std::int64_t>(tiles.size());
  // Rows are rounded up: 7 tiles in 3 columns take 3 rows, and the last two places stay at index
  // 0.
  const std::int64_t rows = (count + columns - 1) / columns;
  Picture sheet;
  sheet.width = static_cast<std::uint32_t>(columns * kTileSide);
  sheet.height = static_cast<std::uint32_t>(rows * kTileSide);
  sheet.pixels.assign(std::size_t{sheet.width} * sheet.height, 0);
  for (std::int64_t place = 0; place < count; ++place) {
    for (int v = 0; v < kTileSide; ++v) {
      for (int u = 0; u < kTileSide; ++u) {
        sheet.pixels[pixelOfPlace(sheet.width, place, u, v)] = static_cast<std::uint8_t>(tiles[place][16 * v + u] & 0xFF);
      }
    }
  }
  return sheet;
}

namespace {

// A whole number of min to max in plain digits.
std::optional<std::int64_t> plainNumber(const std::string& text, std::int64_t min, std::int64_t max) {
  // At most nine digits, so stoll cannot overflow, and a sign or a space is refused.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::int64_t value = std::stoll(text);
  if (value < min || value > max) return std::nullopt;
  return value;
}

// What a comment says after its start, parts apart by ", ": "7 tiles", "colour 5 transparent".
SheetRecord parseComment(const std::string& text, std::int64_t places) {
  SheetRecord record;
  const std::string rest = text.substr(std::string(kCommentStart).size());
  const auto endsWith = [](const std::string& part, const std::string& tail) {
    return part.size() > tail.size() && part.compare(part.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (std::size_t start = 0; start <= rest.size();) {
    std::size_t end = rest.find(", ", start);
    if (end == std::string::npos) end = rest.size();
    const std::string part = rest.substr(start, end - start);
    if (endsWith(part, " tiles") || part == "1 tile") {
      record.tiles = plainNumber(part.substr(0, part.find(' ')), 1, places);
    } else if (part.rfind("colour ", 0) == 0 && endsWith(part, " transparent")) {
      // Drops "colour " (7 characters) and " transparent" (12): "colour 5 transparent" leaves "5".
      const std::string number = part.substr(7, part.size() - 7 - 12);
      if (const auto index = plainNumber(number, 0, 255)) record.transparent = static_cast<int>(*index);
    }
    start = end + 2;
  }
  return record;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> sheetRecordTexts(const SheetRecord& record) {
  std::vector<std::pair<std::string, std::string>> texts;
  std::string comment = kCommentStart;
  if (record.tiles) {
    texts.emplace_back(kTileCountKeyword, std::to_string(*record.tiles));
    comment += std::to_string(*record.tiles) + (*record.tiles == 1 ? " tile" : " tiles");
  }
  if (record.transparent) {
    if (record.tiles) comment += ", ";
    comment += "colour " + std::to_string(*record.transparent) + " transparent";
  }
  texts.emplace_back(kCommentKeyword, comment);
  return texts;
}

SheetRecord readSheetRecord(const Picture& sheet) {
  SheetRecord record;
  const std::int64_t places = placesOf(sheet.width, sheet.height);
  for (const auto& [keyword, text] : sheet.texts) {
    // Only the first tile count keyword is taken, but a later comment's values replace it.
    if (keyword == kTileCountKeyword && !record.tiles) record.tiles = plainNumber(text, 1, places);
    if (keyword != kCommentKeyword || text.rfind(kCommentStart, 0) != 0) continue;
    const SheetRecord said = parseComment(text, places);
    if (said.tiles) record.tiles = said.tiles;
    if (said.transparent) record.transparent = said.transparent;
  }
  return record;
}

std::optional<std::int64_t> recordedTileCount(const Picture& sheet) { return readSheetRecord(sheet).tiles; }

}  // namespace tessoly::sheets
