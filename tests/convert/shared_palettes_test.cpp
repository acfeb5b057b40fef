// The palettes artists share (.hex files, palette pictures), the note on colours the 6-bit
// palette rounds, and the shipped palette built in.
#include <gtest/gtest.h>

#include "convert/convert_test_support.h"
#include "convert/palette_picture.h"
#include "formats/shipped_palette.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;

class SharedPalettes : public ::testing::Test {
 protected:
  RunResult run(const std::vector<std::string>& arguments) { return runProgram(folder.path(), arguments); }
  // Reads a .pal the program wrote. Each value takes two bytes and only the first, low one is
  // kept, so entry n's channel c is byte 2 * (3n + c).
  Palette paletteIn(const std::string& name) {
    const Bytes bytes = readBytes(folder / name);
    Palette palette{};
    for (std::size_t n = 0; n < 256; ++n) {
      for (std::size_t c = 0; c < 3; ++c) palette[n][c] = bytes[2 * (3 * n + c)];
    }
    return palette;
  }
  TempFolder folder;
};

// Four colours: red, a green, a blue, white; the rest of the palette black.
Palette fourColours() {
  // These are the 6-bit forms of the shared colours: ff is 63, 82 (130) is 32, and 04 and 08 are 1
  // and 2.
  Palette palette{};
  palette[0] = {63, 0, 0};
  palette[1] = {0, 32, 0};
  palette[2] = {1, 2, 63};
  palette[3] = {63, 63, 63};
  return palette;
}

TEST_F(SharedPalettes, HexFilesAndPalettePicturesAreRead) {
  // The text mixes LF and CRLF, a leading #, upper and lower case and a blank line. The same text
  // is saved as .txt too.
  const std::string hex = "ff0000\n008200\r\n#0408FF\n\nffffff\n";
  writeBytes(folder / "four.hex", Bytes(hex.begin(), hex.end()));
  writeBytes(folder / "four.txt", Bytes(hex.begin(), hex.end()));
  // One pixel a colour; 8x8 squares in a 2x2 grid; and a row of squares whose last is transparent.
  const std::vector<Rgb> colours{{255, 0, 0}, {0, 130, 0}, {4, 8, 255}, {255, 255, 255}};
  PngRecipe pixels;
  pixels.width = 4;
  pixels.height = 1;
  // PNG colour type 2 is RGB without alpha; type 6 below is RGBA.
  pixels.colourType = 2;
  for (const Rgb& colour : colours) pixels.samples.insert(pixels.samples.end(), colour.begin(), colour.end());
  writePng(folder / "pixels.png", pixels);
  PngRecipe squares;
  squares.width = squares.height = 16;
  squares.colourType = 2;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // In 8-pixel squares, pixel (x, y) takes colour y / 8 * 2 + x / 8, so the top row holds
      // colours 0 and 1 and the bottom row 2 and 3.
      const Rgb& colour = colours[static_cast<std::size_t>(y / 8 * 2 + x / 8)];
      squares.samples.insert(squares.samples.end(), colour.begin(), colour.end());
    }
  }
  writePng(folder / "squares.png", squares);
  PngRecipe row;
  row.width = 30;
  row.height = 6;
  row.colourType = 6;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Five squares 6 pixels wide. The fifth is grey 9, 9, 9 with alpha 0, and it must not become
      // a palette entry.
      const Rgb colour = x / 6 < 4 ? colours[static_cast<std::size_t>(x / 6)] : Rgb{9, 9, 9};
      row.samples.insert(row.samples.end(), colour.begin(), colour.end());
      row.samples.push_back(x / 6 < 4 ? 255 : 0);
    }
  }
  writePng(folder / "row.png", row);
  for (const std::string name : {"four.hex", "four.txt", "pixels.png", "squares.png", "row.png"}) {
    SCOPED_TRACE(name);
    const RunResult result = run({"palette", name, "out.pal", "--force"});
    ASSERT_EQ(result.status, 0) << result.err;
    // There is no note, since every value here is exactly a widened 6-bit value: 130 from 32, 4
    // from 1, 8 from 2.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(paletteIn("out.pal"), fourColours());
  }
  EXPECT_EQ(run({"palette", "four.hex", "out.pal", "--force"}).out, "out.pal: tessoly palette from four.hex (hex)\n");
}

