/*
 * Tests the PCX writer at three levels: single rows through encodePcxRow, whole files through
 * encodePcx checked field by field and with the tests' PCX reader, and the kit's writePcxRegion,
 * which takes a screen rectangle and the palette's colours into a file in the kit's folder. The
 * reader is checked first against spoiled files, since the file tests rely on it to refuse bad
 * data. The region tests also check that bad rectangles and failed writes leave the folder as it
 * was.
 */
#include "formats/pcx.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics_kit.h"
#include "support/pcx_reader.h"
#include "support/temp_folder.h"

namespace tessoly {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::readBytes;
using testing::PcxImage;
using testing::readPcx;
using testing::TempFolder;
using testing::writeBytes;

// Reads a little-endian 16-bit value, the byte order of the PCX header.
int word(const Bytes& file, std::size_t offset) { return file[offset] | (file[offset + 1] << 8); }

Bytes encodeRow(const Bytes& row) {
  Bytes out;
  encodePcxRow(row.data(), static_cast<int>(row.size()), out);
  return out;
}

Bytes repeat(int count, std::uint8_t value) { return Bytes(static_cast<std::size_t>(count), value); }
// A row made of runs of (count, value).
Bytes runs(std::initializer_list<std::pair<int, std::uint8_t>> parts) {
  Bytes row;
  for (const auto& [count, value] : parts) {
    for (int i = 0; i < count; ++i) row.push_back(value);
  }
  return row;
}

// A run is stored as a count byte 0xC0 + length (at most 63, so 0xFF) and its value; a single byte
// below 0xC0 stands alone, while one at 0xC0 or above needs the count 0xC1.
TEST(PcxRows, RunsAreGreedyUpToSixtyThreeAndHighSingleBytesGetACount) {
  Bytes sixteenColours, sixteenHigh, sixteenHighEncoded, alternating;
  for (int i = 0; i < 16; ++i) {
    sixteenColours.push_back(static_cast<std::uint8_t>(i * 11));
    sixteenHigh.push_back(static_cast<std::uint8_t>(0xC0 + 4 * i));
    sixteenHighEncoded.insert(sixteenHighEncoded.end(), {0xC1, sixteenHigh.back()});
    alternating.push_back(static_cast<std::uint8_t>(i % 2));
  }
  struct Case {
    const char* what;
    Bytes row;
    Bytes encoded;
  };
  // Long runs split greedily, so 64 of 5 is 63 then a lone 5, and 127 of 0 is 63, 63 and a lone 0.
  const Case cases[] = {
      {"one colour", repeat(16, 7), {0xD0, 7}},
      {"sixteen different colours below 0xC0", sixteenColours, sixteenColours},
      {"sixteen different colours from 0xC0 up", sixteenHigh, sixteenHighEncoded},
      {"alternating 0 and 1", alternating, alternating},
      {"a lone high pixel", {1, 0xC5, 2}, {1, 0xC1, 0xC5, 2}},
      {"a lone 0xC5 between runs", runs({{7, 2}, {1, 0xC5}, {8, 2}}), {0xC7, 2, 0xC1, 0xC5, 0xC8, 2}},
      {"a lone 0xC0", {0xC0}, {0xC1, 0xC0}},
      {"a lone 0xBF", {0xBF}, {0xBF}},
      {"ten of 3 and six of 200", runs({{10, 3}, {6, 200}}), {0xCA, 3, 0xC6, 200}},
      {"a pair", {9, 9}, {0xC2, 9}},
      {"sixty-three", repeat(63, 5), {0xFF, 5}},
      {"sixty-four", repeat(64, 5), {0xFF, 5, 5}},
      {"sixty-four high", repeat(64, 0xC8), {0xFF, 0xC8, 0xC1, 0xC8}},
      {"a hundred and twenty-seven", repeat(127, 0), {0xFF, 0, 0xFF, 0, 0}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(encodeRow(c.row), c.encoded) << c.what;
}

// Every component stays within six bits and nearby entries differ, so a misplaced or wrongly
// scaled entry shows.
VgaDac::Entries rampPalette() {
  VgaDac::Entries palette{};
  for (int i = 0; i < 256; ++i) {
    palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(63 - i % 64),
                  static_cast<std::uint8_t>(i / 4)};
  }
  return palette;
}

TEST(PcxFile, AOneColourTileIs929BytesWithTheExpectedHeader) {
  // 128 header bytes, 16 rows of two bytes (0xD0, 0x2A), a one-byte marker and 768 palette bytes
  // give 929.
  const Bytes file = encodePcx(16, 16, repeat(256, 0x2A), rampPalette());
  ASSERT_EQ(file.size(), 929u);
  struct Field {
    std::size_t offset;
    int size;
    int value;
  };
  // Manufacturer 0x0A, version 5, run-length encoding 1, 8 bits per pixel, window 0..15 both ways,
  // 320x200 resolution, a zero reserved byte, one plane, 16 bytes per line and palette kind 1.
  const Field fields[] = {{0, 1, 0x0A}, {1, 1, 5},   {2, 1, 1},    {3, 1, 8},    {4, 2, 0},
                          {6, 2, 0},    {8, 2, 15},  {10, 2, 15},  {12, 2, 320}, {14, 2, 200},
                          {64, 1, 0},   {65, 1, 1},  {66, 2, 16},  {68, 2, 1}};
  for (const Field& f : fields) {
    EXPECT_EQ(f.size == 1 ? file[f.offset] : word(file, f.offset), f.value) << "offset " << f.offset;
  }
  // The 16-colour header palette at 16..63 and the filler at 70..127 must be zero.
  for (std::size_t offset = 16; offset < 64; ++offset) EXPECT_EQ(file[offset], 0) << offset;
  for (std::size_t offset = 70; offset < 128; ++offset) EXPECT_EQ(file[offset], 0) << offset;
  // Each row is encoded on its own: a run stops at the end of its row.
  const PcxImage image = readPcx(file);
  ASSERT_EQ(image.encodedRows.size(), 16u);
  for (const Bytes& row : image.encodedRows) EXPECT_EQ(row, (Bytes{0xD0, 0x2A}));
  // The rows start at 128 and end at 160, where the 0x0C marker comes before the palette.
  EXPECT_EQ(file[160], 0x0C);
}

TEST(PcxFile, ThePaletteIsStoredTimesFour) {
  VgaDac::Entries palette{};
  palette[0] = {63, 1, 0};
  palette[255] = {32, 63, 2};
  const Bytes file = encodePcx(2, 2, repeat(4, 0), palette);
  const PcxImage image = readPcx(file);
  ASSERT_EQ(image.palette.size(), 768u);
  // Six-bit values are stored times four: 63 gives 252, 1 gives 4, 32 gives 128 and 2 gives 8.
  EXPECT_EQ(Bytes(image.palette.begin(), image.palette.begin() + 3), (Bytes{252, 4, 0}));
  EXPECT_EQ(Bytes(image.palette.end() - 3, image.palette.end()), (Bytes{128, 252, 8}));
}

TEST(PcxFile, AnOddWidthIsPaddedToAnEvenNumberOfBytesPerRow) {
  const Bytes pixels = {1, 2, 3, 4, 5, 6};
  // Width 3 needs 4 bytes per line to be even, and the padding byte is 0; the empty palette gives
  // all zeros.
  const PcxImage image = readPcx(encodePcx(3, 2, pixels, {}));
  EXPECT_EQ(image.xmax, 2);
  EXPECT_EQ(image.ymax, 1);
  EXPECT_EQ(image.bytesPerLine, 4);
  EXPECT_EQ(image.rows, (std::vector<Bytes>{{1, 2, 3, 0}, {4, 5, 6, 0}}));
}

// The tests' reader is the judge of the files above: it must refuse what the format does not allow.
TEST(PcxReader, RefusesWhatTheFormatDoesNotAllow) {
  // A 2x2 image whose first row encodes as 0xC2, 7 at offset 128, so changing that count to 3 runs
  // past the two-pixel row.
  const Bytes good = encodePcx(2, 2, {7, 7, 0xC5, 1}, {});
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  const Case cases[] = {
      {"a wrong version", [](Bytes& file) { file[1] = 2; }},
      {"a header byte that should be 0", [](Bytes& file) { file[100] = 1; }},
      {"a run crossing the end of a row", [](Bytes& file) { file[128] = 0xC3; }},
      {"no palette marker", [](Bytes& file) { file[file.size() - 769] = 0x0D; }},
      {"a byte after the palette", [](Bytes& file) { file.push_back(0); }},
      {"a palette cut short", [](Bytes& file) { file.pop_back(); }},
      {"no palette", [](Bytes& file) { file.resize(128 + 5); }},
  };
  {
    ::testing::TestPartResultArray failures;
    ::testing::ScopedFakeTestPartResultReporter reporter(&failures);
    // Failures reported inside readPcx go to the array instead of failing this test.
    readPcx(good);
    EXPECT_EQ(failures.size(), 0) << "the encoder's file is refused";
  }
  for (const Case& c : cases) {
    Bytes file = good;
    c.spoil(file);
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(&failures);
      readPcx(file);
    }
    // Each spoiled file must make the reader report at least one failure.
    EXPECT_GT(failures.size(), 0) << c.what;
  }
}

class WritePcxRegionTest : public ::testing::Test {
 protected:
  TempFolder folder;
  Screen screen;
  VgaDac dac;
  MouseDriver mouse;
  // The file system is rooted in the test's temporary folder, so the file names below resolve
  // there.
  FileSystem files{folder.path()};
  GraphicsKit kit{screen, dac, mouse, files};
};

TEST_F(WritePcxRegionTest, WritesTheScreenRectangleAndTheDacPaletteFromTheOrigin) {
  for (int v = 0; v < 16; ++v) {
    // Fills the 16x16 rectangle at (190, 50) with a varied pattern so misplaced pixels show.
    for (int u = 0; u < 16; ++u) screen.set(190 + u, 50 + v, static_cast<std::uint8_t>((u * 37 + v * 101) & 0xFF));
  }
  // Just left of the rectangle, so it must not appear in the file.
  screen.set(189, 50, 99);  // outside the rectangle
  for (int i = 0; i < 256; ++i) dac.setEntry(i, {static_cast<std::uint8_t>(i & 63), 0, 63});

  // The corners are inclusive, so 190..205 by 50..65 is 16x16; success returns 1.
  EXPECT_EQ(kit.writePcxRegion(190, 50, 205, 65, "tile.pcx"), 1);
  Bytes pixels;
  for (int v = 0; v < 16; ++v) {
    for (int u = 0; u < 16; ++u) pixels.push_back(screen.get(190 + u, 50 + v));
  }
  EXPECT_EQ(readBytes(folder / "tile.pcx"), encodePcx(16, 16, pixels, dac.entries()));
}

TEST_F(WritePcxRegionTest, ABadRectangleTouchesNoFile) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Zero width or height, corners given the wrong way round, a corner left of or above the screen,
  // and x 320 or y 200 past the screen; each must return -1.
  const Case cases[] = {{10, 10, 10, 20}, {10, 10, 20, 10}, {20, 10, 10, 20}, {10, 20, 20, 10},
                        {-1, 0, 15, 15},  {0, -1, 15, 15},  {0, 0, 320, 15},  {0, 0, 15, 200}};
  writeBytes(folder / "old.pcx", {1, 2, 3});
  for (const Case& c : cases) {
    // Both a new name and an existing file, so a refused call neither creates one nor overwrites
    // the other.
    for (const char* name : {"new.pcx", "old.pcx"}) {
      EXPECT_EQ(kit.writePcxRegion(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                                   static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2), name),
                -1)
          << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
  }
  EXPECT_EQ(folder.names(), std::vector<std::string>{"old.pcx"});
  EXPECT_EQ(readBytes(folder / "old.pcx"), (Bytes{1, 2, 3}));
  // Corners (0, 0) and (319, 199) are the largest rectangle that is still accepted.
  EXPECT_EQ(kit.writePcxRegion(0, 0, 319, 199, "whole.pcx"), 1) << "the whole screen is a good rectangle";
}

TEST_F(WritePcxRegionTest, AFileThatCannotBeWrittenGivesZeroAndLeavesTheOldOne) {
  writeBytes(folder / "old.pcx", {1, 2, 3});
  // An empty name and a backslashed name into a missing folder fail to write and return 0.
  EXPECT_EQ(kit.writePcxRegion(190, 50, 205, 65, ""), 0);
  EXPECT_EQ(kit.writePcxRegion(190, 50, 205, 65, "missing\\tile.pcx"), 0);
  // Makes the file system report "Disk full" on a write.
  files.injectFault(FileSystem::Operation::Write, 1, "Disk full");
  EXPECT_EQ(kit.writePcxRegion(190, 50, 205, 65, "old.pcx"), 0);
  // None of the failed writes created a file or touched the old one.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"old.pcx"});
  EXPECT_EQ(readBytes(folder / "old.pcx"), (Bytes{1, 2, 3}));

  EXPECT_EQ(kit.writePcxRegion(190, 50, 205, 65, "old.pcx"), 1) << "an existing file is replaced";
  // After the injected fault, a write succeeds again and replaces the three-byte file.
  EXPECT_EQ(readBytes(folder / "old.pcx").size(), 929u);
}

}  // namespace
}  // namespace tessoly
