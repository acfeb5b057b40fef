// The web page's plain reading of a PNG's header and texts agrees with libpng's on a sheet that
// Tessoly writes, and stops at a chunk cut short.
#include <gtest/gtest.h>

#include "sheets/png_chunks.h"
#include "sheets/sheet_error.h"

namespace tessoly::sheets {
namespace {

std::vector<std::uint8_t> sheetPng() {
  Picture sheet;
  sheet.width = 32;
  sheet.height = 16;
  sheet.pixels.assign(32 * 16, 1);
  sheet.palette = {{0, 0, 0}, {255, 0, 128}};
  sheet.texts = {{"Tessoly tiles", "2"}, {"Comment", "Tessoly tile sheet: 2 tiles"}};
  return encodeIndexedPng(sheet);
}

TEST(PngChunks, HeaderAndTextsAsLibpngReadsThem) {
  const std::vector<std::uint8_t> bytes = sheetPng();
  const PngHeader plain = pngHeaderOf(bytes);
  const PngHeader libpng = readPngHeader(bytes);
  EXPECT_EQ(plain.width, libpng.width);
  EXPECT_EQ(plain.height, libpng.height);
  EXPECT_EQ(plain.colourType, libpng.colourType);
  EXPECT_EQ(plain.bitDepth, libpng.bitDepth);
  EXPECT_EQ(pngTextsOf(bytes), decodePng(bytes).texts);
}

TEST(PngChunks, CutShortOrNotAPng) {
  const std::vector<std::uint8_t> bytes = sheetPng();
  // Cut inside the second text chunk: the first text is still read, the header too.
  const std::size_t secondText = std::string(bytes.begin(), bytes.end()).find("Comment");
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(secondText + 3));
  EXPECT_EQ(pngTextsOf(cut).size(), 1u);
  EXPECT_EQ(pngHeaderOf(cut).width, 32u);
  for (const auto& [name, input] : std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{
           {"empty", {}}, {"no signature", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
           {"signature alone", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8)}}) {
    EXPECT_THROW(pngHeaderOf(input), SheetError) << name;
    EXPECT_TRUE(pngTextsOf(input).empty()) << name;
  }
}

}  // namespace
}  // namespace tessoly::sheets
