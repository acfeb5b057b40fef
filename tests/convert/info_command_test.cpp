/*
 * Checks the info command's report on tile set files: each parametrised case writes a file built
 * by tilesetBytes, runs info on it and compares the whole of standard output. The report opens
 * with four fixed lines (file, size, tile count, records) built by header. One or more lines
 * starting with odd: follow, which read nothing when the file has no oddity. Sizes follow a 3-byte
 * header plus 512 bytes per record, so three records make 3 + 3 × 512 = 1539 bytes. A separate
 * test runs info on a file that does not exist.
 */
#include <gtest/gtest.h>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;

// One report case: the name also names the gtest instance, then the file's exact bytes and the
// full expected output with its trailing newline.
struct InfoCase {
  const char* name;
  Bytes file;
  std::string report;
};

// Tiles of all zero values, as many as asked; the int count is cast to size_t for the vector.
std::vector<TileBuffer> blankTiles(int count) { return std::vector<TileBuffer>(static_cast<std::size_t>(count), TileBuffer{}); }

// First four report lines; size is passed as text so the singular "1 byte" of the one-byte case is
// written as it stands, and the labels are padded so the values line up.
std::string header(const std::string& size, int count, const std::string& records) {
  return "file:       set.tsf\nsize:       " + size + "\ntile count: " + std::to_string(count) +
         "\nrecords:    " + records + "\n";
}

class Info : public ::testing::TestWithParam<InfoCase> {};

// Status 0 is expected for every case, odd ones included: info reports oddities rather than
// refusing the file.
TEST_P(Info, ReportsSizeCountRecordsAndAnythingOdd) {
  TempFolder folder;
  writeBytes(folder / "set.tsf", GetParam().file);
  const RunResult result = runProgram(folder.path(), {"info", "set.tsf"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, GetParam().report);
}

// A blank tile with only its first and last values set; one tile gets 256 and -1, outside 0 to
// 255, the other 255 and 0, the limits themselves, so exactly 2 values are counted.
TileBuffer withValues(std::int16_t a, std::int16_t b) {
  TileBuffer tile{};
  tile[0] = a;
  tile[255] = b;
  return tile;
}

// In the bytes-after case 615 = 3 + 512 + 100, and the 100 trailing bytes form a partial second
// record; the 32767-count case writes 32768 records, 3 + 32768 × 512 = 16777219 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Info,
    ::testing::Values(
        InfoCase{"CountMatchesRecords", tilesetBytes(3, blankTiles(3)),
                 header("1539 bytes", 3, "3 (3 whole, none partial)") + "odd:        nothing\n"},
        InfoCase{"FewerRecordsThanTheCount", tilesetBytes(5, blankTiles(2)),
                 header("1027 bytes", 5, "2 (2 whole, none partial)") +
                     "odd:        fewer records than the count: tiles 3 to 5 have no record and read as colour 0\n"},
        InfoCase{"SavedByTheEditor", tilesetBytes(1, blankTiles(3)),
                 header("1539 bytes", 1, "3 (3 whole, none partial)") +
                     "odd:        2 records beyond the count (tiles 2 to 3); saving in the editor leaves 2\n"},
        InfoCase{"BytesAfterTheLastWholeRecord", tilesetBytes(1, blankTiles(1), 0, Bytes(100, 0)),
                 header("615 bytes", 1, "2 (1 whole, 1 partial)") +
                     "odd:        1 record beyond the count (tile 2); saving in the editor leaves 2\n"
                     "odd:        100 bytes after the last whole record: tile 2 is cut short, its missing values read as 0\n"},
        InfoCase{"Empty", Bytes{}, header("0 bytes", 0, "0 (0 whole, none partial)") +
                                       "odd:        the file is empty\n"
                                       "odd:        the tile count is 0: the set starts with no tiles\n"},
        InfoCase{"OneByteOfHeader", Bytes{2}, header("1 byte", 2, "0 (0 whole, none partial)") +
                                                  "odd:        the file ends inside its 3-byte header\n"
                                                  "odd:        fewer records than the count: tiles 1 to 2 have no record and read as colour 0\n"},
        InfoCase{"NegativeCount", tilesetBytes(-2, blankTiles(1)),
                 header("515 bytes", -2, "1 (1 whole, none partial)") +
                     "odd:        the tile count is -2: the set starts with no tiles\n"
                     "odd:        1 record beyond the count (tile 1); saving in the editor leaves 2\n"},
        InfoCase{"ValuesThatAreNoColours", tilesetBytes(2, {withValues(256, -1), withValues(255, 0)}),
                 header("1027 bytes", 2, "2 (2 whole, none partial)") +
                     "odd:        2 values outside the colours 0 to 255 (the editor draws their low 8 bits)\n"},
        // The editor reaches every tile a count can name.
        InfoCase{"SixtyFiveTiles", tilesetBytes(65, blankTiles(65)),
                 header("33283 bytes", 65, "65 (65 whole, none partial)") + "odd:        nothing\n"},
        InfoCase{"RecordsPastTheLastTileNumber", tilesetBytes(32767, blankTiles(32768)),
                 header("16777219 bytes", 32767, "32768 (32768 whole, none partial)") +
                     "odd:        1 record beyond the count (tile 32768); saving in the editor leaves 2\n"
                     "odd:        the editor reaches tiles 1 to 32767 only\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading must not create the file: the status is 1 and the folder stays empty.
TEST(InfoOnAMissingFile, FailsWithoutCreatingIt) {
  TempFolder folder;
  const RunResult result = runProgram(folder.path(), {"info", "set.tsf"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tessoly-convert: set.tsf: File not found\n");
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace tessoly::convert
