/*
 * Checks the reading and writing of GIMP and JASC text palettes, and the 6-bit/8-bit colour
 * scaling they rest on. Parsed colours are compared as 6-bit entries, so every 0 to 255 value in a
 * file is narrowed, and entries a file does not give stay black. Formatting then parsing must give
 * back the same palette. Broken input must raise a ConvertError whose message names the line,
 * counted from 1 and including header and comment lines.
 */
#include <gtest/gtest.h>

#include "convert/convert_errors.h"
#include "convert/convert_test_support.h"
#include "convert/text_palettes.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;

// Both ways programs widen 6-bit colours to 8 bits come back exactly: repeating the top bits
// (what the converter writes) and times 4 (what PCX files hold).
TEST(ColourScaling, SixBitsComeBackUnchangedFromEitherWidening) {
  for (int v = 0; v < 64; ++v) {
    EXPECT_EQ(eightToSixBits(sixToEightBits(static_cast<std::uint8_t>(v))), v) << v;
    // Narrowing must send both widenings back to v. For 32 that means 130 (top bits repeated) and
    // 128 (times 4) both give 32.
    EXPECT_EQ(eightToSixBits(static_cast<std::uint8_t>(v * 4)), v) << v;
  }
  EXPECT_EQ(sixToEightBits(0), 0);
  EXPECT_EQ(sixToEightBits(63), 255);
  // Repeating the top bits: 32 is 100000 in binary, shifted up two with its top two bits 10
  // appended it is 10000010, which is 130. For 63 the same gives 255.
  EXPECT_EQ(sixToEightBits(32), 130);
}

TEST(TextPalettes, GimpPaletteWithHeaderLinesCommentsAndNames) {
  // Name, Columns, a bare # and a # comment are all skipped. Colour lines may have leading or
  // repeated spaces and a name after a tab or space, and a final blank line is allowed. 255 0 4
  // narrows to 63 0 1, and 130 narrows to 32.
  const Palette palette = parseGimpPalette(
      "GIMP Palette\nName: Test\nColumns: 4\n#\n# a comment\n255 0 4\tRed\n  0 130   255 Untitled\n\n");
  EXPECT_EQ(palette[0], (SixBitColour{63, 0, 1}));
  EXPECT_EQ(palette[1], (SixBitColour{0, 32, 63}));
  EXPECT_EQ(palette[2], (SixBitColour{0, 0, 0}));  // entries not given are black
}

TEST(TextPalettes, JascPaletteWithWindowsOrUnixLineEnds) {
  for (const std::string end : {"\r\n", "\n"}) {
    // The count is 2 and there are two colour lines, so entry 2 stays black. 4 8 12 narrows to 1 2
    // 3, with CRLF and with LF alike.
    const Palette palette = parseJascPalette("JASC-PAL" + end + "0100" + end + "2" + end + "255 255 255" + end +
                                             "4 8 12" + end);
    EXPECT_EQ(palette[0], (SixBitColour{63, 63, 63}));
    EXPECT_EQ(palette[1], (SixBitColour{1, 2, 3}));
    EXPECT_EQ(palette[2], (SixBitColour{0, 0, 0}));
  }
}

TEST(TextPalettes, AlphaIsLeftOutWithANote) {
  const std::pair<const char*, std::string> cases[] = {
      {"gimp", "GIMP Palette\nName: A\nChannels: RGBA\n#\n255 0 4 128\tRed\n0 130 255 0\n"},
      {"jasc", "JASC-PAL\r\n0100\r\n2\r\n255 0 4 128\r\n0 130 255 0\r\n"},
  };
  for (const auto& [format, text] : cases) {
    SCOPED_TRACE(format);
    std::string note;
    const Palette palette = std::string(format) == "gimp" ? parseGimpPalette(text, &note) : parseJascPalette(text, &note);
    EXPECT_EQ(palette[0], (VgaDac::Entry{63, 0, 1}));
    EXPECT_EQ(palette[1], (VgaDac::Entry{0, 32, 63}));
    EXPECT_EQ(note, "its alpha values are left out: Tessoly's colours have no transparency");
  }
  std::string note;
  // An RGB header with three values per line leaves the note empty.
  parseGimpPalette("GIMP Palette\nChannels: RGB\n4 8 12\n", &note);
  EXPECT_EQ(note, "");
}

TEST(TextPalettes, FormattedPalettesReadBackAsTheSamePalette) {
  const Palette palette = rampPalette();
  EXPECT_EQ(parseGimpPalette(formatGimpPalette(palette, "ramp")), palette);
  EXPECT_EQ(parseJascPalette(formatJascPalette(palette)), palette);
}

TEST(TextPalettes, JascFileBeginsAsOtherProgramsExpect) {
  const std::string text = formatJascPalette(rampPalette());
  // The first 22 characters are JASC-PAL, version 0100 and the count 256, each ended by CRLF, then
  // the first digit of the first colour.
  EXPECT_EQ(text.substr(0, 22), "JASC-PAL\r\n0100\r\n256\r\n0");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// One refused input. name gives the test its name, gimp picks the parser, and message must equal
// the error's text exactly.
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
    // The returned palette is discarded: reaching the next line means the input was accepted. An
    // exception of any other type fails the test as uncaught.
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
        BadText{"GimpRgbaWithoutAlpha", true, "GIMP Palette\nChannels: RGBA\n1 2 3\n",
                "line 3: expected red, green, blue and alpha, each 0 to 255"},
        BadText{"GimpUnknownChannels", true, "GIMP Palette\nChannels: CMYK\n", "line 2: channels CMYK: RGB or RGBA expected"},
        BadText{"JascFiveValues", false, "JASC-PAL\n0100\n1\n1 2 3 4 5\n",
                "line 4: expected red, green and blue (and perhaps alpha), each 0 to 255"},
        BadText{"JascAlphaTooLarge", false, "JASC-PAL\n0100\n1\n1 2 3 256\n",
                "line 4: expected red, green and blue (and perhaps alpha), each 0 to 255"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessoly::convert