TEST_F(SharedPalettes, EachFormatComesBackAsTheSamePalette) {
  writeBytes(folder / "ramp.pal", paletteFileOf(rampPalette()));
  for (const std::string name : {"ramp.hex", "ramp.png"}) {
    SCOPED_TRACE(name);
    // The palette goes out to each shared format and back, and must then match ramp.pal byte for
    // byte.
    ASSERT_EQ(run({"palette", "ramp.pal", name}).status, 0);
    ASSERT_EQ(run({"palette", name, "back.pal", "--force"}).status, 0);
    EXPECT_EQ(readBytes(folder / "back.pal"), readBytes(folder / "ramp.pal"));
  }
}

TEST_F(SharedPalettes, ColoursRoundedToTheSixBitPaletteAreCountedWithTheMostThatMoved) {
  const std::pair<const char*, std::string> cases[] = {
      {"jasc.pal", "JASC-PAL\r\n0100\r\n3\r\n255 128 7\r\n252 0 4\r\n1 1 1\r\n"},
      {"gimp.gpl", "GIMP Palette\n255 128 7\n252 0 4\n1 1 1\n"},
      {"shared.hex", "ff8007\nfc0004\n010101\n"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    writeBytes(folder / name, Bytes(text.begin(), text.end()));
    const RunResult result = run({"palette", name, "out.pal", "--force"});
    // All three formats hold the same three colours. The first and third colours moved, and the
    // largest move, 7 to 4, is the 3 in the note.
    ASSERT_EQ(result.status, 0) << result.err;
    // 128 shows as 130 and 7 as 4; 252 is 63 times 4, and 4 is exact; 1 shows as 0.
    EXPECT_EQ(result.err, "tessoly-convert: note: " + std::string(name) +
                              ": 2 colours were rounded to the 6-bit palette, by at most 3 in a value of 0 to 255\n");
  }
}

TEST_F(SharedPalettes, BrokenOnesAreRefusedNamingTheLineOrWhy) {
  const std::pair<std::string, std::string> cases[] = {
      {"ff0000\nred\n", "bad.hex: line 2: expected a colour of six hex digits, RRGGBB"},
      {"\n\n", "bad.hex: no colours: a .hex palette holds one RRGGBB a line"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    writeBytes(folder / "bad.hex", Bytes(text.begin(), text.end()));
    const RunResult result = run({"palette", "bad.hex", "out.gpl"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tessoly-convert: " + message + "\n");
  }
  PngRecipe many;
  many.width = 257;
  many.height = 1;
  many.colourType = 2;
  // These are 257 distinct colours, one pixel each. Red is x's low byte and green is x / 256, so x
  // = 256 gives 0, 1, 0, unlike x = 0.
  for (int x = 0; x < 257; ++x) many.samples.insert(many.samples.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x / 256), 0});
  writePng(folder / "many.png", many);
  EXPECT_EQ(run({"palette", "many.png", "out.gpl"}).err,
            "tessoly-convert: many.png: more than 256 colours (one a square of 1 x 1 pixels); a palette holds at most "
            "256\n");
}

TEST_F(SharedPalettes, WithoutAltPalBesideTheSetTheShippedPaletteIsUsedAndNamedSo) {
  writeBytes(folder / "set.tsf", tilesetBytes(1, {patternTile(1)}));
  const RunResult result = run({"to-png", "set.tsf", "sheet.png"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "sheet.png: 1 tile in 1 column, 16 x 16 pixels, colours of the shipped palette\n");
  // The shipped file keeps each value in two bytes, the used one first, so entry n's channels are
  // bytes 6n, 6n + 2 and 6n + 4. The sheet's PNG palette must hold those values widened to 8 bits.
  const Bytes file = readBytes(shippedPalettePath());
  const auto sheetPalette = readPng(folder / "sheet.png").palette;
  for (std::size_t n = 0; n < 256; ++n) {
    EXPECT_EQ(shippedPalette()[n], (VgaDac::Entry{file[6 * n], file[6 * n + 2], file[6 * n + 4]})) << n;
    EXPECT_EQ(sheetPalette[n], (Rgb{sixToEightBits(file[6 * n]), sixToEightBits(file[6 * n + 2]), sixToEightBits(file[6 * n + 4])}));
  }
}

}  // namespace
}  // namespace tessoly::convert
