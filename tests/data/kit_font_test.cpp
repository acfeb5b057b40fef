// The graphics kit's 8x14 font (the prompt's echo) and the 8x16 text-screen font built on it, as
// compiled; the pictures themselves are checked with the editor font in font_data_test.cpp.
#include <gtest/gtest.h>

#include <array>

#include "platform/kit_font.h"

namespace tessoly {
namespace {

std::array<std::uint8_t, 14> kitGlyph(int code) {
  std::array<std::uint8_t, 14> rows{};
  for (int r = 0; r < 14; ++r) rows[static_cast<std::size_t>(r)] = kitGlyphRow(static_cast<unsigned char>(code), r);
  return rows;
}

bool hasInk(const std::array<std::uint8_t, 14>& glyph) {
  for (std::uint8_t row : glyph) {
    if (row != 0) return true;
  }
  return false;
}

TEST(KitFont, UndrawnCodesShowABoxExceptZeroAnd255) {
  for (int code : {1, 10, 31, 128, 200, 254}) EXPECT_TRUE(hasInk(kitGlyph(code))) << "code " << code;
  EXPECT_FALSE(hasInk(kitGlyph(0)));
  EXPECT_FALSE(hasInk(kitGlyph(255)));
}

TEST(KitFont, LetterIsDrawnWithBitSevenLeftmost) {
  // The capital L: its stem in the leftmost column, its foot along the bottom of the capitals.
  EXPECT_EQ(kitGlyphRow('L', 2), 0x80);
  EXPECT_EQ(kitGlyphRow('L', 10), 0xFE);
}

TEST(KitFont, RowsOutsideTheCellAreBlank) {
  for (int code : {int{'A'}, int{'g'}, 127, 1}) {
    const auto c = static_cast<unsigned char>(code);
    for (int row : {-1, 14, 100}) EXPECT_EQ(kitGlyphRow(c, row), 0) << "code " << code << " row " << row;
    for (int row : {-1, 0, 15, 16}) EXPECT_EQ(textGlyphRow(c, row), 0) << "code " << code << " row " << row;
  }
}

TEST(KitFont, TextScreenGlyphIsTheKitGlyphOneRowLower) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<unsigned char>(code);
    for (int row = 0; row < 14; ++row) ASSERT_EQ(textGlyphRow(c, row + 1), kitGlyphRow(c, row)) << "code " << code;
  }
}

}  // namespace
}  // namespace tessoly
