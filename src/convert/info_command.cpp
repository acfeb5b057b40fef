/*
 * Reports on a tile set file for the info command. inspectTileSet gives the file's length, header
 * count and record layout. Every record is then read in batches to count the values outside 0 to
 * 255, and the findings are printed as labelled lines. oddities turns the layout and that count
 * into one sentence for each irregularity, in a fixed order, and an empty list prints as
 * "nothing".
 */
#include <algorithm>
#include <string>
#include <vector>

#include "convert/commands.h"
#include "convert/tileset_io.h"

namespace tessoly::convert {

namespace {

// Names one tile or a span of tiles, numbered from 1: (4, 4) gives "tile 4" and (4, 5) gives
// "tiles 4 to 5".
std::string tileRange(std::int64_t first, std::int64_t last) {
  return first == last ? "tile " + std::to_string(first) : "tiles " + std::to_string(first) + " to " + std::to_string(last);
}

std::string plural(std::int64_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

std::vector<std::string> oddities(const TileSetLayout& layout, std::int64_t valuesOutOfRange) {
  std::vector<std::string> odd;
  const std::int64_t records = layout.records();
  // The two header messages exclude each other: a length of 0 says the file is empty, and a length
  // of 1 or 2 says it ends inside the header.
  if (layout.length == 0) {
    odd.push_back("the file is empty");
  } else if (layout.length < 3) {
    odd.push_back("the file ends inside its 3-byte header");
  }
  if (layout.count <= 0) {
    odd.push_back("the tile count is " + std::to_string(layout.count) + ": the set starts with no tiles");
  }
  // For example, a count of 5 with 3 records names tiles 4 to 5, which are two tiles that read as
  // colour 0.
  if (layout.count > records) {
    odd.push_back("fewer records than the count: " + tileRange(records + 1, layout.count) +
                  (layout.count - records == 1 ? " has no record and reads as colour 0"
                                               : " have no record and read as colour 0"));
  }
  // A negative count is taken as 0 here, so every record then lies beyond it. For example, a count
  // of 10 with 12 records gives first = 11 and 12 - 11 + 1 = 2 records, tiles 11 to 12.
  if (records > std::max<std::int64_t>(layout.count, 0)) {
    const std::int64_t first = std::max<std::int64_t>(layout.count, 0) + 1;
    odd.push_back(plural(records - first + 1, "record", "records") + " beyond the count (" + tileRange(first, records) +
                  "); saving in the editor leaves 2");
  }
  if (layout.partialRecordBytes > 0) {
    // The cut record is the last one, so its tile number is the number of records.
    odd.push_back(plural(layout.partialRecordBytes, "byte", "bytes") + " after the last whole record: " +
                  tileRange(records, records) + " is cut short, its missing values read as 0");
  }
  if (valuesOutOfRange > 0) {
    odd.push_back(plural(valuesOutOfRange, "value", "values") + " outside the colours 0 to 255 (the editor draws their low 8 bits)");
  }
  if (records > kMaxTiles) {
    odd.push_back("the editor reaches tiles 1 to " + std::to_string(kMaxTiles) + " only");
  }
  return odd;
}

}  // namespace

void describeTileSet(ConvertContext& context, const std::string& set) {
  const TileSetLayout layout = inspectTileSet(context.files, set);
  std::int64_t outOfRange = 0;
  // A batch of records at a time, so that a file of any length needs little memory.
  constexpr std::int64_t kBatch = 4096;
  // For example, 10000 records are read as batches of 4096, 4096 and 1808; the min keeps the last
  // batch inside the file.
  for (std::int64_t first = 0; first < layout.records(); first += kBatch) {
    for (const TileBuffer& tile : readTiles(context.files, set, first, std::min(kBatch, layout.records() - first))) {
      // The values are signed 16-bit, so both negative values and values above 255 are counted.
      outOfRange += std::count_if(tile.begin(), tile.end(), [](std::int16_t value) { return value < 0 || value > 255; });
    }
  }
  std::ostream& out = context.out;
  out << "file:       " << set << "\n";
  out << "size:       " << plural(layout.length, "byte", "bytes") << "\n";
  out << "tile count: " << layout.count << "\n";
  out << "records:    " << layout.records() << " (" << layout.fullRecords << " whole, "
      << (layout.partialRecordBytes > 0 ? "1 partial" : "none partial") << ")\n";
  const std::vector<std::string> odd = oddities(layout, outOfRange);
  if (odd.empty()) out << "odd:        nothing\n";
  for (const std::string& line : odd) out << "odd:        " << line << "\n";
}

}  // namespace tessoly::convert
