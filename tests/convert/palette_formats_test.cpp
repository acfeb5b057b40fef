#include <gtest/gtest.h>

#include <cmath>

#include "convert/convert_errors.h"
#include "convert/convert_test_support.h"
#include "convert/text_palettes.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;

TEST(ColourScaling, SixBitsComeBackUnchangedFromEight) {
  for (int v = 0; v < 64; ++v) EXPECT_EQ(eightToSixBits(sixToEightBits(static_cast<std::uint8_t>(v))), v) << v;
  EXPECT_EQ(sixToEightBits(0), 0);
  EXPECT_EQ(sixToEightBits(63), 255);
  EXPECT_EQ(sixToEightBits(32), 130);
  EXPECT_EQ(sixBitsTimesFour(63), 252);
}

TEST(ColourScaling, EightBitsGoToTheNearestSixBitValue) {
  for (int w = 0; w < 256; ++w) {
    const int v = eightToSixBits(static_cast<std::uint8_t>(w));
    // v's place on the 0..255 scale is v * 255 / 63; no other 6-bit value lies nearer to w.
    const double distance = std::abs(v * 255.0 / 63 - w);
    if (v > 0) {
      EXPECT_LE(distance, std::abs((v - 1) * 255.0 / 63 - w)) << w;
    }
    if (v < 63) {
      EXPECT_LE(distance, std::abs((v + 1) * 255.0 / 63 - w)) << w;
    }
  }
}

TEST(TextPalettes, GimpPaletteWithHeaderLinesCommentsAndNames) {
  const Palette palette = parseGimpPalette(
      "GIMP Palette\nName: Test\nColumns: 4\n#\n# a comment\n255 0 4\tRed\n  0 130   255 Untitled\n\n");
  EXPECT_EQ(palette[0], (SixBitColour{63, 0, 1}));
  EXPECT_EQ(palette[1], (SixBitColour{0, 32, 63}));
  EXPECT_EQ(palette[2], (SixBitColour{0, 0, 0}));  // entries not given are black
}

TEST(TextPalettes, JascPaletteWithWindowsOrUnixLineEnds) {
  for (const std::string end : {"\r\n", "\n"}) {
    const Palette palette = parseJascPalette("JASC-PAL" + end + "0100" + end + "2" + end + "255 255 255" + end +
                                             "4 8 12" + end);
    EXPECT_EQ(palette[0], (SixBitColour{63, 63, 63}));
    EXPECT_EQ(palette[1], (SixBitColour{1, 2, 3}));
    EXPECT_EQ(palette[2], (SixBitColour{0, 0, 0}));
  }
}

TEST(TextPalettes, FormattedPalettesReadBackAsTheSamePalette) {
  const Palette palette = rampPalette();
  EXPECT_EQ(parseGimpPalette(formatGimpPalette(palette, "ramp")), palette);
  EXPECT_EQ(parseJascPalette(formatJascPalette(palette)), palette);
}

TEST(TextPalettes, JascFileBeginsAsOtherProgramsExpect) {
  const std::string text = formatJascPalette(rampPalette());
  EXPECT_EQ(text.substr(0, 22), "JASC-PAL\r\n0100\r\n256\r\n0");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

struct BadText {
  const char* name;
  bool gimp;
  std::string text;
  const char* message;
};

class BadTextPalette : public ::testing::TestWithParam<BadText> {};

TEST_P(BadTextPalette, IsRefusedNamingTheLine) {
  const BadText& bad = GetParam();
  try {
    bad.gimp ? parseGimpPalette(bad.text) : parseJascPalette(bad.text);
    FAIL() << "accepted";
  } catch (const ConvertError& error) {
    EXPECT_EQ(std::string(error.what()), bad.message);
  }
}

std::string gimpOf(int colours) {
  std::string text = "GIMP Palette\n";
  for (int i = 0; i < colours; ++i) text += "1 2 3\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTextPalette,
    ::testing::Values(
        BadText{"GimpWithoutMagic", true, "Palette\n1 2 3\n", "line 1: not a GIMP palette (it must begin \"GIMP Palette\")"},
        BadText{"GimpValueTooLarge", true, "GIMP Palette\n1 256 3\n", "line 2: expected red, green and blue, each 0 to 255"},
        BadText{"GimpNegativeValue", true, "GIMP Palette\n1 -2 3\n", "line 2: expected red, green and blue, each 0 to 255"},
        BadText{"GimpTwoValues", true, "GIMP Palette\n#\n1 2\n", "line 3: expected red, green and blue, each 0 to 255"},
        BadText{"GimpFraction", true, "GIMP Palette\n1.5 2 3\n", "line 2: expected red, green and blue, each 0 to 255"},
        BadText{"GimpTooManyColours", true, gimpOf(257), "line 258: more than 256 colours"},
        BadText{"JascBadVersion", false, "JASC-PAL\n0200\n1\n1 2 3\n", "line 2: unknown JASC palette version (0100 expected)"},
        BadText{"JascCountTooLarge", false, "JASC-PAL\n0100\n257\n", "line 3: the number of colours must be 1 to 256"},
        BadText{"JascCountZero", false, "JASC-PAL\n0100\n0\n", "line 3: the number of colours must be 1 to 256"},
        BadText{"JascFewerColoursThanCount", false, "JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n",
                "line 6: the file ends after 2 of its 3 colours"},
        BadText{"JascMoreColoursThanCount", false, "JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n",
                "line 5: more colours than the 1 the file announces"},
        BadText{"JascFourValues", false, "JASC-PAL\n0100\n1\n1 2 3 4\n", "line 4: expected red, green and blue, each 0 to 255"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessoly::convert
